/*
 * Edits the pulse calibration, whose result is the volume per pulse: a full-scale volume divided
 * by a number of pulses. The pulses are typed in or counted live, with a timer comparing the
 * channel's running total with its value at the start. The dialog works on its own copy:
 * TakeFields moves the controls into a calibration, Calculate derives the quotient and ShowFields
 * writes the copy back to the controls. While counting runs, OK, Cancel and Calculate are disabled
 * and the count button serves as the stop button.
 */
#include "Flow/ui/CDlgCalibVolPRateP.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <cmath>
#include <optional>

#include "Flow/ui/FlowDialogFields.h"
#include "platform/text/Windows1252.h"
#include "shared/widgets/DialogFields.h"

namespace rivulon {

CDlgCalibVolPRateP::CDlgCalibVolPRateP(QWidget* parent, const korvane::CCalibFlow& calibration)
    : QDialog(parent), m_calibration(calibration) {
  setObjectName("135");
  setWindowTitle("Calibration");
  m_timer.setInterval(kCountMilliseconds);
  connect(&m_timer, &QTimer::timeout, this, &CDlgCalibVolPRateP::CountTick);
  BuildControls();
  // Calculating before the first display makes the volume per pulse agree with the stored full
  // scale and pulses.
  Calculate();
  ShowFields();
}

// A count may still be running here. StopCounting can touch the buttons because child widgets are
// destroyed only later, in the QWidget base destructor.
CDlgCalibVolPRateP::~CDlgCalibVolPRateP() { StopCounting(); }

void CDlgCalibVolPRateP::BuildControls() {
  m_pVolumeChannel = NewChannelSpin(this, m_calibration.m_nVolumeChannel, "1031");
  m_pTitle = NewTitleEdit(this, m_calibration.m_strTitle);
  m_pVolumeUnits = new QComboBox(this);
  m_pVolumeUnits->setObjectName("1021");
  m_pTimeUnits = new QComboBox(this);
  m_pTimeUnits->setObjectName("1013");
  auto* group = new QGroupBox("Calibration Setup", this);
  // The zeros in these three fields are placeholders that ShowFields overwrites before the dialog
  // is seen.
  m_pFullScale = NewNumberEdit(group, 0.0, "1009");
  m_pTotalPulses = NewNumberEdit(group, 0.0, "1039");
  m_pVolumePerPulse = NewNumberEdit(group, 0.0, "1010");
  // Read-only because the value is derived by Calculate; TakeFields does not read it back.
  m_pVolumePerPulse->setReadOnly(true);
  m_pCount = new QPushButton("Count Pulses", group);
  m_pCount->setObjectName("1037");
  m_pCalculate = new QPushButton("Calculate", group);
  m_pCalculate->setObjectName("1040");
  connect(m_pCount, &QPushButton::clicked, this, &CDlgCalibVolPRateP::OnCountPulses);
  connect(m_pCalculate, &QPushButton::clicked, this, &CDlgCalibVolPRateP::OnCalculate);
  auto* division = new QGridLayout(group);
  division->addWidget(new QLabel("Full Scale", group), 0, 0);
  division->addWidget(m_pFullScale, 0, 1);
  division->addWidget(new QLabel("/", group), 0, 2);
  division->addWidget(new QLabel("Total Pulses", group), 0, 3);
  division->addWidget(m_pTotalPulses, 0, 4);
  division->addWidget(new QLabel("=", group), 0, 5);
  division->addWidget(new QLabel("Volume Per Pulse Output", group), 0, 6);
  division->addWidget(m_pVolumePerPulse, 0, 7);
  division->addWidget(m_pCount, 1, 4);
  division->addWidget(m_pCalculate, 1, 7);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  m_pOk = buttons->button(QDialogButtonBox::Ok);
  m_pCancel = buttons->button(QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &CDlgCalibVolPRateP::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* grid = new QGridLayout(this);
  const std::pair<const char*, QWidget*> rows[] = {{"Volume Chn", m_pVolumeChannel},
                                                   {"Volume Units", m_pVolumeUnits},
                                                   {"Time units", m_pTimeUnits},
                                                   {"Title Name:", m_pTitle}};
  int row = 0;
  for (const auto& [text, field] : rows) {
    grid->addWidget(new QLabel(text, this), row, 0);
    grid->addWidget(field, row++, 1);
  }
  grid->addWidget(group, row++, 0, 1, 2);
  grid->addWidget(buttons, row, 0, 1, 2);
}

// Overwrites every input from m_calibration, so typed text survives only if TakeFields has stored
// it first, as OnCalculate does.
void CDlgCalibVolPRateP::ShowFields() {
  const korvane::FlowPulseCalibration& p = m_calibration.m_Pulse;
  m_pVolumeChannel->setValue(m_calibration.m_nVolumeChannel);
  m_pTitle->setText(platform::fromWindows1252(m_calibration.m_strTitle));
  korvane::FillUnitCombo(m_pVolumeUnits, korvane::CVolume(), p.nVolumeUnit);
  korvane::FillUnitCombo(m_pTimeUnits, korvane::CElapsedTime(), p.nTimeUnit);
  m_pFullScale->setText(korvane::NumberText(p.dFullScaleVolume));
  m_pTotalPulses->setText(korvane::NumberText(p.dTotalPulses));
  m_pVolumePerPulse->setText(korvane::NumberText(p.dVolumeIncrement));
}

// The numbers are stored one after the other, so the full scale may already be in out when the
// total pulses are refused.
bool CDlgCalibVolPRateP::TakeFields(korvane::CCalibFlow& out) {
  korvane::FlowPulseCalibration& p = out.m_Pulse;
  const std::pair<QLineEdit*, double*> numbers[] = {{m_pFullScale, &p.dFullScaleVolume},
                                                    {m_pTotalPulses, &p.dTotalPulses}};
  for (const auto& [edit, field] : numbers) {
    const std::optional<double> value = korvane::ReadNumber(edit);
    if (!value || !std::isfinite(*value)) {
      return RefuseNumber(edit);
    }
    *field = *value;
  }
  out.m_nVolumeChannel = m_pVolumeChannel->value();
  out.m_strTitle = platform::toWindows1252(m_pTitle->text());
  // Without a selection the earlier unit stays, so Calculate works before units are chosen. accept
  // insists on both.
  if (const std::optional<std::uint32_t> unit = korvane::SelectedUnit(m_pVolumeUnits)) p.nVolumeUnit = *unit;
  if (const std::optional<std::uint32_t> unit = korvane::SelectedUnit(m_pTimeUnits)) p.nTimeUnit = *unit;
  return true;
}

void CDlgCalibVolPRateP::Calculate() {
  korvane::FlowPulseCalibration& p = m_calibration.m_Pulse;
  // A full scale of 100 over 400 pulses gives 0.25 per pulse. With zero or negative pulses, or a
  // quotient too large for a double, the previous volume per pulse is kept.
  if (p.dTotalPulses > 0.0 && std::isfinite(p.dFullScaleVolume / p.dTotalPulses)) {
    p.dVolumeIncrement = p.dFullScaleVolume / p.dTotalPulses;
  }
}

void CDlgCalibVolPRateP::OnCalculate() {
  if (TakeFields(m_calibration)) {
    Calculate();
    ShowFields();
  }
}

void CDlgCalibVolPRateP::OnCountPulses() {
  // The same button starts and stops. Stopping turns the last count into a volume per pulse
  // straight away.
  if (IsCounting()) {
    StopCounting();
    Calculate();
    ShowFields();
    return;
  }
  // The count button is left out because it must stay usable to end the count.
  for (QPushButton* button : {m_pOk, m_pCancel, m_pCalculate}) {
    button->setEnabled(false);
  }
  m_pCount->setText("Stop Count");
  // If the count is stopped before the first tick, the total is still 0 and Calculate leaves the
  // volume per pulse alone.
  m_calibration.m_Pulse.dTotalPulses = 0.0;
  m_pRaw = std::make_unique<korvane::RawReaders>();
  korvane::RawAcquisitionRecord first;
  korvane::RawAcquisitionRecord second;
  m_pRaw->Read(first, second);
  // The channel delivers a running total, so the value at the start is kept and subtracted at each
  // tick.
  m_nStartCount = korvane::RawChannelTotal(m_calibration.m_nVolumeChannel, first, second);
  m_timer.start();
}

void CDlgCalibVolPRateP::CountTick() {
  if (!m_pRaw) {
    return;
  }
  korvane::RawAcquisitionRecord first;
  korvane::RawAcquisitionRecord second;
  m_pRaw->Read(first, second);
  // Unsigned 32-bit difference: counting goes on across a counter wrap.
  const std::uint32_t pulses =
      korvane::RawChannelTotal(m_calibration.m_nVolumeChannel, first, second) - m_nStartCount;
  // A start at 4294967290 and a reading of 10 give 16 pulses. The total is replaced, not added to,
  // because each difference already covers the whole count, and a double holds any 32-bit number
  // exactly.
  m_calibration.m_Pulse.dTotalPulses = pulses;
  ShowFields();
}

void CDlgCalibVolPRateP::StopCounting() {
  // m_pRaw exists only while counting, so calling this when idle, as the destructor may, does
  // nothing.
  if (!m_pRaw) {
    return;
  }
  // The timer stops before the readers are released, so no further tick is due without them.
  m_timer.stop();
  m_pRaw.reset();
  for (QPushButton* button : {m_pOk, m_pCancel, m_pCalculate}) {
    button->setEnabled(true);
  }
  m_pCount->setText("Count Pulses");
}

void CDlgCalibVolPRateP::accept() {
  korvane::CCalibFlow confirmed = m_calibration;
  if (!TakeFields(confirmed)) {
    return;
  }
  // TakeFields accepts a missing unit, so OK has to check for both itself before the copy is
  // adopted.
  if (!korvane::SelectedUnit(m_pVolumeUnits) || !korvane::SelectedUnit(m_pTimeUnits)) {
    RefuseUnits();
    return;
  }
  m_calibration = confirmed;
  QDialog::accept();
}

}  // namespace rivulon
