#pragma once
// "Transducer Selection and Calibration": the pressure program's transducers
// kept and calibrated. It lists the analog and digital transducers of the
// working list and the Quartzdyne coefficient files, edits the current one,
// captures the zero and full-scale inputs live, verifies a calibration,
// edits the multipoint table, adds, copies, deletes, imports and exports
// transducers and chooses the current one. Unshown, it is the working copy
// through which the window imports and exports lists.

#include <QDialog>
#include <functional>
#include <memory>
#include <string>

#include "Pressure/TransducerGroups.h"
#include "shared/widgets/DialogRunner.h"
#include "shared/widgets/InputCapture.h"
#include "shared/widgets/TransducerListView.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace baromix {

using korvane::TransducerListView;

class OPressureDevice;

class CLoadCellSelectionDlg : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kCalibDone = 32798;
  static constexpr int kTransducerChanged = 32806;

  struct Fields {
    std::string name;
    double zeroVolts = 0, fullScaleVolts = 0, fullScalePressure = 0;
    int unit = 0;
    int channel = 1;
    double damping = 4;  // damping count (analog) or time sample (digital, Quartzdyne)
    int temperatureChannel = 4;
    double temperatureTimeSample = 1.0;
  };
  // What the dialog asks of the operator beyond its own controls; tests
  // answer without a nested loop. An empty path is a cancelled choice.
  struct Prompts {
    std::function<std::string()> openCalFile, saveCalFile, chooseFolder;
    korvane::DialogRunner runDialog = korvane::ModalRunner();
    std::function<void(const std::string&)> debugLine;  // to the message sink
  };
  // Opens a device on a record for a capture or verify run (no notice);
  // null when its raw block cannot be opened.
  using DeviceFactory = std::function<std::unique_ptr<OPressureDevice>()>;

  // `toGauge` sends commands to the main window (StopTimer, StartTimer,
  // transducer changed).
  CLoadCellSelectionDlg(const std::string& applicationName, const std::string& calibrationPath,
                        std::function<void(int)> toGauge, QWidget* parent = nullptr);
  ~CLoadCellSelectionDlg() override;

  // The working list: the program's file, another file, the program's file written.
  bool LoadProgramCalFile();
  bool ReadCalFile(const std::string& path);
  bool SaveProgramCalFile();
  bool WriteCalFile(const std::string& path, bool selectedOnly);
  // Fills the list, selects the current transducer and shows it.
  void OnInitDialog();

  void OnSelchange();
  void OnNew();
  void OnCopy();
  void OnDelete();
  void OnEdit();
  void OnZero() { StartCapture(korvane::InputCapture::Point::Lower); }
  void OnFullScale() { StartCapture(korvane::InputCapture::Point::Upper); }
  void OnVerify();
  void OnMultiPoints();
  void OnFolder();
  void OnApply();
  void OnImport();
  void OnExport();
  void OnFieldChanged();
  void accept() override;

  korvane::CCalibPressure& List() { return *m_pList; }
  int CurrentKind() const { return m_nKind; }
  int CurrentIndex() const { return m_nIndex; }
  int EditState() const { return m_nEditState; }
  Fields ReadFields() const;
  void WriteFields(const Fields& fields);
  korvane::InputCapture& Capture() { return *m_pCapture; }
  Prompts& GetPrompts() { return m_prompts; }
  DeviceFactory& Factory() { return m_makeDevice; }

 private:
  void BuildControls();
  void LayOut();
  void ConnectControls();
  korvane::CTransducer RecordFromFields(int kind) const;
  korvane::CTransducer* Transducer(int kind, int index) const;
  void StoreFields();
  // The quartz transducer's file, channels, time samples and folder, kept
  // where the program's and the logger's devices read them.
  void StoreQuartzInputs(const Fields& fields);
  // The list's current transducer (what the file saves); the one current
  // at opening stays what OK's question compares with.
  void MakeCurrent(int kind, int index);
  void RenameRow();
  void ShowTransducer(int kind, int index);
  void ShowDefaults(int kind);
  void EnableByKind(int kind);
  void SelectCurrent();
  void StoreAndRenamePending();
  void StartCapture(korvane::InputCapture::Point point);
  korvane::OpenCaptureDevice Opener(int kind, const korvane::CTransducer* table) const;
  void StopVerify();
  // The operator ticks transducers of the list's analog and digital kinds (their export marks).
  bool PickTransducers(korvane::CCalibPressure& list);
  void ImportRecord(const korvane::CTransducer& record, int kind);
  void MakeLastCurrent(int kind);
  void AfterDelete(int kind, int position);
  int RunDialog(QDialog& dialog) { return m_prompts.runDialog(dialog); }

  std::string m_strApplicationName;
  std::string m_strCalibrationPath;
  std::function<void(int)> m_toGauge;
  std::unique_ptr<korvane::CCalibPressure> m_pList;
  int m_nKind = 0, m_nIndex = 0;
  int m_nKindAtOpening = 0, m_nIndexAtOpening = 0;
  int m_nEditState = 0;
  int m_nLastNewKind = 0;
  Prompts m_prompts;
  DeviceFactory m_makeDevice;

  korvane::CClassListBox* m_pBox = nullptr;
  QLabel* m_pCurrent = nullptr;
  std::unique_ptr<TransducerListView> m_pView;
  QLineEdit *m_pName = nullptr, *m_pZero = nullptr, *m_pFull = nullptr, *m_pPressure = nullptr;
  QComboBox* m_pUnit = nullptr;
  QLineEdit *m_pChannel = nullptr, *m_pDamping = nullptr, *m_pTempChannel = nullptr,
            *m_pTempTimeSample = nullptr;
  QLabel *m_pChannelLabel = nullptr, *m_pDampingLabel = nullptr, *m_pTempChannelLabel = nullptr,
         *m_pTempTimeLabel = nullptr;
  QSpinBox* m_pSpin = nullptr;
  QCheckBox* m_pUserLabel = nullptr;
  QLineEdit* m_pUserLabelText = nullptr;
  QLineEdit *m_pLiveInput = nullptr, *m_pLivePressure = nullptr;
  QPushButton *m_pZeroButton = nullptr, *m_pFullButton = nullptr, *m_pVerify = nullptr,
              *m_pMultiPoints = nullptr, *m_pNew = nullptr, *m_pCopy = nullptr, *m_pDelete = nullptr,
              *m_pEdit = nullptr, *m_pFolder = nullptr, *m_pImport = nullptr, *m_pExport = nullptr,
              *m_pApply = nullptr;
  bool m_bFilling = false;
  korvane::InputCapture* m_pCapture = nullptr;  // a child: goes with the dialog, stopping its runs
};

}  // namespace baromix
