/*
 * Edits the vertical scales of a CGraph in place, one slot at a time. LoadSlot copies an axis into
 * members, and the Fill, Show and Write helpers turn those members into controls. The handlers
 * write user input straight into the graph's axes, labels, flags and division count. m_bUpdating
 * marks the dialog's own writes to the text fields, so that the handlers ignore them. The step is
 * derived from the limits and the division count, and that count is shared by all scales.
 */
#include "KRReport/ui/dialogs/CDlgAddScale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

#include "KRReport/data/CKorvaneData.h"
#include "KRReport/datatypes/CUserDataType.h"
#include "KRReport/graph/CGraph.h"
#include "KRReport/ui/dialogs/ControlIds.h"
#include "KRReport/ui/dialogs/LayoutTabOrder.h"
#include "KRReport/ui/dialogs/NumberField.h"
#include "KRReport/ui/dialogs/SpinArrows.h"
#include "KRReport/units/CGraphData.h"
#include "platform/text/CLocaleText.h"
#include "shared/widgets/CColorComboEx.h"
#include "shared/widgets/DialogFields.h"

namespace krreport {

namespace {

// The scale fields show "%g", as the dialog always has: its own writes are
// never read back, so the shorter text rounds no stored limit.
QString ScaleText(double value) { return QString::fromStdString(platform::formatC("%g", value)); }

constexpr std::int32_t kAutoScaleBit = 0x8;
constexpr int kMaxDivisions = 1000;  // as many as a graph file may hold

// Indexed by 2 * side + position, which is also the combo order. Slots are numbered 2 * position +
// side, so entry 1 (left inner) is slot 2 and entry 2 (right outer) is slot 1.
const char* const kScaleNames[] = {"Left Side (outer scale)", "Left Side (inner scale)",
                                   "Right Side (outer scale)", "Right Side (inner scale)"};

// The trace code of a data-type list entry; 0 for an empty one.
std::uint32_t EntryCode(const CUserDataType* entry) {
  // A null entry and one with type 0 both mean no trace. Otherwise the index sits above the low
  // eight bits: index 2 with type 5 gives 0x205.
  if (!entry || entry->m_nTypeId == 0) return 0;
  return (static_cast<std::uint32_t>(entry->m_nIndex) << 8) | static_cast<std::uint32_t>(entry->m_nTypeId);
}

// Fields read leniently: text that is not a finite number counts as 0.
double Lenient(const QString& text) { return NumberField::Lenient(text); }

}  // namespace

// Keeps a reference to the graph, so the graph must outlive the dialog. The repaint callback is
// called without a check and must not be empty.
CDlgAddScale::CDlgAddScale(CGraph& graph, int slot, bool recording, std::function<void()> repaint,
                           QWidget* parent)
    : QDialog(parent),
      m_graph(graph),
      m_repaint(std::move(repaint)),
      m_stDataMin(Named(new QLabel(this), "1164")),
      m_stDataMax(Named(new QLabel(this), "1165")),
      m_editUpper(Named(new QLineEdit(this), "1264")),
      m_editLower(Named(new QLineEdit(this), "1263")),
      m_editStep(Named(new QLineEdit(this), "1265")),
      m_editDivisions(Named(new QLineEdit(this), "1024")),
      m_cbUnits(Named(new QComboBox(this), "1007")),
      m_cbColor(Named(new korvane::CColorComboEx(korvane::CColorComboEx::Palette::Report15, this), "1005")),
      m_cbDataType(Named(new QComboBox(this), "1001")),
      m_editLabel(Named(new QLineEdit(this), "1206")),
      m_cbScale(Named(new QComboBox(this), "1002")),
      m_chkAuto(Named(new QCheckBox(QStringLiteral("Auto"), this), "1203")),
      m_chkShow(Named(new QCheckBox(QStringLiteral("Show"), this), "1160")),
      m_btnEditRange(Named(new QPushButton(QStringLiteral("Edit Range"), this), "1207")),
      m_btnEditStep(Named(new QPushButton(QStringLiteral("Edit Step"), this), "1199")),
      m_pGridSpin(Named(new SpinArrows(Qt::Vertical, this), "1269")) {
  setWindowTitle(QStringLiteral("Vertical Scale(s)"));
  // What the view hands over: the clicked slot, the division count and,
  // while recording, the graph's automatic scaling.
  slot = std::clamp(slot, 0, CGraph::kSlotCount - 1);
  // Loaded before the controls are filled, because OnInitDialog takes their contents from these
  // members. The data range starts as the axis limits and is replaced once ShowDataRange finds a
  // channel.
  LoadSlot(slot);
  m_dDataMax = m_dUpper;
  m_dDataMin = m_dLower;
  m_bRecording = recording;
  m_bAutoRange = recording && (graph.m_nScaleFlags[0] & kAutoScaleBit) != 0;
  BuildControls();
  OnInitDialog();
}

void CDlgAddScale::BuildControls() {
  for (const char* name : kScaleNames) m_cbScale->addItem(QString::fromLatin1(name));
  auto* grid = new QGridLayout(this);
  grid->addWidget(m_cbScale, 0, 0, 1, 4);
  grid->addWidget(new QLabel(QStringLiteral("DATA"), this), 1, 0);
  grid->addWidget(m_cbDataType, 1, 1, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("LABEL"), this), 2, 0);
  grid->addWidget(m_editLabel, 2, 1, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("LINE"), this), 3, 0);
  grid->addWidget(new QLabel(QStringLiteral("Unit"), this), 3, 1);
  grid->addWidget(m_cbUnits, 3, 2, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Color"), this), 4, 1);
  grid->addWidget(m_cbColor, 4, 2, 1, 2);
  grid->addWidget(m_chkShow, 5, 1);
  grid->addWidget(m_chkAuto, 5, 2);
  grid->addWidget(new QLabel(QStringLiteral("RANGE"), this), 6, 0);
  grid->addWidget(new QLabel(QStringLiteral("Upper"), this), 6, 1);
  grid->addWidget(m_editUpper, 6, 2);
  // Shares its cells with the Upper and Lower fields, as Edit Step below shares one with the Step
  // field; ShowFields keeps the two sets from being visible together.
  grid->addWidget(m_btnEditRange, 6, 2, 2, 1);
  grid->addWidget(m_pGridSpin, 6, 3);
  grid->addWidget(new QLabel(QStringLiteral("Lower"), this), 7, 1);
  grid->addWidget(m_editLower, 7, 2);
  grid->addWidget(new QLabel(QStringLiteral("Step"), this), 8, 1);
  grid->addWidget(m_editStep, 8, 2);
  grid->addWidget(m_btnEditStep, 8, 2);
  grid->addWidget(m_editDivisions, 8, 3);
  grid->addWidget(new QLabel(QStringLiteral("Max"), this), 9, 1);
  grid->addWidget(m_stDataMax, 9, 2);
  grid->addWidget(new QLabel(QStringLiteral("Min"), this), 10, 1);
  grid->addWidget(m_stDataMin, 10, 2);

  // User actions only: the dialog's own writes never run these.
  connect(m_cbScale, &QComboBox::activated, this, &CDlgAddScale::OnScaleSwitch);
  connect(m_cbDataType, &QComboBox::activated, this, &CDlgAddScale::OnDataType);
  connect(m_cbUnits, &QComboBox::activated, this, &CDlgAddScale::OnUnit);
  connect(m_cbColor, &QComboBox::activated, this, &CDlgAddScale::OnColor);
  connect(m_editLabel, &QLineEdit::textEdited, this, &CDlgAddScale::OnLabel);
  connect(m_editUpper, &QLineEdit::textEdited, this, &CDlgAddScale::OnUpper);
  connect(m_editLower, &QLineEdit::textEdited, this, &CDlgAddScale::OnLower);
  connect(m_editStep, &QLineEdit::textEdited, this, &CDlgAddScale::OnStep);
  connect(m_editDivisions, &QLineEdit::textEdited, this, &CDlgAddScale::OnDivisions);
  connect(m_btnEditRange, &QPushButton::clicked, this, [this] { OnEditRange(m_editUpper); });
  connect(m_btnEditStep, &QPushButton::clicked, this, [this] { OnEditRange(m_editStep); });
  connect(m_chkAuto, &QCheckBox::clicked, this, &CDlgAddScale::OnAuto);
  connect(m_chkShow, &QCheckBox::clicked, this, &CDlgAddScale::OnShow);
  connect(m_pGridSpin, &SpinArrows::Spun, this, &CDlgAddScale::OnGridSpin);
  TabOrderFromLayout(this);
}

