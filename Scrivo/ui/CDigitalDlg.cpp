/*
 * Edits four numbers, one per channel, held in m_time. exec writes them into the fields as text,
 * and accept turns the text back into numbers. A field that is not a finite number brings up a
 * message and keeps the dialog open.
 */
#include "Scrivo/ui/CDigitalDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <cmath>

#include "platform/messagebox/Prompter.h"
#include "platform/text/CLocaleText.h"
#include "shared/widgets/ControlId.h"

namespace scrivo {

CDigitalDlg::CDigitalDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Time Sample");
  korvane::WithControlId(this, kTemplateId);
  auto* form = new QFormLayout(this);
  for (int channel = 0; channel < 4; ++channel) {
    auto* edit = new QLineEdit(this);
    korvane::WithControlId(edit, kEditIds[channel]);
    m_edits[static_cast<std::size_t>(channel)] = edit;
    form->addRow(QString("Chn %1").arg(channel + 1), edit);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &CDigitalDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
}

int CDigitalDlg::exec() {
  for (int channel = 0; channel < 4; ++channel) {
    Edit(channel)->setText(
        QString::fromStdString(platform::formatC("%g", m_time[static_cast<std::size_t>(channel)])));
  }
  return QDialog::exec();
}

void CDigitalDlg::accept() {
  // All four fields are parsed into a local array first, so a bad last field leaves m_time
  // untouched instead of half changed.
  std::array<double, 4> times{};
  for (int channel = 0; channel < 4; ++channel) {
    const std::string text = Edit(channel)->text().trimmed().toStdString();
    const char* end = nullptr;
    const double value = platform::strtodC(text.c_str(), &end);
    // *end tells whether the number used up the whole text: 1.5x stops at the x and is refused.
    if (text.empty() || end == nullptr || *end != '\0' || !std::isfinite(value)) {
      platform::messageBox(kNotANumber, platform::mb::OK | platform::mb::ICONEXCLAMATION);
      Edit(channel)->setFocus();
      return;
    }
    times[static_cast<std::size_t>(channel)] = value;
  }
  m_time = times;
  QDialog::accept();
}

}  // namespace scrivo
