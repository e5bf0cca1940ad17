/*
 * Edits a graph's time range, division size, time unit and elapsed-time display directly in the
 * graph, repainting after each change. The range and the count of divisions are the stored values;
 * the step is derived from them by WriteStepText. Each handler therefore settles which one gives
 * way: a typed step moves the stop, the arrows change the count, and a new start or stop changes
 * the step. Handlers read the range afresh from the graph, so the controls hold no state of their
 * own that must be saved on closing.
 */
#include "KRReport/ui/dialogs/CDlgTimeScale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <cmath>

#include "KRReport/graph/CGraph.h"
#include "KRReport/ui/dialogs/ControlIds.h"
#include "KRReport/ui/dialogs/InstantPickers.h"
#include "KRReport/ui/dialogs/SpinArrows.h"
#include "KRReport/units/CGraphData.h"
#include "platform/text/CLocaleText.h"

namespace krreport {

// The graph is held by reference and must outlive the dialog. `repaint` is called without a check,
// so it must hold a function. The controls are filled here once; later changes made to the graph
// elsewhere do not reach them.
CDlgTimeScale::CDlgTimeScale(CGraph& graph, std::function<void()> repaint, QWidget* parent)
    : QDialog(parent),
      m_graph(graph),
      m_repaint(std::move(repaint)),
      m_pStartTime(Named(new QTimeEdit(this), "1015")),
      m_pStartDate(Named(new QDateEdit(this), "1019")),
      m_pStopTime(Named(new QTimeEdit(this), "1017")),
      m_pStopDate(Named(new QDateEdit(this), "1022")),
      m_pStartSpin(Named(new SpinArrows(Qt::Horizontal, this), "1266")),
      m_pStopSpin(Named(new SpinArrows(Qt::Horizontal, this), "1267")),
      m_pStep(Named(new QLineEdit(this), "1218")),
      m_pUnits(Named(new QComboBox(this), "1007")),
      m_chkElapsed(Named(new QCheckBox(QStringLiteral("Display Elapsed Time"), this), "1231")) {
  setWindowTitle(QStringLiteral("Time"));
  BuildControls();
  OnInitDialog();
}

void CDlgTimeScale::BuildControls() {
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("START"), this), 0, 0);
  grid->addWidget(m_pStartTime, 0, 1);
  grid->addWidget(m_pStartDate, 0, 2);
  grid->addWidget(m_pStartSpin, 0, 3);
  grid->addWidget(new QLabel(QStringLiteral("STOP"), this), 1, 0);
  grid->addWidget(m_pStopTime, 1, 1);
  grid->addWidget(m_pStopDate, 1, 2);
  grid->addWidget(m_pStopSpin, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("STEP"), this), 2, 0);
  grid->addWidget(m_pStep, 2, 1);
  grid->addWidget(m_pUnits, 2, 2);
  grid->addWidget(m_chkElapsed, 3, 0, 1, 4);

  // User actions only: the dialog's own writes never run these.
  connect(m_pUnits, &QComboBox::activated, this, &CDlgTimeScale::OnUnitChange);
  connect(m_pStep, &QLineEdit::textEdited, this, &CDlgTimeScale::OnStepChange);
  connect(m_chkElapsed, &QCheckBox::clicked, this, &CDlgTimeScale::OnElapsed);
  connect(m_pStartSpin, &SpinArrows::Spun, this, [this](int delta) { OnSpin(true, delta); });
  connect(m_pStopSpin, &SpinArrows::Spun, this, [this](int delta) { OnSpin(false, delta); });
  // Time and date together form one instant, so both pickers of a pair lead to the same handler.
  for (QDateTimeEdit* picker :
       {static_cast<QDateTimeEdit*>(m_pStartTime), static_cast<QDateTimeEdit*>(m_pStartDate)})
    connect(picker, &QDateTimeEdit::dateTimeChanged, this, [this] { OnNewInstant(true); });
  for (QDateTimeEdit* picker :
       {static_cast<QDateTimeEdit*>(m_pStopTime), static_cast<QDateTimeEdit*>(m_pStopDate)})
    connect(picker, &QDateTimeEdit::dateTimeChanged, this, [this] { OnNewInstant(false); });
}

void CDlgTimeScale::OnInitDialog() {
  const QString timeFormat = QStringLiteral("HH:mm:ss");
  const QString dateFormat = QStringLiteral("yy-MM-dd");
  SetUpPickers(m_pStartTime, timeFormat, m_pStartDate, dateFormat);
  SetUpPickers(m_pStopTime, timeFormat, m_pStopDate, dateFormat);
  FileTime64 from = 0, to = 0;
  m_graph.GetTimeRange(from, to);
  ShowInstant(m_pStartTime, m_pStartDate, from);
  ShowInstant(m_pStopTime, m_pStopDate, to);
  // The row number is used as m_nTimeUnit both here and in OnUnitChange, so the names must stay in
  // the order of the unit list.
  for (const std::u16string& name : units::CTimeUnits().m_aryUnits)
    m_pUnits->addItem(QString::fromStdU16String(name));
  m_pUnits->setCurrentIndex(m_graph.m_nTimeUnit);
  WriteStepText();
  m_chkElapsed->setChecked(m_graph.m_bElapsed == 1);
}

