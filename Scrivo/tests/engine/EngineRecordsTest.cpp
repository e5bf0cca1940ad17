/*
 * Checks both directions of the logger's sample records: filling a record from the box and depth
 * blocks, and publishing a record's values into the typed shared blocks. The reading tests fill
 * the record with a known byte pattern first, the publishing tests put marker values into the
 * blocks, so a missing write and a stray one both show. Expected layouts stand in tables of byte
 * offsets, one case per data type from 0 to 10. Shared blocks must be created before they are read
 * or written, and a manual clock makes the time stamps exact.
 */
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "EngineFixture.h"
#include "Scrivo/acquisition/SampleBlocks.h"

namespace scrivo::test {
namespace {

using korvane::SampleRecord;

// Fill byte for records before a read. A reader that writes zeros to a field it should leave alone
// is caught too, because zero differs from the pattern.
constexpr std::uint8_t kUntouched = 0xA5;

// One expected value in a record: its byte offset, whether it takes 8 bytes or 4, and the value.
// Singles are kept as doubles, which is exact, so casting back gives the same float.
struct Field {
  std::size_t offset;
  bool f64;
  double value;
};

// Holds a box that has already delivered analog and counter data, plus a written depth block, and
// builds the expected field lists from the same source values.
struct RecordsFixture : StepsFixture {
  SampleBlocks blocks;
  korvane::OSharedDepth depthPanel;
  // The depths have more digits than a float can hold, so a reader that rounds them gives a
  // different double from one that does not.
  korvane::SharedDepthBlock depth{1234.5678901234, -17.123456789012, 33.333333333, 99.0, 42};
  RawValues raw{};

  // The raw block is created before any report is taken, and the raw values are copied only after
  // both reports, so that they hold the analog values as well as the rates the tests compare with.
  void SetUp() override {
    box->loadScript("analog 100 200 300 400\ncounter 5 6 7 8\n");
    steps.CreateRawBlock();
    blocks.Create();
    ASSERT_TRUE(steps.ConnectBox());
    ASSERT_TRUE(steps.AcquireReport());
    ASSERT_TRUE(steps.AcquireReport());
    korvane::RawAcquisitionRecord record;
    steps.GetRawRecord(record);
    raw = valuesOf(record);
    ASSERT_TRUE(depthPanel.Create());
    depthPanel.Write(depth);
  }

