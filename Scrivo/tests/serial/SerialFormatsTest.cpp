// The Normal line and the Pason packet against bytes written by hand: the
// record fields each data type sends, the unit factors, the date formats,
// the codes and the job fields.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>

#include "Scrivo/serial/SerialFormats.h"

namespace scrivo::test {
namespace {

using korvane::SampleRecord;

// 2026-12-17 13:45:09 UTC.
constexpr std::uint64_t kStamp = 134419887090000000ULL;

// Every expected time below is kStamp rendered as local time, so the fixture pins the process to
// UTC for each test and puts the former zone back afterwards. Record and BaseUnits give a stamped
// record and a neutral format, and each test then sets only the fields, units and codes it is
// about.
class SerialFormats : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string before setenv runs, because the pointer from getenv may no longer hold
    // once the environment changes. With no TZ set, oldTz_ stays empty and TearDown removes the
    // variable again.
    if (const char* tz = std::getenv("TZ")) oldTz_ = tz;
    ::setenv("TZ", "UTC0", 1);
    ::tzset();
  }
  void TearDown() override {
    if (oldTz_.empty()) {
      ::unsetenv("TZ");
    } else {
      ::setenv("TZ", oldTz_.c_str(), 1);
    }
    ::tzset();
  }

  // Sets only the stamp, from which items 0 (date) and 1 (time) are made. A test must write every
  // measured field it expects to see.
  static SampleRecord Record(int dataType) {
    SampleRecord record(dataType);
    record.SetStamp(kStamp);
    return record;
  }
  // Base units everywhere: every factor 1.
  static SerialFormat BaseUnits(std::vector<std::uint32_t> items) {
    SerialFormat format;
    format.m_arySerialItems = std::move(items);
    format.units.volume = 1;        // m3
    format.units.flowRateTime = 3;  // per second
    format.units.tach = 1;          // rpm
    // The factors are derived from the units once, here. A test that changes format.units
    // afterwards has to call ApplyUnitFactors again, or the old factors stay in force.
    format.factors = ApplyUnitFactors(format.units);
    return format;
  }

  std::string oldTz_;
};

// 100 m / 0.3048 = 328.084, sent as 328.08, while 1234.567 lbf needs no conversion and rounds to
// 1234.57. Items go out in the order of m_arySerialItems.
TEST_F(SerialFormats, TheExampleOfTimeDepthAndTensionInFeetAndPounds) {
  SampleRecord record = Record(0);
  record.SetF64(12, 100.0);     // depth, m
  record.SetF64(32, 1234.567);  // tension, lbf
  SerialFormat format = BaseUnits({1, 2, 4});
  format.units.depth = 1;  // ft
  format.factors = ApplyUnitFactors(format.units);
  // Codes are indexed by item kind, not by position in the item list. The packet puts the code
  // straight before the text with nothing between, so time with code 110 reads 0110 followed by
  // 13:45:09.
  format.m_aryPasonCodes[1] = 110;
  format.m_aryPasonCodes[2] = 108;
  format.m_aryPasonCodes[4] = 117;

  EXPECT_EQ(FormatSerialNormal(record, format), "13:45:09,328.08,1234.57");
  EXPECT_EQ(FormatSerialPason(record, format),
            "&&\r\n"
            "011013:45:09\r\n"
            "0108328.08\r\n"
            "01171234.57\r\n"
            "!!\r\n");
}