// Never below 1, so the step calculations cannot divide by zero even when the graph holds a count
// of 0.
double CDlgAddScale::Divisions() const { return std::max(1, m_graph.m_nYDivisions); }

// Splits the slot into side (0 left, 1 right) and position (0 outer, 1 inner), the reverse of
// Slot(): slot 3 is right inner, as 3 % 2 = 1 and 3 / 2 = 1. The axis values are copied, so a
// handler that changes a member must write the axis as well.
void CDlgAddScale::LoadSlot(int slot) {
  m_nSide = slot % 2;
  m_nPosition = slot / 2;
  const GRAPHAXIS_T& axis = m_graph.m_axis[slot];
  m_dUpper = axis.UpperLimit;
  m_dLower = axis.LowerLimit;
  m_nTraceCode = axis.AxisType;
  m_crColor = axis.Color;
  m_nUnits = static_cast<int>(axis.Units);
  m_dStep = (m_dUpper - m_dLower) / Divisions();
}

void CDlgAddScale::OnInitDialog() {
  const CUserDataTypeCollect& list = m_graph.GetTraceList();
  for (int k = 0; k < list.GetCount(); ++k) {
    const CUserDataType* entry = list.GetAt(k);
    // A null entry still gets an empty row, so that a row number stays the index into the trace
    // list that OnDataType relies on.
    m_cbDataType->addItem(entry ? QString::fromStdU16String(entry->m_strName) : QString());
  }
  FillLabel(true);
  m_cbDataType->setCurrentIndex(list.FindIndex(m_nTraceCode));
  ShowDataRange();
  FillUnitList();
  m_cbScale->setCurrentIndex(2 * m_nSide + m_nPosition);
  std::int32_t& hidden = m_graph.m_bScaleHidden[Slot()];
  // A slot without a trace does not open as hidden: the stored 1 is reset to 0, so the Show box
  // starts checked.
  if (hidden == 1 && m_nTraceCode == 0) hidden = 0;
  m_chkShow->setChecked(hidden != 1);
  WriteFields();
  ShowFields();
  m_chkAuto->setVisible(m_bRecording);
  m_chkAuto->setChecked(m_bAutoRange);
  m_cbColor->SelectColor(m_crColor);
}