// The division size in the graph's time unit. Written without running the step
// handler: reading the rounded text back would move the stop on every open.
void CDlgTimeScale::WriteStepText() {
  // At least 1, so a graph without divisions does not cause a division by zero. A range of 600
  // seconds in 10 divisions gives 60 seconds each.
  const int divisions = std::max(1, m_graph.m_nXDivisions);
  const double seconds = static_cast<double>(m_graph.m_nStopSec - m_graph.m_nStartSec) / divisions;
  const double step = units::CTimeUnits::FromSeconds(seconds, m_graph.m_nTimeUnit);
  m_pStep->setText(QString::fromStdString(platform::formatC("%.3f", step)));
}

// Changes only the unit the step is shown in; the range stays. A division of 120 seconds reads
// 2.000 once the unit is a minute.
void CDlgTimeScale::OnUnitChange(int index) {
  if (m_bNoUnitChange || index < 0) return;
  m_graph.m_nTimeUnit = index;
  WriteStepText();
  m_repaint();
}

// Keeps the start and the count of divisions and moves the stop to fit the typed step. With 10
// divisions, a step worth 120 seconds puts the stop 1200 seconds after the start.
void CDlgTimeScale::OnStepChange(const QString& text) {
  const double step = platform::atofC(text.toStdString());
  // Written as a negation so that NaN is turned away along with zero and negative steps.
  // Half-typed text that does not yet give a positive number leaves the graph as it is.
  if (!(step > 0) || m_graph.m_nXDivisions < 1) return;
  FileTime64 from = 0, to = 0;
  m_graph.GetTimeRange(from, to);
  const double ticks = m_graph.m_nXDivisions * units::CTimeUnits::ToSeconds(step, m_graph.m_nTimeUnit) *
                       static_cast<double>(CGraph::kTicksPerSecond);
  // Checked before llround, whose result is unspecified for a value too large for its type; the
  // negated form stops NaN and infinity as well.
  if (!(ticks < 9.0e18)) return;  // beyond any FILETIME
  to = from + static_cast<FileTime64>(std::llround(ticks));
  m_graph.SetTimeRange(from, to);
  ShowInstant(m_pStopTime, m_pStopDate, to);
  m_repaint();
}

void CDlgTimeScale::OnElapsed() {
  // Any value other than 1 counts as off, as it does when the box is first set, so the box and the
  // graph switch together.
  m_graph.m_bElapsed = m_graph.m_bElapsed == 1 ? 0 : 1;
  m_repaint();
}

// Moves the start (or the stop) by whole divisions of the present size; the
// count of divisions follows, so the division size stays.
void CDlgTimeScale::OnSpin(bool start, int delta) {
  // A positive delta moves either bound earlier, which adds divisions at the start but takes them
  // away at the stop.
  const int grow = start ? delta : -delta;
  // A graph with a single division ignores a spin that would not add to the count, so that
  // division remains.
  if (m_graph.m_nXDivisions < 2 && grow < 1) return;
  FileTime64 from = 0, to = 0;
  m_graph.GetTimeRange(from, to);
  // Whole ticks per division. For 600 seconds in 10 divisions this is 60 seconds, so a start delta
  // of 1 puts the start 60 seconds earlier and makes 11 divisions.
  const std::int64_t per = static_cast<std::int64_t>(to - from) / std::max(1, m_graph.m_nXDivisions);
  FileTime64& moved = start ? from : to;
  moved -= static_cast<FileTime64>(delta * per);
  m_graph.SetTimeRange(from, to);
  if (start)
    ShowInstant(m_pStartTime, m_pStartDate, from);
  else
    ShowInstant(m_pStopTime, m_pStopDate, to);
  // Must come before WriteStepText, which divides by the count: 660 seconds over 11 is still 60,
  // while the old count of 10 would show 66.
  m_graph.m_nXDivisions += grow;
  m_bNoUnitChange = true;
  WriteStepText();
  m_bNoUnitChange = false;
  m_repaint();
}

// Replaces one bound and keeps the count of divisions, so the division size changes, unlike in
// OnSpin. Moving the stop of a 600 second range in 10 divisions 100 seconds later makes each
// division 70 seconds.
void CDlgTimeScale::OnNewInstant(bool start) {
  FileTime64 from = 0, to = 0;
  m_graph.GetTimeRange(from, to);
  const auto read = start ? ReadInstant(m_pStartTime, m_pStartDate) : ReadInstant(m_pStopTime, m_pStopDate);
  // Without a readable instant the graph keeps its range and nothing is repainted.
  if (!read) return;
  (start ? from : to) = *read;
  m_graph.SetTimeRange(from, to);
  // Runs after SetTimeRange, because the step is worked out from the graph's range and not from
  // the pickers.
  WriteStepText();
  m_repaint();
}

}  // namespace krreport
