/*
 * Checks how an analog or counter channel turns a raw acquisition record into a value: the channel
 * number selects a 32-bit word, a count is divided by the counter period, and a ring of recent
 * values damps the result. Records are built from plain word arrays, so a misplaced struct field
 * shows up as a wrong word. Record tests go through SetChannel and GetValue, while ring tests call
 * ResizeAverage and Average directly. A channel keeps its ring between calls, so the order of
 * calls on one object is part of what is tested.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "shared/channels/OAnalogData.h"
#include "shared/channels/ODigitalData.h"

namespace korvane {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A raw record assembled word by word from the record's layout table
// (23 little-endian 32-bit words), independent of the struct's field names.
RawAcquisitionRecord recordFromWords(const std::array<std::uint32_t, 23>& words) {
  // 23 words of 4 bytes make 92. A struct with padding or another field stops the build here,
  // before the copy could run past the array or leave words out.
  static_assert(sizeof(words) == sizeof(RawAcquisitionRecord));
  RawAcquisitionRecord record;
  std::memcpy(static_cast<void*>(&record), words.data(), sizeof record);
  return record;
}

// Every word holds its own index: as an f32 for the analog reads, as a u32
// for the counter reads.
RawAcquisitionRecord floatIndexRecord() {
  std::array<std::uint32_t, 23> words{};
  // Whole numbers up to 22 are exact as floats, so the reads can be compared for equality.
  for (int i = 0; i < 23; ++i) words[i] = std::bit_cast<std::uint32_t>(static_cast<float>(i));
  return recordFromWords(words);
}

RawAcquisitionRecord countIndexRecord() {
  std::array<std::uint32_t, 23> words{};
  for (int i = 0; i < 23; ++i) words[i] = static_cast<std::uint32_t>(i);
  return recordFromWords(words);
}

TEST(InputChannelDescriptor, ChannelNumbersPickTheRecordWords) {
  struct Case {
    ChannelNumbering numbering;
    int channelSet;
    int storedChannel;
    int analogWord;
    int counterWord;
  };
  // With TwoBoxes, channels 5 to 8 use the words of 1 to 4 again: channel 6 reads analog word 4
  // and counter word 16. With WeightProgram all eight have their own: channel 8 reads words 10 and
  // 22. Numbers below 1 become 1 in both, but 9 is stored as 8 by the first and as 4 by the
  // second.
  const auto logger = ChannelNumbering::TwoBoxes;
  const auto weight = ChannelNumbering::WeightProgram;
  const Case cases[] = {
      {logger, 1, 1, 3, 15},  {logger, 2, 2, 4, 16}, {logger, 4, 4, 6, 18}, {logger, 5, 5, 3, 15},
      {logger, 6, 6, 4, 16},  {logger, 8, 8, 6, 18}, {logger, 0, 1, 3, 15}, {logger, -3, 1, 3, 15},
      {logger, 9, 8, 6, 18},  {weight, 1, 1, 3, 15}, {weight, 4, 4, 6, 18}, {weight, 5, 5, 7, 19},
      {weight, 8, 8, 10, 22}, {weight, 9, 4, 6, 18}, {weight, 0, 1, 3, 15},
  };
  const RawAcquisitionRecord floats = floatIndexRecord();
  const RawAcquisitionRecord counts = countIndexRecord();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "weight program " << (c.numbering == weight) << " channel "
                                    << c.channelSet);
    // New objects for each case: with no ring set, GetValue returns the word undamped.
    OAnalogData analog(c.numbering);
    ODigitalData digital(c.numbering);
    analog.SetChannel(c.channelSet);
    digital.SetChannel(c.channelSet);
    EXPECT_EQ(analog.GetChannel(), c.storedChannel);
    EXPECT_EQ(analog.GetValue(floats), c.analogWord);
    EXPECT_DOUBLE_EQ(digital.GetValue(counts), c.counterWord / kCounterPeriodSeconds);
  }
}

// Channels 2 and 6 select the same words, 4 and 16, and nothing in the descriptor tells the boxes
// apart. The caller has to pass the record of the right box.
TEST(InputChannelDescriptor, SecondBoxChannelsReadTheRecordHandedIn) {
  std::array<std::uint32_t, 23> first{}, second{};
  first[4] = std::bit_cast<std::uint32_t>(1.25f);  // analog input 2
  second[4] = std::bit_cast<std::uint32_t>(7.5f);
  first[16] = 10;  // counter 2
  second[16] = 20;
  OAnalogData analog2, analog6;
  analog2.SetChannel(2);
  analog6.SetChannel(6);
  EXPECT_EQ(analog2.GetValue(recordFromWords(first)), 1.25);
  EXPECT_EQ(analog6.GetValue(recordFromWords(second)), 7.5);
  ODigitalData counter6;
  counter6.SetChannel(6);
  EXPECT_DOUBLE_EQ(counter6.GetValue(recordFromWords(second)), 20 / kCounterPeriodSeconds);
}

// One count gives 1 / 0.050173782015, about 19.93 per second. The largest count would be -1 if
// read as signed and give about -19.93, which the last check rules out. The tolerance scales with
// the rate, so a count of 0 must give exactly 0.
TEST(InputChannelDescriptor, CountsAreUnsignedRatesPerCounterPeriod) {
  struct Case {
    std::uint32_t count;
    double rate;
  };
  const Case cases[] = {
      {0, 0.0},
      {1, 19.930727958698412},
      {0xFFFFFFFFu, 4294967295.0 / 0.050173782015},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    std::array<std::uint32_t, 23> words{};
    words[15] = c.count;
    ODigitalData counter;
    counter.SetChannel(1);
    const double rate = counter.GetValue(recordFromWords(words));
    EXPECT_NEAR(rate, c.rate, std::abs(c.rate) * 1e-15);
    EXPECT_GT(rate, -1.0);
  }
}

// Feeds `inputs` through Average and returns the damped values.
std::vector<double> damp(OBasicData& data, const std::vector<double>& inputs) {
  std::vector<double> out;
  for (double x : inputs) out.push_back(data.Average(x));
  return out;
}

// The first finite value fills every slot, so there is no ramp up from zero: in a ring of 4, 4
// then 8 gives (8 + 4 + 4 + 4) / 4 = 5. A non-finite input is not stored and returns the current
// average, which is 0 before any value: with a ring of 3, NaN gives 0, 6 fills the ring, and 3
// gives (3 + 6 + 6) / 3 = 5.
TEST(InputChannelDescriptor, MovingAverageSequences) {
  struct Case {
    const char* what;
    std::vector<int> resizes;  // before the inputs
    std::vector<double> inputs;
    std::vector<double> expected;
  };
  const Case cases[] = {
      {"ring 4 starts from the first value", {4}, {8, 8, 8, 8, 8, 8}, {8, 8, 8, 8, 8, 8}},
      {"ring 4 rises from the first value", {4}, {4, 8, 8, 8, 8}, {4, 5, 6, 7, 8}},
      {"ring 2 drops the oldest", {2}, {4, 8, 0, 0}, {4, 6, 4, 0}},
      {"never resized passes through", {}, {3, -1, 5}, {3, -1, 5}},
      {"ring 0 is one slot", {0}, {3, -1, 5}, {3, -1, 5}},
      {"ring -5 is one slot", {-5}, {3, -1, 5}, {3, -1, 5}},
      {"non-finite keeps the ring", {2}, {4, kNaN, kInf, -kInf, 8}, {4, 4, 4, 4, 6}},
      {"non-finite before the first value", {3}, {kNaN, 6, 3}, {0, 6, 5}},
      {"non-finite without ring", {}, {5, kNaN, kInf, 6}, {5, 5, 5, 6}},
      {"non-finite first", {}, {kNaN, 1}, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OAnalogData data;
    for (int n : c.resizes) data.ResizeAverage(n);
    // Equality suits these cases because each expected average is exact in binary, and none is
    // NaN, which would never compare equal.
    EXPECT_EQ(damp(data, c.inputs), c.expected);
  }
}

TEST(InputChannelDescriptor, ResizeRestartsFromTheOldRingsFirstSlot) {
  OAnalogData data;
  data.ResizeAverage(3);
  damp(data, {3, 6});  // the first value filled the ring, the second took its first slot: 6, 3, 3
  // The new ring is filled with 6 from the old first slot, not with the average of 4. The first 0
  // then gives (0 + 6) / 2 = 3 and the second 0.
  data.ResizeAverage(2);
  EXPECT_EQ(damp(data, {0, 0}), (std::vector<double>{3.0, 0.0}));

  // After a full turn the first slot holds the value that wrapped into it.
  data.ResizeAverage(2);
  damp(data, {10, 20, 30});  // ring 30, 20
  data.ResizeAverage(1);
  // NaN is not stored, so this reads the seeded value without changing it.
  EXPECT_EQ(data.Average(kNaN), 30.0);

  // A value passed through before there was a ring seeds the ring.
  OAnalogData passed;
  passed.Average(5);
  passed.ResizeAverage(2);
  // The ring starts as 5, 5, and 9 replaces one of them: (9 + 5) / 2 = 7.
  EXPECT_EQ(passed.Average(9), 7.0);
}

// The same rule reached through a record: the ring holds 4, 4, the NaN word leaves it alone, and 8
// then gives (8 + 4) / 2 = 6.
TEST(InputChannelDescriptor, NonFiniteAnalogValueKeepsTheDampedValue) {
  std::array<std::uint32_t, 23> words{};
  OAnalogData analog;
  analog.SetChannel(1);
  analog.ResizeAverage(2);
  words[3] = std::bit_cast<std::uint32_t>(4.0f);
  EXPECT_EQ(analog.GetValue(recordFromWords(words)), 4.0);
  words[3] = std::bit_cast<std::uint32_t>(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(analog.GetValue(recordFromWords(words)), 4.0);
  words[3] = std::bit_cast<std::uint32_t>(8.0f);
  EXPECT_EQ(analog.GetValue(recordFromWords(words)), 6.0);
}

TEST(InputChannelDescriptor, RingLengthsAreClamped) {
  struct CountCase {
    long long count;
    int length;
  };
  // The last count is 2 to the power of 40, whose low 32 bits are all zero. Narrowed to int before
  // the clamp it would become 0 and give length 1 instead of the maximum.
  for (const CountCase& c :
       {CountCase{-5, 1}, CountCase{0, 1}, CountCase{1, 1}, CountCase{100, 100}, CountCase{100000, 100000},
        CountCase{100001, 100000}, CountCase{1LL << 40, 100000}}) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(DampingRingLength(c.count), c.length);
  }
  struct SpanCase {
    double seconds;
    int length;
  };
  // The lengths are the whole counter periods that fit in the span, rounded down: 1 s holds 19.93
  // periods and gives 19, and 0.1004 s just reaches 2. NaN and negative spans give 1, while
  // infinity gives the maximum.
  for (const SpanCase& c : {SpanCase{kNaN, 1}, SpanCase{-kInf, 1}, SpanCase{-1, 1}, SpanCase{0, 1},
                            SpanCase{0.05, 1}, SpanCase{0.1004, 2}, SpanCase{1, 19}, SpanCase{10, 199},
                            SpanCase{1e9, 100000}, SpanCase{kInf, 100000}}) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(DampingRingLengthForSpan(c.seconds), c.length);
  }
  // ResizeAverage applies the limit itself, so a caller that skips the helper functions cannot get
  // a longer ring.
  OAnalogData data;
  data.ResizeAverage(5000000);
  EXPECT_EQ(data.GetAverageLength(), kMaxDampingRing);
}

}  // namespace
}  // namespace korvane