void CDlgAddScale::FillUnitList() {
  const QSignalBlocker block(m_cbUnits);
  m_cbUnits->clear();
  const auto units = m_nTraceCode > 0 ? m_graph.CreateUnitsForDataType(m_nTraceCode) : nullptr;
  if (!units) {
    m_cbUnits->addItem(QStringLiteral("None"));
    m_cbUnits->setCurrentIndex(0);
    return;
  }
  for (const std::u16string& name : units->m_aryUnits) m_cbUnits->addItem(QString::fromStdU16String(name));
  // A stored unit index that this list does not have falls back to the first unit. Only the member
  // changes here; the axis keeps its value.
  if (m_nUnits < 0 || m_nUnits >= m_cbUnits->count()) m_nUnits = 0;
  m_cbUnits->setCurrentIndex(m_nUnits);
}

// The slot's label, else the data type's name. A slot without a trace shows
// where it stands; the opening form also clears its stored label.
void CDlgAddScale::FillLabel(bool opening) {
  std::u16string& label = m_graph.m_strLabel[Slot()];
  QString text;
  if (m_nTraceCode == 0) {
    if (opening) {
      label.clear();
      text = QString::fromLatin1(m_nSide == 0 ? "Left Side" : "Right Side") +
             QString::fromLatin1(m_nPosition == 0 ? " (outer)" : " (inner)");
    } else {
      text = QString::fromLatin1(kScaleNames[2 * m_nSide + m_nPosition]);
    }
  } else {
    // The type's name is only shown, not stored, so an empty label goes on following the data
    // type.
    text = QString::fromStdU16String(label.empty() ? m_graph.GetTraceList().GetName(m_nTraceCode) : label);
  }
  m_bUpdating = true;
  m_editLabel->setText(text);
  m_bUpdating = false;
}

void CDlgAddScale::ShowDataRange() {
  CKorvaneData* set = nullptr;
  int kind = 0;
  int channel = 0;
  // SelectTraceChannel fills in the data set, so the set is used only after that call has
  // succeeded. Without a channel or units both labels are emptied and the range members keep their
  // last values.
  const auto units = m_graph.SelectTraceChannel(m_nTraceCode, set, kind, channel)
                         ? m_graph.CreateUnitsForDataType(m_nTraceCode)
                         : nullptr;
  if (!units) {
    m_stDataMin->clear();
    m_stDataMax->clear();
    return;
  }
  m_dDataMin = units->FromBase(set->GetMinimum(kind, channel), m_nUnits);
  m_dDataMax = units->FromBase(set->GetMaximum(kind, channel), m_nUnits);
  m_stDataMin->setText(ScaleText(m_dDataMin));
  m_stDataMax->setText(ScaleText(m_dDataMax));
}

