/*
 * Compares the layout table of the data types numbered 0 to 10 with two independent sources:
 * offsets and widths written out by hand, and offsetof and sizeof of the packed records. cases()
 * builds one Case per data type, and the first test walks each beside the result of
 * DataTypeLayoutOf, field by field in table order. A wrong table entry and a moved struct member
 * thus fail at different checks. The other tests use the same layout entries to find a field by
 * block and unit, and to write and read values in a SampleRecord.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "shared/records/SampleRecord.h"

namespace korvane {
namespace {

using enum Unit;
using S = FieldSource;
using B = SharedBlockId;

// One field as the raw data file's layout has it, beside the place and size
// of its member in the packed record.
struct Expected {
  const char* name;
  // Counted in bytes from the start of the record. The first field of each type lies at 12, behind
  // a 4-byte code and an 8-byte time stamp.
  std::size_t offset;
  std::size_t width;
  Unit unit;
  FieldSource source;
  int index;  // analog input, counter or channel kind
  // None for every source but Channel in these tables. A flow channel's rate and volume carry the
  // same block, so the block alone does not identify a field.
  SharedBlockId block;
  // Comes from the struct itself and not from the hand-written columns, so the test can catch the
  // two disagreeing.
  std::size_t memberOffset;
  std::size_t memberSize;
};
// Expands to two initialisers with a comma between them, so it has to stand last in a row, where
// memberOffset and memberSize are. The operand of sizeof is not evaluated: Record{} builds no
// object and merely gives access to the member's type.
#define MEMBER(Record, member) offsetof(Record, member), sizeof(Record{}.member)

struct Case {
  int dataType;
  // Bytes of one record with its code and stamp included; both the layout's size and recordSize
  // must equal it.
  std::size_t size;
  std::size_t recordSize;  // sizeof the packed record
  // True for data type 4 alone, whose depth fields are nevertheless 8 bytes wide. The flag
  // therefore cannot be derived from the field widths.
  bool singleDepths;
  // In the order of the layout's own fields, since the test pairs the two lists by index.
  std::vector<Expected> fields;
};

// Names the record of the table being written. It is undefined after each table because a macro
// may not be redefined with a different body.
#define T RAW_KORVANEADVANCE_SAMPLE
// Serves data type 0 as it stands and data type 4 as its first fourteen fields. The last field
// starts at 92 and takes 8 bytes, which gives the record size of 100.
const std::vector<Expected> kRegularFields = {
    {"primary depth", 12, 8, Metre, S::PrimaryDepth, 0, B::None, MEMBER(T, dDepth)},
    {"secondary depth", 20, 8, Metre, S::SecondaryDepth, 0, B::None, MEMBER(T, dDepth2)},
    {"primary speed", 28, 4, MetrePerMinute, S::PrimarySpeed, 0, B::None, MEMBER(T, fSpeed)},
    {"tension", 32, 8, PoundForce, S::Channel, 4, B::Weight0, MEMBER(T, dTension)},
    {"pressure", 40, 8, Psi, S::Channel, 5, B::Pressure0, MEMBER(T, dPressure)},
    {"temperature", 48, 4, DegreeCelsius, S::Channel, 7, B::Temperature0, MEMBER(T, fTemperature)},
    {"analog input 1", 52, 4, Volt, S::Analog, 0, B::None, MEMBER(T, fAnalog[0])},
    {"analog input 2", 56, 4, Volt, S::Analog, 1, B::None, MEMBER(T, fAnalog[1])},
    {"analog input 3", 60, 4, Volt, S::Analog, 2, B::None, MEMBER(T, fAnalog[2])},
    {"analog input 4", 64, 4, Volt, S::Analog, 3, B::None, MEMBER(T, fAnalog[3])},
    {"counter rate 1", 68, 8, CountPerSecond, S::CounterRate, 0, B::None, MEMBER(T, dRate[0])},
    {"counter rate 2", 76, 8, CountPerSecond, S::CounterRate, 1, B::None, MEMBER(T, dRate[1])},
    {"counter rate 3", 84, 8, CountPerSecond, S::CounterRate, 2, B::None, MEMBER(T, dRate[2])},
    {"counter rate 4", 92, 8, CountPerSecond, S::CounterRate, 3, B::None, MEMBER(T, dRate[3])},
};
#undef T

// Data type 4 nests the record of data type 0 as its member regular and adds one double. The new
// field starts where the nested record ends, at 100, and brings the size to 108.
std::vector<Expected> regularThenPressure2() {
  std::vector<Expected> fields = kRegularFields;
  // The copied member offsets count from the start of the inner record, so the place of that
  // record in the outer one is added. The offset column is left alone, which means the later
  // comparison holds only while regular lies at 0.
  for (Expected& f : fields) f.memberOffset += offsetof(RAW_KORVANEADV2_SAMPLE, regular);
  fields.push_back(
      {"pressure 2", 100, 8, Psi, S::Channel, 6, B::Pressure2, MEMBER(RAW_KORVANEADV2_SAMPLE, dPressure2)});
  return fields;
}

// In each case the fields follow one another from 12 without a gap, and the last one ends at the
// record size. For data type 8 that is 12, 16 and 20 with 4 bytes each, so 24. A new field
// therefore changes the size as well.
std::vector<Case> cases() {
  std::vector<Case> all;
  all.push_back({0, 100, sizeof(RAW_KORVANEADVANCE_SAMPLE), false, kRegularFields});
#define T RAW_FOURTEMPERATURE_SAMPLE
  // The second block of a kind is numbered 2, not 1: channel kind 7 goes with Temperature0 and
  // kind 8 with Temperature2.
  all.push_back(
      {1,
       32,
       sizeof(T),
       false,
       {{"temperature 1", 12, 4, DegreeCelsius, S::Channel, 7, B::Temperature0, MEMBER(T, fTemperature[0])},
        {"temperature 2", 16, 4, DegreeCelsius, S::Channel, 8, B::Temperature2, MEMBER(T, fTemperature[1])},
        {"temperature 3", 20, 4, DegreeCelsius, S::Channel, 9, B::Temperature3, MEMBER(T, fTemperature[2])},
        {"temperature 4", 24, 4, DegreeCelsius, S::Channel, 10, B::Temperature4, MEMBER(T, fTemperature[3])},
        {"pressure", 28, 4, Psi, S::Channel, 5, B::Pressure0, MEMBER(T, fPressure)}}});
#undef T
#define T RAW_KORVANEADV4_SAMPLE
  // Flow rate and volume share channel kind 13 and block Flow0 and differ in unit, which is what a
  // lookup has to tell them apart by. Depths and channel values take 4 bytes here, against 8 for
  // depth, tension and pressure in data type 0.
  all.push_back(
      {2,
       52,
       sizeof(T),
       false,
       {{"primary depth", 12, 4, Metre, S::PrimaryDepth, 0, B::None, MEMBER(T, fDepth)},
        {"secondary depth", 16, 4, Metre, S::SecondaryDepth, 0, B::None, MEMBER(T, fDepth2)},
        {"primary speed", 20, 4, MetrePerMinute, S::PrimarySpeed, 0, B::None, MEMBER(T, fSpeed)},
        {"tension", 24, 4, PoundForce, S::Channel, 4, B::Weight0, MEMBER(T, fTension)},
        {"pressure", 28, 4, Psi, S::Channel, 5, B::Pressure0, MEMBER(T, fPressure)},
        {"pressure 2", 32, 4, Psi, S::Channel, 6, B::Pressure2, MEMBER(T, fPressure2)},
        {"temperature", 36, 4, DegreeCelsius, S::Channel, 7, B::Temperature0, MEMBER(T, fTemperature)},
        {"temperature 2", 40, 4, DegreeCelsius, S::Channel, 8, B::Temperature2, MEMBER(T, fTemperature2)},
        {"flow rate", 44, 4, CubicMetrePerSecond, S::Channel, 13, B::Flow0, MEMBER(T, fFlowRate)},
        {"volume", 48, 4, CubicMetre, S::Channel, 13, B::Flow0, MEMBER(T, fVolume)}}});
#undef T
#define T RAW_TWOPRESSTWOTEMP_SAMPLE
  // Has the same size, 28, as data type 7, so a record's size does not tell its type.
  all.push_back(
      {3,
       28,
       sizeof(T),
       false,
       {{"temperature 1", 12, 4, DegreeCelsius, S::Channel, 7, B::Temperature0, MEMBER(T, fTemperature)},
        {"temperature 2", 16, 4, DegreeCelsius, S::Channel, 8, B::Temperature2, MEMBER(T, fTemperature2)},
        {"pressure 1", 20, 4, Psi, S::Channel, 5, B::Pressure0, MEMBER(T, fPressure)},
        {"pressure 2", 24, 4, Psi, S::Channel, 6, B::Pressure2, MEMBER(T, fPressure2)}}});
#undef T
  all.push_back({4, 108, sizeof(RAW_KORVANEADV2_SAMPLE), true, regularThenPressure2()});
#define T RAW_KORVANEFLOW_VER3_SAMPLE
  // Both rates come before both volumes, so the two fields of block Flow2 are not neighbours: the
  // rate is at 16 and the volume at 24.
  all.push_back(
      {5,
       44,
       sizeof(T),
       false,
       {{"flow rate 1", 12, 4, CubicMetrePerSecond, S::Channel, 13, B::Flow0, MEMBER(T, fFlowRate)},
        {"flow rate 2", 16, 4, CubicMetrePerSecond, S::Channel, 14, B::Flow2, MEMBER(T, fFlowRate2)},
        {"volume 1", 20, 4, CubicMetre, S::Channel, 13, B::Flow0, MEMBER(T, fVolume)},
        {"volume 2", 24, 4, CubicMetre, S::Channel, 14, B::Flow2, MEMBER(T, fVolume2)},
        {"pressure 1", 28, 4, Psi, S::Channel, 5, B::Pressure0, MEMBER(T, fPressure)},
        {"pressure 2", 32, 4, Psi, S::Channel, 6, B::Pressure2, MEMBER(T, fPressure2)},
        {"temperature 1", 36, 4, DegreeCelsius, S::Channel, 7, B::Temperature0, MEMBER(T, fTemperature)},
        {"temperature 2", 40, 4, DegreeCelsius, S::Channel, 8, B::Temperature2, MEMBER(T, fTemperature2)}}});
#undef T
#define T RAW_KORVANEADV5_SAMPLE
  all.push_back(
      {6,
       40,
       sizeof(T),
       false,
       {{"primary depth", 12, 4, Metre, S::PrimaryDepth, 0, B::None, MEMBER(T, fDepth)},
        {"secondary depth", 16, 4, Metre, S::SecondaryDepth, 0, B::None, MEMBER(T, fDepth2)},
        {"primary speed", 20, 4, MetrePerMinute, S::PrimarySpeed, 0, B::None, MEMBER(T, fSpeed)},
        {"tension", 24, 4, PoundForce, S::Channel, 4, B::Weight0, MEMBER(T, fTension)},
        {"pressure 1", 28, 4, Psi, S::Channel, 5, B::Pressure0, MEMBER(T, fPressure)},
        {"pressure 2", 32, 4, Psi, S::Channel, 6, B::Pressure2, MEMBER(T, fPressure2)},
        {"line thickness", 36, 4, Millimetre, S::Channel, 15, B::LineThick, MEMBER(T, fLineThickness)}}});
#undef T
#define T RAW_TWOTEMPPRESSTACH_SAMPLE
  all.push_back(
      {7,
       28,
       sizeof(T),
       false,
       {{"temperature 1", 12, 4, DegreeCelsius, S::Channel, 7, B::Temperature0, MEMBER(T, fTemperature)},
        {"temperature 2", 16, 4, DegreeCelsius, S::Channel, 8, B::Temperature2, MEMBER(T, fTemperature2)},
        {"pressure", 20, 4, Psi, S::Channel, 5, B::Pressure0, MEMBER(T, fPressure)},
        {"tach", 24, 4, Unit::Tach, S::Channel, 16, B::Tach, MEMBER(T, fTach)}}});
#undef T
#define T RAW_THREEPRESSURE_SAMPLE
  all.push_back({8,
                 24,
                 sizeof(T),
                 false,
                 {{"pressure 1", 12, 4, Psi, S::Channel, 5, B::Pressure0, MEMBER(T, fPressure)},
                  {"pressure 2", 16, 4, Psi, S::Channel, 6, B::Pressure2, MEMBER(T, fPressure2)},
                  {"pressure 3", 20, 4, Psi, S::Channel, 17, B::Pressure3, MEMBER(T, fPressure3)}}});
#undef T
#define T RAW_TWOTENSION_SAMPLE
  // The second tension has channel kind 18, not the number after the first one's 4. Analog inputs
  // are named from 1 but indexed from 0.
  all.push_back({9,
                 48,
                 sizeof(T),
                 false,
                 {{"primary depth", 12, 4, Metre, S::PrimaryDepth, 0, B::None, MEMBER(T, fDepth)},
                  {"secondary depth", 16, 4, Metre, S::SecondaryDepth, 0, B::None, MEMBER(T, fDepth2)},
                  {"primary speed", 20, 4, MetrePerMinute, S::PrimarySpeed, 0, B::None, MEMBER(T, fSpeed)},
                  {"tension 1", 24, 4, PoundForce, S::Channel, 4, B::Weight0, MEMBER(T, fTension)},
                  {"tension 2", 28, 4, PoundForce, S::Channel, 18, B::Weight2, MEMBER(T, fTension2)},
                  {"analog input 1", 32, 4, Volt, S::Analog, 0, B::None, MEMBER(T, fAnalog[0])},
                  {"analog input 2", 36, 4, Volt, S::Analog, 1, B::None, MEMBER(T, fAnalog[1])},
                  {"analog input 3", 40, 4, Volt, S::Analog, 2, B::None, MEMBER(T, fAnalog[2])},
                  {"analog input 4", 44, 4, Volt, S::Analog, 3, B::None, MEMBER(T, fAnalog[3])}}});
#undef T
#define T RAW_TWOPRESSTWOTEMPTACH_SAMPLE
  // Begins with the same four fields as data type 3 and puts the tach value behind them at 28.
  all.push_back(
      {10,
       32,
       sizeof(T),
       false,
       {{"temperature 1", 12, 4, DegreeCelsius, S::Channel, 7, B::Temperature0, MEMBER(T, fTemperature)},
        {"temperature 2", 16, 4, DegreeCelsius, S::Channel, 8, B::Temperature2, MEMBER(T, fTemperature2)},
        {"pressure 1", 20, 4, Psi, S::Channel, 5, B::Pressure0, MEMBER(T, fPressure)},
        {"pressure 2", 24, 4, Psi, S::Channel, 6, B::Pressure2, MEMBER(T, fPressure2)},
        {"tach", 28, 4, Unit::Tach, S::Channel, 16, B::Tach, MEMBER(T, fTach)}}});
#undef T
  return all;
}
#undef MEMBER

TEST(DataTypeLayouts, EveryFieldLiesWhereThePackedRecordHasIt) {
  const std::vector<Case> all = cases();
  // Makes a data type added to the program without a case here fail at once, instead of going
  // unchecked.
  ASSERT_EQ(all.size(), static_cast<std::size_t>(kDataTypeCount));
  for (const Case& c : all) {
    SCOPED_TRACE("data type " + std::to_string(c.dataType));
    const DataTypeLayout& layout = DataTypeLayoutOf(c.dataType);
    EXPECT_EQ(layout.dataType, c.dataType);
    EXPECT_EQ(layout.size, c.size);
    EXPECT_EQ(c.recordSize, c.size);
    // The largest record here is data type 4 with 108 bytes, so the limit may not drop below that.
    EXPECT_LE(c.size, kLargestSampleRecord);
    EXPECT_EQ(layout.depthsInSinglePrecision, c.singleDepths);
    // Must stop the test on a mismatch, because the loop below indexes layout.fields by the length
    // of the expected list.
    ASSERT_EQ(layout.fields.size(), c.fields.size());
    for (std::size_t i = 0; i < c.fields.size(); ++i) {
      const Expected& want = c.fields[i];
      const FieldLayout& got = layout.fields[i];
      SCOPED_TRACE(want.name);
      EXPECT_STREQ(got.name, want.name);
      // These two checks hold the struct against the hand-written columns, and the two after them
      // do the same for the layout table. When all four pass, table and struct agree as well.
      EXPECT_EQ(want.memberOffset, want.offset);
      EXPECT_EQ(want.memberSize, want.width);
      EXPECT_EQ(static_cast<std::size_t>(got.offset), want.offset);
      EXPECT_EQ(static_cast<std::size_t>(got.width), want.width);
      EXPECT_EQ(got.unit, want.unit);
      EXPECT_EQ(got.source, want.source);
      EXPECT_EQ(static_cast<int>(got.index), want.index);
      EXPECT_EQ(got.block, want.block);
    }
  }
}

TEST(DataTypeLayouts, AFlowBlocksVolumeIsFoundBesideItsRate) {
  const DataTypeLayout& flows = DataTypeLayoutOf(5);
  // Flow2 alone would fit two fields of this type; the unit selects the volume at 24 and not the
  // rate at 16.
  const FieldLayout* volume2 = FindField(flows, B::Flow2, CubicMetre);
  ASSERT_NE(volume2, nullptr);
  EXPECT_EQ(static_cast<std::size_t>(volume2->offset), 24u);
  // A block that the data type does not record gives a null pointer, so callers have to test the
  // result.
  EXPECT_EQ(FindField(flows, B::Weight0, PoundForce), nullptr);
  // Compares addresses: a number past the last data type yields the very layout object of data
  // type 0, not an equal copy.
  EXPECT_EQ(&DataTypeLayoutOf(11), &DataTypeLayoutOf(0));
}

// Writes one field of each width through its layout entry and reads it back as a double.
TEST(DataTypeLayouts, FieldValuesAreWidenedAndRoundedByTheirWidth) {
  SampleRecord record(0);
  const DataTypeLayout& layout = DataTypeLayoutOf(0);
  const FieldLayout& depth = layout.fields[0];  // f64
  const FieldLayout& speed = layout.fields[2];  // f32
  record.SetValue(depth, 1234.5678901234);
  record.SetValue(speed, 33.333333333);
  // An 8-byte field holds the double unchanged, so exact equality is right here.
  EXPECT_EQ(record.Value(depth), 1234.5678901234);
  // A 4-byte field rounds to the nearest float on writing, and reading widens that float again.
  // The expected value is therefore the float literal turned into a double, which differs from the
  // double 33.333333333.
  EXPECT_EQ(record.Value(speed), static_cast<double>(33.333333333f));
  // Reads the same bytes by plain offset, which shows that SetValue stored a float at the layout's
  // offset 28.
  EXPECT_EQ(record.F32(28), 33.333333333f);
}

}  // namespace
}  // namespace korvane
