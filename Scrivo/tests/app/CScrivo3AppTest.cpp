/*
 * Checks the event file and the message pipe of CScrivo3App with files on disk, running threads
 * and a listening pipe server. The event file tests turn Windows paths into native ones, open the
 * log from a recording path and read the file back to compare lines or raw text. FixedTime freezes
 * the clock so that expected lines can be written out with their stamp. The sink tests depend on
 * order: the server has to listen before OpenMessageSink runs, and a recording prompter catches
 * the box that ReportSystemError shows.
 */
#include <gtest/gtest.h>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <set>
#include <thread>

#include "Scrivo/CScrivo3App.h"
#include "platform/files/WindowsPath.h"
#include "platform/ipc/PipeServer.h"
#include "platform/messagebox/Prompter.h"
#include "platform/time/Clock.h"
#include "shared/errors/ReportSystemError.h"
#include "testsupport/EventLines.h"

namespace scrivo {
namespace {

using namespace std::chrono_literals;

using korvane::test::eventFileLines;
using korvane::test::eventFileText;

// Local time is UTC and the clock stands still while a test runs.
class FixedTime {
 public:
  // setenv may invalidate the pointer getenv returned, so the value is copied first. hadTz_ is
  // kept beside the string because an empty TZ and an unset one must be restored differently.
  FixedTime() : clock_(std::make_shared<platform::ManualClock>()) {
    const char* tz = std::getenv("TZ");
    if (tz != nullptr) savedTz_ = tz;
    hadTz_ = tz != nullptr;
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    platform::setClock(clock_);  // 2023-11-14 22:13:20 UTC
  }
  // The clock and TZ belong to the whole process, so both are put back for the tests that follow.
  // tzset comes last because it rereads TZ.
  ~FixedTime() {
    platform::setClock(nullptr);
    if (hadTz_)
      ::setenv("TZ", savedTz_.c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }

 private:
  std::shared_ptr<platform::ManualClock> clock_;
  std::string savedTz_;
  bool hadTz_ = false;
};

TEST(ScrivoEventFile, PathIsTheRecordingPathCutAtItsFirstDot) {
  struct Case {
    const char* recording;
    const char* event;
  };
  // The cut falls at the first dot of the whole path, not of the file name: "C:\\My.Data\\..."
  // keeps just "C:\\My", and a path that starts with a dot leaves nothing before the suffix.
  // Without a dot the full path stays.
  const Case cases[] = {
      {"C:\\Korvane Data\\2024-05-01\\KRData-1432.krr",
       "C:\\Korvane Data\\2024-05-01\\KRData-1432 Event.Evt"},
      {"C:\\My.Data\\2024-05-01\\KRData-1432.krr", "C:\\My Event.Evt"},
      {".\\2024-05-01\\KRData-1432.krr", " Event.Evt"},
      {"C:\\Korvane Data\\NoExtension", "C:\\Korvane Data\\NoExtension Event.Evt"},
  };
  for (const Case& c : cases) EXPECT_EQ(CScrivo3App::EventFilePathFor(c.recording), c.event);
}

TEST(ScrivoEventFile, LinesFromEightThreadsAllArrive) {
  FixedTime time;
  std::filesystem::create_directories(platform::nativePath("C:\\Korvane Data\\2024-05-01"));
  CScrivo3App app;
  app.OpenEventFile("C:\\Korvane Data\\2024-05-01\\KRData-1432.krr");
  ASSERT_TRUE(app.IsEventLogOn());
  const std::filesystem::path file =
      platform::nativePath("C:\\Korvane Data\\2024-05-01\\KRData-1432 Event.Evt");
  ASSERT_TRUE(std::filesystem::exists(file)) << "created when missing";

  constexpr int kThreads = 8;
  constexpr int kLines = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // t is copied because the loop changes it while the threads run; app is shared on purpose.
    threads.emplace_back([&app, t] {
      for (int i = 0; i < kLines; ++i)
        app.LogEvent("thread " + std::to_string(t) + " line " + std::to_string(i));
    });
  }
  for (std::thread& thread : threads) thread.join();

  std::vector<std::string> lines = eventFileLines(file);
  std::set<std::string> expected;
  for (int t = 0; t < kThreads; ++t) {
    for (int i = 0; i < kLines; ++i) {
      expected.insert("2023/11/14 22:13:20  thread " + std::to_string(t) + " line " + std::to_string(i));
    }
  }
  // The count, 8 * 200 = 1600, is compared first because the set below would hide a line written
  // twice. The set itself ignores the order in which the threads got to write.
  ASSERT_EQ(lines.size(), expected.size()) << "one CR LF line per event";
  EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()), expected);

