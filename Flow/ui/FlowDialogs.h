#pragma once
// The flow meter's small settings dialogs: the signal type, the decimals of
// the two read-outs and their display units.

#include <QDialog>
#include <cstdint>

class QComboBox;
class QRadioButton;
class QSpinBox;

namespace rivulon {

struct FlowDisplay;

// "Signal Type": "Vol pulse, Rate analog" (0) or "Vol pulse, Rate pulse" (1).
class CDlgSingalType : public QDialog {
  Q_OBJECT

 public:
  CDlgSingalType(QWidget* parent, int signalType);
  // The chosen type; the current one when neither button is chosen.
  int SignalType() const;
  QRadioButton* AnalogButton() const { return m_pAnalog; }
  QRadioButton* PulseButton() const { return m_pPulse; }

 private:
  int m_nCurrent;
  QRadioButton* m_pAnalog;
  QRadioButton* m_pPulse;
};

// "Decimals": Flow Rate and Volume, 0 to 4 each.
class CDecimalDlg : public QDialog {
  Q_OBJECT

 public:
  CDecimalDlg(QWidget* parent, int flowDecimals, int volumeDecimals);
  int FlowDecimals() const;
  int VolumeDecimals() const;
  QSpinBox* FlowSpin() const { return m_pFlow; }
  QSpinBox* VolumeSpin() const { return m_pVolume; }

 private:
  QSpinBox* m_pFlow;
  QSpinBox* m_pVolume;
};

// "Units": the volume read-out's unit and the rate's volume and time units.
class CDlgUnits : public QDialog {
  Q_OBJECT

 public:
  CDlgUnits(QWidget* parent, const FlowDisplay& display);
  // The units chosen; only after OK.
  void TakeUnits(FlowDisplay& display) const;
  QComboBox* VolumeUnitsList() const { return m_pVolume; }
  QComboBox* TimeUnitsList() const { return m_pTime; }
  QComboBox* RateUnitsList() const { return m_pRateVolume; }

 public slots:
  void accept() override;

 private:
  QComboBox* m_pVolume;
  QComboBox* m_pTime;
  QComboBox* m_pRateVolume;
};

}  // namespace rivulon
