/*
 * Shows four combo boxes for the analog ranges and keeps the choice in m_range. exec copies
 * m_range into the boxes and invites the other windows; their requests arrive through the notice
 * window in OnCopyData, which changes both the array and the box. OK copies the boxes back, while
 * Cancel leaves m_range as it then stands, including a range set by a request.
 */
#include "Scrivo/ui/CAnalogDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>

#include "Scrivo/acquisition/NoticeCopyDataInvitation.h"
#include "Scrivo/acquisition/OSharedData.h"
#include "Scrivo/acquisition/RangeRequest.h"
#include "platform/notices/NoticeWindow.h"
#include "shared/widgets/ControlId.h"

namespace scrivo {

CAnalogDlg::CAnalogDlg(platform::NoticeReceiver* receiver, QWidget* parent)
    : QDialog(parent), m_receiver(receiver) {
  setWindowTitle("Analog Range");
  korvane::WithControlId(this, kTemplateId);
  auto* form = new QFormLayout(this);
  for (int channel = 0; channel < 4; ++channel) {
    auto* combo = new QComboBox(this);
    korvane::WithControlId(combo, kFirstCombo + channel);
    combo->addItems({"0-5V", "+/-5V", "0-10V", "+/-10V"});
    m_combos[static_cast<std::size_t>(channel)] = combo;
    form->addRow(QString("Chn %1").arg(channel + 1), combo);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &CAnalogDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
  if (m_receiver != nullptr) {
    auto* notices = new platform::NoticeWindow(*m_receiver, this);
    m_windowId = notices->id();
    notices->setCopyDataHandler([this](const platform::CopyDataBlock& block) -> std::int64_t {
      return OnCopyData(block.data.data(), block.data.size()) ? 1 : 0;
    });
  }
}

int CAnalogDlg::exec() {
  for (int channel = 0; channel < 4; ++channel)
    Combo(channel)->setCurrentIndex(static_cast<int>(m_range[channel]));
  if (m_receiver != nullptr) InviteRangeRequesters();
  return QDialog::exec();
}

void CAnalogDlg::InviteRangeRequesters() {
  OSharedData::CopyDataInvitation invite = NoticeCopyDataInvitation(m_windowId);
  for (const char* title : OSharedData::kInvitedWindows) invite(title);
}

bool CAnalogDlg::OnCopyData(const void* data, std::size_t length) {
  std::optional<RangeRequest> request = ParseRangeRequest(data, length);
  if (request && request->nCommand == 0) {
    // nChannel indexes the array directly, so a request that parsed must name a channel from 0 to
    // 3.
    m_range[request->nChannel] = request->nRange;
    QComboBox* combo = Combo(static_cast<int>(request->nChannel));
    combo->setCurrentIndex(static_cast<int>(request->nRange));
    // Nothing in this class enables the box again, so the user cannot change this channel for the
    // life of the dialog object.
    combo->setEnabled(false);
  }
  return true;
}

void CAnalogDlg::accept() {
  for (int channel = 0; channel < 4; ++channel) {
    // A disabled box still reports its index, so this loop also keeps the ranges that were set by
    // request.
    m_range[static_cast<std::size_t>(channel)] = static_cast<std::uint32_t>(Combo(channel)->currentIndex());
  }
  QDialog::accept();
}

}  // namespace scrivo
