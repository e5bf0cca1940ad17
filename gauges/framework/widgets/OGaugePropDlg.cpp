/*
 * Edits one gauge scale through text fields and copies the result into a gauge record. SetGauge
 * fills the members and ShowFields writes them to the controls; typing then changes only the
 * controls until accept has TakeFields parse them back into the members. GetGauge reads the
 * members alone, so it reports typed values only after accept has taken them. The dial geometry
 * lives in style_, which the appearance dialog can replace, and is mirrored in hidden fields that
 * ShowGeometry keeps in step.
 */
#include "gauges/framework/widgets/OGaugePropDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gauges/framework/widgets/CGaugeStyleDlg.h"
#include "gauges/framework/widgets/DataExchange.h"
#include "platform/messagebox/Prompter.h"
#include "platform/text/CLocaleText.h"
#include "platform/text/Windows1252.h"
#include "shared/widgets/ControlId.h"
#include "shared/widgets/DialogButtons.h"

namespace gauges {
inline namespace widgets {

namespace {

// One caption and edit pair of the grid; a hidden row is still created, filled and parsed like the
// visible ones.
struct EditRow {
  int id;
  const char* caption;
  bool hidden;
};

// The array order is the row order. The constructor puts the unit list right after the upper limit
// and the alarm check box right after the alarm.
constexpr EditRow kEdits[] = {
    {OGaugePropDlg::kLowerEdit, "&Lower Limit:", false},
    {OGaugePropDlg::kUpperEdit, "&Upper Limit:", false},
    {OGaugePropDlg::kAlarmEdit, "A&larm:", false},
    {OGaugePropDlg::kMultiplierEdit, "Scale Multiplier:", false},
    // The dial geometry travels in hidden fields with their range checks.
    {OGaugePropDlg::kStartFromEdit, "Start &From", true},
    {OGaugePropDlg::kStopAtEdit, "Stop &At", true},
    {OGaugePropDlg::kMajorDivEdit, "Ma&jor Div", true},
    {OGaugePropDlg::kMediumDivEdit, "Me&dium Div", true},
    {OGaugePropDlg::kMinorDivEdit, "Mi&nor Div", true},
    {OGaugePropDlg::kNumberDivEdit, "&Number Div", true},
};

// Six significant digits hide float noise: 0.1f widened to double is about 0.1000000015, yet it
// shows as 0.1.
QString Number(double value) { return QString::fromStdString(platform::formatC("%.6g", value)); }

}  // namespace

OGaugePropDlg::OGaugePropDlg(const GaugeVariant& variant, QWidget* parent)
    : QDialog(parent), variant_(variant) {
  setObjectName("131");
  auto* grid = new QGridLayout;
  int row = 0;
  for (const EditRow& e : kEdits) {
    auto* edit = new QLineEdit(this);
    korvane::WithControlId(edit, e.id);
    auto* label = new QLabel(e.caption, this);
    label->setBuddy(edit);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row++, 1);
    label->setHidden(e.hidden);
    edit->setHidden(e.hidden);
    if (e.id == kUpperEdit) {
      units_ = new QComboBox(this);
      korvane::WithControlId(units_, kUnitsCombo);
      for (int i = 0; i < variant.Units().count(); ++i) {
        units_->addItem(platform::fromWindows1252(variant.Units().GetUnitName(i)));
      }
      auto* unitLabel = new QLabel("&Units:", this);
      unitLabel->setBuddy(units_);
      grid->addWidget(unitLabel, row, 0);
      grid->addWidget(units_, row++, 1);
    }
    if (e.id == kAlarmEdit) {
      enableAlarm_ = new QCheckBox("&Enable Alarm", this);
      korvane::WithControlId(enableAlarm_, kEnableAlarmCheck);
      grid->addWidget(enableAlarm_, row++, 1);
    }
  }
  subGaugeCheck_ = new QCheckBox("Sub Gauge", this);
  korvane::WithControlId(subGaugeCheck_, kSubGaugeCheck);
  grid->addWidget(subGaugeCheck_, row++, 1);
  advance_ = korvane::CommandButton("Advance...", kAdvanceButton, this);
  connect(advance_, &QPushButton::clicked, this, &OGaugePropDlg::OnAdvance);
  // runDialog is looked up at each run, not when this function is built, so a runner assigned
  // later still reaches the appearance dialog and is handed on to it. The caller's style is
  // written only on acceptance.
  runAdvance = [this](GAUGESTYLE_T& style) {
    CGaugeStyleDlg dialog(variant_, this);
    dialog.runDialog = runDialog;
    dialog.SetStyle(style);
    if (runDialog(dialog) != QDialog::Accepted) return false;
    style = dialog.GetStyle();
    return true;
  };
  auto* buttons = korvane::OkCancelButtons(this);
  // The action role neither accepts nor rejects, so a click leaves this dialog open.
  buttons->addButton(advance_, QDialogButtonBox::ActionRole);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(buttons);
  korvane::KeepSpaceFromButtons(this);
  // SetGauge uses the controls made above, so it has to come after them. The assignments below
  // then replace the record's own limits, unit and multiplier with those of an empty dialog, and
  // ShowFields brings the controls in line.
  SetGauge(OGauge{}, true);
  lower_ = upper_ = 0;
  unitIndex_ = -1;
  multiplier_ = 1;
  ShowFields();
}

QLineEdit* OGaugePropDlg::Edit(int id) { return korvane::FindControl<QLineEdit>(*this, id); }

// Of style_ only the six geometry fields are overwritten; the others keep what SetStyle gave. Both
// calls set the geometry, so the later one decides it.
void OGaugePropDlg::SetGauge(const OGauge& gauge, bool mainGauge) {
  lower_ = gauge.lowerLimit;
  upper_ = gauge.upperLimit;
  unitIndex_ = gauge.unitIndex;
  alarmValue_ = gauge.alarmValue;
  alarmEnabled_ = gauge.alarmEnabled != 0;
  multiplier_ = gauge.multiplier;
  style_.startFrom = gauge.startFrom;
  style_.stopAt = gauge.stopAt;
  style_.majorDiv = gauge.majorDiv;
  style_.mediumDiv = gauge.mediumDiv;
  style_.minorDiv = gauge.minorDiv;
  style_.numberDiv = gauge.numberDiv;
  mainGauge_ = mainGauge;
  // A sub gauge has no alarm and no appearance of its own here.
  setWindowTitle(mainGauge ? "Gauge Scale Properties" : "Sub Gauge Properties");
  Edit(kAlarmEdit)->setHidden(!mainGauge);
  enableAlarm_->setHidden(!mainGauge);
  // The alarm's label is not kept in a member, so it is found through the edit it is the buddy of.
  for (QLabel* label : findChildren<QLabel*>()) {
    if (label->buddy() == Edit(kAlarmEdit)) label->setHidden(!mainGauge);
  }
  advance_->setHidden(!mainGauge);
  subGaugeCheck_->setHidden(mainGauge);
  ShowFields();
}

// The hidden fields must be refreshed here: accept parses them back into style_ and would
// otherwise put the old geometry over the new one.
void OGaugePropDlg::SetStyle(const GAUGESTYLE_T& style) {
  style_ = style;
  ShowGeometry();
}

void OGaugePropDlg::SetSubGaugeChecked(bool checked) {
  subGauge_ = checked;
  subGaugeCheck_->setChecked(checked);
}

void OGaugePropDlg::ShowFields() {
  Edit(kLowerEdit)->setText(QString::number(lower_));
  Edit(kUpperEdit)->setText(QString::number(upper_));
  // An index outside the unit table selects nothing, and TakeFields then reads it back as -1.
  units_->setCurrentIndex(variant_.Units().isValid(unitIndex_) ? unitIndex_ : -1);
  Edit(kAlarmEdit)->setText(Number(alarmValue_));
  enableAlarm_->setChecked(alarmEnabled_);
  Edit(kMultiplierEdit)->setText(QString::number(multiplier_));
  ShowGeometry();
}

void OGaugePropDlg::ShowGeometry() {
  Edit(kStartFromEdit)->setText(Number(style_.startFrom));
  Edit(kStopAtEdit)->setText(Number(style_.stopAt));
  Edit(kMajorDivEdit)->setText(QString::number(style_.majorDiv));
  Edit(kMediumDivEdit)->setText(QString::number(style_.mediumDiv));
  Edit(kMinorDivEdit)->setText(QString::number(style_.minorDiv));
  Edit(kNumberDivEdit)->setText(QString::number(style_.numberDiv));
}

// Parses the numbers into locals and assigns the members only when all have passed, so a refused
// number leaves the earlier values whole. It stops at the first bad field. Hidden fields are
// parsed too, which is how a sub gauge's alarm value is carried through.
bool OGaugePropDlg::TakeFields() {
  const auto lower = TakeInteger(Edit(kLowerEdit));
  if (!lower) return false;
  const auto upper = TakeInteger(Edit(kUpperEdit));
  if (!upper) return false;
  const auto alarm = TakeReal(Edit(kAlarmEdit));
  if (!alarm) return false;
  const auto multiplier = TakeInteger(Edit(kMultiplierEdit), 1, 1000000, true);
  if (!multiplier) return false;
  const auto start = TakeReal(Edit(kStartFromEdit));
  if (!start) return false;
  const auto stop = TakeReal(Edit(kStopAtEdit));
  if (!stop) return false;
  // Ties each division field to its highest count and its style member, so one loop can check and
  // another store: the major count is checked against 1 to 50, the medium one against 1 to 10.
  const struct {
    int id, high;
    std::uint32_t GAUGESTYLE_T::*field;
  } divisions[] = {{kMajorDivEdit, 50, &GAUGESTYLE_T::majorDiv},
                   {kMediumDivEdit, 10, &GAUGESTYLE_T::mediumDiv},
                   {kMinorDivEdit, 20, &GAUGESTYLE_T::minorDiv},
                   {kNumberDivEdit, 50, &GAUGESTYLE_T::numberDiv}};
  std::uint32_t counts[4] = {};
  for (int i = 0; i < 4; ++i) {
    const auto count = TakeInteger(Edit(divisions[i].id), 1, divisions[i].high, true);
    if (!count) return false;
    counts[i] = static_cast<std::uint32_t>(*count);
  }
  lower_ = *lower;
  upper_ = *upper;
  unitIndex_ = units_->currentIndex();
  unitName_ = platform::toWindows1252(units_->currentText());
  alarmValue_ = static_cast<float>(*alarm);
  // An alarm value of 0 switches the alarm off even with the box checked. The test reads the float
  // stored just above, so the two lines must keep their order.
  alarmEnabled_ = enableAlarm_->isChecked() && alarmValue_ != 0.0f;
  subGauge_ = subGaugeCheck_->isChecked();
  multiplier_ = static_cast<std::uint32_t>(*multiplier);
  style_.startFrom = static_cast<float>(*start);
  style_.stopAt = static_cast<float>(*stop);
  for (int i = 0; i < 4; ++i) style_.*divisions[i].field = counts[i];
  return true;
}

void OGaugePropDlg::accept() {
  if (!TakeFields()) return;
  // Equal limits are refused as well, 100 and 100 for example. The members already hold the
  // refused limits at this point, but the dialog stays open and the next accept reads the fields
  // again.
  if (lower_ >= upper_) {
    platform::messageBox("Upper Limit cannot be less than Lower Limit!");
    return;
  }
  QDialog::accept();
}

void OGaugePropDlg::OnAdvance() {
  // The run works on a copy, so a cancelled one leaves style_ as it was.
  GAUGESTYLE_T edited = style_;
  if (runAdvance(edited)) {
    style_ = edited;
    ShowGeometry();  // what is typed in the other fields stays
  }
}

// A zero limit is dropped from the name: 0 and 100 with psi give "100 psi", -30 and 0 give "-30
// psi", and -30 and 100 give "-30 - 100 psi". Two zeros give "0 psi".
std::string OGaugePropDlg::GaugeName(std::int32_t lower, std::int32_t upper, const std::string& unit) {
  std::string name;
  if (lower != 0 && upper != 0) {
    name = platform::formatC("%d - %d %s", lower, upper, unit.c_str());
  } else {
    name = platform::formatC("%d %s", lower == 0 ? upper : lower, unit.c_str());
  }
  return name.substr(0, 49);
}

// The name takes its unit from unitName_, which only TakeFields fills, so this belongs after an
// accepted dialog.
void OGaugePropDlg::GetGauge(OGauge& gauge) const {
  gauge.lowerLimit = lower_;
  gauge.upperLimit = upper_;
  gauge.unitIndex = unitIndex_;
  gauge.alarmValue = alarmValue_;
  gauge.alarmEnabled = alarmEnabled_ ? 1 : 0;
  gauge.multiplier = multiplier_;
  gauge.ApplyStyle(style_);
  gauge.name = GaugeName(lower_, upper_, unitName_);
}

}  // namespace widgets
}  // namespace gauges
