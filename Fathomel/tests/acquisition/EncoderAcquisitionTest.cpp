// The document's acquisition thread on the simulated encoder box: counts,
// depth, speed and stamps as the box's reports give them.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "Fathomel/acquisition/OEncoder.h"
#include "Fathomel/acquisition/SequenceStamp.h"
#include "Fathomel/document/CKorvaneDoc.h"
#include "platform/hid/EncoderBoxModel.h"
#include "platform/hid/FakeBackend.h"
#include "platform/messagebox/Prompter.h"
#include "platform/sound/SoundSink.h"
#include "shared/blocks/OSharedDepth.h"
#include "testsupport/Within.h"

namespace fathomel {
namespace {

using namespace std::chrono_literals;
using platform::hid::EncoderBoxModel;

constexpr platform::FileTime kT0 = 133000000000000000ULL;

struct ScriptedEncoderBox {
  explicit ScriptedEncoderBox(std::uint16_t encoders, const std::string& script)
      : device(
            std::make_shared<platform::hid::ScriptedHidDevice>(std::make_shared<EncoderBoxModel>(encoders))),
        backend(device) {
    device->loadScript(script);
  }
  std::shared_ptr<platform::hid::ScriptedHidDevice> device;
  platform::hid::FakeBackend backend;
};

// A document on `box` with 1000 pulses per metre and depth 0 at count 0.
struct DocumentOnBox {
  explicit DocumentOnBox(ScriptedEncoderBox& box, std::shared_ptr<platform::ManualClock> manual)
      : clock(std::move(manual)) {
    platform::setClock(clock);
    DocumentServices services;
    services.backend = &box.backend;
    services.sound = &sound;
    services.logger.loggerExists = [] { return false; };
    doc = std::make_unique<CKorvaneDoc>(services);
    for (EncoderPageData* page : {&doc->Settings().m_primary, &doc->Settings().m_secondary}) {
      page->m_nPulsesPerRev = 1000;
      page->m_dMinimumDepth = 0;
    }
  }
  ~DocumentOnBox() {
    doc->OnCloseDocument();
    platform::setClock(nullptr);
  }
  platform::ScopedRecordingPrompter prompter;
  platform::RecordingSoundSink sound;
  std::shared_ptr<platform::ManualClock> clock;
  std::unique_ptr<CKorvaneDoc> doc;
};

korvane::SharedDepthBlock ReadDepthBlock() {
  korvane::OSharedDepth block;
  block.Create();
  korvane::SharedDepthBlock record;
  block.Read(record);
  return record;
}

TEST(SequenceStamp, FirstReadTakesTheSystemTimeLaterOnesTheSequenceDifference) {
  SequenceStamp stamp;
  EXPECT_EQ(stamp.Next(250, kT0), kT0);
  EXPECT_EQ(stamp.Next(4, kT0 + 999), kT0 + 10 * 2500);  // 250 -> 4 is 10 steps of 0.25 ms
  EXPECT_EQ(stamp.Next(4, kT0 + 999), kT0 + 10 * 2500);
  stamp.Restart();
  EXPECT_EQ(stamp.Next(9, kT0 + 5), kT0 + 5);
}

// 21 primary reports, 10 counts and 4 sequence steps (1 ms) apart, starting
// at sequence 250: the stamps wrap through 256.
std::string RisingScript(std::uint32_t first) {
  std::string script;
  for (std::uint32_t k = 0; k <= 20; ++k) {
    script += "encoder1 " + std::to_string(first + 10 * k) + " " + std::to_string((250 + 4 * k) % 256) + "\n";
  }
  return script;
}

TEST(EncoderAcquisition, ReportsGiveDepthSpeedDirectionAndStampsOnTheDepthBlock) {
  ScriptedEncoderBox box(1, RisingScript(1000));
  DocumentOnBox panel(box, std::make_shared<platform::ManualClock>(kT0));
  panel.doc->Session().m_dSecondaryOffset = 0.5;
  ASSERT_TRUE(panel.doc->OnNewDocument());
  // Newest count 1200 (1.2 m) stamped 20 ms after the first; 190 counts over
  // the 19 ms the ring spans: 600 m/min.
  ASSERT_TRUE(korvane::test::within(5s, [] { return ReadDepthBlock().stamp == kT0 + 200000; }));
  const korvane::SharedDepthBlock block = ReadDepthBlock();
  EXPECT_DOUBLE_EQ(block.primaryDepth, 1.2);
  EXPECT_DOUBLE_EQ(block.primarySpeed, 600.0);
  // One encoder: the secondary follows the primary with its offset.
  EXPECT_DOUBLE_EQ(block.secondaryDepth, 1.7);
  EXPECT_DOUBLE_EQ(block.secondarySpeed, 600.0);
  EXPECT_EQ(panel.doc->OnTimerUpdate(), kDepthIncreasing);
  EXPECT_EQ(panel.doc->GetCounts(0), 1200);
  EXPECT_EQ(panel.doc->GetCounts(1), 1200);  // a one-encoder box answers with the primary
  EXPECT_EQ(panel.doc->FormatPrimaryDepth(), "000001.2");
  EXPECT_EQ(panel.doc->FormatTVD(), "1.20m");
}

TEST(EncoderAcquisition, JumpsAreDroppedAndAReversedChannelCountsWithinTwentyFourBits) {
  // 1000, then a jump of 2001 counts (dropped: hold of 23), then 5 counts on.
  ScriptedEncoderBox box(2, "encoder1 1000 0\nencoder2 1 0\nencoder1 3001 4\nencoder2 2 4\n");
  DocumentOnBox panel(box, std::make_shared<platform::ManualClock>(kT0));
  panel.doc->Settings().m_secondary.m_bReverse = 1;
  ASSERT_TRUE(panel.doc->OnNewDocument());
  ASSERT_TRUE(korvane::test::within(5s, [&] { return box.device->readsServed() >= 4; }));
  ASSERT_TRUE(korvane::test::within(5s, [&] { return panel.doc->Secondary().LatestCounts() == 0xFFFFFE; }));
  const ODepthSpeed primary = panel.doc->Primary();
  EXPECT_EQ(primary.LatestCounts(), 1000);
  EXPECT_DOUBLE_EQ(primary.m_dDepth, 1.0);
  const ODepthSpeed secondary = panel.doc->Secondary();
  EXPECT_DOUBLE_EQ(secondary.m_dDepth, 16777.214);  // box count 2 reversed: 0xFFFFFE
  EXPECT_DOUBLE_EQ(secondary.m_dOdometer, 0.001);
  EXPECT_EQ(panel.doc->GetCounts(1), 0xFFFFFE);
}

TEST(EncoderAcquisition, AfterTheBoxCameBackStampsRestartAndTheChannelResyncs) {
  // Two reports, then the box stops answering (the link closes and
  // reconnects), then a count far away from the last one.
  ScriptedEncoderBox box(1, "encoder1 1000 0\nencoder1 1010 4\ntimeout\nencoder1 900000 10\n");
  auto clock = std::make_shared<platform::ManualClock>(kT0);
  DocumentOnBox panel(box, clock);
  ASSERT_TRUE(panel.doc->OnNewDocument());
  ASSERT_TRUE(korvane::test::within(5s, [] { return ReadDepthBlock().stamp == kT0 + 10000; }));
  clock->advance(5s);
  ASSERT_TRUE(korvane::test::within(5s, [] { return ReadDepthBlock().primaryDepth == 900.0; }));
  EXPECT_EQ(ReadDepthBlock().stamp, kT0 + 50000000);
  EXPECT_DOUBLE_EQ(panel.doc->Primary().m_dOdometer, 0.01);
}

// No box at the start; a two-encoder box plugged in later is read as one:
// the secondary counter gives the secondary depth.
TEST(EncoderAcquisition, ATwoEncoderBoxPluggedInAfterTheStartReadsBothCounters) {
  ScriptedEncoderBox box(2, "encoder1 1000 1\nencoder2 3000 1\nwait 20\nloop\n");
  box.device->unplugFor(10min);
  auto clock = std::make_shared<platform::ManualClock>(kT0);
  DocumentOnBox panel(box, clock);
  ASSERT_TRUE(panel.doc->OnNewDocument());
  box.device->replug();
  ASSERT_TRUE(korvane::test::within(10s, [&] { return panel.doc->Encoder().IsTwoEncoderBox(); }));
  ASSERT_TRUE(korvane::test::within(10s, [] { return ReadDepthBlock().secondaryDepth == 3.0; }));
  EXPECT_EQ(ReadDepthBlock().primaryDepth, 1.0);
}

TEST(OEncoder, AnswersFromTheNewestReportOfTheWantedCounter) {
  ScriptedEncoderBox box(2, "encoder1 7 1\nencoder2 8 2\nencoder1 9 3\nreport 0x55 1 2 3\n");
  OEncoder encoder(&box.backend);
  ASSERT_TRUE(encoder.OpenBox());
  EXPECT_TRUE(encoder.IsTwoEncoderBox());
  std::uint32_t value = 0;
  std::uint8_t sequence = 0;
  ASSERT_TRUE(encoder.ReadChannel(kPrimaryUsage, value, &sequence));
  EXPECT_EQ(value, 7u);
  EXPECT_EQ(sequence, 1);
  ASSERT_TRUE(encoder.ReadChannel(kPrimaryUsage, value, &sequence));  // read 0x80, answer the kept 0x20
  EXPECT_EQ(value, 7u);
  ASSERT_TRUE(encoder.ReadChannel(kSecondaryUsage, value, &sequence));  // read 0x20 (9), answer 0x80
  EXPECT_EQ(value, 8u);
  EXPECT_EQ(sequence, 2);
  ASSERT_TRUE(encoder.ReadChannel(kPrimaryUsage, value, nullptr));  // an unknown report: the newest 0x20
  EXPECT_EQ(value, 9u);
  EXPECT_EQ(encoder.LastValue(), 9u);
}

TEST(OEncoder, PresetsQueuedTogetherBothReachTheBox) {
  ScriptedEncoderBox box(2, "");
  OEncoder encoder(&box.backend);
  ASSERT_TRUE(encoder.OpenBox());
  encoder.SetPendingCommand(kPrimaryUsage, 0x123456);
  encoder.SetPendingCommand(kSecondaryUsage, 0x000102);
  EXPECT_TRUE(encoder.SendPendingCommand());
  EXPECT_TRUE(encoder.SendPendingCommand());
  EXPECT_FALSE(encoder.HasPendingCommand());
  const auto written = box.device->writtenReports();
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(written[0], (std::vector<std::uint8_t>{0x20, 0x56, 0x34, 0x12, 0x00}));
  EXPECT_EQ(written[1], (std::vector<std::uint8_t>{0x80, 0x02, 0x01, 0x00, 0x00}));
}

TEST(EncoderBoxModel, LiveCountersFollowAPresetWrittenToTheBox) {
  auto device = std::make_shared<platform::hid::ScriptedHidDevice>(std::make_shared<EncoderBoxModel>(1, 5));
  platform::hid::FakeBackend backend(device);
  OEncoder encoder(&backend);
  ASSERT_TRUE(encoder.OpenBox());
  std::uint32_t value = 0;
  std::uint8_t first = 0, second = 0;
  ASSERT_TRUE(encoder.ReadChannel(kPrimaryUsage, value, &first));
  EXPECT_EQ(value, 5u);
  encoder.SetPendingCommand(kPrimaryUsage, 50000);
  encoder.SendPendingCommand();
  ASSERT_TRUE(encoder.ReadChannel(kPrimaryUsage, value, &second));
  EXPECT_EQ(value, 50005u);
  EXPECT_EQ(static_cast<std::uint8_t>(second - first), 40);  // 10 ms between live reports
}

}  // namespace
}  // namespace fathomel
