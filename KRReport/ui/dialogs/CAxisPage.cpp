/*
 * Edits one Y axis of a graph: its range, division count and label, and the two traces drawn on
 * it. The members hold the working values; UpdateData(false) writes them to the controls, while
 * UpdateData(true) and ReadControls take them back, the first strictly and the second keeping the
 * old value of any unreadable field. Most handlers read the controls first, change the members
 * through the owner's graph or format, then rewrite the fields. FillTraceLists has to run before
 * the trace lists can show a selection, and OnInitDialog fills the rest. The automatic checks for
 * count and size are cleared when the user changes those values, and two init flags suppress this
 * during the page's own writes.
 */
#include "KRReport/ui/dialogs/CAxisPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "KRReport/datatypes/CUserDataType.h"
#include "KRReport/graph/CGraph.h"
#include "KRReport/scale/AxisScale.h"
#include "KRReport/settings/GraphFormat.h"
#include "KRReport/ui/dialogs/CDlgPresetLimit.h"
#include "KRReport/ui/dialogs/CGraphPropertiesDlg.h"
#include "KRReport/ui/dialogs/CStyleComboBox.h"
#include "KRReport/ui/dialogs/ControlIds.h"
#include "KRReport/ui/dialogs/LayoutTabOrder.h"
#include "KRReport/units/CGraphData.h"
#include "platform/messagebox/Prompter.h"
#include "platform/text/CLocaleText.h"
#include "shared/widgets/CColorComboEx.h"

