/*
 * Lets an operator edit the analog flow calibration on a private copy and hands the result back
 * only after OK. The constructor builds the controls from that copy, then fills the unit lists.
 * The Low and High buttons start a live capture into the matching volts field, and the dialog's
 * buttons stay disabled until the capture reports that it has finished. OK copies the calibration
 * again, validates the fields into that second copy and replaces the member only when every check
 * has passed, so a refused entry leaves the earlier values intact.
 */
#include "Flow/ui/CCalibDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <cmath>
#include <memory>
#include <optional>

#include "Flow/ui/FlowDialogFields.h"
#include "platform/text/Windows1252.h"
#include "shared/calibration/LiveCapture.h"
#include "shared/widgets/CalibrationCapture.h"
#include "shared/widgets/DialogFields.h"

namespace rivulon {

CCalibDlg::CCalibDlg(QWidget* parent, const korvane::CCalibFlow& calibration)
    : QDialog(parent), m_calibration(calibration), m_pCapture(new korvane::CalibrationCapture(this)) {
  // The connection is made before the buttons exist. That works because the lambda runs only when
  // a capture finishes, and a capture is started from buttons that BuildControls creates.
  connect(m_pCapture, &korvane::CalibrationCapture::finished, this, [this] { EnableButtons(true); });
  setObjectName("130");
  setWindowTitle("Calibration");
  BuildControls();
  // Must follow BuildControls, since it fills the two combo boxes created there.
  FillControls();
}

CCalibDlg::~CCalibDlg() = default;

void CCalibDlg::BuildControls() {
  const korvane::FlowAnalogCalibration& a = m_calibration.m_Analog;
  m_pFlowChannel = NewChannelSpin(this, m_calibration.m_nRateChannel, "1029");
  m_pVolumeChannel = NewChannelSpin(this, m_calibration.m_nVolumeChannel, "1031");
  m_pLowVolts = NewNumberEdit(this, a.dLowVolts, "1008");
  m_pHighVolts = NewNumberEdit(this, a.dHighVolts, "1009");
  m_pLowRate = NewNumberEdit(this, a.dLowRate, "1018");
  m_pHighRate = NewNumberEdit(this, a.dHighRate, "1019");
  m_pVolumePerPulse = NewNumberEdit(this, a.dVolumeIncrement, "1010");
  m_pTitle = NewTitleEdit(this, m_calibration.m_strTitle);
  m_pVolumeUnits = new QComboBox(this);
  m_pVolumeUnits->setObjectName("1021");
  m_pTimeUnits = new QComboBox(this);
  m_pTimeUnits->setObjectName("1013");
  m_pLowButton = new QPushButton("Low", this);
  m_pLowButton->setObjectName("1014");
  m_pHighButton = new QPushButton("High", this);
  m_pHighButton->setObjectName("1015");
  connect(m_pLowButton, &QPushButton::clicked, this,
          [this] { Capture(m_pLowVolts, "Calibrating Lower Limit"); });
  connect(m_pHighButton, &QPushButton::clicked, this,
          [this] { Capture(m_pHighVolts, "Calibrating Upper Limit"); });
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // OK and Cancel are kept as members so that EnableButtons can lock them together with Low and
  // High during a capture.
  m_pOk = buttons->button(QDialogButtonBox::Ok);
  m_pCancel = buttons->button(QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &CCalibDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* grid = new QGridLayout(this);
  const std::pair<const char*, QWidget*> rows[] = {{"Flow Chn", m_pFlowChannel},
                                                   {"Volume Chn", m_pVolumeChannel},
                                                   {"Low (V)", m_pLowVolts},
                                                   {"High (V)", m_pHighVolts},
                                                   {"Low Rate", m_pLowRate},
                                                   {"High Rate", m_pHighRate},
                                                   {"Volume Units", m_pVolumeUnits},
                                                   {"Time units", m_pTimeUnits},
                                                   {"Volume per Pulse", m_pVolumePerPulse},
                                                   {"Title Name", m_pTitle}};
  int row = 0;
  for (const auto& [text, field] : rows) {
    grid->addWidget(new QLabel(text, this), row, 0);
    grid->addWidget(field, row++, 1);
  }
  // Rows 2 and 3 are those of "Low (V)" and "High (V)" in the table above, counted from zero.
  // Inserting or moving a row before them means changing these numbers too.
  grid->addWidget(m_pLowButton, 2, 2);
  grid->addWidget(m_pHighButton, 3, 2);
  // After the loop row is 10, one past the last field, so the button box gets a line of its own
  // across all three columns.
  grid->addWidget(buttons, row, 0, 1, 3);
}

void CCalibDlg::FillControls() {
  korvane::FillUnitCombo(m_pVolumeUnits, korvane::CVolume(), m_calibration.m_Analog.nVolumeUnit);
  korvane::FillUnitCombo(m_pTimeUnits, korvane::CElapsedTime(), m_calibration.m_Analog.nTimeUnit);
}

void CCalibDlg::EnableButtons(bool enable) {
  for (QPushButton* button : {m_pOk, m_pCancel, m_pLowButton, m_pHighButton}) {
    button->setEnabled(enable);
  }
}

// Buttons are locked first, so no second capture can be started and the dialog cannot be confirmed
// from its buttons while the target field is still being filled.
void CCalibDlg::Capture(QLineEdit* target, const QString& caption) {
  EnableButtons(false);
  // Taken from the spin box, not from m_calibration, so a channel just chosen but not yet
  // confirmed is the one measured. The lambda holds the number by value, and later changes to the
  // spin box do not affect a running capture.
  const int channel = m_pFlowChannel->value();
  m_pCapture->Start(
      target, caption,
      std::make_unique<korvane::LiveCapture>(
          [channel](const korvane::RawAcquisitionRecord& first, const korvane::RawAcquisitionRecord& second) {
            return static_cast<double>(korvane::RawChannelVolts(channel, first, second));
          }));
}

bool CCalibDlg::IsCapturing() const { return m_pCapture->IsRunning(); }

// Writes into out while it validates, so after a false return out can be partly changed. Callers
// therefore pass a scratch copy, as accept does.
bool CCalibDlg::ExchangeFields(korvane::CCalibFlow& out) {
  korvane::FlowAnalogCalibration& a = out.m_Analog;
  const std::pair<QLineEdit*, double*> numbers[] = {{m_pLowVolts, &a.dLowVolts},
                                                    {m_pHighVolts, &a.dHighVolts},
                                                    {m_pLowRate, &a.dLowRate},
                                                    {m_pHighRate, &a.dHighRate},
                                                    {m_pVolumePerPulse, &a.dVolumeIncrement}};
  for (const auto& [edit, field] : numbers) {
    const std::optional<double> value = korvane::ReadNumber(edit);
    // Non-finite values must be stopped here: a NaN makes both range comparisons below false and
    // would pass them.
    if (!value || !std::isfinite(*value)) {
      return RefuseNumber(edit);
    }
    *field = *value;
  }
  // Two points with the same volts define no line from volts to rate. Low 1 and high 5 pass, while
  // 5 and 5 or 5 and 1 are refused.
  if (a.dLowVolts >= a.dHighVolts) {
    platform::messageBox("The high volts must be greater than low volts", platform::mb::OK);
    return false;
  }
  if (a.dLowRate >= a.dHighRate) {
    platform::messageBox("The high rate must be greater than low rate", platform::mb::OK);
    return false;
  }
  // Each unit is empty when its list has no usable selection. Both are checked before either is
  // stored.
  const std::optional<std::uint32_t> volumeUnit = korvane::SelectedUnit(m_pVolumeUnits);
  const std::optional<std::uint32_t> timeUnit = korvane::SelectedUnit(m_pTimeUnits);
  if (!volumeUnit || !timeUnit) {
    return RefuseUnits();
  }
  a.nVolumeUnit = *volumeUnit;
  a.nTimeUnit = *timeUnit;
  out.m_nRateChannel = m_pFlowChannel->value();
  out.m_nVolumeChannel = m_pVolumeChannel->value();
  out.m_strTitle = platform::toWindows1252(m_pTitle->text());
  return true;
}

void CCalibDlg::accept() {
  // Starts from the whole calibration so that settings this dialog does not show, such as the
  // signal mode, survive the exchange.
  korvane::CCalibFlow confirmed = m_calibration;
  if (!ExchangeFields(confirmed)) {
    return;
  }
  m_calibration = confirmed;
  QDialog::accept();
}

}  // namespace rivulon
