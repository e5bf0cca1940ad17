// Recording a new graph from the real logger on the simulated box: the
// document's data set fills at the sample interval with what the box sends,
// and Stop ends it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>

#include "KRReport/data/RecordSets.h"
#include "KRReport/document/LiveRecording.h"
#include "KRReport/document/LiveTimer.h"
#include "platform/messagebox/Prompter.h"
#include "testsupport/SuiteProgram.h"
#include "testsupport/Within.h"

namespace krreport {
namespace {

using namespace std::chrono_literals;

constexpr double kInterval = 0.25;
constexpr FileTime64 kIntervalTicks = 2500000;

bool ProcessEventsUntil(std::chrono::milliseconds limit, const std::function<bool()>& done) {
  return korvane::test::within(limit, [&] {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
  });
}

// Whether a sample carries the box's first analog input (0x800 of 0-5 V).
bool CarriesTheBox(const CKorvaneData& set, int i) { return set.GetValue(i, kVoltage, 0) == 2.5; }

TEST(RecordAgainstLogger, TheDataSetFillsAtTheSampleIntervalUntilStop) {
  korvane::test::SuiteProgram scrivo(
      KORVANE_BIN_DIR, "Scrivo", korvane::test::writeBoxScript("analog 0x800 0xFFF 0 0\nwait 20\nloop\n"));
  ASSERT_TRUE(scrivo.process().waitForStarted(5000));
  platform::ScopedRecordingPrompter prompter;

  CReportData data;
  data.RemoveAll();
  LiveRecording recording(data);
  ReportSettings settings;
  settings.m_dSampleInterval = kInterval;
  ASSERT_TRUE(recording.StartRecording(settings, {}));
  ASSERT_EQ(data.m_nDataKind, kAdvance);
  LiveTimer timer([&] { recording.TakeLiveSample(); }, {});
  timer.Start(settings.m_dSampleInterval);

  const CKorvaneData& set = data.GetActiveSet();
  // The logger publishes the box's values once it runs; from then on a few seconds of samples.
  ASSERT_TRUE(ProcessEventsUntil(60s, [&] {
    const int count = set.GetSampleCount();
    return count > 0 && CarriesTheBox(set, count - 1);
  })) << "no value from the logger";
  const int fromBox = set.GetSampleCount() - 1;
  ASSERT_TRUE(ProcessEventsUntil(60s, [&] { return set.GetSampleCount() >= fromBox + 12; }));
  for (int i = fromBox + 1; i < set.GetSampleCount(); ++i) {
    EXPECT_TRUE(CarriesTheBox(set, i)) << i;
    // Each sample later than the one before; a tick that came late on a busy
    // machine may be followed by a punctual one, so single gaps vary: the
    // span below holds the interval on average.
    EXPECT_GT(set.GetSampleTime(i), set.GetSampleTime(i - 1)) << i;
  }
  const FileTime64 span = set.GetSampleTime(set.GetSampleCount() - 1) - set.GetSampleTime(fromBox);
  const auto spacings = static_cast<FileTime64>(set.GetSampleCount() - 1 - fromBox);
  EXPECT_GE(span, spacings * kIntervalTicks * 9 / 10);
  EXPECT_LE(span, spacings * kIntervalTicks * 5 / 2);  // and not at some longer interval

  timer.Stop();
  recording.Stop(settings);
  const int stopped = set.GetSampleCount();
  ProcessEventsUntil(600ms, [] { return false; });
  EXPECT_EQ(set.GetSampleCount(), stopped);
  EXPECT_TRUE(prompter->texts().empty());
}

}  // namespace
}  // namespace krreport
