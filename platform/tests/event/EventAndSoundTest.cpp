#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>

#include <QString>
#include <QtGlobal>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/ipc/IpcNames.h"
#include "platform/sound/CanberraSoundSink.h"
#include "platform/sound/ToneFile.h"
#include "platform/threads/Event.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

void waitForWaiter(Event& e) {
  for (int i = 0; i < 2000 && e.waiterCount() == 0; ++i) std::this_thread::sleep_for(1ms);
}

TEST(Event, PulseReachesOnlyAThreadThatWaits) {
  Event a, b;
  a.pulse();  // nobody waits: lost
  EXPECT_EQ(Event::waitAny({&a, &b}, 20ms), -1);
  auto waiter = std::async(std::launch::async, [&] { return Event::waitAny({&a, &b}, 2000ms); });
  waitForWaiter(b);
  b.pulse();
  a.pulse();  // the waiter is already released: lost as well
  EXPECT_EQ(waiter.get(), 1);
  EXPECT_EQ(Event::waitAny({&a, &b}, 20ms), -1);
  a.set();  // set stays until one waiter takes it
  EXPECT_EQ(Event::waitAny({&b, &a}, 20ms), 1);
  EXPECT_FALSE(a.wait(10ms));
}

TEST(CanberraSoundSink, SilentWithoutServerAndBeepsForTheirDuration) {
  CanberraSoundSink sink("test");
  EXPECT_EQ(sink.playAlias("OverScale"), 0);
  auto start = std::chrono::steady_clock::now();
  sink.beep(3000, 40);
  EXPECT_GE(std::chrono::steady_clock::now() - start, 40ms);
  std::string wav = ToneFile::toneWav(3000, 100, 8000);
  ASSERT_EQ(wav.size(), 44u + 1600u);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(static_cast<unsigned char>(wav[24]) | static_cast<unsigned char>(wav[25]) << 8, 8000);
}

// Sound reaches a speaker through a server's socket or an ALSA playback device.
TEST(CanberraSoundSink, AnOutputIsAServerSocketOrAPlaybackDevice) {
  const auto root = std::filesystem::temp_directory_path() / ("sound-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "snd");
  std::filesystem::create_directories(root / "run" / "pulse");
  std::ofstream(root / "snd" / "pcmC0D0c");  // a capture device plays nothing
  std::ofstream(root / "snd" / "controlC0");
  EXPECT_FALSE(CanberraSoundSink::SoundOutputExists(root / "snd", nullptr));
  EXPECT_FALSE(CanberraSoundSink::SoundOutputExists(root / "snd", (root / "run").c_str()));
  std::ofstream(root / "run" / "pulse" / "native");
  EXPECT_TRUE(CanberraSoundSink::SoundOutputExists(root / "snd", (root / "run").c_str()));
  std::ofstream(root / "snd" / "pcmC0D0p");
  EXPECT_TRUE(CanberraSoundSink::SoundOutputExists(root / "snd", nullptr));
  std::filesystem::remove_all(root);
}

// Without an output every alarm is silent, the sound library is never asked
// and the log says so once.
TEST(CanberraSoundSink, NoOutputIsLoggedOnceAndStaysSilent) {
  static std::vector<std::string> lines;
  lines.clear();
  const QtMessageHandler previous =
      qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
        if (std::string_view(context.category) == "korvane.sound") lines.push_back(text.toStdString());
      });
  int asked = 0;
  {
    CanberraSoundSink sink("Heftor", [&] {
      ++asked;
      return false;
    });
    for (int alarm = 0; alarm < 20; ++alarm) {
      EXPECT_EQ(sink.playAlias("OverScale"), 0);
      sink.beep(3000, 1);
    }
  }
  qInstallMessageHandler(previous);
  EXPECT_EQ(asked, 1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("alarms are silent"), std::string::npos);
}

// A beep's tone file is the process's own, in the private runtime folder,
// and it is gone when the beep is over.
TEST(ToneFile, IsWrittenPrivatelyInTheRuntimeFolderAndRemovedAfterwards) {
  std::filesystem::path path;
  {
    ToneFile first(3000, 40), second(3000, 40);
    path = first.path();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.parent_path(), runtimeDir());
    EXPECT_NE(second.path(), path) << "two beeps at once never share a file";
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_size, static_cast<off_t>(ToneFile::toneWav(3000, 40).size()));
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace platform
