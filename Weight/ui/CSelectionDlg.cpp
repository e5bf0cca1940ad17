/*
 * Edits one in-memory copy of the calibration file: the constructor reads it, the first show fills
 * the list, and a change of line first stores the fields of the transducer shown before and then
 * shows the new one. m_nShownKind and m_nShownIndex name the transducer the fields belong to,
 * which may differ from the list's line, since a heading leaves them as they were. StoreSettings()
 * must therefore run before they move. OK and Calibrate both store the fields and then write the
 * file; Cancel writes nothing.
 */
#include "Weight/ui/CSelectionDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "Weight/ui/CalFileRows.h"
#include "Weight/ui/LoadCellText.h"
#include "platform/messagebox/Prompter.h"
#include "platform/text/CLocaleText.h"
#include "platform/text/Windows1252.h"
#include "shared/widgets/CClassListBox.h"
#include "shared/widgets/DialogButtons.h"

namespace heftor {

using namespace korvane::calibration;

namespace {
// One past the last kind, so it can't be mistaken for a real one.
constexpr std::uint32_t kNoKind = kTransducerKindCount;
}

CSelectionDlg::CSelectionDlg(std::string calibrationPath, QWidget* parent)
    : QDialog(parent),
      m_strPath(std::move(calibrationPath)),
      m_pList(new CClassListBox(this)),
      m_pCurrent(new QLabel("Current Transducer is: ", this)),
      m_pSheaveLabel(new QLabel("Sheave Angle:", this)),
      m_pSheave(new QLineEdit(this)),
      m_pInline(new QCheckBox("Inline Tens", this)),
      m_pEntryLabel(new QLabel("Line Size:", this)),
      m_pEntry(new QComboBox(this)) {
  setObjectName("159");
  setWindowTitle("Transducer Selection");
  m_pView = std::make_unique<TransducerListView>(m_pList, m_pCurrent);
  m_pSheaveLabel->setObjectName("2146");
  m_pSheave->setObjectName("2147");
  m_pInline->setObjectName("1095");
  m_pEntryLabel->setObjectName("1202");
  m_pEntry->setObjectName("1142");
  auto* calibrate = korvane::CommandButton("Calibrate...", 1130, this);
  auto* grid = new QGridLayout(this);
  grid->addWidget(m_pList, 0, 0, 5, 1);
  grid->addWidget(m_pCurrent, 5, 0, 1, 3);
  grid->addWidget(m_pSheaveLabel, 0, 1);
  grid->addWidget(m_pSheave, 0, 2);
  grid->addWidget(m_pInline, 1, 2);
  grid->addWidget(m_pEntryLabel, 2, 1);
  grid->addWidget(m_pEntry, 2, 2);
  grid->addWidget(calibrate, 3, 2);
  grid->addWidget(korvane::OkCancelButtons(this), 6, 0, 1, 3);
  connect(m_pList, &QListWidget::currentRowChanged, this, &CSelectionDlg::OnSelchangeList);
  connect(m_pList, &QListWidget::itemDoubleClicked, this, &CSelectionDlg::accept);
  connect(m_pInline, &QCheckBox::clicked, this, &CSelectionDlg::OnInlineTens);
  connect(calibrate, &QPushButton::clicked, this, &CSelectionDlg::OnCalibrate);
  korvane::KeepSpaceFromButtons(this);
  m_file.ReadCalFile(m_strPath);
  m_nShownKind = m_file.m_nCurrentKind;
  m_nShownIndex = m_file.m_nCurrentIndex;
}

void CSelectionDlg::showEvent(QShowEvent* event) {
  if (!m_bInitialised) OnInitDialog();
  QDialog::showEvent(event);
}

void CSelectionDlg::OnInitDialog() {
  m_bInitialised = true;
  FillList();
  {
    // Setting the row would otherwise run OnSelchangeList(), which tries to store the still
    // unfilled fields into the current transducer. With the signal blocked, the label and the
    // settings are set by hand below.
    const QSignalBlocker quiet(m_pList);
    m_pList->setCurrentRow(LineOf(m_nShownKind, m_nShownIndex));
  }
  if (const QListWidgetItem* item = m_pList->currentItem())
    m_pCurrent->setText("Current Transducer is: " + item->text());
  ShowSettings();
}

void CSelectionDlg::FillList() { m_pView->Fill(GroupRows(m_file)); }

std::pair<std::uint32_t, int> CSelectionDlg::MapLine(int line) const {
  const auto entry = m_pView->Entry(line);
  return entry ? std::make_pair(static_cast<std::uint32_t>(entry->first), entry->second)
               : std::make_pair(kNoKind, -1);
}

int CSelectionDlg::LineOf(std::uint32_t kind, int index) const {
  return m_pView->Row(static_cast<int>(kind), index);
}

void CSelectionDlg::ShowSettings() {
  const bool analog = m_nShownKind == kTransducerAnalog;
  const bool entries = m_nShownKind == kTransducerLoadPin || m_nShownKind == kTransducerSlickLine;
  m_pSheaveLabel->setVisible(analog);
  m_pSheave->setVisible(analog);
  m_pInline->setVisible(analog);
  m_pEntryLabel->setVisible(entries);
  m_pEntry->setVisible(entries);
  // A kind past the last is clamped to give List() a valid argument; neither branch below runs for
  // it, as both flags test the unclamped kind.
  const auto& list = m_file.List(std::min(m_nShownKind, kTransducerKindCount - 1));
  if (m_nShownIndex < 0 || m_nShownIndex >= static_cast<int>(list.size())) return;
  const LOADCELL_T& s = list[static_cast<std::size_t>(m_nShownIndex)]->m_settings;
  if (analog) {
    m_pSheave->setText(DecimalText(s.dSheaveAngle));
    m_pInline->setChecked(s.nInline != 0);
    m_pSheave->setEnabled(s.nInline == 0);
  } else if (entries) {
    m_pEntryLabel->setText(m_nShownKind == kTransducerLoadPin ? "Line Size:" : "Diameter:");
    m_pEntry->clear();
    if (m_nShownKind == kTransducerLoadPin) {
      for (const auto& e : m_file.m_aryInlineTenCal) m_pEntry->addItem(StoredText(e->m_szLabel));
    } else {
      for (const auto& e : m_file.m_arySlickCoeff) m_pEntry->addItem(StoredText(e->m_szDiameter));
    }
    // A stored entry past the end selects nothing: entry 7 with 5 sizes gives -1, and
    // StoreSettings() then leaves the stored entry alone instead of replacing it by another size.
    m_pEntry->setCurrentIndex(
        static_cast<int>(s.nLineEntry) < m_pEntry->count() ? static_cast<int>(s.nLineEntry) : -1);
  }
}

// Connected to clicked, which setChecked() does not emit, so ShowSettings() sets the enabled state
// itself.
void CSelectionDlg::OnInlineTens() { m_pSheave->setEnabled(!m_pInline->isChecked()); }

// Returns false only when the sheave angle can't be read. A kind or index that names no transducer
// counts as stored, so the callers go on.
bool CSelectionDlg::StoreSettings() {
  if (m_nShownKind >= kTransducerKindCount) return true;
  auto& list = m_file.List(m_nShownKind);
  if (m_nShownIndex < 0 || m_nShownIndex >= static_cast<int>(list.size())) return true;
  korvane::OLoadCell& cell = *list[static_cast<std::size_t>(m_nShownIndex)];
  LOADCELL_T& s = cell.m_settings;
  const int entry = m_pEntry->currentIndex();
  if (m_nShownKind == kTransducerAnalog) {
    if (!FieldReader{}.Number(m_pSheave, s.dSheaveAngle)) return false;
    s.nInline = m_pInline->isChecked() ? 1 : 0;
  } else if (m_nShownKind == kTransducerLoadPin && entry >= 0 &&
             entry < static_cast<int>(m_file.m_aryInlineTenCal.size())) {
    // The full scale follows from the line size: a ratio of 2.5 gives 1000.0 * 2.5 = 2500.
    const double ratio = m_file.m_aryInlineTenCal[static_cast<std::size_t>(entry)]->m_dRatio;
    s.nLineEntry = static_cast<std::uint32_t>(entry);
    s.dFullScaleTension = 1000.0 * ratio;
    // The file keeps the full scale in the table's last point. The first
    // point stays at zero load: a pin reads no weight when nothing pulls.
    if (cell.m_aryPoints.size() >= 2) {
      cell.m_aryPoints.back().dTension = cell.m_aryPoints.back().dEnteredTension = s.dFullScaleTension;
    }
  } else if (m_nShownKind == kTransducerSlickLine && entry >= 0) {
    s.nLineEntry = static_cast<std::uint32_t>(entry);
  }
  return true;
}

void CSelectionDlg::OnSelchangeList() {
  // The list has already moved, but the fields still belong to the previous transducer. When they
  // can't be read, the old line is selected again, with the signal blocked so that this method
  // isn't entered a second time.
  if (!StoreSettings()) {
    const QSignalBlocker quiet(m_pList);
    m_pList->setCurrentRow(LineOf(m_nShownKind, m_nShownIndex));
    return;
  }
  const auto [kind, index] = MapLine(m_pList->currentRow());
  if (kind == kNoKind) return;
  m_nShownKind = kind;
  m_nShownIndex = index;
  ShowSettings();
}

// Also runs on a double click. The fields are stored before the question, so answering No keeps
// the dialog open with the edits in m_file. The question comes only when the line isn't the
// current transducer; OK on the current one just saves its settings.
void CSelectionDlg::accept() {
  if (!StoreSettings()) return;
  const int line = m_pList->currentRow();
  const auto [kind, index] = MapLine(line);
  if (kind == kNoKind) {
    platform::messageBox("Please select a transducer first");
    return;
  }
  if (kind != m_file.m_nCurrentKind || index != m_file.m_nCurrentIndex) {
    const std::string question =
        platform::formatC(kMakeCurrentQuestion, platform::toWindows1252(m_pList->item(line)->text()).c_str());
    if (platform::messageBox(question, platform::mb::YESNO | platform::mb::ICONQUESTION) !=
        platform::mb::IDYES) {
      return;
    }
    m_file.m_nCurrentKind = kind;
    m_file.m_nCurrentIndex = index;
  }
  QDialog::accept();
  WriteFile();
}

// Saves the edited settings but leaves the current transducer as the file had it, even if another
// line is selected. It ends in reject(), so the caller learns of the request from
// CalibrateRequested(), not from the dialog's result.
void CSelectionDlg::OnCalibrate() {
  m_bCalibrate = true;
  if (!StoreSettings()) return;
  WriteFile();
  QDialog::reject();
}

void CSelectionDlg::WriteFile() { m_file.WriteCalFile(m_strPath, false); }

}  // namespace heftor