// Without a trace the unit, colour and range controls are all hidden. With one, either the three
// fields or the two edit buttons show, depending on m_bAutoRange.
void CDlgAddScale::ShowFields() {
  const bool trace = m_nTraceCode != 0;
  m_cbUnits->setVisible(trace);
  m_cbColor->setVisible(trace);
  for (QWidget* field : {m_editUpper, m_editLower, m_editStep}) field->setVisible(trace && !m_bAutoRange);
  for (QWidget* button : {m_btnEditRange, m_btnEditStep}) button->setVisible(trace && m_bAutoRange);
}

void CDlgAddScale::WriteField(QLineEdit* edit, double value) {
  m_bUpdating = true;
  edit->setText(ScaleText(value));
  m_bUpdating = false;
}

void CDlgAddScale::WriteFields() {
  WriteField(m_editUpper, m_dUpper);
  WriteField(m_editLower, m_dLower);
  WriteField(m_editStep, m_dStep);
  WriteField(m_editDivisions, m_graph.m_nYDivisions);
}

void CDlgAddScale::OnScaleSwitch(int item) {
  if (item < 0 || item >= CGraph::kSlotCount) return;
  LoadSlot(2 * (item % 2) + item / 2);
  // Comes before ShowDataRange, which converts with the unit index that FillUnitList may have
  // reset to 0.
  FillUnitList();
  FillLabel(false);
  m_chkShow->setChecked(m_graph.m_bScaleHidden[Slot()] != 1);
  m_cbColor->SelectColor(m_crColor);
  m_cbDataType->setCurrentIndex(m_graph.GetTraceList().FindIndex(m_nTraceCode));
  WriteFields();
  ShowDataRange();
  ShowFields();
}

// Assigns another trace to the slot. The limits stay as they are; a custom label stays too, unless
// the chosen entry has no trace, when FillLabel(true) clears it.
void CDlgAddScale::OnDataType(int item) {
  const CUserDataTypeCollect& list = m_graph.GetTraceList();
  if (item < 0 || item >= list.GetCount()) return;
  m_nTraceCode = EntryCode(list.GetAt(item));
  m_nUnits = 0;
  FillUnitList();
  // Choosing no trace hides the scale and choosing one shows it again, whatever the Show box said
  // before.
  m_graph.m_bScaleHidden[Slot()] = m_nTraceCode == 0 ? 1 : 0;
  m_chkShow->setChecked(m_nTraceCode != 0);
  GRAPHAXIS_T& axis = m_graph.m_axis[Slot()];
  axis.AxisType = m_nTraceCode;
  axis.Units = static_cast<std::uint32_t>(m_nUnits);
  FillLabel(true);
  ShowDataRange();
  ShowFields();
  m_repaint();
}

void CDlgAddScale::OnUnit(int item) {
  if (m_nTraceCode == 0 || item < 0) return;
  m_nUnits = item;
  m_graph.m_axis[Slot()].Units = static_cast<std::uint32_t>(item);
  // The data range is converted to the new unit, while the axis limits keep their numbers.
  ShowDataRange();
  m_repaint();
}

void CDlgAddScale::OnColor(int item) {
  m_crColor = m_cbColor->Color(item);
  if (m_nTraceCode != 0) m_graph.m_axis[Slot()].Color = m_crColor;
  m_repaint();
}

void CDlgAddScale::OnLabel(const QString& text) {
  if (m_bUpdating) return;
  // An emptied field stores an empty label, so a slot with a trace shows the type's name the next
  // time FillLabel runs.
  m_graph.m_strLabel[Slot()] = text.toStdU16String();
  m_repaint();
}

// The lower limit and the division count stay and the step follows: lower 0, 10 divisions and a
// typed 150 give a step of 15. Empty or unreadable text counts as 0.
void CDlgAddScale::OnUpper(const QString& text) {
  if (m_bUpdating || m_nTraceCode == 0) return;
  GRAPHAXIS_T& axis = m_graph.m_axis[Slot()];
  m_dUpper = axis.UpperLimit = Lenient(text);
  m_dStep = (m_dUpper - axis.LowerLimit) / Divisions();
  WriteField(m_editStep, m_dStep);
  m_repaint();
}

void CDlgAddScale::OnLower(const QString& text) {
  if (m_bUpdating || m_nTraceCode == 0) return;
  GRAPHAXIS_T& axis = m_graph.m_axis[Slot()];
  m_dLower = axis.LowerLimit = Lenient(text);
  WriteField(m_editUpper, axis.UpperLimit);
  // Here the upper limit is the fixed one: upper 100, 10 divisions and a typed 20 give a step of
  // 8.
  m_dStep = (axis.UpperLimit - m_dLower) / Divisions();
  WriteField(m_editStep, m_dStep);
  m_repaint();
}