namespace krreport {

namespace {

QStringList Choices(std::initializer_list<const char*> texts) {
  QStringList list;
  for (const char* text : texts) list << QString::fromLatin1(text);
  return list;
}

// Each choice list is built on first use and then shared by later calls. The entries are
// suggestions for the chooser, not limits on what a field accepts.
const QStringList& MinimumChoices() {
  static const QStringList list =
      Choices({"0",   "-25",  "-50",  "-75",  "-100", "50",   "100",  "200",  "250",  "400",   "500",  "750",
               "800", "1000", "1500", "2000", "2500", "4000", "5000", "7500", "8000", "10000", "15000"});
  return list;
}

const QStringList& MaximumChoices() {
  static const QStringList list =
      Choices({"50",   "100",  "150",  "200",  "250",  "400",  "500",   "750",   "800",   "1000",  "1500",
               "2000", "2500", "4000", "5000", "7500", "8000", "10000", "15000", "20000", "25000", "30000"});
  return list;
}

const QStringList& DivisionChoices() {
  static const QStringList list =
      Choices({"4", "5", "6", "8", "10", "12", "14", "15", "16", "18", "20", "25", "30", "40", "50"});
  return list;
}

const QStringList& StepChoices() {
  static const QStringList list = Choices({"10", "20", "25", "50", "100", "200", "250", "400", "500", "750",
                                           "800", "1000", "1500", "2000", "2500", "4000", "5000"});
  return list;
}

// With autoDefault off, the button does not become the dialog's default button when it takes the
// focus.
QPushButton* IconButton(QWidget* parent, const char* id, const QString& glyph) {
  auto* button = Named(new QPushButton(glyph, parent), id);
  button->setAutoDefault(false);
  button->setFixedWidth(26);
  return button;
}

QLabel* Caption(QWidget* parent, const char* text) { return new QLabel(QString::fromLatin1(text), parent); }

}  // namespace

std::string AxisValueText(double value) {
  if (value > -1.0 && value < 1.0) return platform::formatC("%.4g", value);
  if (value > -1000.0 && value < 1000.0) return platform::formatC("%.3f", value);
  if (value > -100000.0 && value < 100000.0) return platform::formatC("%.2f", value);
  return platform::formatC("%.1f", value);
}

// The number fields at the end wrap line edits created earlier in the list. Members are
// initialised in the order the class declares them, so the edits must stay declared before their
// fields.
CAxisPage::CAxisPage(CGraphPropertiesDlg* owner, QWidget* parent)
    : QWidget(parent),
      m_pOwner(owner),
      m_btnSaveDefault(Named(new QPushButton(QStringLiteral("Save As Default..."), this), "1207")),
      m_editLabel(Named(new QLineEdit(this), "1206")),
      m_chkLabel(Named(new QCheckBox(QStringLiteral("Label :"), this), "1241")),
      m_editDivisions(Named(new QLineEdit(this), "1024")),
      m_btnDivisionsPreset(IconButton(this, "1201", QStringLiteral("\u25BE"))),
      m_btnRoundOff(Named(new QPushButton(QStringLiteral("Round off Y Scale"), this), "1199")),
      m_editMax(Named(new QLineEdit(this), "1008")),
      m_editMin(Named(new QLineEdit(this), "1009")),
      m_btnMinPreset(IconButton(this, "1196", QStringLiteral("\u25BE"))),
      m_btnMaxPreset(IconButton(this, "1197", QStringLiteral("\u25BE"))),
      m_btnStepPreset(IconButton(this, "1198", QStringLiteral("\u25BE"))),
      m_btnDataMin(IconButton(this, "1168", QStringLiteral("\u2193"))),
      m_btnDataMax(IconButton(this, "1169", QStringLiteral("\u2191"))),
      m_editStep(Named(new QLineEdit(this), "1158")),
      m_chkAutoStep(Named(new QCheckBox(QStringLiteral("AutoCalcInterval"), this), "1157")),
      m_chkAutoDivisions(Named(new QCheckBox(QStringLiteral("Auto"), this), "1160")),
      m_chkUnitsInLabel(Named(new QCheckBox(QStringLiteral("Include Units In Label"), this), "1209")),
      m_cbTrace1(Named(new QComboBox(this), "1001")),
      m_cbUnits1(Named(new QComboBox(this), "1007")),
      m_cbStyle1(Named(new CStyleComboBox(this), "1011")),
      m_cbColor1(Named(new korvane::CColorComboEx(korvane::CColorComboEx::Palette::Report15, this), "1005")),
      m_cbTrace2(Named(new QComboBox(this), "1002")),
      m_cbUnits2(Named(new QComboBox(this), "1013")),
      m_cbStyle2(Named(new CStyleComboBox(this), "1012")),
      m_cbColor2(Named(new korvane::CColorComboEx(korvane::CColorComboEx::Palette::Report15, this), "1010")),
      m_fieldMin(m_editMin),
      m_fieldMax(m_editMax),
      m_fieldStep(m_editStep),
      m_fieldDivisions(m_editDivisions) {
  BuildControls();
  Connect();
}

// The controls start as children of the page and move into the group box whose layout they are
// added to.
void CAxisPage::BuildControls() {
  auto* scale = new QGroupBox(QStringLiteral("Y Scale"), this);
  auto* scaleGrid = new QGridLayout(scale);
  scaleGrid->addWidget(Caption(scale, "Max :"), 0, 0);
  scaleGrid->addWidget(m_editMax, 0, 1);
  scaleGrid->addWidget(m_btnMaxPreset, 0, 2);
  scaleGrid->addWidget(m_btnDataMax, 0, 3);
  scaleGrid->addWidget(Caption(scale, "Min :"), 1, 0);
  scaleGrid->addWidget(m_editMin, 1, 1);
  scaleGrid->addWidget(m_btnMinPreset, 1, 2);
  scaleGrid->addWidget(m_btnDataMin, 1, 3);
  scaleGrid->addWidget(Caption(scale, "# of divisions :"), 2, 0);
  scaleGrid->addWidget(m_editDivisions, 2, 1);
  scaleGrid->addWidget(m_btnDivisionsPreset, 2, 2);
  scaleGrid->addWidget(m_chkAutoDivisions, 2, 3, 1, 2);
  auto* stepCaption = Caption(scale, "Size of Division:");
  scaleGrid->addWidget(stepCaption, 3, 0);
  scaleGrid->addWidget(m_editStep, 3, 1);
  scaleGrid->addWidget(m_btnStepPreset, 3, 2);
  scaleGrid->addWidget(m_chkAutoStep, 3, 3, 1, 2);
  scaleGrid->addWidget(m_btnRoundOff, 4, 0, 1, 2);
  // The size-of-division row is hidden but stays in use: m_editStep still carries m_dStep, and
  // UpdateData(true) still needs a number in it.
  for (QWidget* hidden : {static_cast<QWidget*>(stepCaption), static_cast<QWidget*>(m_editStep),
                          static_cast<QWidget*>(m_btnStepPreset), static_cast<QWidget*>(m_chkAutoStep)})
    hidden->hide();
  scaleGrid->addWidget(m_chkLabel, 5, 0);
  scaleGrid->addWidget(m_editLabel, 5, 1, 1, 4);
  scaleGrid->addWidget(m_chkUnitsInLabel, 6, 1, 1, 4);

  auto* traces = new QGroupBox(QStringLiteral("Traces"), this);
  auto* traceGrid = new QGridLayout(traces);
  traceGrid->addWidget(Caption(traces, "Data"), 0, 1);
  traceGrid->addWidget(Caption(traces, "Units"), 0, 2);
  traceGrid->addWidget(Caption(traces, "Line"), 0, 3);
  traceGrid->addWidget(Caption(traces, "Color"), 0, 4);
  traceGrid->addWidget(Caption(traces, "1"), 1, 0);
  traceGrid->addWidget(m_cbTrace1, 1, 1);
  traceGrid->addWidget(m_cbUnits1, 1, 2);
  traceGrid->addWidget(m_cbStyle1, 1, 3);
  traceGrid->addWidget(m_cbColor1, 1, 4);
  traceGrid->addWidget(Caption(traces, "2"), 2, 0);
  traceGrid->addWidget(m_cbTrace2, 2, 1);
  traceGrid->addWidget(m_cbUnits2, 2, 2);
  traceGrid->addWidget(m_cbStyle2, 2, 3);
  traceGrid->addWidget(m_cbColor2, 2, 4);
  traceGrid->setColumnStretch(1, 1);
  for (QWidget* colours : {static_cast<QWidget*>(m_cbColor1), static_cast<QWidget*>(m_cbColor2)})
    colours->setMinimumWidth(72);

  auto* layout = new QGridLayout(this);
  layout->addWidget(scale, 0, 0);
  layout->addWidget(traces, 1, 0);
  layout->addWidget(m_btnSaveDefault, 2, 0, Qt::AlignRight);
  m_btnSaveDefault->setAutoDefault(false);
  m_btnRoundOff->setAutoDefault(false);
  // Comes last, because the tab order is taken from the finished layout.
  TabOrderFromLayout(this);
}

// User actions only: the page's own writes run none of these.
void CAxisPage::Connect() {
  // The new position must be in m_nTrace1 before the unit list is filled, as that list belongs to
  // the trace. OnFirstTrace then resets the unit and rescales the axis.
  connect(m_cbTrace1, &QComboBox::activated, this, [this] {
    ReadControls();
    FillUnitList(m_cbUnits1, m_nTrace1, m_nUnits1);
    ApplyEnabling();
    OnFirstTrace();
  });
  connect(m_cbTrace2, &QComboBox::activated, this, &CAxisPage::OnSecondTrace);
  connect(m_cbUnits1, &QComboBox::activated, this, &CAxisPage::OnUnitChange);
  connect(m_cbColor1, &QComboBox::activated, this,
          [this](int item) { m_crColor1 = m_cbColor1->Color(item); });
  connect(m_cbColor2, &QComboBox::activated, this,
          [this](int item) { m_crColor2 = m_cbColor2->Color(item); });
  connect(m_btnDataMin, &QPushButton::clicked, this, [this] { OnDataLimit(false); });
  connect(m_btnDataMax, &QPushButton::clicked, this, [this] { OnDataLimit(true); });
  connect(m_btnMinPreset, &QPushButton::clicked, this, [this] { OnPreset(m_fieldMin, MinimumChoices()); });
  connect(m_btnMaxPreset, &QPushButton::clicked, this, [this] { OnPreset(m_fieldMax, MaximumChoices()); });
  connect(m_btnDivisionsPreset, &QPushButton::clicked, this,
          [this] { OnPreset(m_fieldDivisions, DivisionChoices()); });
  connect(m_btnStepPreset, &QPushButton::clicked, this, [this] { OnPreset(m_fieldStep, StepChoices()); });
  connect(m_btnRoundOff, &QPushButton::clicked, this, &CAxisPage::OnRoundOff);
  connect(m_btnSaveDefault, &QPushButton::clicked, this, &CAxisPage::OnSaveDefault);
  // Neither ReadControls nor UpdateData carries this check. The member follows the box through
  // this toggle, OnInitDialog and OnDivisionsEdited, so a new place that changes one of them must
  // change the other.
  connect(m_chkAutoDivisions, &QCheckBox::clicked, this, [this] {
    m_bAutoDivisions = m_bAutoDivisions ? 0 : 1;
    ApplyEnabling();
  });
  connect(m_chkAutoStep, &QCheckBox::clicked, this, [this] {
    m_bAutoStep = m_bAutoStep ? 0 : 1;
    ApplyEnabling();
  });
  connect(m_chkLabel, &QCheckBox::clicked, this, [this] {
    m_bShowLabel = m_bShowLabel ? 0 : 1;
    ApplyEnabling();
  });
  // Qt sends textEdited for typing but not for setText. Code that changes the count or size itself
  // therefore calls these two handlers directly, as OnPreset and OnRoundOff do.
  connect(m_editDivisions, &QLineEdit::textEdited, this, &CAxisPage::OnDivisionsEdited);
  connect(m_editStep, &QLineEdit::textEdited, this, &CAxisPage::OnStepEdited);
}

// UpdateData(false) sets the unit selections while the unit lists may still be empty, so
// FillUnitList has to follow and select them again. Colours and the automatic division check are
// set here because UpdateData leaves them out.
void CAxisPage::OnInitDialog() {
  UpdateData(false);
  m_cbColor1->SelectColor(m_crColor1);
  m_cbColor2->SelectColor(m_crColor2);
  FillUnitList(m_cbUnits1, m_nTrace1, m_nUnits1);
  FillUnitList(m_cbUnits2, m_nTrace2, m_nUnits2);
  ApplyEnabling();
  WriteValueFields();
  m_chkAutoDivisions->setChecked(m_bAutoDivisions != 0);
  m_chkAutoStep->setChecked(m_bAutoStep != 0);
}

// Tab 1 is axis 0 and tab 2 is axis 1. Clamping turns tab 0 into axis 0 and anything above 2 into
// axis 1, so the result can index the two Y pages.
int CAxisPage::Axis() const { return m_pOwner ? std::clamp(m_pOwner->CurrentTab() - 1, 0, 1) : 0; }

// Turns a position in the trace list into the data type's code, the key for presets and scaling.
// Without a graph, outside the list or at a null entry it gives 0.
std::uint32_t CAxisPage::TraceCode(int position) const {
  const CGraph* graph = m_pOwner ? m_pOwner->Graph() : nullptr;
  if (!graph) return 0;
  const CUserDataTypeCollect& list = graph->GetTraceList();
  if (position < 0 || position >= list.GetCount()) return 0;
  const CUserDataType* entry = list.GetAt(position);
  return entry ? entry->Code() : 0;
}

// Refills both lists from the graph and selects the members' positions again. The blockers keep
// clearing and refilling from being signalled as selection changes.
void CAxisPage::FillTraceLists() {
  const CGraph* graph = m_pOwner ? m_pOwner->Graph() : nullptr;
  if (!graph) return;
  const QSignalBlocker block1(m_cbTrace1);
  const QSignalBlocker block2(m_cbTrace2);
  m_cbTrace1->clear();
  m_cbTrace2->clear();
  const CUserDataTypeCollect& list = graph->GetTraceList();
  for (int k = 0; k < list.GetCount(); ++k) {
    const CUserDataType* entry = list.GetAt(k);
    // A null entry still gets an empty row; skipping it would shift later rows away from the
    // positions that TraceCode looks up.
    const QString name = entry ? QString::fromStdU16String(entry->m_strName) : QString();
    m_cbTrace1->addItem(name);
    m_cbTrace2->addItem(name);
  }
  m_cbTrace1->setCurrentIndex(m_nTrace1);
  m_cbTrace2->setCurrentIndex(m_nTrace2);
}

// The units of the trace at `position`; a unit index the list lacks becomes 0.
// Without a unit object the list stays empty and the index is kept.
void CAxisPage::FillUnitList(QComboBox* list, int position, std::int32_t& units) {
  const QSignalBlocker block(list);
  list->clear();
  const CGraph* graph = m_pOwner ? m_pOwner->Graph() : nullptr;
  if (!graph || position < 0 || position >= graph->GetTraceList().GetCount()) return;
  const auto object = graph->CreateUnitsForListItem(position);
  if (!object) return;
  for (const std::u16string& name : object->m_aryUnits) list->addItem(QString::fromStdU16String(name));
  // The correction reaches the caller's member through the reference: index 4 with three units
  // becomes 0.
  if (units < 0 || units >= list->count()) units = 0;
  list->setCurrentIndex(units);
}

// Has to run after any change to the traces, the automatic flags or the label flag, as nothing
// else here updates the enabled states. Trace position 0 or below counts as no trace and disables
// that row's unit, style and colour.
void CAxisPage::ApplyEnabling() {
  for (QWidget* control : {static_cast<QWidget*>(m_cbStyle1), static_cast<QWidget*>(m_cbColor1),
                           static_cast<QWidget*>(m_cbUnits1)})
    control->setEnabled(m_nTrace1 >= 1);
  for (QWidget* control : {static_cast<QWidget*>(m_cbStyle2), static_cast<QWidget*>(m_cbColor2),
                           static_cast<QWidget*>(m_cbUnits2)})
    control->setEnabled(m_nTrace2 >= 1);
  // With both the count and the size fixed, Max is locked: the minimum, count and size already
  // give a top, for instance 0 with 10 divisions of 50 gives 500.
  m_editMax->setEnabled(m_bAutoStep != 0 || m_bAutoDivisions != 0);
  m_editLabel->setEnabled(m_bShowLabel != 0);
}

// Each field receives the exact value along with its rounded text, so 12.34567 is passed on in
// full while the text reads 12.346.
void CAxisPage::WriteValueFields() {
  m_fieldMin.Show(m_dMin, AxisValueText(m_dMin));
  m_fieldMax.Show(m_dMax, AxisValueText(m_dMax));
  m_fieldStep.Show(m_dStep, AxisValueText(m_dStep));
}

// With save false the members go to the controls, except for the colours and the automatic
// division check, which callers set themselves. With save true the controls go to the members, and
// false is returned after one message if a number field cannot be read.
bool CAxisPage::UpdateData(bool save) {
  if (!save) {
    m_cbTrace1->setCurrentIndex(m_nTrace1);
    m_cbTrace2->setCurrentIndex(m_nTrace2);
    m_cbUnits1->setCurrentIndex(m_nUnits1);
    m_cbUnits2->setCurrentIndex(m_nUnits2);
    m_cbStyle1->setCurrentIndex(m_nStyle1);
    m_cbStyle2->setCurrentIndex(m_nStyle2);
    WriteValueFields();
    m_fieldDivisions.ShowFixed(m_nDivisions, 0);
    const QSignalBlocker block(m_editLabel);
    m_editLabel->setText(QString::fromStdU16String(m_strLabel));
    m_chkUnitsInLabel->setChecked(m_bUnitsInLabel != 0);
    m_chkLabel->setChecked(m_bShowLabel != 0);
    m_chkAutoStep->setChecked(m_bAutoStep != 0);
    return true;
  }
  // All four fields are read before a member is assigned, so a failed read leaves every member as
  // it was.
  const std::optional<double> min = m_fieldMin.Read();
  const std::optional<double> max = m_fieldMax.Read();
  const std::optional<double> step = m_fieldStep.Read();
  const std::optional<std::int32_t> divisions = m_fieldDivisions.ReadInteger();
  if (!min || !max || !step || !divisions) {
    // Only the first unreadable field is reported, in the order maximum, minimum, divisions, size,
    // which is their order in the layout from the top.
    if (!max)
      FailField(m_editMax, kEnterNumber);
    else if (!min)
      FailField(m_editMin, kEnterNumber);
    else if (!divisions)
      FailField(m_editDivisions, kEnterInteger);
    else
      FailField(m_editStep, kEnterNumber);
    return false;
  }
  m_dMin = *min;
  m_dMax = *max;
  m_dStep = *step;
  m_nDivisions = *divisions;
  ReadControls();
  return true;
}

// What the handlers take from the controls before they work: the lists, the
// checks, the label and every number field that holds a number.
void CAxisPage::ReadControls() {
  // A list showing no entry (a value it lacks) keeps the member.
  const auto take = [](const QComboBox* list, std::int32_t& member) {
    if (list->currentIndex() >= 0) member = list->currentIndex();
  };
  take(m_cbTrace1, m_nTrace1);
  take(m_cbTrace2, m_nTrace2);
  take(m_cbUnits1, m_nUnits1);
  take(m_cbUnits2, m_nUnits2);
  take(m_cbStyle1, m_nStyle1);
  take(m_cbStyle2, m_nStyle2);
  m_strLabel = m_editLabel->text().toStdU16String();
  m_bUnitsInLabel = m_chkUnitsInLabel->isChecked() ? 1 : 0;
  m_bShowLabel = m_chkLabel->isChecked() ? 1 : 0;
  m_bAutoStep = m_chkAutoStep->isChecked() ? 1 : 0;
  // Unlike UpdateData(true), an unreadable field raises no message here and its member keeps the
  // last good value, so a handler can work while a field is half typed.
  if (const auto min = m_fieldMin.Read()) m_dMin = *min;
  if (const auto max = m_fieldMax.Read()) m_dMax = *max;
  if (const auto step = m_fieldStep.Read()) m_dStep = *step;
  if (const auto divisions = m_fieldDivisions.ReadInteger()) m_nDivisions = *divisions;
}

// The first trace governs the axis: choosing one rescales the range, applies the type's preset
// style and colour, and may set the division count shared by the dialog. Choosing none only resets
// the unit and hands the count over to the other axis.
void CAxisPage::OnFirstTrace() {
  if (!m_pOwner) return;
  ReadControls();  // what was typed survives the rewrite below
  // While these flags are set, OnDivisionsEdited and OnStepEdited return at once, so values
  // written below cannot clear the automatic checks. They must be reset on the way out, or later
  // typing would no longer clear them.
  m_bInitDivisions = 1;
  m_bInitStep = 1;
  const int axis = Axis();
  CGraph* graph = m_pOwner->Graph();
  if (m_nTrace1 < 1) {
    // The division count then comes from the other axis while it shows a trace.
    const CAxisPage* other = m_pOwner->YPage(1 - axis);
    // If axis 0 loses its trace while page 1 shows one, the source becomes 1. If neither shows a
    // trace it becomes -1, which matches no axis in the comparison further down.
    m_pOwner->m_nDivSource = other && other->m_nTrace1 >= 1 ? 1 - axis : -1;
    m_nUnits1 = 0;
    m_cbUnits1->setCurrentIndex(m_cbUnits1->count() > 0 ? 0 : -1);
  } else {
    m_nUnits1 = 0;
    if (graph) {
      const std::uint32_t code = TraceCode(m_nTrace1);
      // Scaling works on a local copy of the shared count, so an axis that is not the source can
      // be scaled without changing the dialog's count.
      std::int32_t divisions = m_pOwner->m_nYDivisions;
      graph->AutoScaleTrace(axis, code, divisions, m_dMin, m_dMax, m_nUnits1);
      // Without a preset for the data type the trace keeps its style and colour.
      GRAPHAXIS_T preset;
      if (m_pOwner->Format() && m_pOwner->Format()->GetTracePreset(code, preset)) {
        m_nStyle1 = static_cast<std::int32_t>(preset.LineType);
        m_crColor1 = preset.Color;
      }
      // Runs after the scaling, so that the unit index it was given is checked against the new
      // trace's list and selected there.
      FillUnitList(m_cbUnits1, m_nTrace1, m_nUnits1);
      m_cbColor1->SelectColor(m_crColor1);
      // Only the source axis may change the shared count. A result below 1 is ignored and one
      // above kMaxDivisions is cut to it.
      if (axis == m_pOwner->m_nDivSource && divisions >= 1) {
        m_pOwner->m_nYDivisions = std::min(divisions, CGraphPropertiesDlg::kMaxDivisions);
        m_nDivisions = m_pOwner->m_nYDivisions;
      }
    }
  }
  UpdateData(false);
  ApplyEnabling();
  m_bInitDivisions = 0;
  m_bInitStep = 0;
}

// The second trace shares the axis with the first, so it takes only unit, style and colour from
// its preset; the preset's maximum and minimum are not applied to the page.
void CAxisPage::OnSecondTrace() {
  ReadControls();
  // The first fill fits the current unit index to the new trace in case there is no preset.
  FillUnitList(m_cbUnits2, m_nTrace2, m_nUnits2);
  ApplyEnabling();
  GRAPHAXIS_T preset;
  GraphFormat* format = m_pOwner ? m_pOwner->Format() : nullptr;
  if (format && format->GetTracePreset(TraceCode(m_nTrace2), preset)) {
    m_nUnits2 = static_cast<std::int32_t>(preset.Units);
    m_nStyle2 = static_cast<std::int32_t>(preset.LineType);
    m_crColor2 = preset.Color;
  }
  // The second fill selects the preset's unit, or falls back to 0 when this trace's list lacks it.
  FillUnitList(m_cbUnits2, m_nTrace2, m_nUnits2);
  m_cbStyle2->setCurrentIndex(m_nStyle2);
  m_cbColor2->SelectColor(m_crColor2);
}

// Keeps the same physical range when the first trace's unit changes, by converting minimum,
// maximum and size to the base unit and on to the new one. If the new unit is ten times as large,
// 0 to 1000 in steps of 100 becomes 0 to 100 in steps of 10.
void CAxisPage::OnUnitChange(int item) {
  CGraph* graph = m_pOwner ? m_pOwner->Graph() : nullptr;
  if (!graph || item < 0) return;
  // The old unit must be saved before ReadControls runs: the list already shows the new one, and
  // ReadControls copies that into m_nUnits1.
  const int old = m_nUnits1;
  m_nUnits1 = item;
  // Choosing the same unit again stops here, so the fields are not rewritten.
  if (old == item || m_nTrace1 < 0 || m_nTrace1 >= graph->GetTraceList().GetCount()) return;
  const auto units = graph->CreateUnitsForListItem(m_nTrace1);
  if (!units) return;
  ReadControls();
  m_nUnits1 = item;
  for (double* value : {&m_dMin, &m_dMax, &m_dStep})
    *value = units->FromBase(units->ToBase(*value, old), item);
  // The size is rewritten by the page and not by the user, so the automatic size check has to
  // survive it.
  m_bInitStep = 1;
  WriteValueFields();
  m_bInitStep = 0;
}

// Puts the lowest or highest value of the first trace into the matching field. The second trace is
// not considered, and without a first trace the fields stay as they are.
void CAxisPage::OnDataLimit(bool maximum) {
  CGraph* graph = m_pOwner ? m_pOwner->Graph() : nullptr;
  if (m_nTrace1 <= 0 || !graph) return;
  // The other fields are taken in first, because WriteValueFields rewrites all three and would
  // otherwise discard what was typed in them.
  ReadControls();
  const std::uint32_t code = TraceCode(m_nTrace1);
  double value = 0.0;
  if (maximum)
    graph->GetTraceMaximum(code, value);
  else
    graph->GetTraceMinimum(code, value);
  // The graph's limit is treated as a base-unit value and converted to the unit shown. Without a
  // unit object it is used unconverted.
  if (const auto units = graph->CreateUnitsForListItem(m_nTrace1)) value = units->FromBase(value, m_nUnits1);
  (maximum ? m_dMax : m_dMin) = value;
  m_bInitStep = 1;
  WriteValueFields();
  m_bInitStep = 0;
}

// The chooser's text as a number goes into the field as chosen; a count is
// truncated, and one below 1 is ignored.
void CAxisPage::OnPreset(NumberField& field, const QStringList& choices) {
  if (!m_pOwner) return;
  CDlgPresetLimit chooser(this);
  chooser.m_aryPresets = choices;
  chooser.m_strText = field.Edit()->text();
  chooser.OnInitDialog();
  if (m_pOwner->Runner()(chooser) != QDialog::Accepted) return;
  const double value = NumberField::Lenient(chooser.m_strText);
  // Compared before Show replaces the field's text; afterwards the two could no longer be told
  // apart.
  const bool changed = field.Edit()->text() != chooser.m_strText;
  if (&field == &m_fieldDivisions) {
    // Written as a negation so that a NaN is turned away along with values below 1.
    if (!(value >= 1)) return;
    // The limit is applied to the double before the cast, since converting a value too large for
    // 32 bits would be undefined. A choice of 12.7 becomes 12.
    m_nDivisions =
        static_cast<std::int32_t>(std::min<double>(std::trunc(value), CGraphPropertiesDlg::kMaxDivisions));
    field.Show(m_nDivisions, chooser.m_strText.toStdString());
    if (changed) OnDivisionsEdited();
    return;
  }
  // The field is recognised by its address, so callers must pass one of the page's own number
  // fields.
  if (&field == &m_fieldMin) m_dMin = value;
  if (&field == &m_fieldMax) m_dMax = value;
  if (&field == &m_fieldStep) m_dStep = value;
  field.Show(value, chooser.m_strText.toStdString());
  if (changed && &field == &m_fieldStep) OnStepEdited();
}

// The graph's scaling on the page's range; a changed count or size clears its
// automatic check as typing would.
void CAxisPage::OnRoundOff() {
  // Scaling needs four readable numbers; after a failed read nothing is changed.
  if (!UpdateData(true)) return;
  CGraph* graph = m_pOwner ? m_pOwner->Graph() : nullptr;
  if (!graph) return;
  // Each automatic check leaves its quantity for CalcScale to choose, by adding a flag. With both
  // checks off and m_bFlag3 zero, flags is 0.
  std::uint32_t flags = 0;
  if (m_bAutoDivisions) flags |= kScaleMaxDivisions;
  if (m_bAutoStep) flags |= kScaleNewStep;
  if (m_bFlag3) flags |= kScaleKeepBottom;
  // The count is brought into 1 to kMaxDivisions before scaling, so a typed 0 goes in as 1.
  std::int32_t count = std::clamp(m_nDivisions, 1, CGraphPropertiesDlg::kMaxDivisions);
  graph->CalcScale(flags, m_dMin, m_dMax, count, m_dStep);
  // The texts are kept before UpdateData(false) overwrites them. Comparing texts means that a
  // change too small to show does not clear an automatic check.
  const QString oldCount = m_editDivisions->text();
  const QString oldStep = m_editStep->text();
  // A count below 1 is not taken over; m_nDivisions then keeps the value read from the field.
  if (count >= 1) m_nDivisions = std::min(count, CGraphPropertiesDlg::kMaxDivisions);
  UpdateData(false);
  if (m_editDivisions->text() != oldCount) OnDivisionsEdited();
  if (m_editStep->text() != oldStep) OnStepEdited();
}

void CAxisPage::OnSaveDefault() {
  if (platform::messageBox("Save the Current Trace settings as Presets?",
                           platform::mb::YESNO | platform::mb::ICONQUESTION) != platform::mb::IDYES)
    return;
  GraphFormat* format = m_pOwner ? m_pOwner->Format() : nullptr;
  if (m_pOwner && m_pOwner->Graph() && format) {
    // Unreadable numbers stop the save before either preset is written, so no preset is stored
    // from a half-typed range.
    if (!UpdateData(true)) return;
    // Both records carry the same range, as the two traces share this axis. The values are placed
    // by position, with the maximum before the minimum; swapping them would still compile.
    const auto record = [this](int position, std::int32_t style, std::int32_t units, std::uint32_t color) {
      return GRAPHAXIS_T{TraceCode(position),
                         static_cast<std::uint32_t>(style),
                         static_cast<std::uint32_t>(units),
                         color,
                         m_dMax,
                         m_dMin};
    };
    format->SaveTracePreset(record(m_nTrace1, m_nStyle1, m_nUnits1, m_crColor1));
    format->SaveTracePreset(record(m_nTrace2, m_nStyle2, m_nUnits2, m_crColor2));
  }
  platform::messageBox("Current Trace has been Saved.", platform::mb::OK | platform::mb::ICONINFORMATION);
}

// A count changed by the user ends automatic division. setChecked does not emit clicked, so the
// toggle handler stays out of it and the member has to be cleared here.
void CAxisPage::OnDivisionsEdited() {
  if (!m_bAutoDivisions || m_bInitDivisions) return;
  m_chkAutoDivisions->setChecked(false);
  m_bAutoDivisions = 0;
  ApplyEnabling();
}

// The check and the member must be cleared together, because ReadControls copies the check back
// into m_bAutoStep. If the count is fixed too, ApplyEnabling then locks Max.
void CAxisPage::OnStepEdited() {
  if (!m_bAutoStep || m_bInitStep) return;
  m_chkAutoStep->setChecked(false);
  m_bAutoStep = 0;
  ApplyEnabling();
}

// Enter and Escape are accepted here so that they do not pass on to the parent dialog, where they
// could close it while a value is being typed. Other keys take the normal route.
void CAxisPage::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      event->accept();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

}  // namespace krreport
