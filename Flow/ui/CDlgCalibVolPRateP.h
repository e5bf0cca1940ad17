#pragma once
// The flow meter's pulse "Calibration" dialog: Full Scale / Total Pulses =
// Volume Per Pulse Output. Count Pulses counts the volume channel's pulses
// live (every 500 ms, across a counter wrap) until it is pressed again.

#include <QDialog>
#include <QTimer>
#include <cstdint>
#include <memory>

#include "shared/blocks/RawReaders.h"
#include "shared/calibration/CCalibFlow.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace rivulon {

class CDlgCalibVolPRateP : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kCountMilliseconds = 500;

  CDlgCalibVolPRateP(QWidget* parent, const korvane::CCalibFlow& calibration);
  ~CDlgCalibVolPRateP() override;

  const korvane::CCalibFlow& Calibration() const { return m_calibration; }

  QSpinBox* VolumeChannelSpin() const { return m_pVolumeChannel; }
  QComboBox* VolumeUnitsList() const { return m_pVolumeUnits; }
  QComboBox* TimeUnitsList() const { return m_pTimeUnits; }
  QLineEdit* VolumePerPulseEdit() const { return m_pVolumePerPulse; }
  QLineEdit* FullScaleEdit() const { return m_pFullScale; }
  QLineEdit* TotalPulsesEdit() const { return m_pTotalPulses; }
  QPushButton* CountButton() const { return m_pCount; }
  QPushButton* CalculateButton() const { return m_pCalculate; }

  // Button Calculate: takes the fields, then shows full scale / total pulses.
  void OnCalculate();
  // Button Count Pulses / Stop Count.
  void OnCountPulses();
  bool IsCounting() const { return m_timer.isActive(); }
  // One counting step; public so a test can step it.
  void CountTick();

 public slots:
  void accept() override;

 private:
  void BuildControls();
  void ShowFields();
  bool TakeFields(korvane::CCalibFlow& out);
  void Calculate();
  void StopCounting();

  korvane::CCalibFlow m_calibration;
  std::uint32_t m_nStartCount = 0;
  QTimer m_timer;
  std::unique_ptr<korvane::RawReaders> m_pRaw;
  QSpinBox* m_pVolumeChannel = nullptr;
  QComboBox* m_pVolumeUnits = nullptr;
  QComboBox* m_pTimeUnits = nullptr;
  QLineEdit* m_pVolumePerPulse = nullptr;
  QLineEdit* m_pTitle = nullptr;
  QLineEdit* m_pFullScale = nullptr;
  QLineEdit* m_pTotalPulses = nullptr;
  QPushButton* m_pCount = nullptr;
  QPushButton* m_pCalculate = nullptr;
  QPushButton* m_pOk = nullptr;
  QPushButton* m_pCancel = nullptr;
};

}  // namespace rivulon
