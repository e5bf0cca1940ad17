/*
 * Shows the transducers of the calibration file and writes the chosen kind and index back to it.
 * The constructor reads the file into m_pWorking and remembers the pair current at opening;
 * accept() compares the new choice with that pair and asks before changing it. Both accept() and
 * OnCalibrate() end in Save(), while a plain cancel writes nothing.
 */
#include "Pressure/ui/CSelectionDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Pressure/TransducerList.h"
#include "platform/messagebox/Prompter.h"
#include "platform/text/CLocaleText.h"
#include "platform/text/Windows1252.h"
#include "shared/widgets/DialogButtons.h"

namespace baromix {

// m_view is built on m_pBox, so the class must keep declaring the box first: members are
// initialised in declaration order.
CSelectionDlg::CSelectionDlg(const std::string& applicationName, const std::string& calibrationPath,
                             QWidget* parent)
    : QDialog(parent),
      m_strApplicationName(applicationName),
      m_strCalibrationPath(calibrationPath),
      m_pWorking(MakeTransducerList(applicationName)),
      m_pBox(new korvane::CClassListBox(this)),
      m_view(m_pBox, new QLabel(this)),
      m_pCalibrate(korvane::CommandButton("Calibrate...", 1124, this)) {
  setObjectName("155");
  setWindowTitle("Transducer Selection");
  m_pWorking->ReadCalFile(calibrationPath);
  m_nKind = m_nKindAtOpening = m_pWorking->m_nMode;
  m_nIndex = m_nIndexAtOpening = m_pWorking->m_nSelectedIndex;
  m_view.Fill(GroupRows(*m_pWorking));
  m_view.Select(m_nKind, m_nIndex);
  m_view.ShowCurrent(m_nKind, m_nIndex);
  // Connected after the list is filled and selected, so the opening selection does not run
  // OnSelchange().
  connect(m_pBox, &QListWidget::itemSelectionChanged, this, &CSelectionDlg::OnSelchange);
  connect(m_pBox, &QListWidget::itemDoubleClicked, this, &CSelectionDlg::accept);
  connect(m_pCalibrate, &QPushButton::clicked, this, &CSelectionDlg::OnCalibrate);
  auto* layout = new QVBoxLayout(this);
  // No member keeps the label given to m_view, so it is fetched from the children by its object
  // name.
  layout->addWidget(findChild<QLabel*>("1170"));
  layout->addWidget(m_pBox);
  layout->addWidget(m_pCalibrate);
  layout->addWidget(korvane::OkCancelButtons(this));
  korvane::KeepSpaceFromButtons(this);
}

CSelectionDlg::~CSelectionDlg() = default;

void CSelectionDlg::OnSelchange() {
  if (const auto entry = m_view.Selection()) {
    std::tie(m_nKind, m_nIndex) = *entry;
  }
}

void CSelectionDlg::OnCalibrate() {
  m_bCalibrate = true;
  // Reads the highlighted row again, because a refused question in accept() puts the opening pair
  // back. Without a selection the pair stays as it is. No question is asked on this path.
  OnSelchange();
  Save();
  QDialog::reject();
}

void CSelectionDlg::accept() {
  const auto entry = m_view.Selection();
  if (!entry) {
    platform::messageBox("Please select a transducer first");
    return;
  }
  std::tie(m_nKind, m_nIndex) = *entry;
  if (m_nKind != m_nKindAtOpening || m_nIndex != m_nIndexAtOpening) {
    const std::string question =
        platform::formatC("Do you want to make %s the current transducer ?",
                          platform::toWindows1252(m_view.RowText(m_nKind, m_nIndex)).c_str());
    if (platform::messageBox(question, platform::mb::YESNO | platform::mb::ICONQUESTION) !=
        platform::mb::IDYES) {
      // Any answer but Yes restores the opening pair and leaves the dialog open, with nothing
      // saved.
      m_nKind = m_nKindAtOpening;
      m_nIndex = m_nIndexAtOpening;
      return;
    }
  }
  Save();
  QDialog::accept();
}

void CSelectionDlg::Save() {
  // A fresh copy of the file: only the current kind and index change (a
  // Quartzdyne entry is kept by its index in the folder's listing).
  auto list = MakeTransducerList(m_strApplicationName);
  list->ReadCalFile(m_strCalibrationPath);
  list->m_nMode = m_nKind;
  list->m_nSelectedIndex = m_nIndex;
  SaveTransducerList(*list, m_strCalibrationPath);
}

}  // namespace baromix
