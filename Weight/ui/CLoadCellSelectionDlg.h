#pragma once
// "Transducer Selection and Calibration": the transducers of the calibration
// file grouped by kind; one transducer's settings edited at a time; New, Copy,
// Delete, Apply; live captures of the zero, middle and full-scale readings
// and the verify run (WeightCapture); import, export and factory defaults
// (CalibrationTransfer.cpp). The lists live in memory until Apply or OK
// writes the file; Cancel writes nothing.

#include <QDialog>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Weight/ui/WeightCapture.h"
#include "shared/calibration/CalFile.h"
#include "shared/widgets/DialogRunner.h"
#include "shared/widgets/TransducerListView.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace heftor {

using korvane::CClassListBox;
using korvane::TransducerListView;

// What the transducer dialog needs of the program.
struct CalibrationContext {
  std::function<std::string()> calibrationPath;  // stored path, completed by the lookup
  std::string settingsKey;                       // the program's settings key (factory defaults)
  WeightCapture::GaugeCommand toGauge;           // posts a command to the gauge window
  WeightCapture::DeviceFactory makeDevice;       // a weight device of a capture or verify run
};

class CLoadCellSelectionDlg : public QDialog {
  Q_OBJECT

 public:
  enum Editing { kEditNone = 0, kEditNew = 1, kEditCopy = 2 };
  static constexpr int kTransducerChanged = 32809;
  static constexpr const char* kFactoryCopy =
      "C:\\Program Files\\Korvane\\Calibration\\Weight Indicator\\Factory.Dft";
  static constexpr const char* kFactoryBackup =
      "C:\\Program Files\\Korvane\\Calibration\\Weight Indicator\\Factory.Df1";

  // The values the controls exchange.
  struct Fields {
    std::string name;
    int channel = 1;
    std::uint32_t unit = 0;
    double zero = 0.0, fullScale = 0.0, fullTension = 0.0;
    double middleVoltage = 0.0, middleTension = 0.0;
    double damping = 4.0;  // or the time sample of a "Digital" transducer
    double sheaveAngle = 90.0;
    bool inlineFlag = false;
    int lineEntry = 0;
    double conversion = 1.0;
  };

  explicit CLoadCellSelectionDlg(CalibrationContext context, QWidget* parent = nullptr);
  ~CLoadCellSelectionDlg() override;

  // The calibration file at the program's path.
  void LoadCalibration();
  bool SaveCalibration();
  korvane::CalFile& File() { return m_file; }

  // Runs the small dialogs (type, name, pick list, point table); a test
  // answers them without a nested event loop.
  korvane::DialogRunner m_runDialog = korvane::ModalRunner();

  // Opening (done at the first show).
  void OnInitDialog();
  void OnSelchangeList();
  void OnNew();
  void OnCopy();
  void OnDelete();
  void OnApply();
  void OnZero();
  void OnFullScale();
  void OnMiddleScale();
  void OnVerify();
  void OnInlineToggle();
  void OnLineEntryChange();
  void OnFieldChange();
  void OnPointTable();
  void OnEdit();
  void OnImport();
  void OnExport();
  void OnFactoryDefault();
  // Adds an imported transducer under `kind` ("~" names, the name question).
  void AddTransducer(std::unique_ptr<korvane::OLoadCell> loadCell, std::uint32_t kind);
  void accept() override;
  void done(int result) override;

  std::uint32_t ShownKind() const { return m_nShownKind; }
  int ShownIndex() const { return m_nShownIndex; }
  std::pair<std::uint32_t, int> Applied() const { return {m_nAppliedKind, m_nAppliedIndex}; }
  int EditingState() const { return m_nEditing; }
  WeightCapture& Capture() { return *m_pCapture; }
  CClassListBox* List() const { return m_pList; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  void ConnectControls();
  QLineEdit* AddEdit(int id);
  korvane::LoadCellList& ListOf(std::uint32_t kind) { return m_file.List(kind); }
  korvane::OLoadCell* LoadCellAt(std::uint32_t kind, int index);

  // The list box and its mapping of lines to transducers.
  void FillList();
  int LineOf(std::uint32_t kind, int index) const;
  std::optional<std::pair<std::uint32_t, int>> MapLine(int line) const;
  void SelectLine(int line);
  QString LineText(int line) const;
  void SetCurrentText();

  // Showing and collecting.
  void SetKindControls(std::uint32_t kind);
  void ShowTransducer(std::uint32_t kind, int index);
  Fields FieldsOf(std::uint32_t kind, int index) const;
  void PutFields(const Fields& fields);
  // The controls' values; nullopt after the framework's message (`quiet`: none).
  std::optional<Fields> ReadFields(bool quiet = false);
  std::unique_ptr<korvane::OLoadCell> Collect(std::uint32_t kind, const Fields& fields) const;
  void Replace(std::uint32_t kind, int index, std::unique_ptr<korvane::OLoadCell> fresh);
  // Collects the fields into the shown transducer and renames its line.
  bool CommitShown();
  std::uint32_t CaptureKind() const;
  void StartCapture(WeightCapture::Point point, QLineEdit* target);
  void StopVerify();
  void RefreshVerifyDevice();
  void SetFullScaleFromLineEntry(std::uint32_t kind, int entry);
  void ShowAfterDelete(std::uint32_t kind, int index);
  void AppendAndShow(std::unique_ptr<korvane::OLoadCell> loadCell, std::uint32_t kind);
  // The pick list on `source`'s four lists; true on OK (the marks are set).
  bool PickTransducers(korvane::CalFile& source);

  CalibrationContext m_context;
  korvane::CalFile m_file;
  std::uint32_t m_nShownKind = 0;
  int m_nShownIndex = 0;
  std::uint32_t m_nAppliedKind = 0;
  int m_nAppliedIndex = 0;
  int m_nEditing = kEditNone;
  std::uint32_t m_nNewKind = 0;
  std::unique_ptr<TransducerListView> m_pView;  // over m_pList and m_pCurrent
  bool m_bInitialised = false;
  std::unique_ptr<WeightCapture> m_pCapture;

  CClassListBox* m_pList = nullptr;
  QLabel* m_pCurrent = nullptr;
  QLineEdit *m_pName = nullptr, *m_pChannel = nullptr, *m_pZero = nullptr, *m_pFull = nullptr;
  QLineEdit *m_pFullTension = nullptr, *m_pMiddleVoltage = nullptr, *m_pMiddleTension = nullptr;
  QLineEdit *m_pDamping = nullptr, *m_pSheave = nullptr, *m_pConversion = nullptr;
  QLineEdit *m_pLiveVoltage = nullptr, *m_pLiveTension = nullptr, *m_pUserLabel = nullptr;
  QScrollBar* m_pSpin = nullptr;
  QComboBox *m_pUnit = nullptr, *m_pLineEntry = nullptr;
  QLabel *m_pDampingLabel = nullptr, *m_pSheaveLabel = nullptr, *m_pLineEntryLabel = nullptr;
  QLabel *m_pFullTitle = nullptr, *m_pMiddleTitle = nullptr, *m_pConversionLabel = nullptr;
  QLabel *m_pUnitLabel = nullptr, *m_pMiddleVoltageLabel = nullptr, *m_pMiddleTensionLabel = nullptr;
  QCheckBox *m_pInline = nullptr, *m_pUserLabelFlag = nullptr;
  QPushButton *m_pMiddleButton = nullptr, *m_pVerify = nullptr, *m_pApply = nullptr;
};

}  // namespace heftor
