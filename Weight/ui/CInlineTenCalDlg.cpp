/*
 * Edits a list of braided line sizes held in memory and writes it to the calibration file on OK.
 * The first show reads the file into m_aryEntries, and row n of the list box stands for entry n,
 * so both must change together. ShowEntry copies an entry into the fields and ReadEntry copies the
 * fields back; the calculation works on a temporary entry between the two. Closing without OK
 * leaves the file as it was.
 */
#include "Weight/ui/CInlineTenCalDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <cmath>
#include <cstring>

#include "Weight/ui/LineTables.h"
#include "Weight/ui/LoadCellText.h"
#include "platform/text/CLocaleText.h"
#include "platform/text/Windows1252.h"
#include "shared/widgets/ControlId.h"
#include "shared/widgets/DialogButtons.h"

namespace heftor {

using korvane::OInlineTenCal;

namespace {

constexpr double kPi = 3.14159265358979;

}  // namespace

// Called from the constructor's initialiser list, when members declared later are not yet set. It
// may therefore use only the QDialog base, which is complete by then.
QLineEdit* CInlineTenCalDlg::AddEdit(int id, bool readOnly) {
  auto* edit = new QLineEdit(this);
  korvane::WithControlId(edit, id);
  edit->setReadOnly(readOnly);
  return edit;
}

// The default entries only serve until the first show, when OnInitDialog replaces them with those
// of the file.
CInlineTenCalDlg::CInlineTenCalDlg(std::string calibrationPath, QWidget* parent)
    : QDialog(parent),
      m_strPath(std::move(calibrationPath)),
      m_aryEntries(korvane::MakeDefaultInlineTenCals()),
      m_pList(new QListWidget(this)),
      m_pGroup(new QGroupBox(this)),
      m_pLabel(AddEdit(1150, false)),
      m_pWidth(AddEdit(1151, false)),
      m_pDistance(AddEdit(1153, false)),
      m_pOffset(AddEdit(1154, true)),
      m_pAngle(AddEdit(1155, true)),
      m_pDownward(AddEdit(1156, true)),
      m_pRatio(AddEdit(1157, true)),
      m_pFullScale(AddEdit(1158, true)),
      m_pTension(new QComboBox(this)) {
  setObjectName("158");
  setWindowTitle("Setup Inline Tension Line Size");
  m_pList->setObjectName("1098");
  m_pGroup->setObjectName("1166");
  m_pLabel->setMaxLength(static_cast<int>(korvane::kLineEntryNameLength));
  m_pTension->setObjectName("1152");
  // ShowEntry finds these texts by formatting the tension without decimals, and ReadEntry turns
  // them back into a number, so an added item must be a plain whole number.
  m_pTension->addItems({"500", "1000"});
  // Hidden but still needed: ShowEntry and ReadEntry pass the entry's full scale voltage through
  // this field, so it survives an edit.
  m_pFullScale->hide();
  auto* form = new QFormLayout(m_pGroup);
  form->addRow("Label", m_pLabel);
  form->addRow("Line Width", m_pWidth);
  form->addRow("Tension", m_pTension);
  form->addRow("Distance", m_pDistance);
  form->addRow("Offset(in)", m_pOffset);
  form->addRow("Angle(degree)", m_pAngle);
  form->addRow("Downward Force", m_pDownward);
  form->addRow("Ratio of Tension", m_pRatio);
  auto* fullScaleLabel = new QLabel("FullScale Vol", m_pGroup);
  form->addRow(fullScaleLabel, m_pFullScale);
  fullScaleLabel->hide();
  // A null handler marks Calculate. OnCalculate returns a bool and does not fit the table's void
  // pointer type, so the loop connects it through a lambda.
  const std::pair<int, void (CInlineTenCalDlg::*)()> buttons[] = {{1160, nullptr},
                                                                  {1161, &CInlineTenCalDlg::OnAdd},
                                                                  {1111, &CInlineTenCalDlg::OnNew},
                                                                  {1144, &CInlineTenCalDlg::OnDel}};
  const char* texts[] = {"Calculate", "Add", "New", "Del"};
  auto* grid = new QGridLayout(this);
  grid->addWidget(m_pList, 0, 0, 5, 1);
  grid->addWidget(m_pGroup, 0, 1, 1, 4);
  for (int i = 0; i < 4; ++i) {
    QPushButton* button = korvane::CommandButton(texts[i], buttons[i].first, this);
    grid->addWidget(button, 1, 1 + i);
    if (buttons[i].second) {
      connect(button, &QPushButton::clicked, this, buttons[i].second);
    } else {
      connect(button, &QPushButton::clicked, this, [this] { OnCalculate(); });
    }
  }
  grid->addWidget(korvane::OkCancelButtons(this), 5, 0, 1, 5);
  connect(m_pList, &QListWidget::currentRowChanged, this, &CInlineTenCalDlg::OnSelchangeList);
  korvane::KeepSpaceFromButtons(this);
}

void CInlineTenCalDlg::showEvent(QShowEvent* event) {
  // Guarded so that showing the dialog again does not reread the file over the entries being
  // edited.
  if (!m_bInitialised) OnInitDialog();
  QDialog::showEvent(event);
}

void CInlineTenCalDlg::OnInitDialog() {
  m_bInitialised = true;
  korvane::CalFile file;
  file.ReadCalFile(m_strPath);
  m_aryEntries = std::move(file.m_aryInlineTenCal);
  // Keeps the list from calling OnSelchangeList while it is being filled; the first entry is shown
  // explicitly at the end instead.
  const QSignalBlocker quiet(m_pList);
  m_pList->clear();
  for (const auto& entry : m_aryEntries) m_pList->addItem(StoredText(entry->m_szLabel));
  m_pList->setCurrentRow(m_aryEntries.empty() ? -1 : 0);
  if (!m_aryEntries.empty()) ShowEntry(*m_aryEntries.front());
}

void CInlineTenCalDlg::ShowEntry(const OInlineTenCal& e) {
  m_pLabel->setText(StoredText(e.m_szLabel));
  m_pWidth->setText(DecimalText(e.m_dLineWidth));
  m_pDistance->setText(DecimalText(e.m_dDistance));
  m_pOffset->setText(DecimalText(e.m_dOffset));
  m_pAngle->setText(DecimalText(e.m_dAngle));
  m_pDownward->setText(DecimalText(e.m_dDownwardForce));
  m_pRatio->setText(DecimalText(e.m_dRatio));
  m_pFullScale->setText(DecimalText(e.m_dFullScaleVoltage));
  // A stored tension of 500.0 is looked up as "500". One that is not among the items gives index
  // -1 and leaves the box without a selection.
  m_pTension->setCurrentIndex(
      m_pTension->findText(QString::fromStdString(platform::formatC("%.0f", e.m_dTension))));
}

void CInlineTenCalDlg::OnSelchangeList() {
  const int row = m_pList->currentRow();
  if (row >= 0 && row < static_cast<int>(m_aryEntries.size()))
    ShowEntry(*m_aryEntries[static_cast<std::size_t>(row)]);
}

// With a width of 0.31, a distance of 0.5 and a tension of 1000, the offset is 0.5, the angle 45
// degrees, the downward force 2 x 1000 x 0.5 / 0.7071 = 1414.2 and the ratio 0.7071. The results
// go to the fields only; no entry in the list changes. False means a field held no number.
bool CInlineTenCalDlg::OnCalculate() {
  OInlineTenCal e;
  if (!ReadEntry(e)) return false;
  e.m_dOffset = e.m_dLineWidth + 0.19;
  e.m_dAngle = std::atan(e.m_dOffset / e.m_dDistance) * 180.0 / kPi;
  e.m_dDownwardForce =
      2.0 * e.m_dTension * e.m_dOffset / std::sqrt(e.m_dOffset * e.m_dOffset + e.m_dDistance * e.m_dDistance);
  e.m_dRatio = e.m_dTension / e.m_dDownwardForce;
  ShowEntry(e);
  return true;
}

// The reads are chained with &&, so the first bad field ends them and the user gets one message.
// The entry may then be partly filled, and callers drop it or stop.
bool CInlineTenCalDlg::ReadEntry(OInlineTenCal& e) {
  CopyStoredText(e.m_szLabel, m_pLabel->text());
  e.m_dTension = m_pTension->currentText().toDouble();
  const FieldReader read;
  return read.Number(m_pWidth, e.m_dLineWidth) && read.Number(m_pDistance, e.m_dDistance) &&
         read.Number(m_pOffset, e.m_dOffset) && read.Number(m_pAngle, e.m_dAngle) &&
         read.Number(m_pDownward, e.m_dDownwardForce) && read.Number(m_pRatio, e.m_dRatio) &&
         read.Number(m_pFullScale, e.m_dFullScaleVoltage);
}

// Only clears the fields for a new line size. Nothing joins the list until OnAdd, and the selected
// row stays selected.
void CInlineTenCalDlg::OnNew() {
  ShowEntry(OInlineTenCal{});
  m_pTension->setCurrentIndex(m_pTension->findText("1000"));
  m_pGroup->setTitle("Edit:Label, Width, Tension and Distance.");
}

void CInlineTenCalDlg::OnAdd() {
  auto entry = std::make_unique<OInlineTenCal>();
  // Values are taken as shown, including the calculated ones. On a bad field the temporary entry
  // is discarded and the list stays unchanged.
  if (!ReadEntry(*entry)) return;
  m_pList->addItem(StoredText(entry->m_szLabel));
  m_aryEntries.push_back(std::move(entry));
}

void CInlineTenCalDlg::OnDel() {
  // One line size always stays, as with the slickline diameters.
  const int row = m_pList->currentRow();
  if (row < 0 || m_aryEntries.size() <= 1) return;
  m_aryEntries.erase(m_aryEntries.begin() + row);
  // takeItem hands the item over to the caller, so it must be deleted here. The entry was erased
  // first, and the call below shows whichever entry has the current row once the removal is
  // complete.
  delete m_pList->takeItem(row);
  OnSelchangeList();
}

void CInlineTenCalDlg::accept() {
  // Recalculates first, so the stored offset, angle, force and ratio match the width, distance and
  // tension on screen. The refreshed fields are then read into the selected entry.
  if (!OnCalculate()) return;
  const int row = m_pList->currentRow();
  if (row >= 0 && row < static_cast<int>(m_aryEntries.size()) &&
      !ReadEntry(*m_aryEntries[static_cast<std::size_t>(row)])) {
    return;
  }
  RewriteCalFile(m_strPath, [this](korvane::CalFile& file) {
    file.m_aryInlineTenCal.clear();
    // Entries are copied, not moved, so Entries() still returns the full list after the dialog has
    // closed.
    for (const auto& e : m_aryEntries) file.m_aryInlineTenCal.push_back(std::make_unique<OInlineTenCal>(*e));
  });
  QDialog::accept();
}

}  // namespace heftor
