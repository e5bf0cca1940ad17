// The transducer dialog's live runs (captures and verify), its multipoint
// table and coefficient folder, and what it writes: Apply, OK, import and
// export.
#include <QLineEdit>
#include <QPushButton>

#include "Pressure/OPressureDevice.h"
#include "Pressure/TransducerCalibration.h"
#include "Pressure/ui/CLoadCellSelectionDlg.h"
#include "platform/messagebox/Prompter.h"
#include "platform/text/CLocaleText.h"
#include "platform/text/Windows1252.h"
#include "shared/widgets/CAvaliableCalDlg.h"
#include "shared/widgets/CLoadCellNameDlg.h"
#include "shared/widgets/CMultiPoingDlg.h"

namespace baromix {

namespace {

// A capture or verify run's own pressure device.
class PressureInput : public korvane::CaptureDevice {
 public:
  // Takes over a device that is already open and must not be null, since the destructor closes it
  // without a test. Ending the run by destroying this object is thus enough to release the device.
  explicit PressureInput(std::unique_ptr<OPressureDevice> device) : m_pDevice(std::move(device)) {}
  ~PressureInput() override { m_pDevice->Close(); }
  bool ReadInput(double& value) override { return m_pDevice->ReadPressureInput(value); }
  bool ReadValue(double& value) override { return m_pDevice->Read(value); }
  OPressureDevice& Device() { return *m_pDevice; }