  // With `rounded` the depths pass through a float before being stored as doubles, as data type 4
  // expects. The speed is a single in both forms.
  std::vector<Field> depthAsDoubles(bool rounded) const {
    auto d = [&](double v) { return rounded ? static_cast<double>(static_cast<float>(v)) : v; };
    return {{12, true, d(depth.primaryDepth)},
            {20, true, d(depth.secondaryDepth)},
            {28, false, static_cast<float>(depth.primarySpeed)}};
  }
  std::vector<Field> depthAsSingles() const {
    return {{12, false, static_cast<float>(depth.primaryDepth)},
            {16, false, static_cast<float>(depth.secondaryDepth)},
            {20, false, static_cast<float>(depth.primarySpeed)}};
  }
  // Four singles in a row: from offset 52 they lie at 52, 56, 60 and 64, and end at 68, where the
  // rates of data types 0 and 4 begin.
  std::vector<Field> analogAt(std::size_t offset) const {
    std::vector<Field> f;
    for (std::size_t i = 0; i < 4; ++i) f.push_back({offset + 4 * i, false, raw.analog[i]});
    return f;
  }
  // Four doubles in a row: from offset 68 they end at 100, the full size of data type 0. Data type
  // 4 has 108 bytes, so its last 8 must stay untouched.
  std::vector<Field> ratesAt(std::size_t offset) const {
    std::vector<Field> f;
    for (std::size_t i = 0; i < 4; ++i) f.push_back({offset + 8 * i, true, raw.rate[i]});
    return f;
  }
};

std::vector<Field> join(std::initializer_list<std::vector<Field>> parts) {
  std::vector<Field> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

TEST_F(RecordsFixture, EachReaderFillsItsHeadDepthAndBoxFieldsAndNothingElse) {
  struct Case {
    int dataType;
    std::uint32_t code;
    std::size_t size;
    std::vector<Field> fields;
  };
  // An empty field list means that the reader may change the head and nothing more; the remaining
  // bytes belong to values it does not supply.
  const Case cases[] = {
      {0, 6, 100, join({depthAsDoubles(false), analogAt(52), ratesAt(68)})},
      {1, 34, 32, {}},
      {2, 33, 52, depthAsSingles()},
      {3, 41, 28, {}},
      {4, 40, 108, join({depthAsDoubles(true), analogAt(52), ratesAt(68)})},
      {5, 20, 44, {}},
      {6, 35, 40, depthAsSingles()},
      {7, 36, 28, {}},
      {8, 37, 24, {}},
      {9, 39, 48, join({depthAsSingles(), analogAt(32)})},
      {10, 36, 32, {}},
  };
  // Guards the comparison itself: if the source values were zero, a reader that merely cleared
  // these fields would pass.
  ASSERT_NE(raw.analog[3], 0.0f);
  ASSERT_NE(raw.rate[3], 0.0);
  const platform::FileTime base = clock.systemTimeAsFileTime();
  clock.advance(std::chrono::seconds(3));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dataType);
    SampleRecord record(c.dataType);
    std::memset(record.Data(), kUntouched, record.Size());
    blocks.Read(c.dataType, record, steps);
    EXPECT_EQ(record.DataType(), c.dataType);
    EXPECT_EQ(record.Size(), c.size);
    EXPECT_EQ(record.Code(), c.code);
    // File times count in units of 100 ns, so the 3 seconds the clock was advanced are 30000000
    // units.
    EXPECT_EQ(record.Stamp(), base + 30000000);
    // Marks the bytes that may have changed: the 12 bytes of the head, then those of each expected
    // field. Whatever is still unmarked afterwards must hold the fill pattern.
    std::vector<bool> filled(record.Size(), false);
    for (std::size_t i = 0; i < 12; ++i) filled[i] = true;
    for (const Field& f : c.fields) {
      if (f.f64) {
        EXPECT_EQ(record.F64(f.offset), f.value) << "at " << f.offset;
      } else {
        EXPECT_EQ(record.F32(f.offset), static_cast<float>(f.value)) << "at " << f.offset;
      }
      for (std::size_t i = 0; i < (f.f64 ? 8u : 4u); ++i) filled[f.offset + i] = true;
    }
    for (std::size_t i = 0; i < record.Size(); ++i) {
      if (!filled[i]) {
        EXPECT_EQ(record.Data()[i], kUntouched) << "byte " << i;
      }
    }
  }
  // The reader of a data type makes the caller's record one of its own.
  SampleRecord other(0);
  // The record starts as data type 0 with 100 bytes and must come back as data type 9 with 48, so
  // callers cannot rely on its former size or type after a read.
  blocks.Read(9, other, steps);
  EXPECT_EQ(other.DataType(), 9);
  EXPECT_EQ(other.Size(), 48u);
  EXPECT_EQ(other.Code(), 39u);
}

// No depth block is created by this test, so there is no depth to copy. The fields must then be
// set to zero and not left at the fill pattern.
TEST_F(EngineFixture, WithoutTheDepthPanelTheDepthFieldsReadZero) {
  OSharedData engine(services());
  engine.CreateBlocks();
  SampleRecord record(6);
  std::memset(record.Data(), kUntouched, record.Size());
  engine.ReadDepthPressTensionLineThick(record);
  EXPECT_EQ(record.F32(12), 0.0f);
  EXPECT_EQ(record.F32(16), 0.0f);
  EXPECT_EQ(record.F32(20), 0.0f);
}

// Only data type 0 reads the counter frequency again, once a minute.
class ChangingFrequencyClock : public platform::ManualClock {
 public:
  std::int64_t performanceFrequency() override { return frequency.load(); }
  std::atomic<std::int64_t> frequency{10000000};
};

// Both clock calls see the same counter, and only the frequency used to convert it differs. 61
// seconds are 610000000 ticks of 100 ns; at the old frequency that gives 610000000 file time
// units, at the new one twice as many.
TEST_F(EngineFixture, OnlyDataTypeZeroRefreshesTheCounterFrequency) {
  ChangingFrequencyClock changing;
  OSharedData::Services s = services();
  s.clock = &changing;
  OSharedData engine(s);
  const platform::FileTime base = changing.systemTimeAsFileTime();
  changing.frequency = 5000000;  // from now on one tick is 200 ns
  // One second more than the minute after which a refresh is due, so the next read of data type 0
  // takes the new frequency.
  changing.advance(std::chrono::seconds(61));
  SampleRecord record(1);
  engine.ReadFourTemp(record);
  EXPECT_EQ(record.Stamp(), base + 610000000);
  engine.ReadRegular(record);
  EXPECT_EQ(record.Stamp(), base + 1220000000);
  // Data type 1 did not refresh the frequency above, but it uses the one that data type 0 has
  // refreshed: the conversion is shared by the readers.
  engine.ReadFourTemp(record);
  EXPECT_EQ(record.Stamp(), base + 1220000000);
}

// Every typed block the logger publishes into, read back through objects of its own.
struct Blocks {
  korvane::OSharedWeight weight0{0}, weight2{2};
  korvane::OSharedPressure pressure0{0}, pressure2{2}, pressure3{3};
  korvane::OSharedTemperature temperature0{0}, temperature2{2}, temperature3{3}, temperature4{4};
  korvane::CSharedTach tach;
  korvane::CSharedFlow flow0{0}, flow2{2};
  korvane::OSharedLineThick lineThick;

