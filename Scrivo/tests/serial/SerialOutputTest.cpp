// The serial thread on a pseudo-terminal: the Normal line and the Pason
// packet arrive byte for byte on their periods, the port gets the stored
// line settings, an absent port is retried without a word in the event log,
// and a stop request ends the thread wherever it is.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "Scrivo/serial/SerialOutput.h"
#include "platform/serial/SerialPortNames.h"
#include "testsupport/EventLines.h"
#include "testsupport/PseudoTerminal.h"
#include "testsupport/Within.h"

namespace scrivo::test {
namespace {

using namespace std::chrono_literals;
using korvane::test::EventLines;
using korvane::test::PseudoTerminal;
using Clock = std::chrono::steady_clock;

// 2026-12-17 13:45:09 UTC.
constexpr std::uint64_t kStamp = 134419887090000000ULL;
constexpr char kPort[] = "COM9";

class SerialThread : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("TZ", "UTC0", 1);
    ::tzset();
    ASSERT_EQ(platform::mapSerialPort(kPort, pty_.slavePath()), 0);
    settings_.portName = kPort;
    settings_.outputOn = 1;
  }
  void TearDown() override {
    output_.RequestStop();
    output_.Join();
    platform::mapSerialPort(kPort, {});
  }

  // Data type 0 with depth 12.345 m and tension 2000 lbf; samples counted.
  SerialOutput::Services Services() {
    SerialOutput::Services services;
    services.eventLog = events_.sink();
    services.takeSample = [this](korvane::SampleRecord& record) {
      record.SetStamp(kStamp);
      record.SetF64(12, 12.345);
      record.SetF64(32, 2000.0);
      ++samples_;
      return true;
    };
    return services;
  }
  SerialFormat Format(std::vector<std::uint32_t> items) {
    SerialFormat format;
    format.m_arySerialItems = std::move(items);
    format.factors = ApplyUnitFactors(format.units);
    return format;
  }

  PseudoTerminal pty_;
  EventLines events_;
  std::atomic<int> samples_{0};
  SerialSettings settings_;
  SerialOutput output_{Services()};
};

