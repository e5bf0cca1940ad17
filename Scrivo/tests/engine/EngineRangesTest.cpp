#include <cstring>

#include "EngineFixture.h"
#include "Scrivo/acquisition/AnalogRange.h"
#include "Scrivo/acquisition/RangeRequest.h"

namespace scrivo::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes request(std::uint32_t command, std::uint32_t channel, std::uint32_t range) {
  RangeRequest r{command, channel, range};
  Bytes bytes(sizeof r);
  std::memcpy(bytes.data(), &r, sizeof r);
  return bytes;
}

Bytes shortOf(Bytes bytes) {
  bytes.pop_back();
  return bytes;
}

TEST_F(EngineFixture, RangeRequestsFollowTheSenderAndTheCommand) {
  const double f0 = RangeFactor(0), f1 = RangeFactor(1), f2 = RangeFactor(2), f3 = RangeFactor(3);
  struct Step {
    const char* sender;
    Bytes block;
    std::array<std::uint32_t, 4> ranges;
    std::array<double, 4> factors;
  };
  const Step steps[] = {
      // The collar-locator meter sets the range whatever the command; only
      // command 0 recomputes the factor, so channel 1 keeps its old scale.
      {"Ringmar", request(1, 1, 3), {0, 3, 0, 0}, {f0, f0, f0, f0}},
      // Any other sender: command 0 recomputes the factor from the unchanged range.
      {"Baromix", request(0, 1, 0), {0, 3, 0, 0}, {f0, f3, f0, f0}},
      {"Heftor", request(1, 2, 2), {0, 3, 0, 0}, {f0, f3, f0, f0}},
      {"Heftor", request(0, 2, 2), {0, 3, 2, 0}, {f0, f3, f2, f0}},
      {"Ringmar", request(0, 3, 1), {0, 3, 2, 1}, {f0, f3, f2, f1}},
      // Malformed requests change nothing.
      {"Heftor", shortOf(request(0, 0, 3)), {0, 3, 2, 1}, {f0, f3, f2, f1}},
      {"Heftor", request(0, 4, 3), {0, 3, 2, 1}, {f0, f3, f2, f1}},
      {"Ringmar", request(0, 0, 4), {0, 3, 2, 1}, {f0, f3, f2, f1}},
      {"Ringmar", {}, {0, 3, 2, 1}, {f0, f3, f2, f1}},
  };
  OSharedData engine(services());
  int n = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(++n);
    EXPECT_TRUE(engine.OnCopyData(s.sender, s.block.data(), s.block.size()));
    EXPECT_EQ(engine.Ranges(), s.ranges);
    EXPECT_EQ(engine.Factors(), s.factors);
  }
  EXPECT_EQ(events.lines().size(), 4u);        // one line per malformed request
  EXPECT_TRUE(box->writtenReports().empty());  // a request is not written to the box
}

TEST_F(EngineFixture, RangesAreWrittenToTheBoxAsRangeTimesEightPlusChannel) {
  OSharedData engine(services());
  engine.SetRanges({1, 2, 3, 0});
  ASSERT_TRUE(eventually([&] { return !engine.RangeSettingRunning(); }));
  EXPECT_TRUE(engine.RangesWritten());
  const std::vector<Bytes> written{{64, 8}, {64, 17}, {64, 26}, {64, 3}};
  EXPECT_EQ(box->writtenReports(), written);
  EXPECT_EQ(engine.Factors(),
            (std::array<double, 4>{RangeFactor(1), RangeFactor(2), RangeFactor(3), RangeFactor(0)}));
  EXPECT_EQ(events.lines(), std::vector<std::string>{"SetA2DRange Ok"});

  engine.SetRanges({1, 9, 3, 0});  // an index above 3 is refused; the channel keeps its range
  ASSERT_TRUE(eventually([&] { return !engine.RangeSettingRunning(); }));
  EXPECT_EQ(engine.Ranges(), (std::array<std::uint32_t, 4>{1, 2, 3, 0}));
  EXPECT_EQ(box->writtenReports().size(), 8u);
  EXPECT_EQ(box->writtenReports()[5], (Bytes{64, 17}));
}

TEST_F(EngineFixture, AFailedRangeWriteIsRetriedByANewWriter) {
  box->failNextWrites(1);
  // Long enough for a writer's four writes (each pauses 100 ms first).
  OSharedData engine(services(std::chrono::milliseconds(600)));
  engine.SetRanges({3, 3, 3, 3});
  ASSERT_TRUE(eventually([&] { return !engine.RangeSettingRunning(); }));
  EXPECT_TRUE(engine.RangesWritten());
  EXPECT_EQ(events.count("Writing to Korvane failed chn: 0"), 1);
  EXPECT_EQ(events.lines().back(), "SetA2DRange Ok");
  EXPECT_EQ(box->writtenReports().size(), 4u);
}

TEST_F(EngineFixture, RangeSettingGivesUpAfterFiveNewWriters) {
  box->failNextWrites(1000);
  OSharedData engine(services(std::chrono::milliseconds(300)));
  engine.SetRanges({1, 1, 1, 1});
  ASSERT_TRUE(eventually([&] { return !engine.RangeSettingRunning(); }, 20000));
  EXPECT_FALSE(engine.RangesWritten());
  EXPECT_EQ(events.count("SetA2DRange failed"), 1);
  EXPECT_EQ(events.count("SetA2DRange Ok"), 0);
  // The first writer and five more; the supervisor does not wait for the last.
  EXPECT_TRUE(eventually([&] { return events.count("Writing to Korvane failed chn: 0") == 6; }));
  EXPECT_TRUE(box->writtenReports().empty());
}

}  // namespace
}  // namespace scrivo::test
