/*
 * Keeps one time range in two forms, a first and last clock instant and an elapsed start and stop,
 * with the number and length of its intervals. An edit reaches its handler, which stores the value
 * and passes the consequences on: WriteStop and its kin show a field and run that field's handler
 * in turn, while ShowQuietly and FollowInterval show it and stop there. Start and stop count from
 * m_ftFrom in m_nTimeUnit and the interval has its own unit, so sums go through seconds.
 * OnInitDialog must run before use, as it loads the owner's range and the unit lists.
 */
#include "KRReport/ui/dialogs/CXAxisPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <algorithm>
#include <climits>
#include <cmath>

#include "KRReport/graph/CGraph.h"
#include "KRReport/ui/dialogs/CGraphPropertiesDlg.h"
#include "KRReport/ui/dialogs/ControlIds.h"
#include "KRReport/ui/dialogs/InstantPickers.h"
#include "KRReport/units/CGraphData.h"
#include "platform/text/CLocaleText.h"

namespace krreport {

namespace {

using units::CTimeUnits;

// A FILETIME tick is 100 ns, which makes ten million to the second.
constexpr double kTicksPerSecond = 1e7;

double ToSeconds(double value, int unit) { return CTimeUnits::ToSeconds(value, unit); }
double FromSeconds(double seconds, int unit) { return CTimeUnits::FromSeconds(seconds, unit); }
// Ticks of a span, held inside the 64-bit range.
std::int64_t Ticks(double seconds) {
  const double ticks = std::round(seconds * kTicksPerSecond);
  // The negated test also catches NaN, which must not reach the integer cast; it ends as
  // INT64_MIN, like a far too negative span.
  if (!(ticks > -9.2e18)) return ticks > 0 ? INT64_MAX : INT64_MIN;
  return ticks < 9.2e18 ? static_cast<std::int64_t>(ticks) : INT64_MAX;
}
// The difference is read as signed, so a last instant before the first gives negative seconds:
// 5,000,000 ticks back is -0.5.
double SecondsBetween(FileTime64 from, FileTime64 to) {
  return static_cast<double>(static_cast<std::int64_t>(to - from)) / kTicksPerSecond;
}
// A unit selection outside the four units is taken as minutes.
int UnitOf(int item) { return item >= 0 && item <= 3 ? item : 1; }

// A null id leaves the object name unset, as for the "Interval Size" group.
QGroupBox* Group(QWidget* parent, const char* id, const char* title) {
  auto* group = new QGroupBox(QString::fromLatin1(title), parent);
  if (id) group->setObjectName(QString::fromLatin1(id));
  return group;
}

QPushButton* SmallButton(QWidget* parent, const char* id, const char* text) {
  auto* button = Named(new QPushButton(QString::fromLatin1(text), parent), id);
  // Push buttons in a QDialog are auto-default, so without this Enter could press one of these
  // small buttons.
  button->setAutoDefault(false);
  button->setFixedWidth(26);
  return button;
}

}  // namespace

// The pickers are read back straight after they are written, so m_shownRead holds what an
// untouched pair returns, already cut to whole seconds. Read compares against it.
void InstantPair::Show(FileTime64 utc) {
  ShowInstant(m_time, m_date, utc);
  m_shown = utc;
  m_shownRead = ReadInstant(m_time, m_date);
}

// An instant of 12:00:00.7 shows as 12:00:00. While the pickers still read 12:00:00 the stored
// instant with its 0.7 s comes back; after a change to 12:00:05 the result is exactly 12:00:05.
std::optional<FileTime64> InstantPair::Read() const {
  const std::optional<FileTime64> read = ReadInstant(m_time, m_date);
  return read == m_shownRead ? std::optional<FileTime64>(m_shown) : read;
}

// Members are built in the order the class declares them. The number fields and instant pairs take
// widget pointers, so they must stay declared after the widgets.
CXAxisPage::CXAxisPage(CGraphPropertiesDlg* owner, QWidget* parent)
    : QWidget(parent),
      m_pOwner(owner),
      m_chkOffset(Named(new QCheckBox(QStringLiteral("Offset"), this), "1242")),
      m_dtFromDate(Named(new QDateEdit(this), "1019")),
      m_dtFromTime(Named(new QTimeEdit(this), "1015")),
      m_dtToDate(Named(new QDateEdit(this), "1022")),
      m_dtToTime(Named(new QTimeEdit(this), "1017")),
      m_grpStop(Group(this, "1224", "Sto&p")),
      m_grpStart(Group(this, "1233", "&Start")),
      m_grpElapsed(Group(this, "1232", "")),
      m_stDisplayIn(Named(new QLabel(QStringLiteral("Display Time In :"), this), "1234")),
      m_stSec(Named(new QLabel(QStringLiteral("S&ec"), this), "1223")),
      m_stMin(Named(new QLabel(QStringLiteral("&Min"), this), "1222")),
      m_stHr(Named(new QLabel(QStringLiteral("&Hr"), this), "1221")),
      m_grpDuration(Group(this, "1219", "Duration")),
      m_stDay(Named(new QLabel(QStringLiteral("&Day"), this), "1220")),
      m_editIntervals(Named(new QLineEdit(this), "1026")),
      m_chkIntervalSize(Named(new QCheckBox(this), "1217")),
      m_cbIntervalUnit(Named(new QComboBox(this), "1008")),
      m_editInterval(Named(new QLineEdit(this), "1218")),
      m_grpFrom(Group(this, "1215", "From")),
      m_grpTo(Group(this, "1216", "To")),
      m_editStop(Named(new QLineEdit(this), "1213")),
      m_editStart(Named(new QLineEdit(this), "1212")),
      m_btnAutoTime(Named(new QPushButton(QStringLiteral("AutoTimeScale"), this), "1204")),
      m_btnDataEnd(SmallButton(this, "1148", "E")),
      m_btnDataStart(SmallButton(this, "1149", "S")),
      m_editSec(Named(new QLineEdit(this), "1145")),
      m_editMin(Named(new QLineEdit(this), "1144")),
      m_editHr(Named(new QLineEdit(this), "1143")),
      m_editDay(Named(new QLineEdit(this), "1142")),
      m_btnClearDuration(SmallButton(this, "1147", "X")),
      m_btnApplyDuration(SmallButton(this, "1146", "C")),
      m_cbTimeUnit(Named(new QComboBox(this), "1007")),
      m_btnRealTime(Named(new QRadioButton(QStringLiteral("Real Time"), this), "1116")),
      m_btnElapsedTime(Named(new QRadioButton(QStringLiteral("Elapsed Time"), this), "1231")),
      m_fieldCount(m_editIntervals),
      m_fieldStart(m_editStart),
      m_fieldStop(m_editStop),
      m_fieldInterval(m_editInterval),
      m_first(m_dtFromTime, m_dtFromDate),
      m_last(m_dtToTime, m_dtToDate) {
  BuildControls();
  Connect();
}

void CXAxisPage::BuildControls() {
  auto* mode = Group(this, "1229", "");
  auto* modeLayout = new QHBoxLayout(mode);
  modeLayout->addWidget(m_btnRealTime);
  modeLayout->addWidget(m_btnElapsedTime);

  // Clock time: the first and the last instant.
  auto* start = new QGridLayout(m_grpStart);
  start->addWidget(m_dtFromDate, 0, 0);
  start->addWidget(m_dtFromTime, 0, 1);
  auto* stop = new QGridLayout(m_grpStop);
  stop->addWidget(m_dtToDate, 0, 0);
  stop->addWidget(m_dtToTime, 0, 1);
  // The clock-time and the elapsed set share one place; "S" and "E" stand
  // beside both.
  auto* range = new QGridLayout;
  range->addWidget(m_grpStart, 0, 0);
  range->addWidget(m_btnDataStart, 0, 1);
  range->addWidget(m_grpStop, 1, 0);
  range->addWidget(m_btnDataEnd, 1, 1);

  // Elapsed time: start and stop in the display unit.
  (new QHBoxLayout(m_grpFrom))->addWidget(m_editStart);
  (new QHBoxLayout(m_grpTo))->addWidget(m_editStop);
  auto* elapsed = new QGridLayout(m_grpElapsed);
  elapsed->addWidget(m_stDisplayIn, 0, 0);
  elapsed->addWidget(m_cbTimeUnit, 0, 1);
  elapsed->addWidget(m_grpFrom, 1, 0);
  elapsed->addWidget(m_grpTo, 1, 1);
  // Spans the two rows that the Start and Stop groups fill; ShowMode leaves one of the two sets
  // visible.
  range->addWidget(m_grpElapsed, 0, 0, 2, 1);

  auto* intervalSize = Group(this, nullptr, "Interval Size");
  auto* sizeLayout = new QHBoxLayout(intervalSize);
  sizeLayout->addWidget(m_chkIntervalSize);
  sizeLayout->addWidget(m_editInterval);
  sizeLayout->addWidget(m_cbIntervalUnit);

  // Kept hidden, as the page always had them.
  auto* duration = new QGridLayout(m_grpDuration);
  int column = 0;
  for (auto [label, edit] : {std::pair{m_stDay, m_editDay}, std::pair{m_stHr, m_editHr},
                             std::pair{m_stMin, m_editMin}, std::pair{m_stSec, m_editSec}}) {
    duration->addWidget(label, 0, column);
    duration->addWidget(edit, 1, column++);
  }
  duration->addWidget(m_btnApplyDuration, 1, column++);
  duration->addWidget(m_btnClearDuration, 1, column);
  for (QWidget* hidden : {static_cast<QWidget*>(m_grpDuration), static_cast<QWidget*>(m_btnAutoTime),
                          static_cast<QWidget*>(m_chkOffset)})
    hidden->hide();

  auto* layout = new QGridLayout(this);
  layout->addWidget(mode, 0, 0, 1, 2);
  layout->addLayout(range, 1, 0, 1, 2);
  layout->addWidget(new QLabel(QStringLiteral("# of Intervals :"), this), 3, 0);
  layout->addWidget(m_editIntervals, 3, 1);
  layout->addWidget(intervalSize, 4, 0, 1, 2);
  layout->addWidget(m_grpDuration, 5, 0, 1, 2);
  layout->addWidget(m_btnAutoTime, 6, 0);
  layout->addWidget(m_chkOffset, 6, 1);
  // The empty last row takes the spare height, so the controls stay together at the top.
  layout->setRowStretch(7, 1);
}

// User actions only; the writes that run a handler call it themselves.
void CXAxisPage::Connect() {
  // clicked, activated and textEdited come from the user and not from setChecked, setCurrentIndex
  // or setText. The pickers' dateTimeChanged is raised by writes in code as well, which is why
  // they are set under signal blockers.
  connect(m_btnElapsedTime, &QRadioButton::clicked, this, [this] { OnMode(true); });
  connect(m_btnRealTime, &QRadioButton::clicked, this, [this] { OnMode(false); });
  connect(m_chkIntervalSize, &QCheckBox::clicked, this, &CXAxisPage::OnIntervalSizeCheck);
  connect(m_cbTimeUnit, &QComboBox::activated, this, &CXAxisPage::OnTimeUnit);
  connect(m_cbIntervalUnit, &QComboBox::activated, this, &CXAxisPage::OnIntervalUnit);
  connect(m_editStart, &QLineEdit::textEdited, this,
          [this](const QString& t) { OnStart(NumberField::Lenient(t)); });
  connect(m_editStop, &QLineEdit::textEdited, this,
          [this](const QString& t) { OnStop(NumberField::Lenient(t)); });
  connect(m_editInterval, &QLineEdit::textEdited, this,
          [this](const QString& t) { OnInterval(NumberField::Lenient(t)); });
  connect(m_editIntervals, &QLineEdit::textEdited, this,
          [this](const QString& t) { OnCount(NumberField::Lenient(t)); });
  // A date changed moves its instant as a time changed does.
  for (QDateTimeEdit* picker :
       {static_cast<QDateTimeEdit*>(m_dtFromTime), static_cast<QDateTimeEdit*>(m_dtFromDate)})
    connect(picker, &QDateTimeEdit::dateTimeChanged, this, [this] { OnInstant(true); });
  for (QDateTimeEdit* picker :
       {static_cast<QDateTimeEdit*>(m_dtToTime), static_cast<QDateTimeEdit*>(m_dtToDate)})
    connect(picker, &QDateTimeEdit::dateTimeChanged, this, [this] { OnInstant(false); });
  connect(m_btnDataStart, &QPushButton::clicked, this, &CXAxisPage::OnDataStart);
  connect(m_btnDataEnd, &QPushButton::clicked, this, &CXAxisPage::OnDataEnd);
}

// Stores the page's own copy of the data's range, which the "S" and "E" buttons use. The displayed
// range and the pickers stay as they are.
void CXAxisPage::SetDataTimeRange(FileTime64 first, FileTime64 last) {
  m_ftDataFirst = first;
  m_ftDataLast = last;
  m_dDataSeconds = SecondsBetween(first, last);
}

// The handed-over values are shown as they are: opening runs no handler, so
// opening and closing moves nothing.
void CXAxisPage::OnInitDialog() {
  UpdateData(false);
  m_bStartSet = 1;
  if (m_pOwner) SetDataTimeRange(m_pOwner->m_ftDataFirst, m_pOwner->m_ftDataLast);
  {
    // A change signal raised during set-up would reach OnInstant, which could write the pickers'
    // start-up date into the owner's range before that range is read below.
    const QSignalBlocker blocks[] = {QSignalBlocker(m_dtFromTime), QSignalBlocker(m_dtFromDate),
                                     QSignalBlocker(m_dtToTime), QSignalBlocker(m_dtToDate)};
    SetUpPickers(m_dtFromTime, QStringLiteral("HH:mm:ss"), m_dtFromDate, QStringLiteral("yy-MM-dd"));
    SetUpPickers(m_dtToTime, QStringLiteral("HH:mm:ss"), m_dtToDate, QStringLiteral("yy-MM-dd"));
  }
  if (m_pOwner) {
    m_ftFrom = m_pOwner->m_ftFrom;
    m_ftTo = m_pOwner->m_ftTo;
  }
  m_first.Show(m_ftFrom);
  m_last.Show(m_ftTo);
  for (QComboBox* list : {m_cbTimeUnit, m_cbIntervalUnit}) {
    const QSignalBlocker block(list);
    // Clearing first keeps a second call from listing the units twice. The item index serves as
    // the unit number.
    list->clear();
    for (const std::u16string& name : CTimeUnits().m_aryUnits) list->addItem(QString::fromStdU16String(name));
  }
  // A unit outside 0 to 3 shows as an empty selection, while the member keeps its value.
  m_cbTimeUnit->setCurrentIndex(m_nTimeUnit >= 0 && m_nTimeUnit <= 3 ? m_nTimeUnit : -1);
  m_cbIntervalUnit->setCurrentIndex(m_nIntervalUnit >= 0 && m_nIntervalUnit <= 3 ? m_nIntervalUnit : -1);
  ShowMode();
  FillDuration();
  m_editStart->setEnabled(true);
  ApplyIntervalSizeRule();
}

// With save false the members go to the controls. With save true the controls are read back, and
// the first field that fails, in the order count, start, stop, interval, is reported and ends the
// call. The units are not read here, since their handlers keep the members current.
bool CXAxisPage::UpdateData(bool save) {
  if (!save) {
    m_fieldCount.ShowFixed(m_nIntervals, 0);
    m_fieldStart.ShowExact(m_dStart);
    m_fieldStop.ShowExact(m_dStop);
    m_fieldInterval.ShowExact(m_dInterval);
    m_btnElapsedTime->setChecked(m_bElapsed != 0);
    m_btnRealTime->setChecked(m_bElapsed == 0);
    m_chkIntervalSize->setChecked(m_bIntervalSize != 0);
    m_chkOffset->setChecked(m_bOffset != 0);
    return true;
  }
  const std::optional<std::int32_t> count = m_fieldCount.ReadInteger();
  if (!count) {
    FailField(m_editIntervals, kEnterInteger);
    return false;
  }
  const std::optional<double> start = m_fieldStart.Read();
  const std::optional<double> stop = m_fieldStop.Read();
  const std::optional<double> interval = m_fieldInterval.Read();
  for (auto [value, edit] :
       {std::pair{start, m_editStart}, std::pair{stop, m_editStop}, std::pair{interval, m_editInterval}}) {
    if (!value) {
      FailField(edit, kEnterNumber);
      return false;
    }
  }
  // Members are written once all four numbers have been read, so a refused field leaves every one
  // of them unchanged.
  m_nIntervals = *count;
  m_dStart = *start;
  m_dStop = *stop;
  m_dInterval = *interval;
  m_bElapsed = m_btnElapsedTime->isChecked() ? 1 : 0;
  m_bIntervalSize = m_chkIntervalSize->isChecked() ? 1 : 0;
  m_bOffset = m_chkOffset->isChecked() ? 1 : 0;
  return true;
}

// A pair that gives no valid instant falls back to the page's own end of the range, so both
// results are set in any case.
void CXAxisPage::ReadPickers(FileTime64& from, FileTime64& to) const {
  from = m_first.Read().value_or(m_ftFrom);
  to = m_last.Read().value_or(m_ftTo);
}

// The checks run from the owner to its graph to the data, each guarding the next. Handlers that
// move the clock instants do nothing when this is false.
bool CXAxisPage::HasReportData() const {
  return m_pOwner && m_pOwner->Graph() && m_pOwner->Graph()->m_pReportData;
}

void CXAxisPage::ShowMode() {
  const bool elapsed = m_bElapsed != 0;
  for (QWidget* control : {static_cast<QWidget*>(m_grpStart), static_cast<QWidget*>(m_grpStop)})
    control->setVisible(!elapsed);
  m_grpElapsed->setVisible(elapsed);
}

// With the interval size given, the stop follows from it: what sets the end
// is disabled.
void CXAxisPage::ApplyIntervalSizeRule() {
  // The start controls are not in the list below, so the front of the range can still be edited.
  const bool given = m_bIntervalSize != 0;
  m_editInterval->setEnabled(given);
  m_cbIntervalUnit->setEnabled(given);
  for (QWidget* control :
       {static_cast<QWidget*>(m_btnAutoTime), static_cast<QWidget*>(m_editSec),
        static_cast<QWidget*>(m_editMin), static_cast<QWidget*>(m_editHr), static_cast<QWidget*>(m_editDay),
        static_cast<QWidget*>(m_btnClearDuration), static_cast<QWidget*>(m_btnApplyDuration),
        static_cast<QWidget*>(m_btnDataEnd), static_cast<QWidget*>(m_dtToDate),
        static_cast<QWidget*>(m_dtToTime), static_cast<QWidget*>(m_grpTo), static_cast<QWidget*>(m_editStop),
        static_cast<QWidget*>(m_grpDuration), static_cast<QWidget*>(m_stSec), static_cast<QWidget*>(m_stMin),
        static_cast<QWidget*>(m_stHr), static_cast<QWidget*>(m_stDay), static_cast<QWidget*>(m_grpStop)})
    control->setEnabled(!given);
}

// Hours, minutes and seconds of the range, rounded to the second.
void CXAxisPage::FillDuration() {
  // Works in days, with half a second added away from zero before cutting. A range of 93,784.6 s
  // becomes 93,785.1 s: 26 whole hours less 24 leave 2, 1563 minutes less 26 * 60 leave 3, and
  // 93,785 seconds less 1563 * 60 leave 5.
  const double d = SecondsBetween(m_ftFrom, m_ftTo) / 86400.0;
  const double r = d >= 0 ? 0.5 / 86400.0 : -0.5 / 86400.0;
  const double x = d + r;
  const auto whole = [](double v) { return static_cast<double>(static_cast<std::int64_t>(v)); };
  const double hours = std::fmod(whole(x * 24) - whole(x) * 24, 24.0);
  const double minutes = std::fmod(whole(x * 1440) - whole(x * 24) * 60, 60.0);
  const double seconds = std::fmod(whole(x * 86400) - whole(x * 1440) * 60, 60.0);
  // A part that is zero or negative leaves its field empty, so 1:00:05 shows no minutes.
  for (auto [edit, value] :
       {std::pair{m_editHr, hours}, std::pair{m_editMin, minutes}, std::pair{m_editSec, seconds}})
    edit->setText(value > 0 ? QString::fromStdString(platform::formatC("%.0f", value)) : QString());
}

// Handlers move the first instant through here, because setting m_ftFrom alone would leave the
// owner on the old range. SetTo does the same for the last instant.
void CXAxisPage::SetFrom(FileTime64 from) {
  m_ftFrom = from;
  if (m_pOwner) m_pOwner->m_ftFrom = from;
}

void CXAxisPage::SetTo(FileTime64 to) {
  m_ftTo = to;
  if (m_pOwner) m_pOwner->m_ftTo = to;
}

// The count as a divisor: at least one interval.
std::int32_t CXAxisPage::Intervals() const { return std::max(1, m_nIntervals); }

// Stop and start are brought to seconds before dividing. A stop of 10 minutes, a start of 240 s
// and 6 intervals give (600 - 240) / 6 = 60 s, which is 1 when the interval unit is minutes.
double CXAxisPage::IntervalFromRange(double startSeconds) const {
  return FromSeconds((ToSeconds(m_dStop, m_nTimeUnit) - startSeconds) / Intervals(), m_nIntervalUnit);
}

void CXAxisPage::ShowQuietly(NumberField& field, double value) { field.ShowFixed(value, 2); }

// The handler gets the full value and not the two-decimal text, so 1.23456 is passed on unrounded.
void CXAxisPage::WriteStop(double value) {
  ShowQuietly(m_fieldStop, value);
  OnStop(value);
}

void CXAxisPage::WriteStart(double value) {
  ShowQuietly(m_fieldStart, value);
  OnStart(value);
}

void CXAxisPage::WriteCount(std::int32_t count) {
  m_fieldCount.ShowFixed(count, 0);
  OnCount(count);
}

// The interval is a result here. The flag makes OnInterval return if it is called during the
// write; otherwise it would derive a new count from this interval and replace the one the user
// typed.
void CXAxisPage::FollowInterval(double value) {
  m_dInterval = value;
  m_bNoIntervalChange = 1;
  ShowQuietly(m_fieldInterval, value);
  m_bNoIntervalChange = 0;
}

void CXAxisPage::WriteInterval(double value) {
  ShowQuietly(m_fieldInterval, value);
  OnInterval(value);
}

// A count below 1 is ignored, one above what a graph file holds capped.
void CXAxisPage::OnCount(double typed) {
  // The fraction is cut first, so 7.9 counts as 7 and 0.9 is ignored. The negated comparison turns
  // NaN away too.
  if (m_bNoCountChange || !(std::trunc(typed) >= 1)) return;
  m_nIntervals =
      static_cast<std::int32_t>(std::min<double>(std::trunc(typed), CGraphPropertiesDlg::kMaxDivisions));
  if (m_bIntervalSize) {
    // The interval size is fixed, so the stop moves. Six intervals of 30 s from a start of 2
    // minutes give 180 s, or 3 minutes, plus 2: a stop of 5.
    WriteStop(FromSeconds(m_nIntervals * ToSeconds(m_dInterval, m_nIntervalUnit), m_nTimeUnit) + m_dStart);
  } else {
    FollowInterval(FromSeconds(ToSeconds(m_dStop, m_nTimeUnit) / m_nIntervals, m_nIntervalUnit));
  }
}

// Zero is a valid start, unlike a zero stop. The start is an offset from m_ftFrom and leaves that
// instant alone.
void CXAxisPage::OnStart(double typed) {
  if (m_bNoStartChange || !(typed >= 0)) return;
  m_dStart = typed;
  if (m_dStart > m_dStop) {
    // A start of 12 against a stop of 10 carries the stop to 12, and OnStop moves the last instant
    // with it.
    WriteStop(m_dStart);
  } else if (!m_bIntervalSize) {
    FollowInterval(IntervalFromRange(ToSeconds(m_dStart, m_nTimeUnit)));
  }
}

void CXAxisPage::OnStop(double typed) {
  if (m_bNoStopChange || !(typed > 0)) return;
  m_dStop = typed;
  // The last instant is the first plus the stop: 1.5 minutes is 90 s, or 900,000,000 ticks. Show
  // writes the pickers with their signals blocked, so OnInstant does not run and call back into
  // this method.
  SetTo(m_ftFrom + static_cast<FileTime64>(Ticks(ToSeconds(m_dStop, m_nTimeUnit))));
  m_last.Show(m_ftTo);
  FillDuration();
  if (!m_bIntervalSize) {
    FollowInterval(IntervalFromRange(ToSeconds(m_dStart, m_nTimeUnit)));
  }
}

void CXAxisPage::OnInterval(double typed) {
  if (m_bNoIntervalChange || !(typed > 0)) return;
  m_dInterval = typed;
  // With a fixed interval setting and a usable count, the count is kept and the stop moves: 5
  // intervals of 2 hours from a start of 1 hour end at 11. In the other case the count is worked
  // out from the range.
  if (!m_bFixedInterval || m_nIntervals < 1) {
    // Adding 0.5 before cutting rounds to the nearest count. With start 0, stop 10 minutes and
    // size 90 s, 6.67 becomes 7; if the size is given, OnCount then sets the stop to 7 * 90 s =
    // 10.5 minutes.
    const double count =
        std::trunc(ToSeconds(m_dStop, m_nTimeUnit) / ToSeconds(m_dInterval, m_nIntervalUnit) + 0.5);
    WriteCount(static_cast<std::int32_t>(std::clamp<double>(count, 1, CGraphPropertiesDlg::kMaxDivisions)));
  } else {
    WriteStop(FromSeconds(m_nIntervals * ToSeconds(m_dInterval, m_nIntervalUnit), m_nTimeUnit) + m_dStart);
  }
}

void CXAxisPage::OnTimeUnit(int item) {
  const int unit = UnitOf(item);
  const int old = m_nTimeUnit;
  m_nTimeUnit = unit;
  if (unit == old) return;
  // Zero is the same in each unit, so a zero start needs neither conversion nor its handler.
  const bool moveStart = m_dStart != 0.0;
  if (moveStart) m_dStart = FromSeconds(ToSeconds(m_dStart, old), unit);
  // Both values are converted before either handler runs, because OnStart compares them. From
  // minutes to seconds a start of 30 becomes 1800, and against an unconverted stop of 90 it would
  // drag the stop along.
  m_dStop = FromSeconds(ToSeconds(m_dStop, old), unit);
  if (moveStart) WriteStart(m_dStart);
  WriteStop(m_dStop);
}

void CXAxisPage::OnIntervalUnit(int item) {
  const int unit = UnitOf(item);
  const int old = m_nIntervalUnit;
  m_nIntervalUnit = unit;
  if (unit == old) return;
  // The length stays the same, so 90 minutes become 1.5 hours. Writing it runs OnInterval, which
  // works out the count or the stop again.
  m_dInterval = FromSeconds(ToSeconds(m_dInterval, old), unit);
  WriteInterval(m_dInterval);
}

void CXAxisPage::OnInstant(bool first) {
  if (!HasReportData()) return;
  const std::optional<FileTime64> instant = (first ? m_first : m_last).Read();
  // A date that cannot be turned into an instant leaves the range as it was.
  if (!instant) return;
  if (first)
    SetFrom(*instant);
  else
    SetTo(*instant);
  FillDuration();
  // Moving one end keeps the other and changes the elapsed stop. With the last instant at 09:30, a
  // first instant moved from 08:00 to 08:30 takes the stop from 1.5 to 1 hour.
  WriteStop(FromSeconds(SecondsBetween(m_ftFrom, m_ftTo), m_nTimeUnit));
}

void CXAxisPage::OnDataStart() {
  if (!HasReportData()) return;
  SetFrom(m_ftDataFirst);
  m_first.Show(m_ftFrom);
  FillDuration();
  // Measured after SetFrom, so it covers the new range. The results are shown quietly, so no
  // handler derives the last instant or the count from them again: 2 hours in 4 intervals give
  // 1800 s each.
  const double seconds = SecondsBetween(m_ftFrom, m_ftTo);
  m_dStart = 0.0;
  m_dStop = FromSeconds(seconds, m_nTimeUnit);
  m_dInterval = FromSeconds(seconds / Intervals(), m_nIntervalUnit);
  ShowQuietly(m_fieldStart, m_dStart);
  ShowQuietly(m_fieldStop, m_dStop);
  ShowQuietly(m_fieldInterval, m_dInterval);
}

void CXAxisPage::OnDataEnd() {
  if (!HasReportData()) return;
  SetTo(m_ftDataLast);
  m_last.Show(m_ftTo);
  FillDuration();
  double start = ToSeconds(m_dStart, m_nTimeUnit);
  const double seconds = SecondsBetween(m_ftFrom, m_ftTo);
  if (seconds < start) {
    start = 0.0;
    m_dStart = 0.0;
  }
  // The intervals divide the part after the start: 7200 s with a start of 1200 s and 6 intervals
  // give 1000 s each.
  m_dInterval = FromSeconds((seconds - start) / Intervals(), m_nIntervalUnit);
  m_dStop = FromSeconds(seconds, m_nTimeUnit);
  ShowQuietly(m_fieldStop, m_dStop);
  ShowQuietly(m_fieldInterval, m_dInterval);
}

// No value is converted on a switch, since an edited stop already moves the last instant and an
// edited instant the stop.
void CXAxisPage::OnMode(bool elapsed) {
  m_bElapsed = elapsed ? 1 : 0;
  ShowMode();
}

void CXAxisPage::OnIntervalSizeCheck() {
  // The member is flipped and the box is not read, so the two must agree beforehand;
  // UpdateData(false) sees to that when the page opens.
  m_bIntervalSize = m_bIntervalSize ? 0 : 1;
  ApplyIntervalSizeRule();
}

void CXAxisPage::Reset() {
  // Typed values are taken over first, because UpdateData(false) at the end rewrites the fields
  // from the members. A field that cannot be read stops the reset before anything changes.
  if (!UpdateData(true)) return;
  m_dStart = 0.0;
  if (m_pOwner) {
    m_pOwner->m_ftFrom = m_pOwner->m_ftDataFirst;
    m_pOwner->m_ftTo = m_pOwner->m_ftDataLast;
    m_ftFrom = m_pOwner->m_ftFrom;
    m_ftTo = m_pOwner->m_ftTo;
  }
  m_first.Show(m_ftFrom);
  m_last.Show(m_ftTo);
  if (m_pOwner && m_pOwner->Graph()) {
    m_pOwner->m_nStartTicks = 0;
    // Two hours of data are 72,000,000,000 ticks, which is 7200 s and a stop of 120 when the
    // display unit is minutes.
    m_pOwner->m_nStopTicks = m_pOwner->m_ftDataLast - m_pOwner->m_ftDataFirst;
    m_pOwner->m_dStart = 0.0;
    m_pOwner->m_dStop =
        FromSeconds(static_cast<double>(m_pOwner->m_nStopTicks) / kTicksPerSecond, m_nTimeUnit);
    m_dStart = m_pOwner->m_dStart;
    m_dStop = m_pOwner->m_dStop;
  }
  FillDuration();
  UpdateData(false);
}

}  // namespace krreport
