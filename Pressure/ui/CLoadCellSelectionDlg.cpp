// The transducer dialog's controls, its fields and the list's entries:
// showing, storing, adding, copying and deleting transducers.
#include "Pressure/ui/CLoadCellSelectionDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "Pressure/OPressureDevice.h"
#include "Pressure/TransducerCalibration.h"
#include "Pressure/TransducerList.h"
#include "Pressure/ui/CSelectTypeDlg.h"
#include "Pressure/ui/TransducerFileDialogs.h"
#include "platform/messagebox/Prompter.h"
#include "platform/text/CLocaleText.h"
#include "platform/text/Windows1252.h"
#include "shared/widgets/DialogButtons.h"
#include "shared/widgets/DialogFields.h"

namespace baromix {

namespace {

// The numeric id becomes the object name, by which findChild can reach the control. The parent
// owns the edit, so the returned pointer must not be deleted.
QLineEdit* Edit(const char* id, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(id);
  return edit;
}

QLabel* Label(const char* text, const char* id, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(id);
  return label;
}

QString Number(double value) { return korvane::NumberText(value); }

double ReadNumber(const QLineEdit* edit) { return platform::atofC(edit->text().toStdString()); }

}  // namespace

// The order matters. The capture object takes m_toGauge, not the parameter, which has already been
// moved from. The controls must exist before LayOut places them, and connecting comes last so that
// filling them raises no handler: adding the units selects the first one, and setRange(1, 100)
// lifts the spin box from 0 to 1, which would otherwise write 1 into the damping field.
CLoadCellSelectionDlg::CLoadCellSelectionDlg(const std::string& applicationName,
                                             const std::string& calibrationPath,
                                             std::function<void(int)> toGauge, QWidget* parent)
    : QDialog(parent),
      m_strApplicationName(applicationName),
      m_strCalibrationPath(calibrationPath),
      m_toGauge(std::move(toGauge)),
      m_pList(MakeTransducerList(applicationName)) {
  setObjectName("153");
  setWindowTitle("Transducer Selection and Calibration");
  m_prompts.openCalFile = [this] { return ChooseCalFileToOpen(this); };
  m_prompts.saveCalFile = [this] { return ChooseCalFileToSave(this); };
  // The folder is read from the list when the prompt runs, not now, so the dialog opens with the
  // value the list has at that moment.
  m_prompts.chooseFolder = [this] {
    return ChooseCoefficientFolder(this, m_pList->m_strCoefficientFolder,
                                   [this](QDialog& dialog) { return RunDialog(dialog); });
  };
  m_prompts.debugLine = [](const std::string&) {};
  // Both strings are captured by value, so the factory needs nothing from this dialog to build a
  // device.
  m_makeDevice = [applicationName, calibrationPath] {
    return std::make_unique<OPressureDevice>(applicationName, calibrationPath);
  };
  m_pCapture = new korvane::InputCapture(this, m_toGauge);
  BuildControls();
  LayOut();
  ConnectControls();
  korvane::KeepSpaceFromButtons(this);
}

// The capture is deleted by hand while the dialog's members still exist. Left to Qt's clean-up of
// children, it would go only in the base class destructor, after m_toGauge and the list are gone.
CLoadCellSelectionDlg::~CLoadCellSelectionDlg() {
  // Closing the dialog ends a live capture or verify run (and restarts the gauge's timer).
  delete m_pCapture;
}

// Creates the controls without placing or connecting them. The two live read-outs are read-only
// because they display measurements and are not input.
void CLoadCellSelectionDlg::BuildControls() {
  m_pBox = new korvane::CClassListBox(this);
  m_pCurrent = new QLabel(this);
  m_pView = std::make_unique<TransducerListView>(m_pBox, m_pCurrent);
  m_pName = Edit("2132", this);
  m_pZero = Edit("2134", this);
  m_pFull = Edit("2136", this);
  m_pPressure = Edit("2138", this);
  m_pUnit = new QComboBox(this);
  m_pUnit->setObjectName("2140");
  m_pUnit->addItems({"PSI", "kPa", "Bar", "MPa"});
  m_pChannel = Edit("2142", this);
  m_pChannelLabel = Label("Analog Channel:", "1103", this);
  m_pDamping = Edit("2144", this);
  m_pDampingLabel = Label("Damping:", "1102", this);
  m_pSpin = new QSpinBox(this);
  m_pSpin->setObjectName("1101");
  m_pSpin->setRange(1, 100);
  m_pTempChannel = Edit("1096", this);
  m_pTempTimeSample = Edit("1097", this);
  m_pTempChannelLabel = Label("Temp Channel:", "1099", this);
  m_pTempTimeLabel = Label("Temp TimeSample:", "1100", this);
  m_pUserLabel = new QCheckBox("User Label :", this);
  m_pUserLabel->setObjectName("1094");
  m_pUserLabelText = Edit("1095", this);
  m_pLiveInput = Edit("1120", this);
  m_pLivePressure = Edit("1129", this);
  m_pLiveInput->setReadOnly(true);
  m_pLivePressure->setReadOnly(true);
  m_pZeroButton = korvane::CommandButton("&Zero", 1125, this);
  m_pFullButton = korvane::CommandButton("&Full Scale", 1126, this);
  m_pVerify = korvane::CommandButton("&Verify", 1128, this);
  m_pMultiPoints = korvane::CommandButton("MultiPoints", 1131, this);
  m_pNew = korvane::CommandButton("&New", 1111, this);
  m_pCopy = korvane::CommandButton("&Copy", 1123, this);
  m_pDelete = korvane::CommandButton("&Delete", 1144, this);
  m_pEdit = korvane::CommandButton("&Edit", 1163, this);
  m_pFolder = korvane::CommandButton("Folder...", 1119, this);
  m_pImport = korvane::CommandButton("&Import", 1113, this);
  m_pExport = korvane::CommandButton("&Export", 1114, this);
  m_pApply = korvane::CommandButton("Apply", 1116, this);
}

// Column 0 holds the list, columns 1 to 3 a label, its field and an optional button or selector.
// The eleven addRow calls fill rows 1 to 11, beside a list that spans rows 1 to 12. The button
// line is fixed at row 13, so there is room for one more field row before the numbers below must
// change.
void CLoadCellSelectionDlg::LayOut() {
  auto* grid = new QGridLayout(this);
  grid->addWidget(m_pCurrent, 0, 0, 1, 4);
  grid->addWidget(m_pBox, 1, 0, 12, 1);
  int row = 1;
  auto addRow = [&](QWidget* label, QWidget* field, QWidget* extra = nullptr) {
    grid->addWidget(label, row, 1);
    grid->addWidget(field, row, 2);
    if (extra) grid->addWidget(extra, row, 3);
    ++row;
  };
  addRow(new QLabel("Label:", this), m_pName);
  addRow(new QLabel(" Zero Scale ", this), m_pZero, m_pZeroButton);
  addRow(new QLabel(" Full Scale ", this), m_pFull, m_pFullButton);
  addRow(new QLabel("Pressure:", this), m_pPressure, m_pUnit);
  addRow(m_pChannelLabel, m_pChannel);
  addRow(m_pDampingLabel, m_pDamping, m_pSpin);
  addRow(m_pTempChannelLabel, m_pTempChannel);
  addRow(m_pTempTimeLabel, m_pTempTimeSample);
  addRow(m_pUserLabel, m_pUserLabelText);
  addRow(new QLabel("Voltage:", this), m_pLiveInput, m_pVerify);
  addRow(new QLabel("Tension:", this), m_pLivePressure, m_pMultiPoints);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {m_pNew, m_pCopy, m_pDelete, m_pEdit, m_pFolder, m_pImport, m_pExport, m_pApply})
    buttons->addWidget(button);
  grid->addLayout(buttons, 13, 0, 1, 4);
  grid->addWidget(korvane::OkCancelButtons(this), 14, 0, 1, 4);
}

