#pragma once
// The flow meter's analog "Calibration" dialog: the rate and volume channels,
// the two-point line from volts to rate (each point's volts can be captured
// live), the units of the rates, the volume per pulse and the title. OK
// refuses equal or reversed volts and rates and a missing unit.

#include <QDialog>

#include "shared/calibration/CCalibFlow.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace korvane {
inline namespace widgets {
class CalibrationCapture;
}
}  // namespace korvane

namespace rivulon {

class CCalibDlg : public QDialog {
  Q_OBJECT

 public:
  // Edits a copy of `calibration`; Calibration() holds what OK confirmed.
  CCalibDlg(QWidget* parent, const korvane::CCalibFlow& calibration);
  ~CCalibDlg() override;

  const korvane::CCalibFlow& Calibration() const { return m_calibration; }

  QSpinBox* FlowChannelSpin() const { return m_pFlowChannel; }
  QSpinBox* VolumeChannelSpin() const { return m_pVolumeChannel; }
  QLineEdit* LowVoltsEdit() const { return m_pLowVolts; }
  QLineEdit* HighVoltsEdit() const { return m_pHighVolts; }
  QLineEdit* LowRateEdit() const { return m_pLowRate; }
  QLineEdit* HighRateEdit() const { return m_pHighRate; }
  QComboBox* VolumeUnitsList() const { return m_pVolumeUnits; }
  QComboBox* TimeUnitsList() const { return m_pTimeUnits; }
  QLineEdit* VolumePerPulseEdit() const { return m_pVolumePerPulse; }
  QLineEdit* TitleEdit() const { return m_pTitle; }
  QPushButton* LowButton() const { return m_pLowButton; }
  QPushButton* HighButton() const { return m_pHighButton; }
  QPushButton* OkButton() const { return m_pOk; }

  // Button High or Low: the channel's mean volts into `target` while the
  // progress window runs (10 s, or until its Cancel).
  void Capture(QLineEdit* target, const QString& caption);
  bool IsCapturing() const;

 public slots:
  void accept() override;

 private:
  void BuildControls();
  void FillControls();
  void EnableButtons(bool enable);
  // Validates the fields into `out`; false after telling the operator what is wrong.
  bool ExchangeFields(korvane::CCalibFlow& out);

  korvane::CCalibFlow m_calibration;
  QSpinBox* m_pFlowChannel = nullptr;
  QSpinBox* m_pVolumeChannel = nullptr;
  QLineEdit* m_pLowVolts = nullptr;
  QLineEdit* m_pHighVolts = nullptr;
  QLineEdit* m_pLowRate = nullptr;
  QLineEdit* m_pHighRate = nullptr;
  QComboBox* m_pVolumeUnits = nullptr;
  QComboBox* m_pTimeUnits = nullptr;
  QLineEdit* m_pVolumePerPulse = nullptr;
  QLineEdit* m_pTitle = nullptr;
  QPushButton* m_pLowButton = nullptr;
  QPushButton* m_pHighButton = nullptr;
  QPushButton* m_pOk = nullptr;
  QPushButton* m_pCancel = nullptr;
  korvane::CalibrationCapture* m_pCapture = nullptr;
};

}  // namespace rivulon