  // name -> value block
  std::vector<std::pair<std::string, korvane::SharedBlock<korvane::SharedValueBlock>*>> values() {
    // The pointers lead into this object and are valid only while it lives. Flows and line
    // thickness are missing because their blocks have another layout.
    return {{"weight0", &weight0},           {"weight2", &weight2},
            {"pressure0", &pressure0},       {"pressure2", &pressure2},
            {"pressure3", &pressure3},       {"temperature0", &temperature0},
            {"temperature2", &temperature2}, {"temperature3", &temperature3},
            {"temperature4", &temperature4}, {"tach", &tach}};
  }
  // Puts negative markers into all blocks. The published test values are positive, so a marker
  // still in place means nobody wrote there. A failed assertion leaves only this function, not the
  // test that called it.
  void createAndMark(std::uint64_t stamp) {
    for (auto& [name, block] : values()) {
      ASSERT_TRUE(block->Create());
      block->Write({-1.0, stamp});
    }
    for (korvane::CSharedFlow* f : {&flow0, &flow2}) {
      ASSERT_TRUE(f->Create());
      f->Write({-1.0, -2.0, stamp});
    }
    ASSERT_TRUE(lineThick.Create());
    lineThick.Write({-1.0f, stamp});
  }
};

TEST_F(EngineFixture, EachPublisherWritesExactlyItsBlocks) {
  // Expected writes: block name -> record offset (f64 when marked); flows as rate and volume.
  struct Value {
    std::string block;
    std::size_t offset;
    bool f64 = false;
  };
  struct Flow {
    std::string block;
    std::size_t rate, volume;
  };
  struct Case {
    int dataType;
    std::vector<Value> values;
    std::vector<Flow> flows;
    // A negative offset means that the case must leave the line thickness block alone.
    int lineThickAt = -1;
  };
  const Case cases[] = {
      {0, {{"weight0", 32, true}, {"pressure0", 40, true}, {"temperature0", 48}}, {}},
      {1,
       {{"temperature0", 12},
        {"temperature2", 16},
        {"temperature3", 20},
        {"temperature4", 24},
        {"pressure0", 28}},
       {}},
      {2,
       {{"weight0", 24}, {"pressure0", 28}, {"pressure2", 32}, {"temperature0", 36}, {"temperature2", 40}},
       {{"flow0", 44, 48}}},
      {3, {{"temperature0", 12}, {"temperature2", 16}, {"pressure0", 20}, {"pressure2", 24}}, {}},
      {4,
       {{"weight0", 32, true}, {"pressure0", 40, true}, {"pressure2", 100, true}, {"temperature0", 48}},
       {}},
      {5,
       {{"pressure0", 28}, {"pressure2", 32}, {"temperature0", 36}, {"temperature2", 40}},
       {{"flow0", 12, 20}, {"flow2", 16, 24}}},
      {6, {{"weight0", 24}, {"pressure0", 28}, {"pressure2", 32}}, {}, 36},
      {7, {{"temperature0", 12}, {"temperature2", 16}, {"pressure0", 20}, {"tach", 24}}, {}},
      {8, {{"pressure0", 12}, {"pressure2", 16}, {"pressure3", 20}}, {}},
      {9, {{"weight0", 24}, {"weight2", 28}}, {}},
      {10,
       {{"temperature0", 12}, {"temperature2", 16}, {"pressure0", 20}, {"pressure2", 24}, {"tach", 28}},
       {}},
  };
  OSharedData engine(services());
  engine.CreateBlocks();
  constexpr std::uint64_t kMark = 7, kStamp = 0x01D9000012345678ULL;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dataType);
    // Marks the blocks anew for each case; otherwise values published by the case before would
    // look like writes of this one.
    Blocks blocks;
    blocks.createAndMark(kMark);
    // A distinct value in every f32 slot, and f64 where the case reads one.
    SampleRecord record(c.dataType);
    // Starts behind the 12-byte head and gives each slot its own offset plus 0.25, so the slot at
    // 32 holds 32.25 and a value taken from a wrong offset is recognised.
    for (std::size_t at = 12; at + 4 <= record.Size(); at += 4)
      record.SetF32(at, static_cast<float>(at) + 0.25f);
    // Must follow the float fill, as a double replaces two float slots: the one at 40 covers bytes
    // 40 to 47 and reads 40.125, while the float at 48 stays.
    for (const Value& v : c.values) {
      if (v.f64) record.SetF64(v.offset, static_cast<double>(v.offset) + 0.125);
    }
    record.SetCode(99);
    record.SetStamp(kStamp);
    const SampleRecord before = record;
    engine.Publish(c.dataType, record);
    // Publishing only reads the record; even its code and stamp must be unchanged.
    EXPECT_EQ(std::memcmp(before.Data(), record.Data(), record.Size()), 0);