// Every field of the record layouts, by data type: the items it fills, at
// which offset and width; every other item gives an empty field.
TEST_F(SerialFormats, EachDataTypeSendsItsItemsFromTheirFields) {
  // One field of a record: the item kind it feeds, its byte offset, and whether it is stored as an
  // 8-byte double or a 4-byte float.
  struct Filled {
    std::uint32_t kind;
    std::size_t offset;
    bool f64;
  };
  struct Case {
    int dataType;
    std::vector<Filled> filled;
  };
  // The same kind can sit at another offset and width in another data type: kind 5 is a double at
  // 40 in type 0 but a float at 28 in type 1. A field's position in its row also decides its test
  // value, so reordering a row only changes which number it carries.
  const Case cases[] = {
      {0, {{2, 12, true}, {3, 28, false}, {4, 32, true}, {5, 40, true}, {7, 48, false}}},
      {1, {{7, 12, false}, {8, 16, false}, {9, 20, false}, {10, 24, false}, {5, 28, false}}},
      {2,
       {{2, 12, false},
        {3, 20, false},
        {4, 24, false},
        {5, 28, false},
        {6, 32, false},
        {7, 36, false},
        {8, 40, false},
        {11, 44, false},
        {13, 48, false}}},
      {3, {{7, 12, false}, {8, 16, false}, {5, 20, false}, {6, 24, false}}},
      {4, {{2, 12, true}, {3, 28, false}, {4, 32, true}, {5, 40, true}, {7, 48, false}, {6, 100, true}}},
      {5,
       {{11, 12, false},
        {12, 16, false},
        {13, 20, false},
        {14, 24, false},
        {5, 28, false},
        {6, 32, false},
        {7, 36, false},
        {8, 40, false}}},
      {6, {{2, 12, false}, {3, 20, false}, {4, 24, false}, {5, 28, false}, {6, 32, false}, {15, 36, false}}},
      {7, {{7, 12, false}, {8, 16, false}, {5, 20, false}, {16, 24, false}}},
      {8, {{5, 12, false}, {6, 16, false}, {17, 20, false}}},
      {9, {{2, 12, false}, {3, 20, false}, {4, 24, false}, {18, 28, false}}},
      {10, {{7, 12, false}, {8, 16, false}, {5, 20, false}, {6, 24, false}, {16, 28, false}}},
  };
  // The item list can be empty because SerialFieldText is asked for one kind directly and the list
  // is not consulted.
  const SerialFormat format = BaseUnits({});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dataType);
    SampleRecord record = Record(c.dataType);
    for (std::size_t i = 0; i < c.filled.size(); ++i) {
      // Each field gets its own value, 10.25, 11.25 and so on, so a read from the wrong offset
      // shows up as a wrong number. A quarter is exact in both float and double, so the width adds
      // no rounding to the text.
      const double value = 10.25 + static_cast<double>(i);
      if (c.filled[i].f64) {
        record.SetF64(c.filled[i].offset, value);
      } else {
        record.SetF32(c.filled[i].offset, static_cast<float>(value));
      }
    }
    // Runs over all measured kinds, not just those in the row. For a kind the data type lacks,
    // expected stays empty, which also proves that no other field leaks into it.
    for (std::uint32_t kind = 2; kind < 19; ++kind) {
      std::string expected;
      for (std::size_t i = 0; i < c.filled.size(); ++i) {
        if (c.filled[i].kind == kind) expected = std::to_string(10 + i) + ".25";
      }
      EXPECT_EQ(SerialFieldText(record, kind, format), expected) << "kind " << kind;
    }
    EXPECT_EQ(SerialFieldText(record, 0, format), "2026-12-17");
    EXPECT_EQ(SerialFieldText(record, 1, format), "13:45:09");
  }
}