TEST_F(SerialThread, NormalLinesArriveByteExactOnceASecondOnA9600Baud8N1Port) {
  output_.SetFormat(Format({1, 2, 4}));
  const auto start = Clock::now();
  output_.StartSerialThread(settings_, 0);

  EXPECT_EQ(pty_.read(24, 10s), "13:45:09,12.35,2000.00\r\n");
  EXPECT_EQ(pty_.read(24, 10s), "13:45:09,12.35,2000.00\r\n");
  // The settle second, then one line per second: two lines take three seconds at least.
  EXPECT_GE(Clock::now() - start, 3s);
  EXPECT_EQ(events_.count(SerialOutput::kPortOpenedEvent), 1);

  const int fd = ::open(pty_.slavePath().c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
  termios tio{};
  ASSERT_EQ(::tcgetattr(fd, &tio), 0);
  ::close(fd);
  EXPECT_EQ(cfgetospeed(&tio), B9600);
  EXPECT_EQ(tio.c_cflag & CSIZE, CS8);
  EXPECT_EQ(tio.c_cflag & (PARENB | CSTOPB), 0u);

  const auto stopAt = Clock::now();
  output_.RequestStop();
  output_.Join();
  EXPECT_LT(Clock::now() - stopAt, 5s);
  EXPECT_FALSE(output_.ThreadAlive());
  EXPECT_EQ(events_.lines().back(), SerialOutput::kPortClosedEvent);
}

TEST_F(SerialThread, PasonPacketsArriveByteExactEveryPacketPeriod) {
  SerialFormat format = Format({1, 4, 6});
  format.m_aryPasonCodes[1] = 110;
  format.m_aryPasonCodes[4] = 117;
  format.m_aryPasonCodes[6] = 9;
  format.m_strHeaderNumber = "J-17";
  format.m_strHeaderWell = "North 2\r\n";
  output_.SetFormat(format);
  settings_.protocol = 1;
  settings_.packetPeriod = 2;
  const auto start = Clock::now();
  output_.StartSerialThread(settings_, 0);
  pty_.send("stale answer");  // dropped before the packet goes out

  const std::string packet =
      "&&\r\n"
      "011013:45:09\r\n"
      "01172000.00\r\n"
      "0009\r\n"
      "0000J-17\r\n"
      "0000North 2\r\n"
      "!!\r\n";
  EXPECT_EQ(pty_.read(packet.size(), 10s), packet);
  EXPECT_GE(Clock::now() - start, 3s) << "the settle second and one packet period";
  EXPECT_EQ(pty_.read(packet.size(), 10s), packet);
  EXPECT_GE(Clock::now() - start, 5s);
}

TEST_F(SerialThread, AnAbsentPortIsRetriedAndLoggedOnceUntilItAppears) {
  const std::filesystem::path link =
      std::filesystem::temp_directory_path() / ("korvane-com-" + std::to_string(::getpid()));
  std::filesystem::remove(link);
  ASSERT_EQ(platform::mapSerialPort(kPort, link), 0);
  output_.SetFormat(Format({2}));
  output_.StartSerialThread(settings_, 0);

  std::this_thread::sleep_for(1200ms);  // two or three attempts
  EXPECT_TRUE(output_.ThreadAlive());
  EXPECT_EQ(events_.lines(),
            std::vector<std::string>{"Serial port COM9 cannot be opened: No such file or directory"})
      << "once while the port is absent";
  std::filesystem::create_symlink(pty_.slavePath(), link);
  EXPECT_EQ(pty_.read(7, 10s), "12.35\r\n");
  EXPECT_EQ(events_.count(SerialOutput::kPortOpenedEvent), 1);
  std::filesystem::remove(link);
}

TEST_F(SerialThread, AStopRequestEndsTheThreadWhileRetryingSettlingOrSending) {
  output_.SetFormat(Format({2}));
  // Retrying: a port that does not exist.
  SerialSettings absent = settings_;
  absent.portName = "/dev/ttyKorvaneAbsent";
  // Settling: stopped as soon as the port is open. Sending: stopped after the first line.
  for (const char* where : {"retrying", "settling", "sending"}) {
    SCOPED_TRACE(where);
    output_.StartSerialThread(std::string(where) == "retrying" ? absent : settings_, 0);
    if (std::string(where) == "sending") {
      EXPECT_EQ(pty_.read(7, 10s), "12.35\r\n");
    } else if (std::string(where) == "settling") {
      // Stopped once the port is open (a busy machine may take longer than a moment to open it).
      EXPECT_TRUE(
          korvane::test::within(10s, [&] { return events_.count(SerialOutput::kPortOpenedEvent) == 1; }));
    } else {
      std::this_thread::sleep_for(300ms);
    }
    const auto stopAt = Clock::now();
    output_.RequestStop();
    output_.Join();
    // Within 500 ms when the machine is idle; the bound only catches a thread that waits out a period.
    EXPECT_LT(Clock::now() - stopAt, 3s);
  }
  EXPECT_EQ(events_.count(SerialOutput::kPortOpenedEvent), 2);
  EXPECT_EQ(events_.count(SerialOutput::kPortClosedEvent), 2);
}

TEST_F(SerialThread, AStopRequestBeforeTheThreadRunsIsNotLost) {
  output_.SetFormat(Format({2}));
  output_.StartSerialThread(settings_, 0);
  output_.RequestStop();
  output_.Join();
  EXPECT_FALSE(output_.ThreadAlive());
  EXPECT_EQ(samples_, 0);
}

TEST_F(SerialThread, AnUnknownProtocolEndsAtOnceAndSendsNothing) {
  settings_.protocol = 2;
  output_.SetFormat(Format({2}));
  output_.StartSerialThread(settings_, 0);
  EXPECT_TRUE(korvane::test::within(2000ms, [&] { return !output_.ThreadAlive(); }));
  EXPECT_TRUE(events_.lines().empty());
  EXPECT_EQ(pty_.read(1, 300ms), "");
}

}  // namespace
}  // namespace scrivo::test
