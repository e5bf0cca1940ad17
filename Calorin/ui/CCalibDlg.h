#pragma once
// The temperature program's "Calibration" dialog: title, channel, input
// type, the two-point calibration of a 0 to 5 volt input (with live capture
// of each point) and the RTD curve file of a frequency input. OK validates
// every field first; only then is the calibration file written.

#include <QDialog>
#include <memory>
#include <string>

#include "shared/calibration/CCalibCalorin.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace korvane {
inline namespace widgets {
class CalibrationCapture;
}
}  // namespace korvane

namespace calorin {

class CCalibDlg : public QDialog {
  Q_OBJECT

 public:
  // Loads the calibration file at `calibrationPath` (a missing file is
  // written with the factory values); channel, title and type then come
  // from the main window.
  CCalibDlg(QWidget* parent, std::string calibrationPath, int channel, const std::string& title, int type);
  ~CCalibDlg() override;

  // The values confirmed by OK.
  const korvane::CCalibCalorin& Calibration() const { return m_calibration; }

  // The controls, for the window's own wiring and for tests.
  QLineEdit* TitleEdit() const { return m_pTitle; }
  QSpinBox* ChannelSpin() const { return m_pChannel; }
  QComboBox* TypeList() const { return m_pType; }
  QComboBox* UnitsList() const { return m_pUnits; }
  QLineEdit* LowTemperatureEdit() const { return m_pLowTemperature; }
  QLineEdit* HighTemperatureEdit() const { return m_pHighTemperature; }
  QLineEdit* LowVoltsEdit() const { return m_pLowVolts; }
  QLineEdit* HighVoltsEdit() const { return m_pHighVolts; }
  QLabel* CurveFileLabel() const { return m_pCurveFile; }

  // Select File and Remove of the RTD group.
  void SelectCurveFile();
  void RemoveCurveFile();
  void SetCurveFile(const std::string& path);

 public slots:
  void accept() override;

 private:
  void BuildControls();
  void FillControls();
  void EnableGroups(int type);
  // Validates the fields into `out`; false after telling the operator what is wrong.
  bool ExchangeFields(korvane::CCalibCalorin& out);
  // Captures the mean input into `target` while the progress window runs.
  void Capture(QLineEdit* target, const QString& caption);
  void EnableButtons(bool enable);

  std::string m_strPath;
  korvane::CCalibCalorin m_calibration;
  std::string m_strCurveFile;
  QLineEdit* m_pTitle = nullptr;
  QSpinBox* m_pChannel = nullptr;
  QComboBox* m_pType = nullptr;
  QGroupBox* m_pGenericGroup = nullptr;
  QGroupBox* m_pRtdGroup = nullptr;
  QComboBox* m_pUnits = nullptr;
  QLineEdit* m_pLowTemperature = nullptr;
  QLineEdit* m_pHighTemperature = nullptr;
  QLineEdit* m_pLowVolts = nullptr;
  QLineEdit* m_pHighVolts = nullptr;
  QPushButton* m_pLowButton = nullptr;
  QPushButton* m_pHighButton = nullptr;
  QLabel* m_pCurveFile = nullptr;
  QPushButton* m_pOk = nullptr;
  QPushButton* m_pCancel = nullptr;
  korvane::CalibrationCapture* m_pCapture = nullptr;
};

}  // namespace calorin