// Each case changes one selection, or two for a rate, and leaves the others at their defaults. The
// volume case uses the defaults alone and comes out in litres.
TEST_F(SerialFormats, UnitsTurnRecordedValuesIntoTheOperatorsUnits) {
  struct Case {
    const char* what;
    int dataType;
    std::uint32_t kind;
    std::size_t offset;
    float value;
    UnitSelections units;
    const char* expected;
  };
  UnitSelections fahrenheit;
  fahrenheit.temperature = 1;
  UnitSelections barrelsPerHour;
  barrelsPerHour.volume = 4;
  barrelsPerHour.flowRateTime = 1;
  UnitSelections inches;
  inches.lineThickness = 3;
  UnitSelections feetPerMinute;
  feetPerMinute.speed = 2;
  UnitSelections rps;
  rps.tach = 0;
  // Worked values: 100 * 1.8 + 32 = 212; 0.01 m3/s * 3600 * 6.2898 = 226.43 bbl/hr; 2.5 m3 = 2500
  // L; 2.54 mm / 25.4 = 0.10 in; 5 m/min / 0.3048 = 16.40 ft/min; 1500 rpm / 60 = 25 rps.
  const Case cases[] = {
      {"100 C in F", 1, 7, 12, 100.0f, fahrenheit, "212.00"},
      {"rate in bbl/hr", 5, 11, 12, 0.01f, barrelsPerHour, "226.43"},
      {"volume in L", 5, 14, 24, 2.5f, UnitSelections{}, "2500.00"},
      {"line thickness in inches", 6, 15, 36, 2.54f, inches, "0.10"},
      {"speed in ft/min", 9, 3, 20, 5.0f, feetPerMinute, "16.40"},
      {"tach in rps", 7, 16, 24, 1500.0f, rps, "25.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SampleRecord record = Record(c.dataType);
    record.SetF32(c.offset, c.value);
    SerialFormat format;
    format.units = c.units;
    format.factors = ApplyUnitFactors(c.units);
    EXPECT_EQ(SerialFieldText(record, c.kind, format), c.expected);
  }
}

// Indexes 0 to 5 are the six formats. Index 6 lies past the last one and falls back to the first,
// so an out-of-range setting still yields a date.
TEST_F(SerialFormats, DateFormatsByIndex) {
  const char* expected[] = {"2026-12-17", "2026/12/17", "12/17/26",  "12/17/2026",
                            "17/12/26",   "17/12/2026", "2026-12-17"};
  for (std::uint32_t index = 0; index < std::size(expected); ++index) {
    SerialFormat format = BaseUnits({0, 1});
    format.m_nSerialDateFormat = index;
    format.m_cSerialSeparator = SerialSeparatorChar(0);
    EXPECT_EQ(FormatSerialNormal(Record(3), format), std::string(expected[index]) + " 13:45:09") << index;
  }
}

TEST_F(SerialFormats, SeparatorsAndEmptyFields) {
  EXPECT_EQ(SerialSeparatorChar(0), ' ');
  EXPECT_EQ(SerialSeparatorChar(1), ',');
  EXPECT_EQ(SerialSeparatorChar(2), ';');
  // An index outside the list gives the comma, not an error.
  EXPECT_EQ(SerialSeparatorChar(7), ',');

  SampleRecord record = Record(0);
  record.SetF64(40, 12.5);
  record.SetF32(48, std::numeric_limits<float>::quiet_NaN());
  // Four items give four fields and three separators even when only the first has a value, so a
  // receiver can rely on field positions.
  SerialFormat format =
      BaseUnits({5, 6, 7, 40});  // Pressure2 is no field of data type 0; kind 40 none at all
  format.m_cSerialSeparator = ';';
  // Only kind 5 has a code. The other three items still get a line each, made of code 0000 and no
  // text.
  format.m_aryPasonCodes[5] = 121;
  EXPECT_EQ(FormatSerialNormal(record, format), "12.50;;;") << "one field per item, NaN sent as nothing";
  EXPECT_EQ(FormatSerialPason(record, format), "&&\r\n012112.50\r\n0000\r\n0000\r\n0000\r\n!!\r\n");

  // Without items the Normal line is empty, but the packet keeps its opening and closing lines.
  const SerialFormat none = BaseUnits({});
  EXPECT_EQ(FormatSerialNormal(record, none), "");
  EXPECT_EQ(FormatSerialPason(record, none), "&&\r\n!!\r\n");
}

// Four digits is a minimum width: 7 is padded to 0007 and 12345 keeps all five. The job number and
// then the well follow the items under code 0000, with CR and LF taken out wherever they stand,
// since a break inside a field would split its packet line.
TEST_F(SerialFormats, CodesPrintAtLeastFourDigitsAndJobFieldsLoseTheirLineBreaks) {
  SampleRecord record = Record(8);
  record.SetF32(12, 1.0f);
  record.SetF32(16, 2.0f);
  SerialFormat format = BaseUnits({5, 6});
  format.m_aryPasonCodes[5] = 12345;
  format.m_aryPasonCodes[6] = 7;
  format.m_strHeaderNumber = "J-17\r\n";
  format.m_strHeaderWell = "North\r\nA-2";
  EXPECT_EQ(FormatSerialPason(record, format),
            "&&\r\n"
            "123451.00\r\n"
            "00072.00\r\n"
            "0000J-17\r\n"
            "0000NorthA-2\r\n"
            "!!\r\n");
  // A job field is judged after its line breaks are removed, so one made of nothing else counts as
  // empty. Empty job fields send no line at all, unlike empty items.
  format.m_strHeaderNumber = "\r\n";
  format.m_strHeaderWell.clear();
  EXPECT_EQ(FormatSerialPason(record, format), "&&\r\n123451.00\r\n00072.00\r\n!!\r\n");
}

}  // namespace
}  // namespace scrivo::test
