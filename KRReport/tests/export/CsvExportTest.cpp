// The comma-separated exports: exact headers and rows in elapsed and clock
// time, events on consecutive rows, and fields that keep their columns.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "KRReport/export/CsvExport.h"
#include "KRReport/export/ExportText.h"
#include "KRReport/tests/export/ExportFixtures.h"

namespace krreport {
namespace {

using namespace krreport::test;

const FileTime64 T = Utc(2024, 3, 5, 14, 0, 0);

ExportLayout DepthAndCcl(bool elapsed, int timeUnit) {
  ExportLayout layout;
  layout.m_time = {elapsed, timeUnit, T, T, T + 1000 * kSecond};
  // Unit 1 gives feet, so a stored depth of 1 prints as 3.28; unit 0 gives metres. Depth prints
  // two decimals and voltage four.
  layout.m_columns.push_back(Column<units::CDepth>(kDepth, 0, 1));
  layout.m_columns.push_back(Column<units::CVoltage>(kVoltage, 2, 0, u"CCL"));
  return layout;
}

TEST(CsvExport, ElapsedRowsStartAtTheWindowAndDueEventsTakeOneRowEach) {
  ScopedTimeZone zone("UTC0");
  FakeSet set;
  // The first sample lies 60 seconds before the window and gets no row, so its values of 9 must
  // not appear below.
  set.times = {T - 60 * kSecond, T, T + 90 * kSecond, T + 120 * kSecond, T + 150 * kSecond};
  set.values[{kDepth, 0}] = {9, 1, 2, 0, 10};
  set.values[{kVoltage, 2}] = {9, 0.125, -1.5, 0, 2};
  CGraphCommentsCollect events;
  events.InsertSorted(static_cast<std::int64_t>(T + 30 * kSecond), 0, u"e", u"one");
  events.InsertSorted(static_cast<std::int64_t>(T + 30 * kSecond), 0, u"e", u"two");
  events.InsertSorted(static_cast<std::int64_t>(T + 30 * kSecond), 0, u"e", u"three");
  events.InsertSorted(static_cast<std::int64_t>(T - 100 * kSecond), 0, u"e", u"early");

  // A row takes at most one event whose time has come; the others wait for later rows. "early"
  // goes on the first row, then the three events of T + 30 s, kept in the order of insertion,
  // spread over the rows at 90, 120 and 150 seconds, printed in minutes as 1.50, 2.00 and 2.50.
  EXPECT_EQ(BuildGraphCsv(set, DepthAndCcl(true, 1), Sorted(events), {}),
            "TIME,DEPTH(ft),CCL(V),Events\r\n"
            "0.00,3.28,0.1250,early\r\n"
            "1.50,6.56,-1.5000,one\r\n"
            "2.00,0.00,0.0000,two\r\n"
            "2.50,32.81,2.0000,three\r\n");
}

TEST(CsvExport, ClockRowsCutHundredthsAndFollowTheSeparatorPreference) {
  ScopedTimeZone zone("UTC0");
  FakeSet set;
  // The fraction is 2563000 of 10,000,000, or 0.2563 s: cut it gives .25, where rounding would
  // give .26.
  set.times = {Utc(2024, 3, 5, 14, 3, 7, 2563000)};
  set.values[{kDepth, 0}] = {1};
  ExportLayout layout = DepthAndCcl(false, 0);
  layout.m_time.m_ftStart = 0;
  layout.m_columns.pop_back();
  layout.m_columns[0].m_nUnit = 0;

  EXPECT_EQ(BuildGraphCsv(set, layout, {}, {false}),
            "DATE TIME,DEPTH(m),Events\r\n03/05/2024 14:03:07.25,1.00\r\n");
  // The preference splits the heading as well as the value, so heading and row stay in step.
  EXPECT_EQ(BuildGraphCsv(set, layout, {}, {true}),
            "DATE,TIME,DEPTH(m),Events\r\n03/05/2024,14:03:07.25,1.00\r\n");
}

TEST(CsvExport, LocalTimeFollowsTheRulesOfEachSamplesDate) {
  // One hour ahead of UTC in winter and two in summer, so noon UTC becomes 13:00 in January and
  // 14:00 in July, whatever the date of the test run.
  ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
  FakeSet set;
  // The largest stamp has no valid date, so both fields carry the text. The hundredths still come
  // from the stamp itself, whose last seven digits are 9551615, hence .95.
  set.times = {Utc(2024, 1, 15, 12, 0, 0), Utc(2024, 7, 1, 12, 0, 0), 0xFFFFFFFFFFFFFFFFULL};
  ExportLayout layout;
  EXPECT_EQ(BuildGraphCsv(set, layout, {}, {true}),
            "DATE,TIME,Events\r\n"
            "01/15/2024,13:00:00.00\r\n"
            "07/01/2024,14:00:00.00\r\n"
            "Invalid DateTime,Invalid DateTime.95\r\n");
}

TEST(CsvExport, EmptySlotsGiveTimeAndEventsOnlyAndNoSampleInTheWindowGivesTheHeader) {
  FakeSet set;
  set.times = {T, T + kSecond};
  CGraphCommentsCollect events;
  events.InsertSorted(static_cast<std::int64_t>(T), 0, u"e", u"start");
  ExportLayout layout;
  layout.m_time = {true, 0, T, T, T};
  // A row without an event ends after its last value, with no trailing comma, although the heading
  // names the Events column.
  EXPECT_EQ(BuildGraphCsv(set, layout, Sorted(events), {}), "TIME,Events\r\n0.00,start\r\n1.00\r\n");
  // With the window starting after the last sample no row is left to carry the event, so it is not
  // written either.
  layout.m_time.m_ftStart = T + 5 * kSecond;
  EXPECT_EQ(BuildGraphCsv(set, layout, Sorted(events), {}), "TIME,Events\r\n");
  EXPECT_EQ(BuildGraphCsv(FakeSet(), layout, Sorted(events), {}), "TIME,Events\r\n");
}

TEST(CsvExport, EventsExportWritesOnlyEventRowsTimedFromTheFirstSample) {
  FakeSet set;
  set.times = {T + 10 * kSecond, T + 11 * kSecond, T + 12 * kSecond};
  set.values[{kPressure, 0}] = {0, 100, 200};
  CGraphCommentsCollect events;
  events.InsertSorted(static_cast<std::int64_t>(T), 0, u"e", u"before");
  events.InsertSorted(static_cast<std::int64_t>(T + 11 * kSecond + kSecond / 2), 0, u"e", u"mid");
  events.InsertSorted(static_cast<std::int64_t>(T + 60 * kSecond), 0, u"e", u"after the data");
  ExportLayout layout;
  layout.m_time = {true, 0, T, T, T};  // the graph's origin is not the export's
  layout.m_columns.push_back(Column<units::CPressure>(kPressure, 0, 1));

  // Elapsed time counts from the first sample, T + 10 s. "before" is already due there, "mid" at
  // 11.5 s waits for the sample at 12 s and so reads 2.00, the sample at 11 s has no event and no
  // row, and the last event comes after the data and is left out.
  EXPECT_EQ(BuildEventsCsv(set, std::move(layout), Sorted(events), {}),
            "TIME,PRESSURE(kPa),Events\r\n"
            "0.00,0.00,before\r\n"
            "2.00,1378.95,mid\r\n");
}

TEST(CsvFields, OrdinaryTextStaysAsItIsAndSeparatorsAreQuoted) {
  const std::pair<std::u16string, std::string> cases[] = {
      {u"Pump on", "Pump on"},         {u"caf\u00e9 50\u00b0", "caf\xe9 50\xb0"},
      {u"3,000 psi", "\"3,000 psi\""}, {u"say \"hi\"", "\"say \"\"hi\"\"\""},
      {u"a\tb", "\"a\tb\""},           {u"line\r\nbreak", "\"line\r\nbreak\""},
  };
  for (const auto& [text, expected] : cases) {
    std::string csv;
    AppendCsvField(csv, text);
    EXPECT_EQ(csv, expected);
  }
  std::string tab;
  // Tab, carriage return and line feed each become one space, so "\r\n" leaves two; commas and
  // quotes need no quoting here.
  AppendTabField(tab, u"a\tb\r\nc, \"d\"");
  EXPECT_EQ(tab, "a b  c, \"d\"");
}

TEST(CsvFields, NumbersMatchTheCLibrarysFixedNotation) {
  // 0.125 is an exact tie at two decimals, while 2.675 is stored slightly below its written value
  // and prints as 2.67. Negative zero has to keep its sign.
  std::vector<double> values{0.0, -0.0, 0.125, 2.675, -1.005, 0.00005, 1e11 + 0.5, 1e13, -7e20, 1.0 / 3.0};
  std::uint64_t state = 88172645463325252ULL;
  for (int i = 0; i < 20000; ++i) {
    // A shift-and-xor generator with a fixed seed, so a failure repeats on the next run. The seed
    // must not be zero, or the state would stay zero.
    state ^= state << 13, state ^= state >> 7, state ^= state << 17;
    // The cast comes before the subtraction because the remainder is unsigned and would wrap; the
    // exponents run from -4 to 9.
    const double magnitude = std::pow(10.0, static_cast<int>(state % 14) - 4);
    // The shift leaves 53 bits, as many as a double holds exactly, and the divisor is 2 to the
    // 53rd, so the quotient lies from 0 up to but not including 1 before it is centred on zero.
    values.push_back((static_cast<double>(state >> 11) / 9007199254740992.0 - 0.5) * magnitude);
    values.push_back(static_cast<double>(state % 100000) / 1000.0 + 0.0005);  // near halfway cases
  }
  for (double value : values) {
    for (int precision : {2, 4}) {
      char expected[512];
      std::snprintf(expected, sizeof expected, "%.*f", precision, value);
      std::string out;
      AppendFixed(out, value, precision);
      ASSERT_EQ(out, expected) << value;
    }
  }
}

}  // namespace
}  // namespace krreport