// Each handler in the table takes no argument, so Qt drops the checked flag that clicked carries.
// A button added to the dialog needs an entry here as well as a place in LayOut.
void CLoadCellSelectionDlg::ConnectControls() {
  connect(m_pBox, &QListWidget::itemSelectionChanged, this, &CLoadCellSelectionDlg::OnSelchange);
  const std::pair<QPushButton*, void (CLoadCellSelectionDlg::*)()> buttons[] = {
      {m_pNew, &CLoadCellSelectionDlg::OnNew},
      {m_pCopy, &CLoadCellSelectionDlg::OnCopy},
      {m_pDelete, &CLoadCellSelectionDlg::OnDelete},
      {m_pEdit, &CLoadCellSelectionDlg::OnEdit},
      {m_pZeroButton, &CLoadCellSelectionDlg::OnZero},
      {m_pFullButton, &CLoadCellSelectionDlg::OnFullScale},
      {m_pVerify, &CLoadCellSelectionDlg::OnVerify},
      {m_pMultiPoints, &CLoadCellSelectionDlg::OnMultiPoints},
      {m_pFolder, &CLoadCellSelectionDlg::OnFolder},
      {m_pImport, &CLoadCellSelectionDlg::OnImport},
      {m_pExport, &CLoadCellSelectionDlg::OnExport},
      {m_pApply, &CLoadCellSelectionDlg::OnApply}};
  for (const auto& [button, handler] : buttons) connect(button, &QPushButton::clicked, this, handler);
  // textChanged also fires when the program sets the text, not just on typing, which is why
  // WriteFields raises m_bFilling while it fills these fields.
  for (QLineEdit* edit : {m_pZero, m_pFull, m_pPressure, m_pChannel, m_pTempChannel})
    connect(edit, &QLineEdit::textChanged, this, &CLoadCellSelectionDlg::OnFieldChanged);
  connect(m_pUnit, &QComboBox::currentIndexChanged, this, &CLoadCellSelectionDlg::OnFieldChanged);
  // This goes one way: the spin box writes the damping field, and ReadFields takes the value from
  // the field alone.
  connect(m_pSpin, &QSpinBox::valueChanged, this,
          [this](int value) { m_pDamping->setText(QString::number(value)); });
  connect(m_pCapture, &korvane::InputCapture::captureFinished, this, &CLoadCellSelectionDlg::OnFieldChanged);
}

