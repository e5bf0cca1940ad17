// Channel selection, extremes and time search of the record data sets.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "KRReport/data/RecordSets.h"
#include "testsupport/ByteBuilder.h"

namespace krreport {
namespace {

using korvane::test::ByteBuilder;

// A set loaded from records whose times are `times`; every value field holds `value`.
template <class Set>
std::unique_ptr<Set> Loaded(std::initializer_list<std::uint64_t> times, float value = 1.0f) {
  auto set = std::make_unique<Set>();
  ByteBuilder b;
  for (std::uint64_t time : times) {
    // A record opens with 12 bytes, a zero code and the time with its low half first. Values then
    // follow until the buffer is a whole number of records long. There is no file tag in front,
    // because the set's own ReadRawFile starts at the first record.
    b.u32(0).u32(static_cast<std::uint32_t>(time)).u32(static_cast<std::uint32_t>(time >> 32));
    while ((b.bytes.size() % set->RecordSize()) != 0) b.f32(value);
  }
  platform::Archive ar = platform::Archive::forLoading(b.bytes);
  set->ReadRawFile(ar);
  return set;
}

TEST(DataSetColumns, SelectorsMapToColumnsAsEachSetDefines) {
  CKRAdv2Data adv2;
  CKRFourTemperatureData four;
  CKR3PressData three;
  CKRFlowVer2Data flow2;
  CKRAdvanceData advance;
  CKRDepthTensionData depthTension;
  struct Case {
    const CKorvaneData& set;
    int kind, index, column;
  };
  // Each row gives a set, a kind, an index and the expected column, where -1 means no such
  // channel. Odd indexes are here on purpose, as the sets treat them differently: pressure 7 falls
  // back to column 0 in the three-pressure set, but temperature 4 gives -1 in the four-temperature
  // set.
  const Case cases[] = {
      {adv2, kPressure, 2, 4},        {adv2, kPressure, 1, 14},    {four, kTemperature, 4, -1},
      {four, kPressure, 3, 4},        {three, kPressure, 2, 2},    {three, kPressure, 7, 0},
      {flow2, kDepth, 0, 0},          {flow2, kPressure, 1, 0},    {advance, kVoltage, 9, 6},
      {advance, kFrequency, 3, 13},   {advance, kFlowRate, 0, -1}, {depthTension, kVoltage, 4, 5},
      {depthTension, kTension, 1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << "," << c.index);
    EXPECT_EQ(c.set.GetColumn(c.kind, c.index), c.column);
  }
}

TEST(DataSetColumns, SelectChannelRemembersTheSelectorOnlyForAColumn) {
  CKRAdvanceData set;
  EXPECT_EQ(set.SelectChannel(kPressure, 0), 4);
  EXPECT_EQ(set.m_nSelKind, kPressure);
  // A selector without a column also wipes the earlier choice, so the pressure selection made
  // above is gone afterwards.
  EXPECT_EQ(set.SelectChannel(kVolume, 1), -1);
  EXPECT_EQ(set.m_nColumn, -1);
  EXPECT_EQ(set.m_nSelKind, 0);
  EXPECT_EQ(set.m_nSelIndex, 0);
}

TEST(DataSetValues, ChannelsTheSetLacksAnswerZeroWhateverTheIndex) {
  // With 3.0 in each value field, a zero can only mean that the channel is missing.
  auto four = Loaded<CKRFourTemperatureData>({1}, 3.0f);
  EXPECT_DOUBLE_EQ(four->GetValue(0, kTemperature, 4), 0.0);
  EXPECT_DOUBLE_EQ(four->GetValue(99, kTemperature, 4), 0.0);  // the index is not looked at
  EXPECT_DOUBLE_EQ(four->GetValue(0, kPressure, 2), 3.0);
  // This channel exists, so here the index is checked: the set has one sample, and 1 is past its
  // end.
  EXPECT_THROW(four->GetValue(1, kPressure, 0), std::out_of_range);
  EXPECT_THROW(four->GetSampleTime(-1), std::out_of_range);
}

TEST(DataSetExtremes, AnEmptySetHasTheResetExtremesAndNoTimes) {
  CKRAdvanceData set;
  set.ScanMinMax();
  EXPECT_EQ(set.GetSampleCount(), 0);
  // Starts at 5 to show that the call overwrites it with zero even when the set is empty.
  std::uint64_t out = 5;
  EXPECT_EQ(set.GetFirstTime(out), 0u);
  EXPECT_EQ(out, 0u);
  // The reset extremes are inverted, maximum far below minimum, so that ordinary values replace
  // both.
  EXPECT_DOUBLE_EQ(set.GetMaximum(kDepth, 0), -99999.0);
  EXPECT_DOUBLE_EQ(set.GetMinimum(kTemperature, 0), 99999.0);
}

TEST(DataSetExtremes, LiveValuesWidenTheExtremesButNaNNever) {
  CKRAdv4Data set;
  set.ResetMinMax();
  set.SetCurrentTime(10);
  set.SetCurrentValue(kPressure, 0, 5.0);
  set.SetCurrentValue(kPressure, 0, std::numeric_limits<double>::quiet_NaN());
  set.SetCurrentValue(kPressure, 0, 0.1);  // narrowed to a float before it is compared
  set.SetCurrentValue(kVoltage, 0, 9.0);   // voltages reach live samples through the raw block only
  set.AppendCurrentSample();
  // One sample supplied both extremes: 5.0 was overwritten by 0.1 before the append, yet it still
  // counts as the maximum.
  EXPECT_DOUBLE_EQ(set.GetMaximum(kPressure, 0), 5.0);
  EXPECT_DOUBLE_EQ(set.GetMinimum(kPressure, 0), static_cast<double>(0.1f));
  EXPECT_DOUBLE_EQ(set.GetValue(0, kPressure, 0), static_cast<double>(0.1f));
  std::uint32_t code;
  // The code is the first word of the stored record; memcpy reads it without relying on the
  // alignment of the bytes.
  std::memcpy(&code, set.SampleBytes(0).data(), 4);
  EXPECT_EQ(code, 6u);  // the live record code
}

TEST(DataSetTimes, FindSampleAtTimeAnswersTheFirstNotEarlierSample) {
  auto set = Loaded<CKR3PressData>({10, 20, 30});
  EXPECT_EQ(set->FindSampleAtTime(20, 0, 2), 1);
  EXPECT_EQ(set->FindSampleAtTime(21, 0, 2), 2);
  EXPECT_EQ(set->FindSampleAtTime(31, 0, 2), 3);  // to + 1 when none qualifies
  EXPECT_EQ(set->FindSampleAtTime(0, 2, 1), 2);   // from when from is above to
  // The end, 5, lies beyond the three samples, and 99 is later than all of them, so no match can
  // end the search early.
  EXPECT_THROW(set->FindSampleAtTime(99, 0, 5), std::out_of_range);
}

TEST(DataSetTimes, TimesCompareUnsigned) {
  // Read as a signed number, the second time would be negative and so earlier than 2, and the
  // search would answer 2, one past the range, instead of 1.
  auto set = Loaded<CKR3PressData>({1, 0x8000000000000000ULL});
  EXPECT_EQ(set->FindSampleAtTime(2, 0, 1), 1);
}

}  // namespace
}  // namespace krreport