  // A second run appends to what is there.
  CScrivo3App next;
  next.OpenEventFile("C:\\Korvane Data\\2024-05-01\\KRData-1432.krr");
  next.LogEvent("Scrivo started!");
  lines = eventFileLines(file);
  EXPECT_EQ(lines.back(), "2023/11/14 22:13:20  Scrivo started!");
  EXPECT_EQ(lines.size(), expected.size() + 1);
}

TEST(ScrivoEventFile, EveryLineEndsInCrLf) {
  FixedTime time;
  struct Case {
    const char* text;
    const char* written;
  };
  // A feed inside the text becomes CR LF, and the closing CR LF is added regardless, so text
  // ending in a feed leaves an empty line behind it.
  const Case cases[] = {
      {"Scrivo started!", "2023/11/14 22:13:20  Scrivo started!\r\n"},
      {"", "2023/11/14 22:13:20  \r\n"},
      {"first\nsecond", "2023/11/14 22:13:20  first\r\nsecond\r\n"},
      {"ends in a feed\n", "2023/11/14 22:13:20  ends in a feed\r\n\r\n"},
  };
  std::filesystem::create_directories(platform::nativePath("C:\\Korvane Data"));
  const std::filesystem::path file = platform::nativePath("C:\\Korvane Data\\CrLf Event.Evt");
  for (const Case& c : cases) {
    // Opening appends to an existing file, so without the removal the whole-text comparison would
    // also see the previous case's line.
    std::filesystem::remove(file);
    CScrivo3App app;
    app.OpenEventFile("C:\\Korvane Data\\CrLf.krr");
    app.LogEvent(c.text);
    EXPECT_EQ(eventFileText(file), c.written) << c.text;
  }
}

TEST(ScrivoEventFile, StaysOffWhenTheFileCannotBeCreated) {
  CScrivo3App app;
  // The missing folder is not created: the log stays off and a later LogEvent drops its line.
  app.OpenEventFile("C:\\No Such Folder\\KRData-1432.krr");
  EXPECT_FALSE(app.IsEventLogOn());
  app.LogEvent("lost");
  EXPECT_FALSE(std::filesystem::exists(platform::nativePath("C:\\No Such Folder")));
}

TEST(ScrivoMessageSink, LinesReachTheSinkAsOneMessageEndingInNul) {
  platform::ScopedRecordingPrompter prompter;
  platform::PipeServer sink;
  ASSERT_TRUE(sink.listen(CScrivo3App::kMessageSinkPipe));
  CScrivo3App app;
  app.OpenMessageSink();
  std::unique_ptr<platform::PipeClient> connection = sink.accept(5s);
  ASSERT_NE(connection, nullptr);

  app.WriteToSink("W2");
  std::vector<std::uint8_t> message;
  ASSERT_EQ(connection->read(message, 5s), platform::PipeClient::ReadResult::Message);
  // sizeof counts the terminator, so the 10 characters make 11 bytes.
  const char expected[] = "Scrivo: W2";  // with its NUL: chars + 1 bytes
  EXPECT_EQ(message, std::vector<std::uint8_t>(expected, expected + sizeof expected));

  // The logger's error box: the system text alone, also sent to the sink.
  app.InstallSystemErrorReporter();
  // Queued ahead because the box is answered inside ReportSystemError, which hands that answer
  // back as its own result.
  prompter->queueAnswer(platform::mb::IDOK);
  EXPECT_EQ(korvane::ReportSystemError(EACCES, "OSharedDepth", 80, "KR_SharedDepth"), platform::mb::IDOK);
  const std::string text = korvane::SystemErrorText(EACCES);
  ASSERT_EQ(prompter->shown().size(), 1u);
  EXPECT_EQ(prompter->shown()[0].text, text);
  EXPECT_EQ(prompter->shown()[0].style, 0x30u);
  ASSERT_EQ(connection->read(message, 5s), platform::PipeClient::ReadResult::Message);
  EXPECT_EQ(std::string(message.begin(), message.end()), "Scrivo: " + text + '\0');
}

TEST(ScrivoMessageSink, WithoutASinkNothingFails) {
  platform::ScopedRecordingPrompter prompter;
  CScrivo3App app;
  app.InstallSystemErrorReporter();
  app.OpenMessageSink();
  app.WriteToSink("nobody listens");
  korvane::ReportSystemError(ENOENT, "OHIDDevice", 1, "");
  EXPECT_EQ(prompter->texts(), std::vector<std::string>{korvane::SystemErrorText(ENOENT)});

  // A sink started later is not picked up.
  platform::PipeServer late;
  ASSERT_TRUE(late.listen(CScrivo3App::kMessageSinkPipe));
  app.WriteToSink("still nobody");
  // A short wait is enough, since no client is expected and accept then gives null.
  EXPECT_EQ(late.accept(50ms), nullptr);
}

}  // namespace
}  // namespace scrivo