    for (auto& [name, block] : blocks.values()) {
      korvane::SharedValueBlock got;
      block->Read(got);
      // The name is copied into the lambda because C++17 does not let a lambda capture a
      // structured binding directly.
      auto expected = std::find_if(c.values.begin(), c.values.end(),
                                   [&, n = name](const Value& v) { return v.block == n; });
      if (expected == c.values.end()) {
        EXPECT_EQ(got.value, -1.0) << name << " is untouched";
        EXPECT_EQ(got.stamp, kMark) << name;
      } else {
        // The fraction shows how the value was read: .125 for a double, .25 for a single.
        double want = expected->f64 ? static_cast<double>(expected->offset) + 0.125
                                    : static_cast<double>(static_cast<float>(expected->offset) + 0.25f);
        EXPECT_EQ(got.value, want) << name;
        EXPECT_EQ(got.stamp, kStamp) << name;
      }
    }
    for (auto [name, block] : {std::pair{"flow0", &blocks.flow0}, std::pair{"flow2", &blocks.flow2}}) {
      korvane::SharedFlowBlock got{0, 0, 0};
      block->Read(got);
      auto expected =
          std::find_if(c.flows.begin(), c.flows.end(), [&, n = name](const Flow& f) { return f.block == n; });
      if (expected == c.flows.end()) {
        EXPECT_EQ(got.rate, -1.0) << name << " is untouched";
        EXPECT_EQ(got.volume, -2.0) << name;
      } else {
        EXPECT_EQ(got.rate, static_cast<float>(expected->rate) + 0.25f) << name;
        EXPECT_EQ(got.volume, static_cast<float>(expected->volume) + 0.25f) << name;
      }
    }
    korvane::SharedLineThickBlock thick;
    blocks.lineThick.Read(thick);
    const float thickness = thick.thickness;  // the block is packed: no references to its fields
    const std::uint64_t thickStamp = thick.stamp;
    if (c.lineThickAt < 0) {
      EXPECT_EQ(thickness, -1.0f);
      EXPECT_EQ(thickStamp, kMark);
    } else {
      EXPECT_EQ(thickness, static_cast<float>(c.lineThickAt) + 0.25f);
      EXPECT_EQ(thickStamp, kStamp);
    }
  }
}

// A bad value holds back only its own block: the two temperatures keep their markers, while the
// pressure in the same record is still published with its stamp.
TEST_F(EngineFixture, ANonFiniteValueIsNotPublished) {
  OSharedData engine(services());
  engine.CreateBlocks();
  Blocks blocks;
  blocks.createAndMark(7);
  SampleRecord record(3);
  record.SetF32(12, std::numeric_limits<float>::quiet_NaN());
  record.SetF32(16, std::numeric_limits<float>::infinity());
  record.SetF32(20, 12.5f);
  record.SetF32(24, 0.0f);
  record.SetStamp(1000);
  engine.PublishPressTemp(record);
  korvane::SharedValueBlock got;
  blocks.temperature0.Read(got);
  EXPECT_EQ(got.value, -1.0);
  blocks.temperature2.Read(got);
  EXPECT_EQ(got.value, -1.0);
  blocks.pressure0.Read(got);
  EXPECT_EQ(got.value, 12.5);
  EXPECT_EQ(got.stamp, 1000u);
  // The record is of data type 3, so the publisher of another type must refuse it with an
  // exception.
  EXPECT_THROW(engine.PublishRegular(record), std::invalid_argument);
}

}  // namespace
}  // namespace scrivo::test
