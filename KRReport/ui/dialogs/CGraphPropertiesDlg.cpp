/*
 * Runs the tabbed editor for one graph's time axis, two vertical axes and four traces. The caller
 * fills the members, optionally through the Set methods, then calls OnInitDialog, which copies
 * them into three new pages. The pages work on their own copies until OK; accept checks them all,
 * takes the values back into the members and writes flags, option words and Y steps to m_pGraph if
 * one is set. The caller reads the remaining results from the members or the Get methods.
 */
#include "KRReport/ui/dialogs/CGraphPropertiesDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <cmath>

#include "KRReport/graph/CGraph.h"
#include "KRReport/ui/dialogs/CAxisPage.h"
#include "KRReport/ui/dialogs/CXAxisPage.h"
#include "KRReport/ui/dialogs/ControlIds.h"
#include "KRReport/units/CGraphData.h"
#include "platform/messagebox/Prompter.h"
#include "shared/widgets/DialogButtons.h"

namespace krreport {

namespace {

using units::CTimeUnits;

// 0x1E is binary 11110. Bits outside this mask belong to the graph and must survive an OK
// unchanged.
constexpr std::int32_t kOptionBits = 0x1E;  // bits 1 to 4 of an option word

// A zero or negative flag gives no bit: Bit(1, 3) is 8, Bit(-1, 3) is 0.
std::int32_t Bit(std::int32_t flag, int bit) { return flag > 0 ? 1 << bit : 0; }

// The word with bits 1 to 4 replaced by the four flags.
std::int32_t OptionWord(std::int32_t word, std::int32_t b1, std::int32_t b2, std::int32_t b3,
                        std::int32_t b4) {
  // Clearing the four bits first lets a flag be switched off as well as on. With word 0x21, b1 and
  // b3 set and the others 0, the result is 0x21 | 2 | 8 = 0x2B.
  return (word & ~kOptionBits) | Bit(b1, 1) | Bit(b2, 2) | Bit(b3, 3) | Bit(b4, 4);
}

// Yields exactly 0 or 1, so a bit read here goes back through Bit unchanged.
std::int32_t OptionBit(std::int32_t word, int bit) { return (word >> bit) & 1; }

}  // namespace

// The tab widget starts empty, because the pages need the caller's values and are built in
// OnInitDialog.
CGraphPropertiesDlg::CGraphPropertiesDlg(GraphFormat* format, korvane::DialogRunner run, QWidget* parent)
    : QDialog(parent),
      m_pFormat(format),
      m_run(std::move(run)),
      m_cbDivSource(Named(new QComboBox(this), "1097")),
      m_tab(Named(new QTabWidget(this), "1000")),
      m_chkShowLegend(Named(new QCheckBox(QStringLiteral("Show Legend"), this), "1210")) {
  setWindowTitle(QStringLiteral("Graph Axis Properties"));
  BuildControls();
}

// Qt deletes the controls and pages as children of the dialog. The graph and the format are
// borrowed pointers and are not deleted here.
CGraphPropertiesDlg::~CGraphPropertiesDlg() = default;

void CGraphPropertiesDlg::BuildControls() {
  // The division source stays hidden: it starts at the left axis in every run.
  auto* divCaption = new QLabel(QStringLiteral("Calc. Y Divisions From:"), this);
  m_cbDivSource->addItems(
      {QStringLiteral("Left YAxis"), QStringLiteral("Right YAxis"), QStringLiteral("None")});
  divCaption->hide();
  m_cbDivSource->hide();
  // The signal activated fires for user choices and not for setCurrentIndex, so OnInitDialog can
  // set the list without changing m_nDivSource. Item 2, "None", is stored as -1.
  connect(m_cbDivSource, &QComboBox::activated, this,
          [this](int item) { m_nDivSource = item == 0 || item == 1 ? item : -1; });

  auto* reset = Named(new QPushButton(QStringLiteral("Reset"), this), "1029");
  // Buttons in a QDialog are auto-default; without this, Enter could trigger Reset instead of OK.
  reset->setAutoDefault(false);
  connect(reset, &QPushButton::clicked, this, &CGraphPropertiesDlg::OnReset);
  QDialogButtonBox* buttons = korvane::OkCancelButtons(this);

  auto* layout = new QGridLayout(this);
  layout->addWidget(m_tab, 0, 0, 1, 3);
  layout->addWidget(m_chkShowLegend, 1, 0);
  layout->addWidget(reset, 1, 1);
  layout->addWidget(buttons, 1, 2);
  layout->addWidget(divCaption, 2, 0);
  layout->addWidget(m_cbDivSource, 2, 1);
}

// The slots interleave the sides: left 0 and 2, right 1 and 3. Right axis, trace 1 is 2 * 1 + 1 =
// 3. A slot past 3 makes at() throw.
void CGraphPropertiesDlg::SetAxisScale(int axis, int trace, const AxisTraceEntry& entry) {
  m_Trace.at(2 * trace + axis) = entry;
}

void CGraphPropertiesDlg::GetAxisScale(int axis, int trace, AxisTraceEntry& entry) const {
  entry = m_Trace.at(2 * trace + axis);
}

void CGraphPropertiesDlg::SetDataTimeRange(FileTime64 first, FileTime64 last) {
  m_ftDataFirst = first;
  m_ftDataLast = last;
}

void CGraphPropertiesDlg::SetTimeRange(FileTime64 from, FileTime64 to) {
  m_ftFrom = from;
  m_ftTo = to;
}

void CGraphPropertiesDlg::GetTimeRange(FileTime64& from, FileTime64& to) const {
  from = m_ftFrom;
  to = m_ftTo;
}

// Takes seconds and keeps the start and stop in the given unit, while the ticks are stored as
// passed.
void CGraphPropertiesDlg::SetTimeAxis(std::int32_t elapsed, std::int32_t startSet, std::int32_t unit,
                                      double startSeconds, double stopSeconds, std::uint64_t startTicks,
                                      std::uint64_t stopTicks) {
  m_bElapsed = elapsed;
  m_bStartSet = startSet;
  m_nTimeUnit = unit;
  m_nStartTicks = startTicks;
  m_nStopTicks = stopTicks;
  // Without a set start the axis begins at 0, whatever startSeconds holds.
  m_dStart = startSet ? CTimeUnits::FromSeconds(startSeconds, unit) : 0.0;
  m_dStop = CTimeUnits::FromSeconds(stopSeconds, unit);
  // Remembered after the conversion, so that TakeXPage can compare them directly with what the
  // page returns in the same unit.
  m_dStartGiven = m_dStart;
  m_dStopGiven = m_dStop;
}

// Returns seconds again, and is not const because it first tidies the members: an unset start
// becomes 0, and a stop below the start is raised to it, so 5 and 3 come back as 5 and 5.
void CGraphPropertiesDlg::GetTimeAxis(std::int32_t& elapsed, std::int32_t& startSet, std::int32_t& unit,
                                      double& startSeconds, double& stopSeconds, std::uint64_t& startTicks,
                                      std::uint64_t& stopTicks) {
  if (m_bStartSet == 0) m_dStart = 0.0;
  if (m_dStart > m_dStop) m_dStop = m_dStart;
  elapsed = m_bElapsed;
  startSet = m_bStartSet;
  unit = m_nTimeUnit;
  startSeconds = CTimeUnits::ToSeconds(m_dStart, m_nTimeUnit);
  stopSeconds = CTimeUnits::ToSeconds(m_dStop, m_nTimeUnit);
  startTicks = m_nStartTicks;
  stopTicks = m_nStopTicks;
}

int CGraphPropertiesDlg::CurrentTab() const { return m_tab->currentIndex(); }

void CGraphPropertiesDlg::OnInitDialog() {
  // An index outside the three tabs falls back to 1, the left Y axis.
  if (m_nActiveTab < 0 || m_nActiveTab > 2) m_nActiveTab = 1;
  m_cbDivSource->setCurrentIndex(m_nDivSource == 0 || m_nDivSource == 1 ? m_nDivSource : 2);
  m_chkShowLegend->setChecked(m_bShowLegend != 0);
  if (m_pGraph) {
    // The graph's own flags replace the members. This has to happen before the pages are created,
    // since they copy these values.
    m_bFixedInterval = m_pGraph->m_nXAutoDiv;
    m_bAutoYDivisions = m_pGraph->m_nYAutoDiv;
  }
  CreateXPage();
  CreateYPage(0);
  CreateYPage(1);
  // The order fixes the tab numbers: accept and OnReset take 0 as the X page and tab - 1 as the Y
  // axis.
  m_tab->addTab(m_pXPage, QStringLiteral(" X Axis "));
  m_tab->addTab(m_pYPage[0], QStringLiteral(" Left Y Axis "));
  m_tab->addTab(m_pYPage[1], QStringLiteral(" Right Y Axis "));
  m_tab->setCurrentIndex(m_nActiveTab);
}

void CGraphPropertiesDlg::CreateXPage() {
  CXAxisPage& page = *(m_pXPage = new CXAxisPage(this));
  page.m_bStartSet = m_bStartSet;
  page.m_bElapsed = m_bElapsed;
  page.m_nTimeUnit = m_nTimeUnit;
  page.m_nIntervalUnit = m_nIntervalUnit;
  page.m_bOffset = m_bOffset;
  page.SetDataTimeRange(m_ftDataFirst, m_ftDataLast);
  page.m_ftFrom = m_ftFrom;
  page.m_ftTo = m_ftTo;
  page.m_bFixedInterval = m_bFixedInterval;
  page.m_nIntervals = m_nXDivisions;
  page.m_dStart = m_dStart;
  page.m_dStop = m_dStop;
  const std::int32_t options = m_pGraph ? m_pGraph->m_nTimeAxisOptions : 0;
  // Bit 1 is edited on the page. Bits 2 to 4 wait in members of this dialog, and TakeXPage puts
  // them back into the word.
  page.m_bIntervalSize = OptionBit(options, 1);
  m_bXFlag2 = OptionBit(options, 2);
  m_bXFlag3 = OptionBit(options, 3);
  m_bXFlag4 = OptionBit(options, 4);
  // At least 1, so a zero count cannot divide the range by zero below.
  const double divisions = std::max(1, m_nXDivisions);
  if (m_nTimeUnit == m_nIntervalUnit) {
    // With one unit for both, the range is simply split: 0 to 60 in 10 divisions gives 6.
    page.m_dInterval = (m_dStop - m_dStart) / divisions;
  } else {
    // With different units the split is made in seconds. A range of 600 seconds in 10 divisions is
    // 60 seconds, shown as 1 when the interval unit is minutes.
    const double seconds =
        CTimeUnits::ToSeconds(m_dStop, m_nTimeUnit) - CTimeUnits::ToSeconds(m_dStart, m_nTimeUnit);
    page.m_dInterval = CTimeUnits::FromSeconds(seconds / divisions, m_nIntervalUnit);
  }
  page.OnInitDialog();
}

void CGraphPropertiesDlg::CreateYPage(int axis) {
  CAxisPage& page = *(m_pYPage[axis] = new CAxisPage(this));
  // Both marks are up while the page is filled and initialised, and go down at the end of this
  // method.
  page.m_bInitDivisions = 1;
  page.m_bInitStep = 1;
  page.m_bShowLabel = m_bShowLabel[axis];
  page.m_strLabel = m_strLabel[axis];
  page.m_bUnitsInLabel = m_bUnitsInLabel[axis];
  page.m_bAutoDivisions = m_bAutoYDivisions;
  page.m_nDivisions = m_nYDivisions;
  // The page edits the two traces of its side, slots axis and axis + 2; TakeYPage writes to the
  // same slots.
  const AxisTraceEntry& first = m_Trace[axis];
  const AxisTraceEntry& second = m_Trace[axis + 2];
  page.m_nTrace1 = first.nPosition;
  page.m_nStyle1 = static_cast<std::int32_t>(first.LineType);
  page.m_nUnits1 = static_cast<std::int32_t>(first.Units);
  page.m_crColor1 = first.Color;
  page.m_nTrace2 = second.nPosition;
  page.m_nStyle2 = static_cast<std::int32_t>(second.LineType);
  page.m_nUnits2 = static_cast<std::int32_t>(second.Units);
  page.m_crColor2 = second.Color;
  page.m_dMin = m_dMin[axis];
  page.m_dMax = m_dMax[axis];
  page.m_dStep = m_dStep[axis];
  const std::int32_t options =
      m_pGraph ? (axis == 0 ? m_pGraph->m_nLeftAxisOptions : m_pGraph->m_nRightAxisOptions) : 0;
  page.m_bAutoStep = OptionBit(options, 1);
  page.m_bFlag2 = OptionBit(options, 2);
  page.m_bFlag3 = OptionBit(options, 3);
  (axis == 0 ? page.m_bFlag4Left : page.m_bFlag4Right) = OptionBit(options, 4);
  page.FillTraceLists();
  page.OnInitDialog();
  page.m_bInitDivisions = 0;
  page.m_bInitStep = 0;
}

// Acts on the shown tab alone. Before the pages exist the tab index is -1, so nothing is called.
void CGraphPropertiesDlg::OnReset() {
  const int tab = CurrentTab();
  if (tab == 1 || tab == 2)
    m_pYPage[tab - 1]->OnFirstTrace();
  else if (tab == 0)
    m_pXPage->Reset();
}

// Every page is checked before anything is taken: a page that refuses its
// data is shown and nothing is written.
void CGraphPropertiesDlg::accept() {
  // Without pages there is nothing to read, so OK does nothing until OnInitDialog has run.
  if (!m_pXPage) return;
  // Saved before the loop, which moves through the tabs itself.
  m_nActiveTab = CurrentTab();
  for (int tab = 0; tab < 3; ++tab) {
    // Shown before the check, so a refusing page is already in front when the loop stops.
    m_tab->setCurrentIndex(tab);
    const bool valid = tab == 0 ? m_pXPage->UpdateData(true) : m_pYPage[tab - 1]->UpdateData(true);
    if (!valid) return;
  }
  m_tab->setCurrentIndex(m_nActiveTab);
  m_bShowLegend = m_chkShowLegend->isChecked() ? 1 : 0;
  TakeXPage();
  TakeYPage(0);
  TakeYPage(1);
  if (m_pGraph) {
    m_pGraph->m_nXAutoDiv = m_bFixedInterval;
    m_pGraph->m_nYAutoDiv = m_bAutoYDivisions;
  }
  // Runs after both Y pages are taken, since one of them may have supplied the Y count, and before
  // closing, so the caller sees corrected counts.
  CorrectDivisions();
  QDialog::accept();
}

void CGraphPropertiesDlg::TakeXPage() {
  CXAxisPage& page = *m_pXPage;
  // Read first, because the stop ticks below may be computed from these two times.
  page.ReadPickers(m_ftFrom, m_ftTo);
  m_bStartSet = page.m_bStartSet;
  m_bElapsed = page.m_bElapsed;
  m_nTimeUnit = page.m_nTimeUnit;
  m_nIntervalUnit = page.m_nIntervalUnit;
  m_bOffset = page.m_bOffset;
  m_bFixedInterval = page.m_bFixedInterval;
  m_nXDivisions = page.m_nIntervals;
  m_dStart = page.m_dStart;
  m_dStop = page.m_dStop;
  if (m_dStart > m_dStop) m_dStop = m_dStart;
  // Without elapsed time and a set start, the ticks are counted from the start picker: 0 up to the
  // span between the pickers.
  if (m_bElapsed == 0 || m_bStartSet == 0) {
    m_nStartTicks = 0;
    m_nStopTicks = m_ftTo - m_ftFrom;
  } else {
    // The typed start and stop give the ticks; an unchanged one keeps its own.
    const auto ticks = [this](double value) {
      // Held inside the 64-bit signed range the graph keeps ticks in.
      const double t = std::round(CTimeUnits::ToSeconds(value, m_nTimeUnit) * 1e7);
      // A tick is 100 nanoseconds, so 2.5 seconds give 25,000,000. Negative values become 0, and
      // the cap of 9.2e18 lies just below 2^63.
      return t > 0 ? static_cast<std::uint64_t>(std::min(t, 9.2e18)) : 0;
    };
    // These comparisons rely on SetTimeAxis having stored the given values. The stop is compared
    // after it may have been raised to the start.
    if (m_dStart != m_dStartGiven) m_nStartTicks = ticks(m_dStart);
    if (m_dStop != m_dStopGiven) m_nStopTicks = ticks(m_dStop);
  }
  if (m_pGraph)
    m_pGraph->m_nTimeAxisOptions =
        OptionWord(m_pGraph->m_nTimeAxisOptions, page.m_bIntervalSize, m_bXFlag2, m_bXFlag3, m_bXFlag4);
}

void CGraphPropertiesDlg::TakeYPage(int axis) {
  const CAxisPage& page = *m_pYPage[axis];
  // Both Y axes share one division count, so one page supplies it: the left by default. At -1
  // neither does, and the members keep their values.
  if (m_nDivSource == axis) {
    m_bAutoYDivisions = page.m_bAutoDivisions;
    m_nYDivisions = page.m_nDivisions;
  }
  m_strLabel[axis] = page.m_strLabel;
  m_bShowLabel[axis] = page.m_bShowLabel;
  m_bUnitsInLabel[axis] = page.m_bUnitsInLabel;
  m_Trace[axis] = {page.m_nTrace1, static_cast<std::uint32_t>(page.m_nStyle1),
                   static_cast<std::uint32_t>(page.m_nUnits1), page.m_crColor1};
  m_Trace[axis + 2] = {page.m_nTrace2, static_cast<std::uint32_t>(page.m_nStyle2),
                       static_cast<std::uint32_t>(page.m_nUnits2), page.m_crColor2};
  m_dMin[axis] = page.m_dMin;
  m_dMax[axis] = page.m_dMax;
  m_dStep[axis] = page.m_dStep;
  // The members above are filled even without a graph; the step and the option word need one.
  if (!m_pGraph) return;
  m_pGraph->m_dYStep[axis] = page.m_dStep;
  std::int32_t& word = axis == 0 ? m_pGraph->m_nLeftAxisOptions : m_pGraph->m_nRightAxisOptions;
  word = OptionWord(word, page.m_bAutoStep, page.m_bFlag2, page.m_bFlag3,
                    axis == 0 ? page.m_bFlag4Left : page.m_bFlag4Right);
}

// Counts below 1 become 1 with the message; counts above what a graph file
// holds are capped.
void CGraphPropertiesDlg::CorrectDivisions() {
  // One flag for both counts, so two bad counts still give a single message. A count of 0 becomes
  // 1 with the message, while 5000 becomes 1000 silently.
  bool corrected = false;
  for (std::int32_t* count : {&m_nXDivisions, &m_nYDivisions}) {
    if (*count < 1) {
      *count = 1;
      corrected = true;
    }
    *count = std::min(*count, kMaxDivisions);
  }
  if (corrected)
    platform::messageBox(
        "The number of X and Y divisions must be greater than Zero.\nThey will be set to One.",
        platform::mb::OK | platform::mb::ICONEXCLAMATION);
}

}  // namespace krreport