bool CLoadCellSelectionDlg::LoadProgramCalFile() { return m_pList->ReadCalFile(m_strCalibrationPath); }

// The similar names are easy to mix up: this one goes to the list's ReadForeignCalFile, while the
// program's own file is loaded through the list's ReadCalFile.
bool CLoadCellSelectionDlg::ReadCalFile(const std::string& path) { return m_pList->ReadForeignCalFile(path); }

bool CLoadCellSelectionDlg::SaveProgramCalFile() {
  return SaveTransducerList(*m_pList, m_strCalibrationPath);
}

bool CLoadCellSelectionDlg::WriteCalFile(const std::string& path, bool selectedOnly) {
  return m_pList->WriteCalFile(path, selectedOnly);
}

// The list must be loaded before this runs, since the current entry comes from its mode and
// selected index. The opening pair is kept apart because m_nKind and m_nIndex move with every
// later selection.
void CLoadCellSelectionDlg::OnInitDialog() {
  m_nKind = m_nKindAtOpening = m_pList->m_nMode;
  m_nIndex = m_nIndexAtOpening = m_pList->m_nSelectedIndex;
  m_pView->Fill(GroupRows(*m_pList));
  SelectCurrent();
  m_pView->ShowCurrent(m_nKind, m_nIndex);
  m_nEditState = 0;
  ShowTransducer(m_nKind, m_nIndex);
}

// The channels are parsed as numbers and then cut to whole ones, so 3.9 gives channel 3. The unit
// is -1 when the combo box shows none, as it does for a Quartzdyne entry.
CLoadCellSelectionDlg::Fields CLoadCellSelectionDlg::ReadFields() const {
  Fields f;
  f.name = platform::toWindows1252(m_pName->text());
  f.zeroVolts = ReadNumber(m_pZero);
  f.fullScaleVolts = ReadNumber(m_pFull);
  f.fullScalePressure = ReadNumber(m_pPressure);
  f.unit = m_pUnit->currentIndex();
  f.channel = static_cast<int>(ReadNumber(m_pChannel));
  f.damping = ReadNumber(m_pDamping);
  f.temperatureChannel = static_cast<int>(ReadNumber(m_pTempChannel));
  f.temperatureTimeSample = ReadNumber(m_pTempTimeSample);
  return f;
}