// The field being typed in is not rewritten, so "2." can become "2.5". A
// step whose upper limit would be no finite number is ignored.
void CDlgAddScale::OnStep(const QString& text) {
  if (m_bUpdating || m_nTraceCode == 0) return;
  GRAPHAXIS_T& axis = m_graph.m_axis[Slot()];
  const double step = Lenient(text);
  // The lower limit is the fixed point: 10 divisions of 2.5 above 20 put the upper limit at 45.
  const double upper = Divisions() * step + axis.LowerLimit;
  if (!std::isfinite(upper)) return;
  m_dStep = step;
  m_dUpper = axis.UpperLimit = upper;
  m_dLower = axis.LowerLimit;
  WriteField(m_editUpper, m_dUpper);
  WriteField(m_editLower, m_dLower);
  m_repaint();
}

// A count below 1 is ignored (the graph keeps at least one division); one
// above what a graph file holds is capped.
void CDlgAddScale::OnDivisions(const QString& text) {
  if (m_bUpdating || m_nTraceCode == 0) return;
  const double typed = std::trunc(Lenient(text));
  if (!(typed >= 1)) return;
  // Capped while still a double, because converting a number too large for the integer type is
  // undefined. The limits stay and the step absorbs the change; a typed 5000 stores 1000.
  m_graph.m_nYDivisions = static_cast<std::int32_t>(std::min<double>(typed, kMaxDivisions));
  const GRAPHAXIS_T& axis = m_graph.m_axis[Slot()];
  m_dStep = (axis.UpperLimit - axis.LowerLimit) / Divisions();
  WriteField(m_editStep, m_dStep);
  m_repaint();
}

void CDlgAddScale::OnEditRange(QLineEdit* focus) {
  m_bAutoRange = !m_bAutoRange;
  std::int32_t& flags = m_graph.m_nScaleFlags[Slot()];
  flags = m_bAutoRange ? (flags | kAutoScaleBit) : (flags & ~kAutoScaleBit);
  // The fields are shown before one of them gets the focus, and written before selectAll because
  // setText would drop the selection.
  ShowFields();
  WriteFields();
  focus->setFocus();
  focus->selectAll();
}

void CDlgAddScale::OnAuto() {
  m_bAutoRange = !m_bAutoRange;
  std::int32_t& flags = m_graph.m_nScaleFlags[0];
  flags = m_bAutoRange ? (flags | kAutoScaleBit) : (flags & ~kAutoScaleBit);
  ShowFields();
  m_graph.UpdateAutoScale();
  // The limits are read again after UpdateAutoScale, so the dialog shows what the graph now holds
  // instead of its older copy.
  const GRAPHAXIS_T& axis = m_graph.m_axis[Slot()];
  m_dUpper = axis.UpperLimit;
  m_dLower = axis.LowerLimit;
  m_dStep = (m_dUpper - m_dLower) / Divisions();
  WriteField(m_editUpper, m_dUpper);
  WriteField(m_editLower, m_dLower);
  WriteField(m_editStep, m_dStep);
  m_repaint();
}

void CDlgAddScale::OnShow() {
  // The flag is stored the other way round from the box: 1 means hidden.
  m_graph.m_bScaleHidden[Slot()] = m_chkShow->isChecked() ? 0 : 1;
  m_repaint();
}

// Adds (delta -1, the upper arrow) or removes divisions at the top of every
// scale, each keeping its division size; the last division stays.
void CDlgAddScale::OnGridSpin(int delta) {
  if (!(m_graph.m_nYDivisions > 1 || delta < 0)) return;
  // Refused rather than capped: at 1000 divisions a delta of -1 would give 1001.
  if (m_graph.m_nYDivisions - delta > kMaxDivisions) return;
  // Taken before the count changes, since each step must be measured with the old count. For a
  // scale from 0 to 100 in 10 divisions, delta -1 gives an upper limit of 110 and 11 divisions;
  // delta 1 gives 90 and 9.
  const double divisions = Divisions();
  for (GRAPHAXIS_T& axis : m_graph.m_axis) {
    const double step = (axis.UpperLimit - axis.LowerLimit) / divisions;
    axis.UpperLimit -= delta * step;
  }
  m_dUpper = m_graph.m_axis[Slot()].UpperLimit;
  WriteField(m_editUpper, m_dUpper);
  m_graph.m_nYDivisions -= delta;
  WriteField(m_editDivisions, m_graph.m_nYDivisions);
  m_repaint();
}

}  // namespace krreport
