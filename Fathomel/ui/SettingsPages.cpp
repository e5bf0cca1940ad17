/*
 * Builds the encoder, units and alarms pages of the settings sheet and reads them back. Each page
 * fills its controls from a data struct in its constructor and touches that struct no more;
 * TakeControls later writes the controls into the struct passed to it. It returns false without
 * changing that struct when a required number can't be read or is unsuitable. The alarms page also
 * keeps its working state in the controls: the depth list exists only as texts in the shown unit
 * until it is taken back as metres.
 */
#include "Fathomel/ui/SettingsPages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

#include "Fathomel/settings/DepthUnits.h"
#include "platform/text/CLocaleText.h"
#include "shared/widgets/DialogFields.h"

namespace fathomel {
namespace {

// An index outside the items selects nothing (-1) instead of a wrong entry: a stored 3 in a list
// of three leaves the box empty.
QComboBox* Combo(const char* name, const QStringList& items, int current, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->addItems(items);
  combo->setCurrentIndex(current >= 0 && current < items.size() ? current : -1);
  return combo;
}

// Flags are stored as integers, and any value but 0 shows as checked.
QCheckBox* Check(const char* name, const QString& text, std::uint32_t on, QWidget* parent) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(name);
  box->setChecked(on != 0);
  return box;
}

QLineEdit* Edit(const char* name, const QString& text, QWidget* parent) {
  auto* edit = new QLineEdit(text, parent);
  edit->setObjectName(name);
  return edit;
}

// Turns text that is no number, and also infinity and NaN, into nullopt, so callers have a single
// test for unusable input.
std::optional<double> FiniteNumber(const QLineEdit* edit) {
  const std::optional<double> value = korvane::ReadNumber(edit);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

// "2.0" is accepted as 2 and "2.5" is refused. The limit keeps the cast defined, since converting
// a double beyond the 32-bit range is undefined behaviour.
std::optional<std::int32_t> WholeNumber(const QLineEdit* edit) {
  const std::optional<double> value = FiniteNumber(edit);
  if (!value || *value != std::trunc(*value) || std::fabs(*value) > 2147483647.0) return std::nullopt;
  return static_cast<std::int32_t>(*value);
}

// A form row whose field is a layout gets no buddy of its own: the label
// names the field its mnemonic goes to.
QLabel* BuddyLabel(const QString& text, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setBuddy(buddy);
  return label;
}

QString TwoDecimals(double value) { return QString::fromStdString(platform::formatC("%.2f", value)); }

}  // namespace

// Fields are created as children of the page or a group, and adding them to a group's layout moves
// them into that group. The object names are set along the way, so controls can be found by name.
OEncoderPage::OEncoderPage(const EncoderPageData& data, QWidget* parent) : QWidget(parent) {
  setObjectName("Encoder");
  auto* layout = new QVBoxLayout(this);
  auto* top = new QFormLayout;
  m_pReverse = Check("reverse", "&Reverse", data.m_bReverse, this);
  top->addRow(m_pReverse);
  m_pPulses = Edit("pulses", QString::number(data.m_nPulsesPerRev), this);
  top->addRow("&Pulse/Rev", m_pPulses);
  m_pMinimumDepth = AddNumber("minimumDepth", data.m_dMinimumDepth);
  m_pMinimumDepthUnit = Combo("minimumDepthUnit", {"meter", "feet"}, data.m_nMinimumDepthUnit, this);
  auto* minimum = new QHBoxLayout;
  minimum->addWidget(m_pMinimumDepth);
  minimum->addWidget(m_pMinimumDepthUnit);
  top->addRow(BuddyLabel("&Minimum Depth", m_pMinimumDepth, this), minimum);
  m_pStraightLine = Check("straightLine", "S&traight line counter", data.m_bStraightLineCounter, this);
  top->addRow(m_pStraightLine);
  layout->addLayout(top);

  m_pLineGroup = new QGroupBox("Line", this);
  auto* line = new QHBoxLayout(m_pLineGroup);
  // Becomes a child of the group box when added to its layout below, which is why disabling the
  // group in EnableLineSize also disables this field.
  m_pLineSize = AddNumber("lineSize", data.m_dLineSize);
  m_pLineSizeUnit = Combo("lineSizeUnit", {"mm", "cm", "inch"}, data.m_nLineSizeUnit, this);
  line->addWidget(new QLabel("Size", m_pLineGroup));
  line->addWidget(m_pLineSize);
  line->addWidget(m_pLineSizeUnit);
  layout->addWidget(m_pLineGroup);

  auto* wheel = new QGroupBox("Wheel", this);
  auto* wheelForm = new QFormLayout(wheel);
  m_pWheelRevs = AddNumber("wheelRevs", data.m_dWheelRevsPerEncoderRev);
  wheelForm->addRow("Number of Wheel Rev\nper Encoder Rev", m_pWheelRevs);
  m_pWheelSize = AddNumber("wheelSize", data.m_dWheelSize);
  m_pWheelSizeUnit = Combo("wheelSizeUnit", {"meter", "feet", "cm", "inch"}, data.m_nWheelSizeUnit, this);
  auto* size = new QHBoxLayout;
  size->addWidget(m_pWheelSize);
  size->addWidget(m_pWheelSizeUnit);
  wheelForm->addRow(BuddyLabel("&Size", m_pWheelSize, wheel), size);
  m_pWearFactor = AddNumber("wearFactor", data.m_dWearFactor);
  wheelForm->addRow("&Wear Factor", m_pWearFactor);
  m_pWheelKind = new QButtonGroup(this);
  auto* kinds = new QHBoxLayout;
  const char* kindNames[] = {"circumference", "diameter"};
  const char* kindTexts[] = {"&Circumference", "&Diameter"};
  // The button ids are the stored kinds, 0 for circumference and 1 for diameter, so TakeControls
  // can use checkedId() directly. The order of both arrays must therefore stay as it is.
  for (int k = 0; k < 2; ++k) {
    auto* radio = new QRadioButton(kindTexts[k], wheel);
    radio->setObjectName(kindNames[k]);
    radio->setChecked(data.m_nWheelSizeKind == k);
    m_pWheelKind->addButton(radio, k);
    kinds->addWidget(radio);
  }
  wheelForm->addRow(kinds);
  layout->addWidget(wheel);

  auto* display = new QGroupBox("Display", this);
  auto* displayRow = new QHBoxLayout(display);
  m_pShowSecondary = Check("showSecondary", "Secondary Depth", data.m_bDisplaySecondaryDepth, display);
  m_pShowOdometer = Check("showOdometer", "Odometer", data.m_bDisplayOdometer, display);
  displayRow->addWidget(m_pShowSecondary);
  displayRow->addWidget(m_pShowOdometer);
  layout->addWidget(display);

  auto* ltu = new QHBoxLayout;
  m_pAutoDetect = Check("autoDetectLtu", "Auto Detect LTU", data.m_bAutoDetectLTU, this);
  m_pLtuSpeed = Combo("ltuSpeed", {"NoSample", "Low", "Medium", "High"}, data.m_nLTUSpeed, this);
  ltu->addWidget(m_pAutoDetect);
  ltu->addWidget(new QLabel("Speed", this));
  ltu->addWidget(m_pLtuSpeed);
  layout->addLayout(ltu);

  // `clicked` comes only from the user, not from setChecked, so the starting state needs the
  // direct call that follows.
  connect(m_pStraightLine, &QCheckBox::clicked, this, &OEncoderPage::EnableLineSize);
  EnableLineSize();
}

// Creates the field only; the caller has to put it into a layout.
QLineEdit* OEncoderPage::AddNumber(const char* name, double value) {
  return Edit(name, korvane::NumberText(value), this);
}

// Only greys the group out. The line size keeps its text and is still read by TakeControls.
void OEncoderPage::EnableLineSize() { m_pLineGroup->setEnabled(!m_pStraightLine->isChecked()); }

// Takes everything or nothing. The line size must be a number even while its group is disabled,
// because it is checked like the others.
bool OEncoderPage::TakeControls(EncoderPageData& data) const {
  const std::optional<double> pulses = FiniteNumber(m_pPulses);
  const std::optional<double> minimum = FiniteNumber(m_pMinimumDepth);
  const std::optional<double> lineSize = FiniteNumber(m_pLineSize);
  const std::optional<double> revs = FiniteNumber(m_pWheelRevs);
  const std::optional<double> wheel = FiniteNumber(m_pWheelSize);
  const std::optional<double> wear = FiniteNumber(m_pWearFactor);
  // Pulses are stored unsigned, up to 4294967295, which WholeNumber would refuse above 2147483647,
  // so the whole-number test is repeated here with the wider range. 1024 passes, 1024.5 and -1 do
  // not.
  if (!pulses || *pulses < 0 || *pulses > 4294967295.0 || *pulses != std::trunc(*pulses) || !minimum ||
      !lineSize || !revs || !wheel || !wear) {
    return false;
  }
  // Starts as a copy, so a field this page does not show keeps its value, and `data` stays
  // untouched if the scale check fails.
  EncoderPageData taken = data;
  taken.m_bReverse = m_pReverse->isChecked() ? 1 : 0;
  taken.m_nPulsesPerRev = static_cast<std::uint32_t>(*pulses);
  taken.m_dMinimumDepth = *minimum;
  taken.m_nMinimumDepthUnit = m_pMinimumDepthUnit->currentIndex();
  taken.m_bStraightLineCounter = m_pStraightLine->isChecked() ? 1 : 0;
  taken.m_dLineSize = *lineSize;
  taken.m_nLineSizeUnit = m_pLineSizeUnit->currentIndex();
  taken.m_dWheelRevsPerEncoderRev = *revs;
  taken.m_dWheelSize = *wheel;
  taken.m_nWheelSizeUnit = m_pWheelSizeUnit->currentIndex();
  taken.m_dWearFactor = *wear;
  taken.m_nWheelSizeKind = m_pWheelKind->checkedId();
  taken.m_bDisplaySecondaryDepth = m_pShowSecondary->isChecked() ? 1 : 0;
  taken.m_bDisplayOdometer = m_pShowOdometer->isChecked() ? 1 : 0;
  taken.m_bAutoDetectLTU = m_pAutoDetect->isChecked() ? 1 : 0;
  taken.m_nLTUSpeed = m_pLtuSpeed->currentIndex();
  // Checked on the complete set, since numbers that are valid one by one can still give no usable
  // scale together.
  if (!taken.HasUsableScale()) return false;
  data = taken;
  return true;
}

// The combos hold the stored unit as their index. A unit that is not in the list leaves its combo
// empty, and TakeControls then keeps the stored one.
OUnitsPage::OUnitsPage(const UnitsPageData& data, QWidget* parent) : QWidget(parent) {
  setObjectName("Units");
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  m_pDepthUnit = Combo("depthUnit", {"meter", "feet"}, static_cast<int>(data.m_nDepthUnit), this);
  form->addRow("&Depth", m_pDepthUnit);
  // Metres per hour is reached only by cycling on the odometer view.
  m_pSpeedUnit = Combo("speedUnit", {"m/min", "ft/hr", "ft/min"}, static_cast<int>(data.m_nSpeedUnit), this);
  form->addRow("&Speed", m_pSpeedUnit);
  m_pOdometerUnit = Combo("odometerUnit", {"km", "mile"}, static_cast<int>(data.m_nOdometerUnit), this);
  form->addRow("&Odometer", m_pOdometerUnit);
  m_pDepthDecimals = Edit("depthDecimals", QString::number(data.m_nDepthDecimals), this);
  form->addRow("D&ecimal", m_pDepthDecimals);
  layout->addLayout(form);
  auto* thickness = new QGroupBox("Line Thickness", this);
  auto* thicknessForm = new QFormLayout(thickness);
  m_pThicknessUnit = Combo("thicknessUnit", {"mm", "inch"}, static_cast<int>(data.m_nThicknessUnit), this);
  thicknessForm->addRow("Unit", m_pThicknessUnit);
  m_pThicknessDecimals = Edit("thicknessDecimals", QString::number(data.m_nThicknessDecimals), this);
  thicknessForm->addRow("Decimal", m_pThicknessDecimals);
  layout->addWidget(thickness);
  layout->addStretch();
}

bool OUnitsPage::TakeControls(UnitsPageData& data) const {
  const std::optional<std::int32_t> depthDecimals = WholeNumber(m_pDepthDecimals);
  const std::optional<std::int32_t> thicknessDecimals = WholeNumber(m_pThicknessDecimals);
  // Both numbers are checked before the first write, so a refused page leaves `data` as it was.
  if (!depthDecimals || !thicknessDecimals) return false;
  // Without this, an empty combo's -1 would turn into 4294967295 in the unsigned field. A stored
  // speed unit of 3 has no entry here and is still 3 after OK, unless the user picks another.
  const auto index = [](const QComboBox* combo, std::uint32_t kept) {
    return combo->currentIndex() < 0 ? kept : static_cast<std::uint32_t>(combo->currentIndex());
  };
  data.m_nDepthUnit = index(m_pDepthUnit, data.m_nDepthUnit);
  data.m_nSpeedUnit = index(m_pSpeedUnit, data.m_nSpeedUnit);
  data.m_nOdometerUnit = index(m_pOdometerUnit, data.m_nOdometerUnit);
  data.m_nThicknessUnit = index(m_pThicknessUnit, data.m_nThicknessUnit);
  data.m_nDepthDecimals = *depthDecimals;
  data.m_nThicknessDecimals = *thicknessDecimals;
  return true;
}

// Remembers the unit the list texts are in, because the texts carry no unit and have to be
// converted when the combo changes.
OAlarmsPage::OAlarmsPage(const AlarmsPageData& data, QWidget* parent)
    : QWidget(parent), m_nShownUnit(data.m_nDepthUnit) {
  setObjectName("Alarms");
  auto* layout = new QVBoxLayout(this);
  m_pDepthOn = Check("depthAlarmOn", "Enable &Depth Alarm", data.m_bDepthAlarm, this);
  m_pSpeedOn = Check("speedAlarmOn", "Enable &Speed Alarm", data.m_bSpeedAlarm, this);
  layout->addWidget(m_pDepthOn);
  layout->addWidget(m_pSpeedOn);

  auto* depth = new QGroupBox("Depth", this);
  auto* depthRow = new QHBoxLayout(depth);
  auto* entry = new QVBoxLayout;
  m_pDepthUnit = Combo("alarmDepthUnit", {"meter", "feet"}, data.m_nDepthUnit, depth);
  m_pNewDepth = Edit("newDepth", "", depth);
  m_pAdd = new QPushButton(">>", depth);
  m_pAdd->setObjectName("addDepth");
  m_pRemove = new QPushButton("<<", depth);
  m_pRemove->setObjectName("removeDepths");
  // The casts give the braced list a single element type, which the loop needs.
  for (QWidget* w : {static_cast<QWidget*>(m_pDepthUnit), static_cast<QWidget*>(m_pNewDepth),
                     static_cast<QWidget*>(m_pAdd), static_cast<QWidget*>(m_pRemove)}) {
    entry->addWidget(w);
  }
  m_pList = new QListWidget(depth);
  m_pList->setObjectName("depthList");
  m_pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  for (double metres : data.m_aryDepths) {
    // Stored metres become feet when unit 1 is shown: 30.48 m appears as 100.00.
    m_pList->addItem(TwoDecimals(data.m_nDepthUnit == 1 ? metres / kMetresPerFoot : metres));
  }
  depthRow->addLayout(entry);
  depthRow->addWidget(m_pList);
  layout->addWidget(depth);

  auto* speed = new QGroupBox("Over Speed", this);
  auto* speedRow = new QHBoxLayout(speed);
  m_pSpeedLimit = Edit("speedLimit", korvane::NumberText(data.m_dSpeedLimit), speed);
  m_pSpeedUnit = Combo("alarmSpeedUnit", {"m/min", "ft/hr", "ft/min"}, data.m_nSpeedUnit, speed);
  speedRow->addWidget(m_pSpeedLimit);
  speedRow->addWidget(m_pSpeedUnit);
  layout->addWidget(speed);

  connect(m_pAdd, &QPushButton::clicked, this, &OAlarmsPage::OnAddDepth);
  connect(m_pRemove, &QPushButton::clicked, this, &OAlarmsPage::OnRemoveDepths);
  // Connected after the combo has its first index, so setting that index does not convert the
  // list.
  connect(m_pDepthUnit, &QComboBox::currentIndexChanged, this, &OAlarmsPage::OnDepthUnitChange);
  m_pNewDepth->installEventFilter(this);
}

// Makes Enter add the typed depth instead of pressing the sheet's usual default button. The event
// is passed on, so the field still handles its own focus.
bool OAlarmsPage::eventFilter(QObject* watched, QEvent* event) {
  // While the new depth has the focus, ">>" is the default button.
  if (watched == m_pNewDepth && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    m_pAdd->setDefault(event->type() == QEvent::FocusIn);
  }
  return QWidget::eventFilter(watched, event);
}

// Adds the typed depth, read in the shown unit, at its place in ascending order. Text that is no
// finite number is ignored without a message.
void OAlarmsPage::OnAddDepth() {
  const std::optional<double> typed = FiniteNumber(m_pNewDepth);
  if (!typed) return;
  // Entries are compared as they are shown.
  const double v = platform::atofC(TwoDecimals(*typed).toStdString());
  int row = 0;
  // Stops at the first larger entry: 15 goes to row 1 between 10.00 and 20.00. If none is larger,
  // `row` ends at the count and the depth is appended.
  for (; row < m_pList->count(); ++row) {
    const double entry = platform::atofC(m_pList->item(row)->text().toStdString());
    if (entry == v) return;
    if (entry > v) break;
  }
  m_pList->insertItem(row, TwoDecimals(v));
}

void OAlarmsPage::OnRemoveDepths() {
  // Runs from the end, so taking a row out does not shift the rows still to be visited. takeItem
  // gives up ownership, hence the delete.
  for (int row = m_pList->count() - 1; row >= 0; --row) {
    if (m_pList->item(row)->isSelected()) delete m_pList->takeItem(row);
  }
}

// Rewrites the list texts in the new unit. Each switch starts from the rounded text: 10.00 m
// becomes 32.81 ft and returns as 10.00 m.
void OAlarmsPage::OnDepthUnitChange(int unit) {
  // The factor below is right only for a real change of unit, so the same unit again must not
  // scale the list a second time; a negative index means no selection.
  if (unit == m_nShownUnit || unit < 0) return;
  const double factor = unit == 1 ? kFeetPerMetre : kMetresPerFoot;
  for (int row = 0; row < m_pList->count(); ++row) {
    QListWidgetItem* item = m_pList->item(row);
    item->setText(TwoDecimals(platform::atofC(item->text().toStdString()) * factor));
  }
  m_nShownUnit = unit;
}

bool OAlarmsPage::TakeControls(AlarmsPageData& data) const {
  const std::optional<double> limit = FiniteNumber(m_pSpeedLimit);
  // The one input that can fail here, tested before anything is written. Zero and negative limits
  // pass; the speed alarm command treats them as no limit.
  if (!limit) return false;
  data.m_bDepthAlarm = m_pDepthOn->isChecked() ? 1 : 0;
  data.m_bSpeedAlarm = m_pSpeedOn->isChecked() ? 1 : 0;
  // Must be set before the loop below, which uses it to tell whether the texts are in feet.
  data.m_nDepthUnit = m_pDepthUnit->currentIndex();
  data.m_nSpeedUnit = m_pSpeedUnit->currentIndex();
  data.m_dSpeedLimit = *limit;
  data.m_aryDepths.clear();
  for (int row = 0; row < m_pList->count(); ++row) {
    const double shown = platform::atofC(m_pList->item(row)->text().toStdString());
    // Back to metres whatever unit is shown: 100.00 in feet is stored as 30.48.
    data.m_aryDepths.push_back(data.m_nDepthUnit == 1 ? shown * kMetresPerFoot : shown);
  }
  // An alarm without depths is switched off even if its box is checked, in line with the depth
  // alarm command, which is disabled while the list is empty.
  if (data.m_aryDepths.empty()) data.m_bDepthAlarm = 0;
  return true;
}

}  // namespace fathomel
