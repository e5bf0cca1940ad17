// The value rows of every data type, with unit factors, Fahrenheit and the time string.
#include <gtest/gtest.h>

#include <cstring>

#include "Scrivo/display/ValueDisplay.h"
#include "shared/records/DataTypeLayout.h"

namespace scrivo {
namespace {

// A record whose field n (in layout order) holds n + 1.5.
korvane::SampleRecord NumberedRecord(int dataType) {
  korvane::SampleRecord record(dataType);
  const korvane::DataTypeLayout& layout = korvane::DataTypeLayoutOf(dataType);
  // The fields get 1.5, 2.5, 3.5 and so on: none is zero and no two are equal, so a row that reads
  // the wrong field shows a different number.
  for (std::size_t n = 0; n < layout.fields.size(); ++n) record.SetValue(layout.fields[n], double(n) + 1.5);
  return record;
}

// Works out what NumberedRecord stored under a field name; the two formulas must stay the same. A
// name missing from the layout is reported as a test failure, and the 0 returned merely lets the
// test go on.
double FieldValue(int dataType, const char* name) {
  const korvane::DataTypeLayout& layout = korvane::DataTypeLayoutOf(dataType);
  for (std::size_t n = 0; n < layout.fields.size(); ++n) {
    if (std::strcmp(layout.fields[n].name, name) == 0) return double(n) + 1.5;
  }
  ADD_FAILURE() << name;
  return 0;
}

// The expected rows of one data type, from the top down. The names must match the layout's field
// names exactly, as FieldValue compares them with strcmp.
struct RowCase {
  int dataType;
  std::vector<std::pair<const char*, double>> rows;  // field and factor
};

TEST(ValueDisplay, EachDataTypeShowsItsFieldsInRowOrderTimesTheirUnitFactor) {
  UnitFactors f;
  // Each factor is a different prime, so a row multiplied by the wrong one cannot pass by chance.
  // Temperatures have no factor and are listed with 1.
  f.depth = 2, f.speed = 3, f.tension = 5, f.pressure = 7, f.volume = 11, f.flowRateTime = 13,
  f.lineThickness = 17, f.tach = 19;
  // A flow rate is a volume per time and takes both factors, 13 x 11 = 143.
  const double rate = 13 * 11;
  const std::vector<RowCase> cases = {
      {0, {{"primary depth", 2}, {"primary speed", 3}, {"tension", 5}, {"pressure", 7}, {"temperature", 1}}},
      {1,
       {{"temperature 1", 1},
        {"temperature 2", 1},
        {"temperature 3", 1},
        {"temperature 4", 1},
        {"pressure", 7}}},
      {2,
       {{"primary depth", 2},
        {"primary speed", 3},
        {"tension", 5},
        {"pressure", 7},
        {"pressure 2", 7},
        {"temperature", 1},
        {"temperature 2", 1},
        {"volume", 11},
        {"flow rate", rate}}},
      {3, {{"temperature 1", 1}, {"temperature 2", 1}, {"pressure 1", 7}, {"pressure 2", 7}}},
      {4,
       {{"primary depth", 2},
        {"primary speed", 3},
        {"tension", 5},
        {"temperature", 1},
        {"pressure", 7},
        {"pressure 2", 7}}},
      {5,
       {{"temperature 1", 1},
        {"temperature 2", 1},
        {"pressure 1", 7},
        {"pressure 2", 7},
        {"volume 1", 11},
        {"flow rate 1", rate},
        {"volume 2", 11},
        {"flow rate 2", rate}}},
      {6,
       {{"primary depth", 2},
        {"primary speed", 3},
        {"pressure 1", 7},
        {"pressure 2", 7},
        {"tension", 5},
        {"line thickness", 17}}},
      {7, {{"temperature 1", 1}, {"temperature 2", 1}, {"pressure", 7}, {"tach", 19}}},
      {8, {{"pressure 1", 7}, {"pressure 2", 7}, {"pressure 3", 7}}},
      {9, {{"primary depth", 2}, {"primary speed", 3}, {"tension 1", 5}, {"tension 2", 5}}},
      {10, {{"pressure 1", 7}, {"pressure 2", 7}, {"temperature 1", 1}, {"temperature 2", 1}, {"tach", 19}}},
  };
  for (const RowCase& c : cases) {
    ASSERT_EQ(RowsPerDataType(c.dataType), static_cast<int>(c.rows.size())) << c.dataType;
    ValueTexts texts;
    // Filling every position first shows which ones UpdateValueTexts writes. Those past the data
    // type's row count must still hold this text afterwards.
    texts.values.fill("kept");
    UpdateValueTexts(NumberedRecord(c.dataType), f, 0, texts);
    for (std::size_t row = 0; row < kValuePositions; ++row) {
      if (row >= c.rows.size()) {
        EXPECT_EQ(texts.values[row], "kept") << c.dataType << " row " << row;
        continue;
      }
      const double value = FieldValue(c.dataType, c.rows[row].first) * c.rows[row].second;
      char expected[64];
      std::snprintf(expected, sizeof expected, "%.2f", value);
      EXPECT_EQ(texts.values[row], expected) << c.dataType << " row " << row;
    }
  }
}

TEST(ValueDisplay, FahrenheitRatesAndTheSpeedOfDataType0) {
  UnitFactors f;
  f.flowRateTime = 60.0;
  f.volume = 1000.0;
  korvane::SampleRecord record(5);
  const auto& layout = korvane::DataTypeLayoutOf(5);
  for (const auto& field : layout.fields) {
    if (std::strcmp(field.name, "temperature 1") == 0) record.SetValue(field, 20.0);
    if (std::strcmp(field.name, "flow rate 1") == 0) record.SetValue(field, 0.001);
  }
  ValueTexts texts;
  UpdateValueTexts(record, f, 1, texts);
  EXPECT_EQ(texts.values[0], "68.00");
  EXPECT_EQ(texts.values[5], "60.00");
  UpdateValueTexts(record, f, 2, texts);
  EXPECT_EQ(texts.values[0], "20.00");

  // The sample structure is copied over the record's bytes, so this also checks that the layout's
  // speed field lies where fSpeed does. The 99 in dDepth2 would appear in row 1 if the second
  // depth were shown there instead of the speed.
  korvane::RAW_KORVANEADVANCE_SAMPLE regular{};
  regular.dDepth2 = 99.0;
  regular.fSpeed = 12.5f;
  korvane::SampleRecord r0(0);
  std::memcpy(r0.Data(), &regular, sizeof regular);
  UpdateValueTexts(r0, UnitFactors{}, 0, texts);
  EXPECT_EQ(texts.values[1], "12.50");
}

TEST(ValueDisplay, TheTimeStringIsMonthDayYearAnd24HourTimeAndEmptyBefore1970) {
  // Time 0 is in the year 1601, before the 1970 limit, and gives an empty text.
  EXPECT_EQ(DisplayTimeText(0), "");
  const std::string text = DisplayTimeText(134100000000000000ull);  // 2025
  // Eight characters of date, a separator and eight of time make 17. The two-digit year starts at
  // index 6 and the hour at index 9, which puts the first colon at 11.
  ASSERT_EQ(text.size(), 17u) << text;
  EXPECT_EQ(text[2], '/');
  EXPECT_EQ(text[5], '/');
  EXPECT_EQ(text.substr(6, 2), "25");
  EXPECT_EQ(text[11], ':');
}

}  // namespace
}  // namespace scrivo
