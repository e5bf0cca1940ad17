/*
 * Shows the calibration file's transducers in a grouped list, edits one at a time in a shared set
 * of fields, and saves them with the choice of the current one. m_nShownKind and m_nShownIndex
 * name the transducer the fields belong to; index -1 means it is not in the list. Edits travel
 * from ReadFields through Collect into a fresh cell, which Replace puts in the list, while
 * FieldsOf and PutFields go the other way. LoadCalibration must run before the first show, since
 * the list is filled from m_file then. The file is written only by SaveCalibration, which OnApply
 * and accept call.
 */
#include "Weight/ui/CLoadCellSelectionDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <cstring>
#include <tuple>

#include "Weight/OWeightDevice.h"
#include "Weight/ui/CSelectTypeDlg.h"
#include "Weight/ui/CalFileRows.h"
#include "Weight/ui/LoadCellText.h"
#include "platform/messagebox/Prompter.h"
#include "platform/text/CLocaleText.h"
#include "platform/text/Windows1252.h"
#include "shared/calibration/TransducerKind.h"
#include "shared/widgets/CClassListBox.h"
#include "shared/widgets/DialogButtons.h"

namespace heftor {

using korvane::OLoadCell;
using namespace korvane::calibration;

CLoadCellSelectionDlg::CLoadCellSelectionDlg(CalibrationContext context, QWidget* parent)
    : QDialog(parent), m_context(std::move(context)) {
  setObjectName("153");
  setWindowTitle("Transducer Selection and Calibration");
  // Created before the controls are connected, because their handlers use it without creating it
  // themselves.
  m_pCapture = std::make_unique<WeightCapture>(this, m_context.makeDevice, m_context.toGauge);
  BuildControls();
  ConnectControls();
  connect(m_pCapture.get(), &WeightCapture::captureFinished, this,
          &CLoadCellSelectionDlg::RefreshVerifyDevice);
  korvane::KeepSpaceFromButtons(this);
}

// The capture's end may still report to this dialog (a reading, captureFinished): it ends
// while the dialog is whole, and the pointer is already empty while it does.
CLoadCellSelectionDlg::~CLoadCellSelectionDlg() { m_pCapture.reset(); }

void CLoadCellSelectionDlg::LoadCalibration() {
  m_file.ReadCalFile(m_context.calibrationPath());
  // The applied pair remembers which transducer the file names as current; accept compares the
  // selection with it later.
  m_nShownKind = m_nAppliedKind = m_file.m_nCurrentKind;
  m_nShownIndex = m_nAppliedIndex = m_file.m_nCurrentIndex;
}

// Whatever is shown becomes the current transducer in the file, so callers set the shown pair
// before calling this.
bool CLoadCellSelectionDlg::SaveCalibration() {
  m_file.m_nCurrentKind = m_nShownKind;
  m_file.m_nCurrentIndex = m_nShownIndex;
  return m_file.WriteCalFile(m_context.calibrationPath(), false);
}

// Gives null for an unknown kind or an index outside its list, including -1 for a transducer not
// yet listed. The kind is tested first, before it is used to pick a list. The pointer is good only
// until Replace or a deletion removes that cell.
OLoadCell* CLoadCellSelectionDlg::LoadCellAt(std::uint32_t kind, int index) {
  if (!IsTransducerKind(kind) || index < 0 || index >= static_cast<int>(ListOf(kind).size())) return nullptr;
  return ListOf(kind)[static_cast<std::size_t>(index)].get();
}

void CLoadCellSelectionDlg::showEvent(QShowEvent* event) {
  if (!m_bInitialised) OnInitDialog();
  QDialog::showEvent(event);
}

void CLoadCellSelectionDlg::OnInitDialog() {
  m_bInitialised = true;
  FillList();
  SelectLine(LineOf(m_nShownKind, m_nShownIndex));
  SetCurrentText();
  m_nEditing = kEditNone;
  ShowTransducer(m_nShownKind, m_nShownIndex);
}

// ---- the list box

void CLoadCellSelectionDlg::FillList() { m_pView->Fill(GroupRows(m_file)); }

int CLoadCellSelectionDlg::LineOf(std::uint32_t kind, int index) const {
  return m_pView->Row(static_cast<int>(kind), index);
}

// Empty for a line that stands for no transducer, such as a group heading; callers then leave the
// shown transducer alone.
std::optional<std::pair<std::uint32_t, int>> CLoadCellSelectionDlg::MapLine(int line) const {
  const auto entry = m_pView->Entry(line);
  if (!entry) return std::nullopt;
  return std::make_pair(static_cast<std::uint32_t>(entry->first), entry->second);
}

// Signals are blocked so that a selection made by the program does not run OnSelchangeList, which
// would write the fields into the shown transducer.
void CLoadCellSelectionDlg::SelectLine(int line) {
  const QSignalBlocker quiet(m_pList);
  m_pList->setCurrentRow(line);
}

QString CLoadCellSelectionDlg::LineText(int line) const {
  const QListWidgetItem* item = line >= 0 ? m_pList->item(line) : nullptr;
  return item ? item->text() : QString();
}

void CLoadCellSelectionDlg::SetCurrentText() {
  m_pCurrent->setText("Current Transducer is: " + LineText(m_pList->currentRow()));
}

// ---- showing a transducer

void CLoadCellSelectionDlg::SetKindControls(std::uint32_t kind) {
  const bool pin = kind == kTransducerLoadPin, slick = kind == kTransducerSlickLine;
  const bool analog = kind == kTransducerAnalog, digital = kind == kTransducerDigital;
  m_pFullTitle->setText(pin ? "Full Scale 1000" : "Full Scale");
  // For these two kinds the full scale tension follows from the chosen line size or diameter, so
  // it is not typed in.
  m_pFullTension->setReadOnly(pin || slick);
  for (QWidget* middle :
       std::initializer_list<QWidget*>{m_pMiddleTitle, m_pMiddleVoltage, m_pMiddleTension, m_pMiddleButton,
                                       m_pMiddleVoltageLabel, m_pMiddleTensionLabel}) {
    middle->setVisible(pin);
  }
  m_pMiddleTension->setReadOnly(true);
  m_pLineEntry->setEnabled(pin || slick);
  m_pSpin->setVisible(!digital);
  for (QWidget* w : std::initializer_list<QWidget*>{m_pInline, m_pSheaveLabel, m_pSheave, m_pConversion,
                                                    m_pConversionLabel}) {
    w->setVisible(analog);
  }
  m_pLineEntryLabel->setVisible(pin || slick);
  m_pLineEntry->setVisible(pin || slick);
  m_pLineEntryLabel->setText(slick ? "Diameter:" : "Line Size:");
  m_pDampingLabel->setText(digital ? "Time Sample:" : "Damping:");
  m_pSheaveLabel->setText("Sheave Angle:");
  m_pUnit->setVisible(!slick);
  m_pUnitLabel->setVisible(!slick);
  m_pUnit->setEnabled(!slick);
  // Clearing and refilling would otherwise report index changes, as if the user had picked another
  // line. The old selection is lost here, and PutFields sets it again.
  const QSignalBlocker quiet(m_pLineEntry);
  m_pLineEntry->clear();
  if (pin) {
    for (const auto& entry : m_file.m_aryInlineTenCal) m_pLineEntry->addItem(StoredText(entry->m_szLabel));
  } else if (slick) {
    for (const auto& entry : m_file.m_arySlickCoeff) m_pLineEntry->addItem(StoredText(entry->m_szDiameter));
  }
}

CLoadCellSelectionDlg::Fields CLoadCellSelectionDlg::FieldsOf(std::uint32_t kind, int index) const {
  Fields f;
  // LoadCellAt exists only in a non-const form; the cast is for reading, and nothing is changed
  // through it.
  const OLoadCell* cell = const_cast<CLoadCellSelectionDlg*>(this)->LoadCellAt(kind, index);
  if (!cell) {
    // Start values for a transducer not in the list. The comparisons rely on the numeric order of
    // the kinds: up to digital gets channel 1, later ones channel 2.
    f.channel = kind <= kTransducerDigital ? 1 : 2;
    f.sheaveAngle = kind == kTransducerAnalog ? 90.0 : 0.0;
    f.inlineFlag = kind >= kTransducerLoadPin;
    f.unit = kTensionLbf;
    f.damping = 4.0;
    return f;
  }
  const LOADCELL_T& s = cell->m_settings;
  f.name = s.szName;
  f.zero = s.dZeroVoltage;
  f.fullScale = s.dFullScaleVoltage;
  f.fullTension = s.dFullScaleTension;
  f.unit = s.nTensionUnit;
  f.channel = static_cast<int>(s.nChannel);
  // One field serves two values: the time sample for a digital transducer and the damping for the
  // others. Collect splits them again by the same rule.
  f.damping = kind == kTransducerDigital ? s.dTimeSample : s.nDamping;
  f.inlineFlag = kind == kTransducerAnalog ? s.nInline != 0 : kind != kTransducerDigital;
  f.sheaveAngle = kind == kTransducerDigital ? 0.0 : s.dSheaveAngle;
  f.conversion = kind == kTransducerAnalog ? s.dConversionFactor : 1.0;
  f.lineEntry = static_cast<int>(s.nLineEntry);
  // The first point of a load pin's table is its middle point. With an empty table both fields
  // keep their defaults.
  if (kind == kTransducerLoadPin && !cell->m_aryPoints.empty()) {
    f.middleVoltage = cell->m_aryPoints.front().dVoltage;
    f.middleTension = cell->m_aryPoints.front().dTension;
  }
  return f;
}

void CLoadCellSelectionDlg::ShowTransducer(std::uint32_t kind, int index) {
  // Comes before PutFields because it fills the line entry box, and an index can be selected only
  // once its items exist.
  SetKindControls(kind);
  PutFields(FieldsOf(kind, index));
  m_pSheave->setEnabled(!m_pInline->isChecked());
  m_pName->setFocus();
}

void CLoadCellSelectionDlg::PutFields(const Fields& f) {
  const QSignalBlocker quietUnit(m_pUnit), quietEntry(m_pLineEntry);
  m_pName->setText(platform::fromWindows1252(f.name));
  m_pChannel->setText(QString::number(f.channel));
  m_pUnit->setCurrentIndex(static_cast<int>(f.unit));
  m_pZero->setText(DecimalText(f.zero));
  m_pFull->setText(DecimalText(f.fullScale));
  m_pFullTension->setText(DecimalText(f.fullTension));
  m_pMiddleVoltage->setText(DecimalText(f.middleVoltage));
  m_pMiddleTension->setText(DecimalText(f.middleTension));
  m_pDamping->setText(DecimalText(f.damping));
  m_pSheave->setText(DecimalText(f.sheaveAngle));
  m_pInline->setChecked(f.inlineFlag);
  // An entry past the end, as after the table became shorter, leaves the box unselected.
  if (m_pLineEntry->count() > 0)
    m_pLineEntry->setCurrentIndex(f.lineEntry < m_pLineEntry->count() ? f.lineEntry : -1);
  m_pConversion->setText(DecimalText(f.conversion));
}

// Reads every field, hidden ones too, and stops at the first that holds no number. Callers must
// then change nothing. With quiet set, the user gets no message.
std::optional<CLoadCellSelectionDlg::Fields> CLoadCellSelectionDlg::ReadFields(bool quiet) {
  Fields f;
  f.name = platform::toWindows1252(m_pName->text());
  // An unselected box has index -1, which is read as 0.
  f.unit = static_cast<std::uint32_t>(std::max(0, m_pUnit->currentIndex()));
  f.inlineFlag = m_pInline->isChecked();
  f.lineEntry = std::max(0, m_pLineEntry->currentIndex());
  const FieldReader read{quiet};
  const bool ok = read.Integer(m_pChannel, f.channel) && read.Number(m_pZero, f.zero) &&
                  read.Number(m_pFull, f.fullScale) && read.Number(m_pFullTension, f.fullTension) &&
                  read.Number(m_pMiddleVoltage, f.middleVoltage) &&
                  read.Number(m_pMiddleTension, f.middleTension) && read.Number(m_pDamping, f.damping) &&
                  read.Number(m_pSheave, f.sheaveAngle) && read.Number(m_pConversion, f.conversion);
  if (!ok) return std::nullopt;
  return f;
}

// ---- collecting and replacing

std::unique_ptr<OLoadCell> CLoadCellSelectionDlg::Collect(std::uint32_t kind, const Fields& f) const {
  auto cell = std::make_unique<OLoadCell>();
  // A copy of the shown record: what the fields do not show (the linear
  // flag, the time sample of other kinds) stays as it was.
  if (const OLoadCell* shown = const_cast<CLoadCellSelectionDlg*>(this)->LoadCellAt(kind, m_nShownIndex);
      shown && kind == m_nShownKind) {
    cell->m_settings = shown->m_settings;
  }
  LOADCELL_T& s = cell->m_settings;
  // From here the fields overwrite the copied settings. The point table is not part of this;
  // Replace carries it over from the old cell.
  s.nKind = kind;
  SetName(s, f.name);
  s.dZeroVoltage = f.zero;
  s.dFullScaleVoltage = f.fullScale;
  s.dFullScaleTension = f.fullTension;
  s.nTensionUnit = f.unit;
  s.nChannel = static_cast<std::uint32_t>(f.channel);
  // Returns early, so the damping, inline flag, sheave angle and line entry keep their copied
  // values; the damping field holds the time sample here.
  if (kind == kTransducerDigital) {
    s.dTimeSample = f.damping;
    s.dConversionFactor = 1.0;
    return cell;
  }
  s.nDamping = TruncatedCount(f.damping);
  s.nInline = f.inlineFlag ? 1 : 0;
  s.dSheaveAngle = f.sheaveAngle;
  s.dConversionFactor = kind == kTransducerAnalog ? f.conversion : 1.0;
  // The line entry box is empty for an analog transducer and would read as 0, so its stored entry
  // is left alone.
  if (kind != kTransducerAnalog) s.nLineEntry = static_cast<std::uint32_t>(f.lineEntry);
  return cell;
}

// Swaps the cell at this place for the fresh one. If there is none, as with index -1, the fresh
// cell is simply dropped.
void CLoadCellSelectionDlg::Replace(std::uint32_t kind, int index, std::unique_ptr<OLoadCell> fresh) {
  OLoadCell* old = LoadCellAt(kind, index);
  if (!old) return;
  fresh->m_aryPoints = std::move(old->m_aryPoints);
  auto& points = fresh->m_aryPoints;
  // The end points follow the edited fields while those between keep their values. With 0.1 V at
  // zero and 5 V at 10000, the first becomes (0, 0.1) and the last (10000, 5). A single point,
  // such as a load pin's middle one, is not an end and stays as it is.
  if (points.size() > 1) {
    const LOADCELL_T& s = fresh->m_settings;
    points.front().dTension = 0.0;
    points.front().dVoltage = s.dZeroVoltage;
    points.front().dEnteredTension = 0.0;
    points.back().dTension = s.dFullScaleTension;
    points.back().dVoltage = s.dFullScaleVoltage;
    points.back().dEnteredTension = s.dFullScaleTension;
  }
  ListOf(kind)[static_cast<std::size_t>(index)] = std::move(fresh);
}

// Saves the fields into the shown transducer in memory, not in the file. False means a field was
// bad and nothing was stored.
bool CLoadCellSelectionDlg::CommitShown() {
  const std::optional<Fields> fields = ReadFields();
  if (!fields) return false;
  Replace(m_nShownKind, m_nShownIndex, Collect(m_nShownKind, *fields));
  const int line = LineOf(m_nShownKind, m_nShownIndex);
  if (OLoadCell* cell = LoadCellAt(m_nShownKind, m_nShownIndex); cell && m_pList->item(line)) {
    // Changes only this row's text instead of refilling the list, so the user's selection
    // survives.
    m_pList->item(line)->setText(NameText(cell->m_settings));
  }
  return true;
}

// ---- list commands

void CLoadCellSelectionDlg::OnSelchangeList() {
  const int line = m_pList->currentRow();
  // The list has already moved to the new row, but the shown pair still names the old transducer,
  // so the edits go where they belong. If they cannot be read, the selection goes back to that
  // transducer.
  if (!CommitShown()) {
    SelectLine(LineOf(m_nShownKind, m_nShownIndex));
    return;
  }
  const auto picked = MapLine(line);
  if (!picked) return;
  // A verify run belongs to one transducer and ends when another is picked; picking the same one
  // again lets it go on.
  if (*picked != std::make_pair(m_nShownKind, m_nShownIndex)) StopVerify();
  std::tie(m_nShownKind, m_nShownIndex) = *picked;
  ShowTransducer(m_nShownKind, m_nShownIndex);
}

void CLoadCellSelectionDlg::OnNew() {
  if (m_nEditing != kEditNone && !CommitShown()) return;
  QStringList lineSizes, diameters;
  for (const auto& entry : m_file.m_aryInlineTenCal) lineSizes << StoredText(entry->m_szLabel);
  for (const auto& entry : m_file.m_arySlickCoeff) diameters << StoredText(entry->m_szDiameter);
  CSelectTypeDlg types(lineSizes, diameters, this);
  if (m_runDialog(types) != QDialog::Accepted ||
      !IsTransducerKind(static_cast<std::uint32_t>(types.m_nType))) {
    return;
  }
  const auto kind = static_cast<std::uint32_t>(types.m_nType);
  m_nNewKind = m_nShownKind = kind;
  // With -1 no stored record is found, so FieldsOf gives start values and Collect copies nothing
  // from the transducer shown before.
  m_nShownIndex = -1;
  ShowTransducer(kind, -1);
  m_nEditing = kEditNew;
  if (types.m_nSizeIndex >= 0 && kind >= kTransducerLoadPin) {
    // Possible only after ShowTransducer has filled the box for this kind. The full scale is then
    // derived from the chosen entry before the fields are read into the new cell.
    m_pLineEntry->setCurrentIndex(types.m_nSizeIndex);
    SetFullScaleFromLineEntry(kind, types.m_nSizeIndex);
  }
  m_pName->setText(QString::fromStdString("New " + TransducerKindName(kind)));
  const std::optional<Fields> fields = ReadFields();
  if (!fields) return;
  AppendAndShow(Collect(kind, *fields), kind);
}

void CLoadCellSelectionDlg::SetFullScaleFromLineEntry(std::uint32_t kind, int entry) {
  // An index of -1 turns into a huge unsigned value here, so the size checks below also cover an
  // empty selection.
  const auto at = static_cast<std::size_t>(entry);
  if (kind == kTransducerSlickLine && at < m_file.m_arySlickCoeff.size()) {
    m_pFullTension->setText(DecimalText(m_file.m_arySlickCoeff[at]->m_dFullScaleTension));
  } else if (kind == kTransducerLoadPin && at < m_file.m_aryInlineTenCal.size()) {
    // The ratio scales the two line tensions: 0.7071 gives 707.1 for full scale and 353.55 for the
    // middle.
    const double ratio = m_file.m_aryInlineTenCal[at]->m_dRatio;
    m_pFullTension->setText(DecimalText(1000.0 * ratio));
    m_pMiddleTension->setText(DecimalText(500.0 * ratio));
  }
}

void CLoadCellSelectionDlg::AppendAndShow(std::unique_ptr<OLoadCell> loadCell, std::uint32_t kind) {
  ListOf(kind).push_back(std::move(loadCell));
  FillList();
  m_nShownKind = kind;
  // The new cell was appended, so it is the last of its kind. Callers that want its stored values
  // in the fields call ShowTransducer afterwards.
  m_nShownIndex = static_cast<int>(ListOf(kind).size()) - 1;
  SelectLine(LineOf(m_nShownKind, m_nShownIndex));
}

void CLoadCellSelectionDlg::OnCopy() {
  if (m_nEditing != kEditNone && !CommitShown()) return;
  const std::optional<Fields> fields = ReadFields();
  if (!fields) return;
  if (fields->name.empty()) {
    platform::messageBox("Please enter a name for this transducer");
    return;
  }
  // Built from the fields as they stand, so edits not yet applied go into the copy. Settings are
  // copied, the point table is not.
  auto copy = Collect(m_nShownKind, *fields);
  SetName(copy->m_settings, "Copy of " + fields->name);
  m_nEditing = kEditCopy;
  const std::uint32_t kind = m_nShownKind;
  m_pName->setText(NameText(copy->m_settings));
  AppendAndShow(std::move(copy), kind);
  ShowTransducer(m_nShownKind, m_nShownIndex);
}

void CLoadCellSelectionDlg::OnDelete() {
  // Unfinished edits need a confirmation of their own before the question about the deletion
  // itself. Refusing puts the selection back on the shown transducer.
  if (m_nEditing != kEditNone &&
      platform::messageBox("It is in editing. Do you want to give up editing?",
                           platform::mb::YESNO | platform::mb::ICONQUESTION) != platform::mb::IDYES) {
    SelectLine(LineOf(m_nShownKind, m_nShownIndex));
    return;
  }
  const auto picked = MapLine(m_pList->currentRow());
  if (!picked) return;
  const auto [kind, index] = *picked;
  const std::string question =
      std::string("Are you sure you want to delete ") + LoadCellAt(kind, index)->m_settings.szName;
  if (platform::messageBox(question, platform::mb::YESNO | platform::mb::ICONQUESTION) != platform::mb::IDYES)
    return;
  m_pApply->setEnabled(true);
  // Removed from memory only; the file still holds it until OnApply or accept saves.
  ListOf(kind).erase(ListOf(kind).begin() + index);
  FillList();
  ShowAfterDelete(kind, index);
}

// Picks what to show next. In the same kind, deleting index 2 of three shows index 1, and deleting
// index 0 shows the one that moved up to 0.
void CLoadCellSelectionDlg::ShowAfterDelete(std::uint32_t kind, int index) {
  const auto count = [this](std::uint32_t k) { return static_cast<int>(ListOf(k).size()); };
  m_nShownKind = kind;
  m_nShownIndex = -1;
  if (count(kind) > 0) {
    m_nShownIndex = std::min(index, count(kind) - 1);
  } else {
    // The kind is now empty: take the first transducer of the nearest later kind that has one.
    for (std::uint32_t k = kind + 1; k < kTransducerKindCount && m_nShownIndex < 0; ++k) {
      if (count(k) > 0) std::tie(m_nShownKind, m_nShownIndex) = std::make_pair(k, 0);
    }
    // Only earlier kinds can still hold anything: take the last transducer of the first one that
    // does. If all are empty the index stays -1 and the fields show start values.
    for (std::uint32_t k = 0; k < kTransducerKindCount && m_nShownIndex < 0; ++k) {
      if (count(k) > 0) std::tie(m_nShownKind, m_nShownIndex) = std::make_pair(k, count(k) - 1);
    }
  }
  SelectLine(LineOf(m_nShownKind, m_nShownIndex));
  ShowTransducer(m_nShownKind, m_nShownIndex);
}

// ---- Apply, OK, closing

void CLoadCellSelectionDlg::OnApply() {
  const std::optional<Fields> fields = ReadFields();
  if (!fields) return;
  Replace(m_nShownKind, m_nShownIndex, Collect(m_nShownKind, *fields));
  m_nEditing = kEditNone;
  SetKindControls(m_nShownKind);
  FillList();
  // The refill may have changed names and rows, so the row is selected again. This must come
  // before SetCurrentText, which reads the selected row's text.
  SelectLine(LineOf(m_nShownKind, m_nShownIndex));
  SetCurrentText();
  m_nAppliedKind = m_nShownKind;
  m_nAppliedIndex = m_nShownIndex;
  // Shows what was really stored, which can differ from what was typed, as with a damping that was
  // cut to a count.
  PutFields(FieldsOf(m_nShownKind, m_nShownIndex));
  SaveCalibration();
  // Posted: the gauge reloads the transducer after the file is written.
  m_context.toGauge(kTransducerChanged);
}

void CLoadCellSelectionDlg::accept() {
  const std::optional<Fields> fields = ReadFields();
  if (!fields) return;
  // The edits are kept whatever the answer below; the question only decides which transducer is
  // current.
  Replace(m_nShownKind, m_nShownIndex, Collect(m_nShownKind, *fields));
  const int line = m_pList->currentRow();
  const auto picked = MapLine(line);
  // Asks only if the selected row is a transducer other than the one applied last. A heading or
  // the same transducer needs no question.
  if (picked && *picked != std::make_pair(m_nAppliedKind, m_nAppliedIndex)) {
    const std::string question =
        platform::formatC(kMakeCurrentQuestion, platform::toWindows1252(LineText(line)).c_str());
    if (platform::messageBox(question, platform::mb::YESNO | platform::mb::ICONQUESTION) ==
        platform::mb::IDYES) {
      std::tie(m_nShownKind, m_nShownIndex) = *picked;
    } else {
      // After a no the shown pair goes back to the applied one, because SaveCalibration writes the
      // shown pair as current.
      std::tie(m_nShownKind, m_nShownIndex) = std::make_pair(m_nAppliedKind, m_nAppliedIndex);
    }
  }
  // Runs done(), so captures and verify runs have ended before the file is written. Code connected
  // to the accepted signal runs before that write as well.
  QDialog::accept();
  SaveCalibration();
}

void CLoadCellSelectionDlg::done(int result) {
  // Captures and verify runs end with the dialog; the gauge's timer restarts.
  m_pCapture = std::make_unique<WeightCapture>(this, m_context.makeDevice, m_context.toGauge);
  // The connection belonged to the replaced object, so the new one needs its own; the dialog can
  // then be shown and used again.
  connect(m_pCapture.get(), &WeightCapture::captureFinished, this,
          &CLoadCellSelectionDlg::RefreshVerifyDevice);
  // A running verify was dropped with the old capture object and not through StopVerify, so the
  // caption is reset here.
  m_pVerify->setText("Verify");
  QDialog::done(result);
}

// ---- settings edits

void CLoadCellSelectionDlg::OnEdit() { SetKindControls(m_nShownKind); }

void CLoadCellSelectionDlg::OnInlineToggle() {
  // Inline tension uses no sheave angle of its own here, so the field is open only while the box
  // is clear, as in ShowTransducer.
  m_pSheave->setEnabled(!m_pInline->isChecked());
  OnFieldChange();
}

void CLoadCellSelectionDlg::OnLineEntryChange() {
  // Comes first, because OnFieldChange reads the full scale field and passes it to a running
  // verify.
  SetFullScaleFromLineEntry(m_nShownKind, m_pLineEntry->currentIndex());
  OnFieldChange();
}

}  // namespace heftor
