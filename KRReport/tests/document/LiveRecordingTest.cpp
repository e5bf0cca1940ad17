// Starting and stopping live recording in a document, and the view timer's
// sample and refresh ticks.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "KRReport/data/RecordSets.h"
#include "KRReport/document/LiveRecording.h"
#include "KRReport/document/LiveTimer.h"
#include "KRReport/document/RawImport.h"
#include "platform/messagebox/Prompter.h"
#include "testsupport/ByteBuilder.h"
#include "testsupport/TestEnvironment.h"

namespace krreport {
namespace {

using platform::mb::IDNO;
using platform::mb::IDYES;

// A document's report data holding three Advance samples.
void HoldThreeSamples(CReportData& data) {
  const std::filesystem::path file = korvane::test::makeTempDir("live") / "a.krr";
  korvane::test::ByteBuilder b;
  b.raw({'K', 'R', 'N', '2'});
  // The tag takes 4 bytes and three whole records follow, since the sample count comes from the
  // file's length: one byte less would leave two whole records and fail the count below.
  b.bytes.resize(4 + 3 * CKRAdvanceData().RecordSize(), 0);
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // LoadRawData opens the file.
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(b.bytes.data()), static_cast<std::streamsize>(b.bytes.size()));
  // A failed ASSERT returns from this helper alone, which is why it must return void; the calling
  // test goes on.
  ASSERT_TRUE(LoadRawData(data, file));
  ASSERT_EQ(data.GetSampleCount(), 3);
}

class LiveRecordingTest : public ::testing::Test {
 protected:
  platform::ScopedRecordingPrompter prompter_;
  CReportData data_;
  // Declared after data_ because members are built in declaration order and destroyed in reverse,
  // so the data it works on outlives it.
  LiveRecording recording_{data_};
  ReportSettings settings_;
  LiveRecording::TemplateLoader noTemplate_;
};

TEST_F(LiveRecordingTest, AnEmptyDocumentRecordsTheDefaultKindWithoutAsking) {
  data_.RemoveAll();
  settings_.m_nDefaultDataKind = k3Press;
  ASSERT_TRUE(recording_.StartRecording(settings_, noTemplate_));
  EXPECT_TRUE(recording_.IsLive());
  EXPECT_TRUE(prompter_->texts().empty());
  EXPECT_EQ(data_.m_nDataKind, k3Press);
  EXPECT_EQ(data_.GetSampleCount(), 1);  // the start takes the first sample
  // No timer runs here; the test takes the sample by hand, so the count is exact.
  recording_.TakeLiveSample();
  EXPECT_EQ(data_.GetSampleCount(), 2);

  // A second start while recording does nothing, and asks nothing.
  EXPECT_FALSE(recording_.StartRecording(settings_, noTemplate_));
  EXPECT_TRUE(prompter_->texts().empty());
  EXPECT_EQ(data_.GetSampleCount(), 2);

  recording_.Stop();
  EXPECT_FALSE(recording_.IsLive());
  recording_.TakeLiveSample();
  EXPECT_EQ(data_.GetSampleCount(), 2);  // stopped: the samples stay, no more come
}

TEST_F(LiveRecordingTest, HeldDataIsOverwrittenOnlyOnYesAndThenEverySetIsCleared) {
  HoldThreeSamples(data_);
  settings_.m_nDefaultDataKind = kFlowVer3;  // another kind than the data held
  // The answer must be queued before the start, because the question is asked and answered inside
  // that call.
  prompter_->queueAnswer(IDNO);
  EXPECT_FALSE(recording_.StartRecording(settings_, noTemplate_));
  ASSERT_EQ(prompter_->texts().size(), 1u);
  EXPECT_EQ(prompter_->texts()[0],
            "This operation will overwrite the existing data in the graph.\nContinue ?");
  EXPECT_EQ(prompter_->shown()[0].style, platform::mb::YESNO);
  EXPECT_EQ(data_.GetSampleCount(), 3);
  EXPECT_FALSE(recording_.IsLive());

  prompter_->queueAnswer(IDYES);
  ASSERT_TRUE(recording_.StartRecording(settings_, noTemplate_));
  EXPECT_EQ(data_.m_nDataKind, kFlowVer3);
  // The document's own count follows the active set, now the kFlowVer3 one, so samples left behind
  // in the Advance set would not show there. It is checked by its kind.
  EXPECT_EQ(data_.Set(kAdvance)->GetSampleCount(), 0);
  EXPECT_EQ(data_.GetSampleCount(), 1);
}

TEST_F(LiveRecordingTest, TheDefaultTemplateGivesTheKindAndBecomesTheDefault) {
  const std::filesystem::path file = korvane::test::makeTempDir("kpt") / "job.kpt";
  // The content does not matter: the loader below returns a kind without opening the file, which
  // just has to exist.
  std::ofstream(file) << "template";
  settings_.m_strDefaultTemplate = file.u16string();
  int loaded = 0;
  ASSERT_TRUE(recording_.StartRecording(settings_, [&](const std::filesystem::path& path) {
    EXPECT_EQ(path, file);
    ++loaded;
    return k3Press;
  }));
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(data_.m_nDataKind, k3Press);
  // The start writes the template's kind back into the caller's settings, replacing the earlier
  // default.
  EXPECT_EQ(settings_.m_nDefaultDataKind, k3Press);

  // A template without a kind, or one that does not exist, leaves the default kind.
  LiveRecording again{data_};
  // Drops the sample taken by the first start, so the second one finds no held data to ask about.
  data_.RemoveAll();
  settings_.m_nDefaultDataKind = kAdv4;
  ASSERT_TRUE(again.StartRecording(settings_, [](const std::filesystem::path&) { return 0; }));
  EXPECT_EQ(data_.m_nDataKind, kAdv4);
  // The setting still names the path, but with the file gone the lookup gives an empty one.
  std::filesystem::remove(file);
  EXPECT_TRUE(LiveRecording::DefaultTemplateFile(settings_).empty());
}

TEST_F(LiveRecordingTest, ARecordingForMinutesEndsThatLongAfterItsStart) {
  data_.RemoveAll();
  ASSERT_TRUE(recording_.StartRecording(settings_, noTemplate_));
  EXPECT_EQ(recording_.EndTimeForMinutes(0), 0u);
  // Times count 10,000,000 to the second, so a minute is 600,000,000 and three minutes end
  // 1,800,000,000 after the first sample.
  EXPECT_EQ(recording_.EndTimeForMinutes(3), data_.m_ftFirst + 3 * 600000000ULL);
}

TEST(LiveTimerTicks, OneSampleEveryIntervalTimesTwentyTicksAtLeastOne) {
  struct Case {
    double interval;
    int ticks;
  };
  // The product is cut, not rounded: 1.237 * 20 = 24.74 gives 24, and 0.04 * 20 = 0.8 gives 0,
  // raised to 1. NaN, infinity and 1e300 have to be caught before the conversion to int, which is
  // undefined for them; 1e300 ends at 1728000, the ticks of an interval of 86400.
  for (const Case& c : {Case{1.0, 20}, Case{0.25, 5}, Case{1.237, 24}, Case{0.04, 1}, Case{0.0, 1},
                        Case{-3.0, 1}, Case{std::numeric_limits<double>::quiet_NaN(), 1},
                        Case{std::numeric_limits<double>::infinity(), 1}, Case{1e300, 1728000}}) {
    EXPECT_EQ(LiveTimer::TicksPerSample(c.interval), c.ticks) << c.interval;
  }
}

TEST(LiveTimerTicks, SamplesAndRefreshesFollowTheTicks) {
  int samples = 0, refreshes = 0;
  LiveTimer timer([&] { ++samples; }, [&] { ++refreshes; });
  timer.Start(0.15);  // every third tick
  EXPECT_TRUE(timer.IsRunning());
  // Stopping keeps the real timer from adding ticks of its own, while the interval set by Start
  // still governs the ticks made by hand below.
  timer.Stop();
  for (int i = 0; i < 12; ++i) timer.Tick();
  EXPECT_EQ(samples, 4);
  // Twelve ticks give 12 / 3 = 4 samples but three refreshes, so refreshes keep a pace apart from
  // the sample interval.
  EXPECT_EQ(refreshes, 3);
}

}  // namespace
}  // namespace krreport