// m_bFilling marks the changes as the program's own. It is a plain flag and not a counter, so a
// call made while it is already up would lower it too early for the outer caller.
void CLoadCellSelectionDlg::WriteFields(const Fields& f) {
  m_bFilling = true;
  m_pName->setText(platform::fromWindows1252(f.name));
  m_pZero->setText(Number(f.zeroVolts));
  m_pFull->setText(Number(f.fullScaleVolts));
  m_pPressure->setText(Number(f.fullScalePressure));
  m_pUnit->setCurrentIndex(f.unit);
  m_pChannel->setText(QString::number(f.channel));
  m_pDamping->setText(Number(f.damping));
  m_pTempChannel->setText(QString::number(f.temperatureChannel));
  m_pTempTimeSample->setText(Number(f.temperatureTimeSample));
  m_bFilling = false;
}

// Builds a fresh record from the fields and touches no list entry. One field serves two settings:
// for a digital input it is the time sample and keeps its fraction, for the others it is the
// damping, cut to a whole number, so 4.7 becomes 4.
korvane::CTransducer CLoadCellSelectionDlg::RecordFromFields(int kind) const {
  const Fields f = ReadFields();
  korvane::CTransducer record;
  korvane::TransducerSettings& s = record.m_Settings;
  s.nKind = kind == kDigital ? korvane::kTransducerFrequencyInput : korvane::kTransducerAnalogInput;
  record.SetName(TransducerName(f.name));
  s.dZeroVoltage = f.zeroVolts;
  s.dFullScaleVoltage = f.fullScaleVolts;
  s.dFullScalePressure = f.fullScalePressure;
  s.nPressureUnit = f.unit;
  s.nChannel = f.channel;
  if (kind == kDigital) {
    s.dTimeSample = f.damping;
  } else {
    s.nDamping = static_cast<std::int32_t>(f.damping);
  }
  return record;
}

// Returns null for a Quartzdyne kind, a negative index or one past the end; callers use that to
// tell whether there is a record to edit. The list keeps ownership, so the pointer must not be
// held across a delete.
korvane::CTransducer* CLoadCellSelectionDlg::Transducer(int kind, int index) const {
  const korvane::TransducerList* list = kind == kAnalog    ? &m_pList->m_aryAnalog
                                        : kind == kDigital ? &m_pList->m_aryFrequency
                                                           : nullptr;
  if (!list || index < 0 || index >= static_cast<int>(list->size())) return nullptr;
  return (*list)[static_cast<std::size_t>(index)].get();
}

// Copies only what the fields can express, so the other settings of the entry survive. Does
// nothing for Quartzdyne entries, which have no record. The three end points are handed over
// together through SetEndPoints. Of damping and time sample, the one that the kind does not use
// receives the fresh record's default.
void CLoadCellSelectionDlg::StoreFields() {
  korvane::CTransducer* transducer = Transducer(m_nKind, m_nIndex);
  if (!transducer) return;
  const korvane::TransducerSettings from = RecordFromFields(m_nKind).m_Settings;
  korvane::TransducerSettings& to = transducer->m_Settings;
  std::copy(std::begin(from.szName), std::end(from.szName), std::begin(to.szName));
  SetEndPoints(*transducer, {from.dZeroVoltage, from.dFullScaleVoltage, from.dFullScalePressure});
  to.nPressureUnit = from.nPressureUnit;
  to.nChannel = from.nChannel;
  to.nDamping = from.nDamping;
  to.dTimeSample = from.dTimeSample;
}

// Refills the whole list, which shows the new name but loses the user's selection, so the current
// entry is selected again afterwards.
void CLoadCellSelectionDlg::RenameRow() {
  if (Transducer(m_nKind, m_nIndex)) {
    m_pView->Fill(GroupRows(*m_pList));
    SelectCurrent();
  }
}

// Selecting a row can emit itemSelectionChanged at once. The flag makes OnSelchange return;
// without it the handler would store, refill and select again from inside this call.
void CLoadCellSelectionDlg::SelectCurrent() {
  m_bFilling = true;
  m_pView->Select(m_nKind, m_nIndex);
  m_bFilling = false;
}