 private:
  std::unique_ptr<OPressureDevice> m_pDevice;
};

const char* const kUnitNames[] = {"PSI", "kPa", "Bar", "MPa"};

}  // namespace

// Returns a function that makes and opens the device when it is called, not now. The field values
// and the table are copied into it, so edits made in between do not change the run. It also keeps
// `this` for m_makeDevice, so the dialog must outlive it. A null table means that no multipoints
// are set, and a device that cannot be made or opened gives null.
korvane::OpenCaptureDevice CLoadCellSelectionDlg::Opener(int kind, const korvane::CTransducer* table) const {
  const korvane::CTransducer record = RecordFromFields(kind);
  const korvane::CTransducer points = table ? *table : korvane::CTransducer();
  const bool withTable = table != nullptr;
  return [this, record, points, withTable]() -> std::unique_ptr<korvane::CaptureDevice> {
    std::unique_ptr<OPressureDevice> device = m_makeDevice();
    if (!device || !device->Open(record, false)) return nullptr;
    if (withTable) device->SetMultipoints(&points);
    return std::make_unique<PressureInput>(std::move(device));
  };
}

void CLoadCellSelectionDlg::StartCapture(korvane::InputCapture::Point point) {
  if (m_nKind == kQuartzdyne) return;
  // One capture at a time: a press while any capture runs is refused.
  m_pCapture->StartCapture(point, Opener(m_nKind, nullptr),
                           point == korvane::InputCapture::Point::Upper ? m_pFull : m_pZero);
}

// One button both starts and stops the run. The fields are stored before Opener is called, so that
// the table it copies already holds what the operator typed.
void CLoadCellSelectionDlg::OnVerify() {
  if (m_pCapture->Verifying()) {
    StopVerify();
    return;
  }
  m_pVerify->setText("Stop");
  StoreFields();
  if (!m_pCapture->StartVerify(Opener(m_nKind, Transducer(m_nKind, m_nIndex)), m_pLiveInput,
                               m_pLivePressure)) {
    // The label was switched before the start was tried, so a failed start has to put it back.
    m_pVerify->setText("Verify");
  }
}

void CLoadCellSelectionDlg::StopVerify() {
  m_pCapture->StopVerify();
  m_pVerify->setText("Verify");
}

// Passes edits on to a running verify, so the live values follow the fields without a restart.
// Nothing is stored in the list here.
void CLoadCellSelectionDlg::OnFieldChanged() {
  // The cast holds because verify runs are started with Opener, which makes no other device type.
  // With no device the pointer is null and the next line returns.
  auto* input = static_cast<PressureInput*>(m_pCapture->VerifyDevice());
  if (m_bFilling || !input || m_pCapture->Capturing()) return;
  const Fields f = ReadFields();
  // This kind takes just the two channels; it has no linear calibration or table to refresh.
  if (m_nKind == kQuartzdyne) {
    input->Device().SetPressureChannel(f.channel);
    input->Device().SetTemperatureChannel(f.temperatureChannel);
    return;
  }
  input->Device().SetLinearCalibration(RecordFromFields(m_nKind));
  input->Device().SetPressureChannel(f.channel);
  if (const korvane::CTransducer* current = Transducer(m_nKind, m_nIndex)) {
    korvane::CTransducer table = *current;  // the table as storing the fields would make it
    SetEndPoints(table, {f.zeroVolts, f.fullScaleVolts, f.fullScalePressure});
    input->Device().SetMultipoints(&table);
  }
}

// Edits the table of the current analog transducer; other kinds return at once. The fields are
// stored first, so the dialog starts from the values on screen.
void CLoadCellSelectionDlg::OnMultiPoints() {
  korvane::CTransducer* transducer = Transducer(m_nKind, m_nIndex);
  if (m_nKind != kAnalog || !transducer) return;
  StoreFields();
  std::vector<korvane::MULTIPOINTS_T> points;
  // The shared dialog works with tensions, so the pressure travels in dTension and is read back
  // from there below.
  for (const auto& p : transducer->m_aryPoints)
    points.push_back({p.dPressure, p.dVoltage, p.dPressure, p.strComment});
  const int unit = transducer->m_Settings.nPressureUnit;
  // A unit outside 0 to 3 gives an empty name instead of reading past kUnitNames.
  const char* unitName = unit >= 0 && unit < 4 ? kUnitNames[unit] : "";
  korvane::CMultiPoingDlg::Form form{
      "161", QString::fromStdString(platform::formatC("Pressure ( %s )", unitName)), 1134, "Pressure Value:"};
  korvane::CMultiPoingDlg dialog(
      points, form,
      [transducer](const std::vector<korvane::MULTIPOINTS_T>& table) {
        transducer->m_aryPoints.clear();
        for (const auto& p : table) transducer->AddPoint(p.dTension, p.dVoltage, p.dTension);
        // The end rows also become the linear calibration. Rows of 0 at 0.5 V, 50 at 2.5 V and 100
        // at 4.5 V give a zero voltage of 0.5, a full scale pressure of 100 and a full scale
        // voltage of 4.5. With fewer than two rows there is no line to take, and the settings
        // stay.
        if (table.size() >= 2) {
          transducer->m_Settings.dZeroVoltage = table.front().dVoltage;
          transducer->m_Settings.dFullScalePressure = table.back().dTension;
          transducer->m_Settings.dFullScaleVoltage = table.back().dVoltage;
        }
      },
      this);
  // Fills the fields again, since the table may have changed the voltages and the full scale.
  if (RunDialog(dialog) == QDialog::Accepted) ShowTransducer(m_nKind, m_nIndex);
}

void CLoadCellSelectionDlg::OnFolder() {
  std::string folder = m_prompts.chooseFolder();
  // The closing backslash is added before the comparison, so choosing "C:\Cal" while "C:\Cal\" is
  // stored counts as no change.
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  if (!folder.empty() && folder != m_pList->m_strCoefficientFolder) {
    m_pList->m_strCoefficientFolder = folder;
    m_pList->ListCoefficientFiles();
    // A folder with coefficient files moves the selection to its first file. An empty one leaves
    // no such entry to select, so it is treated like a deletion.
    if (!m_pList->m_aryCoefficientFiles.empty()) {
      m_nKind = kQuartzdyne;
      m_nIndex = 0;
      m_pView->Fill(GroupRows(*m_pList));
      SelectCurrent();
    } else {
      AfterDelete(kQuartzdyne, 0);
    }
    m_pView->ShowCurrent(m_nKind, m_nIndex);
    m_nEditState = 0;
    ShowTransducer(m_nKind, m_nIndex);
  }
  m_pApply->setEnabled(true);
}

// Updates the list in memory and also writes the inputs under the application's name. The file
// name comes from the name field: "Q1" becomes "Q1.cff".
void CLoadCellSelectionDlg::StoreQuartzInputs(const Fields& f) {
  m_pList->m_strCoefficientFile = f.name + ".cff";
  m_pList->m_nPressureChannel = f.channel;
  m_pList->m_dPressureTimeSample = f.damping;
  m_pList->m_nTemperatureChannel = f.temperatureChannel;
  m_pList->m_dTemperatureTimeSample = f.temperatureTimeSample;
  const korvane::QuartzInputs inputs{f.channel, f.damping, f.temperatureChannel, f.temperatureTimeSample,
                                     m_pList->m_strCoefficientFolder};
  inputs.Write(m_strApplicationName);
}

// Sets the dialog's selection and the list's together. Apply and OK call it before saving, so that
// the list is written with the new selection.
void CLoadCellSelectionDlg::MakeCurrent(int kind, int index) {
  m_nKind = m_pList->m_nMode = kind;
  m_nIndex = m_pList->m_nSelectedIndex = index;
}

void CLoadCellSelectionDlg::OnApply() {
  const Fields f = ReadFields();
  if (m_nKind == kQuartzdyne) {
    StoreQuartzInputs(f);
  } else {
    StoreFields();
    m_prompts.debugLine("Transducer Name:" + TransducerName(f.name));
    m_prompts.debugLine(platform::formatC("Transducer Chn:%d", f.channel));
    RenameRow();
  }
  // The transducer shown is the one applied: it becomes current, is saved,
  // and only then does the gauge load it again. OK still asks about it
  // against the transducer current when the dialog opened.
  MakeCurrent(m_nKind, m_nIndex);
  m_pView->ShowCurrent(m_nKind, m_nIndex);
  m_nEditState = 0;
  EnableByKind(m_nKind);
  SaveProgramCalFile();
  // Runs ApplyTransducer in the window when the sink is the window's own, which is why the save
  // has to come before it.
  m_toGauge(kTransducerChanged);
}

void CLoadCellSelectionDlg::accept() {
  const Fields f = ReadFields();
  if (m_nKind == kQuartzdyne) {
    // Checked before anything is stored, so a refused OK leaves the list unchanged and the dialog
    // open.
    if (f.channel == f.temperatureChannel) {
      platform::messageBox("Pressure and Temperature channel cannot be the same");
      return;
    }
    StoreQuartzInputs(f);
  } else {
    StoreFields();
  }
  // Asks only when the selected row differs from the entry current at opening. If that was the
  // first analog one and the third digital is selected, Yes makes the digital one current and No
  // goes back to the analog one. The field edits stored above are kept either way.
  if (const auto entry = m_pView->Selection();
      entry && *entry != std::make_pair(m_nKindAtOpening, m_nIndexAtOpening)) {
    const std::string question =
        platform::formatC("Do you want to make %s the current transducer ?",
                          platform::toWindows1252(m_pView->RowText(entry->first, entry->second)).c_str());
    const bool yes = platform::messageBox(question, platform::mb::YESNO | platform::mb::ICONQUESTION) ==
                     platform::mb::IDYES;
    std::tie(m_nKind, m_nIndex) = yes ? *entry : std::make_pair(m_nKindAtOpening, m_nIndexAtOpening);
  }
  MakeCurrent(m_nKind, m_nIndex);
  QDialog::accept();
  SaveProgramCalFile();
}

// The picking dialog receives pointers to the list's own records, so the list must outlive it.
// OnImport afterwards reads m_nExportMark from those same records.
bool CLoadCellSelectionDlg::PickTransducers(korvane::CCalibPressure& list) {
  korvane::CAvaliableCalDlg pick(this);
  for (int kind : {kAnalog, kDigital}) {
    std::vector<korvane::CTransducer*> transducers;
    for (auto& t : kind == kAnalog ? list.m_aryAnalog : list.m_aryFrequency) transducers.push_back(t.get());
    pick.SetTransducers(transducers, kind, kind == kAnalog ? "Analog" : "Digital");
  }
  return RunDialog(pick) == QDialog::Accepted;
}

void CLoadCellSelectionDlg::OnImport() {
  const std::string path = m_prompts.openCalFile();
  if (path.empty()) return;
  // A second dialog, never shown, holds the imported file's list, so this dialog's list stays
  // untouched until records are picked.
  CLoadCellSelectionDlg other(m_strApplicationName, m_strCalibrationPath, [](int) {});
  if (!other.ReadCalFile(path)) return;
  if (!PickTransducers(other.List())) return;
  for (int kind : {kAnalog, kDigital}) {
    for (const auto& record : kind == kAnalog ? other.List().m_aryAnalog : other.List().m_aryFrequency) {
      if (record->m_nExportMark != 0) ImportRecord(*record, kind);
    }
  }
  SelectCurrent();
  ShowTransducer(m_nKind, m_nIndex);
}

// Adds one record or merges it into an entry of the same kind and name. Names are compared within
// the kind, so an analog and a digital entry may share one.
void CLoadCellSelectionDlg::ImportRecord(const korvane::CTransducer& record, int kind) {
  const std::string name = record.GetName();
  const int count = EntryCount(*m_pList, kind);
  for (int index = 0; index < count; ++index) {
    korvane::CTransducer* same = Transducer(kind, index);
    if (same->GetName() != name) continue;
    korvane::CLoadCellNameDlg question(platform::fromWindows1252(name), this, "Baromix");
    if (RunDialog(question) != QDialog::Accepted) return;  // Cancel skips it
    // Overwriting replaces the settings and keeps the existing entry's own table. Any other
    // accepted choice leaves the loop and adds the record under the name ImportedName gives.
    if (question.m_nChoice == korvane::CLoadCellNameDlg::kOverwrite) {
      same->m_Settings = record.m_Settings;
      m_nKind = kind;
      m_nIndex = index;
      return;
    }
    break;
  }
  korvane::CTransducer added = record;
  added.SetName(ImportedName(name));
  added.m_aryPoints.clear();  // tables are not imported
  m_pList->AddTransducer(added);
  MakeLastCurrent(kind);
}

void CLoadCellSelectionDlg::OnExport() {
  if (m_pName->text().isEmpty()) {
    platform::messageBox("Please enter a name for this transducer",
                         platform::mb::OK | platform::mb::ICONEXCLAMATION);
    return;
  }
  // Stored before the file is chosen, so the edits stay in the list even if the export is then
  // cancelled.
  StoreFields();
  const std::string path = m_prompts.saveCalFile();
  if (path.empty()) return;
  if (!PickTransducers(*m_pList)) return;
  if (WriteCalFile(path, true))
    platform::messageBox("The selected Calibrations have been exported", platform::mb::OK);
}

}  // namespace baromix
