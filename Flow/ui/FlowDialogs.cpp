/*
 * Three modal settings dialogs that load the present values into their widgets in the constructor
 * and hand back the choice through getters. None of them changes the caller's settings by itself:
 * the caller reads SignalType, the decimals or TakeUnits once the dialog has closed. OK and Cancel
 * come from one shared helper, and only the units dialog checks its input before OK may close it.
 * The widgets are children of their dialog, so Qt deletes them with it.
 */
#include "Flow/ui/FlowDialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "Flow/FlowEngine.h"
#include "Flow/ui/FlowDialogFields.h"
#include "shared/widgets/DialogFields.h"

namespace rivulon {
namespace {

constexpr int kMaxDecimals = 4;

QDialogButtonBox* OkCancel(QDialog* dialog) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  // QDialog::accept is virtual, so connecting the base method still runs an override such as the
  // one in CDlgUnits, while Cancel closes without that check.
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

QSpinBox* DecimalsSpin(QWidget* parent, int value, const char* objectName) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(objectName);
  spin->setRange(0, kMaxDecimals);
  // The spin box limits the value to its range: a stored 6 shows as 4, and OK then returns 4.
  spin->setValue(value);
  return spin;
}

QComboBox* UnitCombo(QWidget* parent, const korvane::CDataAttribute& units, std::uint32_t current,
                     const char* objectName) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(objectName);
  korvane::FillUnitCombo(combo, units, current);
  return combo;
}

}  // namespace

// The two buttons share a parent, which makes them exclusive in Qt. A signalType that matches
// neither constant leaves both unchecked, and m_nCurrent is kept for that case.
CDlgSingalType::CDlgSingalType(QWidget* parent, int signalType)
    : QDialog(parent),
      m_nCurrent(signalType),
      m_pAnalog(new QRadioButton("Vol pulse, Rate analog", this)),
      m_pPulse(new QRadioButton("Vol pulse, Rate pulse", this)) {
  setObjectName("134");
  setWindowTitle("Signal Type");
  m_pAnalog->setObjectName("1033");
  m_pPulse->setObjectName("1034");
  m_pAnalog->setChecked(signalType == FlowEngine::kRateAnalog);
  m_pPulse->setChecked(signalType == FlowEngine::kRatePulse);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_pAnalog);
  layout->addWidget(m_pPulse);
  layout->addWidget(OkCancel(this));
}

int CDlgSingalType::SignalType() const {
  if (m_pAnalog->isChecked()) return FlowEngine::kRateAnalog;
  if (m_pPulse->isChecked()) return FlowEngine::kRatePulse;
  return m_nCurrent;
}

CDecimalDlg::CDecimalDlg(QWidget* parent, int flowDecimals, int volumeDecimals)
    : QDialog(parent),
      m_pFlow(DecimalsSpin(this, flowDecimals, "1023")),
      m_pVolume(DecimalsSpin(this, volumeDecimals, "1026")) {
  setObjectName("133");
  setWindowTitle("Decimals");
  auto* layout = new QFormLayout(this);
  layout->addRow("Flow Rate", m_pFlow);
  layout->addRow("Volume", m_pVolume);
  layout->addRow(OkCancel(this));
}

int CDecimalDlg::FlowDecimals() const { return m_pFlow->value(); }

int CDecimalDlg::VolumeDecimals() const { return m_pVolume->value(); }

CDlgUnits::CDlgUnits(QWidget* parent, const FlowDisplay& display)
    : QDialog(parent),
      m_pVolume(UnitCombo(this, korvane::CVolume(), display.volumeUnit, "1021")),
      m_pTime(UnitCombo(this, korvane::CElapsedTime(), display.timeUnit, "1013")),
      m_pRateVolume(UnitCombo(this, korvane::CVolume(), display.rateVolumeUnit, "1015")) {
  setObjectName("137");
  setWindowTitle("Units");
  auto* layout = new QFormLayout(this);
  layout->addRow("Volume Units:", m_pVolume);
  layout->addRow("Time units:", m_pTime);
  layout->addRow("Flow Rate units:", m_pRateVolume);
  layout->addRow(OkCancel(this));
}

// A list without a selection leaves its unit in display as it was. After OK this cannot happen,
// since accept insists on three selections.
void CDlgUnits::TakeUnits(FlowDisplay& display) const {
  display.volumeUnit = korvane::SelectedUnit(m_pVolume).value_or(display.volumeUnit);
  display.timeUnit = korvane::SelectedUnit(m_pTime).value_or(display.timeUnit);
  display.rateVolumeUnit = korvane::SelectedUnit(m_pRateVolume).value_or(display.rateVolumeUnit);
}

// The first list without a selection shows the message and returns before QDialog::accept, so the
// dialog stays open with the other choices untouched.
void CDlgUnits::accept() {
  for (const QComboBox* combo : {m_pVolume, m_pTime, m_pRateVolume}) {
    if (!korvane::SelectedUnit(combo)) {
      RefuseUnits();
      return;
    }
  }
  QDialog::accept();
}

}  // namespace rivulon