// Quartzdyne entries come from coefficient files, so their name and scaling are locked and the
// folder button is enabled instead. The channel and damping fields are shared by all kinds, and
// only their labels change: the damping field is a damping, a time sample or a pressure time
// sample.
void CLoadCellSelectionDlg::EnableByKind(int kind) {
  const bool editable = kind != kQuartzdyne;
  m_pName->setReadOnly(!editable);
  for (QWidget* w : std::initializer_list<QWidget*>{m_pZero, m_pFull, m_pPressure, m_pUnit, m_pSpin,
                                                    m_pZeroButton, m_pFullButton, m_pNew, m_pCopy, m_pDelete})
    w->setEnabled(editable);
  if (!editable) m_pUnit->setCurrentIndex(-1);
  m_pFolder->setEnabled(!editable);
  m_pImport->setEnabled(true);
  m_pExport->setEnabled(true);
  m_pChannelLabel->setText(kind == kAnalog    ? "Analog Channel:"
                           : kind == kDigital ? "Channel:"
                                              : "Press Channel:");
  m_pDampingLabel->setText(kind == kAnalog    ? "Damping:"
                           : kind == kDigital ? "TimeSample:"
                                              : "Press TimeSample:");
  m_pSpin->setVisible(kind == kAnalog);
  for (QWidget* w : std::initializer_list<QWidget*>{m_pTempChannel, m_pTempTimeSample, m_pTempChannelLabel,
                                                    m_pTempTimeLabel})
    w->setVisible(kind == kQuartzdyne);
}

// Values not set here keep the defaults of Fields. The 4 is later stored as damping for an analog
// input and as time sample for a digital one.
void CLoadCellSelectionDlg::ShowDefaults(int kind) {
  Fields f;
  f.channel = kind == kAnalog ? 1 : 3;
  f.damping = kind == kAnalog ? 4 : 4.0;
  WriteFields(f);
}

// EnableByKind runs first because it can clear the unit, which WriteFields then sets from the
// entry. A negative index means no entry and shows the defaults; an analog or digital index past
// its list leaves the fields as they are.
void CLoadCellSelectionDlg::ShowTransducer(int kind, int index) {
  EnableByKind(kind);
  if (index < 0) {
    ShowDefaults(kind);
  } else if (const korvane::CTransducer* t = Transducer(kind, index)) {
    const korvane::TransducerSettings& s = t->m_Settings;
    Fields f;
    f.name = t->GetName();
    f.zeroVolts = s.dZeroVoltage;
    f.fullScaleVolts = s.dFullScaleVoltage;
    f.fullScalePressure = s.dFullScalePressure;
    f.unit = s.nPressureUnit;
    f.channel = s.nChannel;
    f.damping = kind == kDigital ? s.dTimeSample : s.nDamping;
    WriteFields(f);
  } else if (kind == kQuartzdyne) {
    // The inputs are the program's kept ones (what the device uses).
    Fields f;
    f.name = CoefficientFileTitle(m_pList->m_aryCoefficientFiles.at(static_cast<std::size_t>(index)));
    f.unit = -1;
    f.channel = m_pList->m_nPressureChannel;
    f.damping = m_pList->m_dPressureTimeSample;
    f.temperatureChannel = m_pList->m_nTemperatureChannel;
    f.temperatureTimeSample = m_pList->m_dTemperatureTimeSample;
    WriteFields(f);
  }
  m_pName->setFocus();
}

// The fields still belong to the old entry here, so they are stored before m_nKind and m_nIndex
// move. The new selection is read before RenameRow, which refills the list and selects the old
// entry again. A verify run is stopped only when the entry really changes.
void CLoadCellSelectionDlg::OnSelchange() {
  if (m_bFilling) return;
  StoreFields();
  const auto entry = m_pView->Selection();
  RenameRow();
  if (!entry) return;
  if (*entry != std::make_pair(m_nKind, m_nIndex)) StopVerify();
  std::tie(m_nKind, m_nIndex) = *entry;
  SelectCurrent();
  ShowTransducer(m_nKind, m_nIndex);
}

// The edit state is 0 at opening, 1 after New and 2 after Copy; at 0 the fields are not written
// back.
void CLoadCellSelectionDlg::StoreAndRenamePending() {
  if (m_nEditState != 0) {
    StoreFields();
    RenameRow();
  }
}

