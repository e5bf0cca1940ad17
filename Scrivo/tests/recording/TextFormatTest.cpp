// The text file's header, column heads, units and data lines against text
// written by hand, for several option sets (local time is UTC here).
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "Scrivo/recording/TextLineFormat.h"

namespace scrivo {
namespace {

// Fractions of a second are written as kSecond * 125 / 100, multiplying first. The arithmetic is
// in integers, and 125 / 100 alone would be cut down to 1.
constexpr std::uint64_t kSecond = 10000000ULL;
// 2024-05-01 12:00:07 UTC
constexpr std::uint64_t kT = (1714564807ULL * kSecond) + 116444736000000000ULL;

class TextFormat : public ::testing::Test {
 protected:
  // The formatter prints local time, so the expected clock times hold only with the zone set to
  // UTC.
  void SetUp() override {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
  }

  // The separator index picks tab, comma, semicolon or space for 0 to 3, as the expected texts
  // show. Factors are a field apart from the units, so a test that changed the units afterwards
  // would have to apply them again.
  static TextFormatOptions Options(std::vector<std::uint32_t> columns, int separator, int dateFormat,
                                   UnitSelections units = {}) {
    TextFormatOptions o;
    o.columns = std::move(columns);
    o.separatorIndex = separator;
    o.dateFormat = dateFormat;
    o.units = units;
    o.factors = ApplyUnitFactors(units);
    return o;
  }

  // The lines the text thread keeps: the first sample fixes the time base
  // and is dropped; each later line moves the fraction on.
  static std::vector<std::string> Lines(TextLineFormatter& format,
                                        std::vector<korvane::SampleRecord> samples) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < samples.size(); ++i) {
      const std::uint64_t stamp = samples[i].Stamp();
      // The first sample is formatted too, before the time base is fixed, and its line is thrown
      // away. N samples therefore give N - 1 lines.
      std::string line = format.FormatTextLine(samples[i]);
      if (i == 0) {
        format.FixTimeBase(stamp);
        continue;
      }
      lines.push_back(line);
      // Moves on only after a kept line, so the first kept line has the fraction .0.
      format.AdvanceFraction();
    }
    return lines;
  }

  // Sets the type and the stamp only; each test fills in just the fields its columns read.
  static korvane::SampleRecord Sample(int dataType, std::uint64_t stamp) {
    korvane::SampleRecord r(dataType);
    r.SetStamp(stamp);
    return r;
  }
};

TEST_F(TextFormat, RealTimeWithDateDepthInFeetAndTheHeader) {
  UnitSelections units;
  units.depth = 1;
  TextLineFormatter format(Options({0, 1, 2}, 0, 0, units), 0.0f);
  EXPECT_EQ(format.FormatHeader(kT + kSecond * 3 / 10),
            "Serial Number of Tool:\tKORVANEDATA\n"
            "Start Date:\t2024-05-01\t(yyyy-MM-DD)\n"
            "Start Time:\t12:00:07\t(HH:mm:ss 24-hour)\n\n"
            "Date\tReal Time\tDepth\tCCL\n"
            "(yyyy-MM-DD)\t(HH:mm:ss)\t(ft)\t(V)\n");
  // 1.25 s after 12:00:07 is 12:00:08.25, shown as 12:00:08 because the step is 0. The depth of
  // 12.5 m becomes 12.5 * 3.28084 = 41.01 ft. The CCL column has a head, but FormatTextLine does
  // not write its value.
  korvane::SampleRecord second = Sample(0, kT + kSecond * 125 / 100);
  second.SetF64(12, 12.5);
  const auto lines = Lines(format, {Sample(0, kT + kSecond * 3 / 10), second});
  EXPECT_EQ(lines, std::vector<std::string>{"2024-05-01\t12:00:08\t41.01"});
}

// The 21 characters cover date and time together: 10 for the date, 1 for the tab, 8 for the time
// and 2 spaces. The value is padded on the left, 7 spaces before the 5 characters of 41.01.
TEST_F(TextFormat, FixedWidthPadsTheTimeTo21CharactersAndValuesTo12) {
  UnitSelections units;
  units.depth = 1;
  TextFormatOptions options = Options({0, 1, 2}, 0, 0, units);
  options.fixedWidth = true;
  TextLineFormatter format(options, 0.0f);
  korvane::SampleRecord second = Sample(0, kT + kSecond * 125 / 100);
  second.SetF64(12, 12.5);
  EXPECT_EQ(Lines(format, {Sample(0, kT + kSecond * 3 / 10), second}),
            std::vector<std::string>{"2024-05-01\t12:00:08  \t       41.01"});
}