// Expects the new entry at the end of its kind: with four entries the index is 3. The fields are
// not reloaded, so the caller must have them showing the new entry already.
void CLoadCellSelectionDlg::MakeLastCurrent(int kind) {
  m_nKind = kind;
  m_nIndex = EntryCount(*m_pList, kind) - 1;
  m_pView->Fill(GroupRows(*m_pList));
  SelectCurrent();
}

// Pending edits are stored before the type is asked for, so they are kept even if that dialog is
// cancelled.
void CLoadCellSelectionDlg::OnNew() {
  StoreAndRenamePending();
  CSelectTypeDlg type(this);
  if (RunDialog(type) != QDialog::Accepted) return;
  // From here until MakeLastCurrent the kind is new but the index is still the old one, so
  // StoreFields must not run in between: it could overwrite an unrelated entry.
  m_nKind = m_nLastNewKind = type.m_nType;
  ShowDefaults(m_nKind);
  EnableByKind(m_nKind);
  m_pName->setText(m_nKind == kAnalog ? "New Analog" : "New Digital");
  m_pList->AddTransducer(RecordFromFields(m_nKind));
  m_nEditState = 1;
  MakeLastCurrent(m_nKind);
}

// The copy is made from the fields, not from the stored record, so it includes what the user has
// just typed. An empty name stops it before anything is added.
void CLoadCellSelectionDlg::OnCopy() {
  StoreAndRenamePending();
  const std::string name = platform::toWindows1252(m_pName->text());
  if (name.empty()) {
    platform::messageBox("Please enter a name for this transducer",
                         platform::mb::OK | platform::mb::ICONEXCLAMATION);
    return;
  }
  korvane::CTransducer record = RecordFromFields(m_nKind);
  record.SetName(CopyName(name));
  EnableByKind(m_nKind);
  m_nEditState = 2;
  m_pList->AddTransducer(record);
  // The name is read back from the record, so the field shows what was stored; a later StoreFields
  // would otherwise write the source's name over the copy's.
  m_pName->setText(platform::fromWindows1252(record.GetName()));
  MakeLastCurrent(m_nKind);
}

// Works on the selected row. A Quartzdyne row or no selection gives no victim, so past the check
// the kind is analog or digital and the two-way choice of list is enough. The question uses the
// victim's name before the erase.
void CLoadCellSelectionDlg::OnDelete() {
  const auto entry = m_pView->Selection();
  korvane::CTransducer* victim = entry ? Transducer(entry->first, entry->second) : nullptr;
  if (!victim) return;
  const std::string question = "Are you sure you want to delete " + victim->GetName();
  if (platform::messageBox(question, platform::mb::YESNO | platform::mb::ICONQUESTION) != platform::mb::IDYES)
    return;
  m_pApply->setEnabled(true);
  auto& list = entry->first == kAnalog ? m_pList->m_aryAnalog : m_pList->m_aryFrequency;
  list.erase(list.begin() + entry->second);
  AfterDelete(entry->first, entry->second);
}

void CLoadCellSelectionDlg::AfterDelete(int kind, int position) {
  const int left = EntryCount(*m_pList, kind);
  if (left > 0) {
    m_nKind = kind;
    // The position passes to the entry that moved up, or to the new last one: deleting 0 of three
    // gives 0, deleting 2 gives min(2, 1) = 1.
    m_nIndex = std::min(position, left - 1);
  } else {
    // The last entry of the first kind with entries, from the deleted kind upward, then from analog.
    for (int step = 1; step <= kKindCount; ++step) {
      const int other = (kind + step) % kKindCount;
      if (EntryCount(*m_pList, other) > 0) {
        m_nKind = other;
        m_nIndex = EntryCount(*m_pList, other) - 1;
        break;
      }
    }
  }
  m_pView->Fill(GroupRows(*m_pList));
  SelectCurrent();
  // The fields still show the deleted transducer, so they are reloaded here and not stored.
  ShowTransducer(m_nKind, m_nIndex);
}

// Adds no entry and leaves the edit state alone; it sets the controls for the current kind and
// notes that kind where OnNew notes the chosen one.
void CLoadCellSelectionDlg::OnEdit() {
  EnableByKind(m_nKind);
  m_nLastNewKind = m_nKind;
}

}  // namespace baromix