TEST_F(TextFormat, ElapsedTimeAtTwoLinesASecondWithKilonewtonsAndFahrenheit) {
  UnitSelections units;
  units.tension = 3;      // kN
  units.temperature = 1;  // degF
  TextFormatOptions options = Options({1, 4, 7}, 1, 0, units);
  options.elapsedTime = true;
  TextLineFormatter format(options, 0.5f);
  EXPECT_EQ(format.FormatColumnHeads(), "Elapsed Time,Tension,Temperature,CCL\n(seconds),(kN),(degF),(V)\n");
  std::vector<korvane::SampleRecord> samples;
  // The stamps lie 0.7 to 2.7 s after kT. The first is dropped and the next, at 1.2 s, reads 0.0,
  // so elapsed time starts at the first written line. 1000 lbf is 4.45 kN, and 100 degC is 212
  // degF.
  for (std::uint64_t tenths : {7, 12, 17, 22, 27}) {
    korvane::SampleRecord r = Sample(0, kT + kSecond * tenths / 10);
    r.SetF64(32, 1000.0);
    r.SetF32(48, 100.0f);
    samples.push_back(r);
  }
  EXPECT_EQ(Lines(format, samples), (std::vector<std::string>{"0.0,4.45,212.00", "0.5,4.45,212.00",
                                                              "1.0,4.45,212.00", "1.5,4.45,212.00"}));
}

TEST_F(TextFormat, FiveLinesASecondCountFractionsFromTheSamplesOwnSecond) {
  TextLineFormatter format(Options({1}, 0, 0), 0.2f);
  std::vector<korvane::SampleRecord> samples;
  // Seven samples give six lines. The first kept one is stamped 07.2 but reads 07.0, because the
  // fraction is counted in steps and not taken from the stamp. After .8 it wraps to .0 as the
  // second moves to 08.
  for (std::uint64_t ms = 0; ms <= 1200; ms += 200) samples.push_back(Sample(0, kT + kSecond * ms / 1000));
  EXPECT_EQ(Lines(format, samples), (std::vector<std::string>{"12:00:07.0", "12:00:07.2", "12:00:07.4",
                                                              "12:00:07.6", "12:00:07.8", "12:00:08.0"}));
}

TEST_F(TextFormat, ColumnsTheDataTypeDoesNotFillAreEmptyFields) {
  // Data type 1 has no tension; the date in format 3 and semicolons.
  TextLineFormatter format(Options({0, 1, 4, 7}, 2, 3), 0.0f);
  // The heads follow the chosen columns, whatever the data type, so Tension is still named here.
  EXPECT_EQ(format.FormatColumnHeads(),
            "Date;Real Time;Tension;Temperature;CCL\n(MM/dd/yyyy);(HH:mm:ss);(lbf);(degC);(V)\n");
  // With no tension in the record, its field stays empty between two semicolons, which keeps the
  // temperature under its own head.
  korvane::SampleRecord second = Sample(1, kT + kSecond);
  second.SetF32(12, 25.5f);
  EXPECT_EQ(Lines(format, {Sample(1, kT), second}), std::vector<std::string>{"05/01/2024;12:00:08;;25.50"});
  // The tach column has no unit.
  EXPECT_EQ(TextLineFormatter(Options({1, 16}, 0, 0), 0.0f).FormatColumnHeads(),
            "Real Time\tTach\tCCL\n(HH:mm:ss)\t\t(V)\n");
}

TEST_F(TextFormat, FlowRateTakesTheTimeAndVolumeFactors) {
  UnitSelections units;
  units.volume = 1;        // m3
  units.flowRateTime = 1;  // hr
  TextLineFormatter format(Options({1, 11, 13}, 3, 0, units), 0.0f);
  EXPECT_EQ(format.FormatColumnHeads(), "Real Time Rate Volume CCL\n(HH:mm:ss) (m3/hr) (m3) (V)\n");
  // The stored rate is per second: 0.001 * 3600 gives 3.60 m3/hr. The volume is already in m3, so
  // 2.5 is only formatted.
  korvane::SampleRecord second = Sample(2, kT + kSecond);
  second.SetF32(44, 0.001f);
  second.SetF32(48, 2.5f);
  EXPECT_EQ(Lines(format, {Sample(2, kT), second}), std::vector<std::string>{"12:00:08 3.60 2.50"});
}

// The heads still begin with a separator, as if an empty column stood before CCL, while the data
// line is an empty string.
TEST_F(TextFormat, AnEmptyColumnListGivesOnlyTheCclColumn) {
  TextLineFormatter format(Options({}, 0, 0), 0.0f);
  EXPECT_EQ(format.FormatColumnHeads(), "\tCCL\n\t(V)\n");
  EXPECT_EQ(Lines(format, {Sample(0, kT), Sample(0, kT + kSecond)}), std::vector<std::string>{""});
}

}  // namespace
}  // namespace scrivo
