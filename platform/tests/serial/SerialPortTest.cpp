// The serial layer on a pseudo-terminal pair: the stored DCB as termios
// settings, exclusive opening, writes that arrive unchanged, a write held
// back that ends at its time-out or at once on the stop event, and the
// port names and list.
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <termios.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/serial/DcbTermios.h"
#include "platform/serial/SerialPort.h"
#include "platform/serial/SerialPortNames.h"
#include "platform/serial/SerialStopEvent.h"
#include "testsupport/PseudoTerminal.h"

namespace platform::test {
namespace {

using namespace std::chrono_literals;
using korvane::test::PseudoTerminal;

// A DCB as the suite stores it: 9600 8N1, flag word 0x5013 unless given.
DcbRecord Dcb(std::uint32_t baud = 9600, std::uint8_t byteSize = 8, std::uint8_t parity = 0,
              std::uint8_t stopBits = 0, std::uint32_t flags = 0x5013, std::uint8_t xon = 0,
              std::uint8_t xoff = 0) {
  DcbRecord dcb{};
  const std::uint32_t length = 28;
  std::memcpy(dcb.data(), &length, 4);
  std::memcpy(dcb.data() + 4, &baud, 4);
  std::memcpy(dcb.data() + 8, &flags, 4);
  dcb[18] = byteSize;
  // The codes, as the cases below use them: parity 0 none, 1 odd, 2 even, 3 mark, 4 space; stop
  // bits 0 for one, 1 for one and a half, 2 for two.
  dcb[19] = parity;
  dcb[20] = stopBits;
  dcb[21] = xon;
  dcb[22] = xoff;
  return dcb;
}

// Reads the settings back through a descriptor of its own, which works because termios settings
// belong to the terminal and not to the descriptor that set them. If the open or the read fails,
// the zeroed struct comes back with speed B0, so the B9600 checks fail.
termios SettingsOf(const std::string& device) {
  const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  termios tio{};
  ::tcgetattr(fd, &tio);
  ::close(fd);
  return tio;
}

TEST(SerialLine, TheDefaultRecordGives9600Baud8N1OnThePort) {
  PseudoTerminal pty;
  SerialPort port;
  ASSERT_EQ(port.open(pty.slavePath()), 0);
  ASSERT_EQ(port.configure(Dcb()), 0);
  const termios tio = SettingsOf(pty.slavePath());
  EXPECT_EQ(cfgetospeed(&tio), B9600);
  EXPECT_EQ(cfgetispeed(&tio), B9600);
  EXPECT_EQ(tio.c_cflag & CSIZE, CS8);
  EXPECT_EQ(tio.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
  EXPECT_EQ(tio.c_iflag & (IXON | IXOFF), 0u);
  EXPECT_EQ(tio.c_oflag & OPOST, 0u) << "bytes must go out as written";
}

TEST(SerialLine, EachDcbFieldReachesTermios) {
  // The two flag columns hold the complete expected value under the masks used in the loop, so a
  // flag that is not listed must be clear.
  struct Case {
    const char* what;
    DcbRecord dcb;
    speed_t speed;
    tcflag_t size;
    tcflag_t cflagsSet;
    tcflag_t iflagsSet;
  };
  // Some rows show where the two models differ. Flags 0x5011 lack bit 0x0002 of 0x5013, so parity
  // is sent but INPCK stays off. One and a half stop bits become CSTOPB, as termios has no setting
  // between one and two. CTS output flow alone (0x5017) and RTS handshake alone (0x6013) both give
  // CRTSCTS, the one flag for both directions.
  const Case cases[] = {
      {"7E1 at 19200", Dcb(19200, 7, 2), B19200, CS7, PARENB, INPCK},
      {"8O2 at 115200", Dcb(115200, 8, 1, 2), B115200, CS8, PARENB | PARODD | CSTOPB, INPCK},
      {"mark parity", Dcb(4800, 7, 3), B4800, CS7, PARENB | PARODD | CMSPAR, INPCK},
      {"space parity without check", Dcb(4800, 7, 4, 0, 0x5011), B4800, CS7, PARENB | CMSPAR, 0},
      {"5 data bits, 1.5 stop bits", Dcb(1200, 5, 0, 1), B1200, CS5, CSTOPB, 0},
      {"CTS output flow", Dcb(9600, 8, 0, 0, 0x5017), B9600, CS8, CRTSCTS, 0},
      {"RTS handshake", Dcb(9600, 8, 0, 0, 0x6013), B9600, CS8, CRTSCTS, 0},
      {"XON/XOFF both ways", Dcb(9600, 8, 0, 0, 0x5313, 0x11, 0x13), B9600, CS8, 0, IXON | IXOFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<SerialLine> line = serialLineFromDcb(c.dcb);
    ASSERT_TRUE(line);
    // Starts from zero and touches no device, so each flag found afterwards was set by
    // applySerialLine.
    termios tio{};
    ASSERT_TRUE(applySerialLine(*line, tio));
    EXPECT_EQ(cfgetospeed(&tio), c.speed);
    EXPECT_EQ(tio.c_cflag & CSIZE, c.size);
    EXPECT_EQ(tio.c_cflag & (PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS), c.cflagsSet);
    EXPECT_EQ(tio.c_iflag & (INPCK | IXON | IXOFF), c.iflagsSet);
    // The other rows leave both characters at zero, so they are compared only where XON output is
    // on.
    if (c.iflagsSet & IXON) {
      EXPECT_EQ(tio.c_cc[VSTART], 0x11);
      EXPECT_EQ(tio.c_cc[VSTOP], 0x13);
    }
  }
}

TEST(SerialLine, SettingsNoPortTakesAreRefusedAndTheLineStaysAsItWas) {
  PseudoTerminal pty;
  SerialPort port;
  ASSERT_EQ(port.open(pty.slavePath()), 0);
  ASSERT_EQ(port.configure(Dcb()), 0);
  // One bad value each: data bits above 8 and below 5, parity past 4, stop bits past 2, a rate
  // without a termios speed constant, and XON output (0x0100) with 0x11 as both the start and the
  // stop character.
  for (const DcbRecord& dcb : {Dcb(9600, 9), Dcb(9600, 4), Dcb(9600, 8, 5), Dcb(9600, 8, 0, 3), Dcb(14400),
                               Dcb(9600, 8, 0, 0, 0x5113, 0x11, 0x11)}) {
    EXPECT_EQ(port.configure(dcb), EINVAL);
  }
  // Read after all the refusals, so none of them may have altered the line. The cast turns the
  // returned temporary into something whose address can be taken; it lives until the end of the
  // statement.
  EXPECT_EQ(cfgetospeed(&static_cast<const termios&>(SettingsOf(pty.slavePath()))), B9600);
}

TEST(SerialPortOpen, ReportsAMissingDeviceAPortInUseAndAPlainFile) {
  PseudoTerminal pty;
  SerialPort first;
  SerialPort second;
  EXPECT_EQ(first.open("/dev/ttyKorvaneAbsent"), ENOENT);
  EXPECT_FALSE(first.isOpen());
  // The same object is used again, so a failed open must leave it ready for another try.
  ASSERT_EQ(first.open(pty.slavePath()), 0);
  EXPECT_EQ(second.open(pty.slavePath()), EBUSY) << "the port is opened without sharing";
  first.close();
  EXPECT_EQ(second.open(pty.slavePath()), 0) << "closing frees the port";

  // The system opens a regular file without complaint, so ENOTTY has to come from a check that the
  // descriptor is a terminal.
  const std::filesystem::path plain = std::filesystem::temp_directory_path() / "korvane-not-a-tty";
  std::ofstream(plain) << "x";
  SerialPort third;
  EXPECT_EQ(third.open(plain), ENOTTY);
  std::filesystem::remove(plain);
}

TEST(SerialPortWrite, BytesArriveExactlyAsWritten) {
  PseudoTerminal pty;
  SerialPort port;
  ASSERT_EQ(port.open(pty.slavePath()), 0);
  ASSERT_EQ(port.configure(Dcb()), 0);
  // Holds what terminal output processing would rewrite, such as a bare line feed turned into CR
  // LF, along with a tab and a final carriage return.
  const std::string line = "&&\r\n0110\t12:00:00\r\n!!\r\n\n\r";
  SerialStopEvent stop;
  EXPECT_EQ(port.write(line, 1000ms, &stop), SerialPort::WriteResult::Written);
  EXPECT_EQ(pty.read(line.size(), 2000ms), line);
}

TEST(SerialPortWrite, AHeldBackWriteEndsAtItsTimeOutOrAtOnceOnTheStopEvent) {
  PseudoTerminal pty;  // nobody reads the master: the queue fills and stays full
  SerialPort port;
  ASSERT_EQ(port.open(pty.slavePath()), 0);
  ASSERT_EQ(port.configure(Dcb()), 0);
  // 1 MiB (1,048,576 bytes) is far more than a pseudo-terminal queues, so the write cannot finish
  // without a reader.
  const std::string block(1 << 20, 'x');
  SerialStopEvent stop;
  // Also fills the queue, so the next write is held back from its start.
  EXPECT_EQ(port.write(block, 200ms, &stop), SerialPort::WriteResult::TimedOut);

  // The event stays set once signalled, so the outcome is Stopped even if this thread runs before
  // the write begins to wait.
  std::thread stopper([&] {
    std::this_thread::sleep_for(100ms);
    stop.set();
  });
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(port.write(block, 60000ms, &stop), SerialPort::WriteResult::Stopped);
  stopper.join();
  // A generous bound: the write must not sit out its minute.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);
  EXPECT_TRUE(stop.isSet()) << "the event stays set until reset";
  stop.reset();
  EXPECT_FALSE(stop.isSet());
}

TEST(SerialPortWrite, PurgeDropsWhatWasReceived) {
  PseudoTerminal pty;
  SerialPort port;
  ASSERT_EQ(port.open(pty.slavePath()), 0);
  ASSERT_EQ(port.configure(Dcb()), 0);
  // A second descriptor of the same device only to count the bytes waiting there.
  const int look = ::open(pty.slavePath().c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY);
  ASSERT_GE(look, 0);
  // FIONREAD counts unread input without consuming it. If the call fails, -1 remains, which ends
  // the wait below and fails the check for 6.
  auto waiting = [look] {
    int count = -1;
    ::ioctl(look, FIONREAD, &count);
    return count;
  };
  pty.send("answer");
  // Bytes sent on the master may take a moment to reach the slave's input queue, so this polls for
  // up to 100 × 10 ms, about a second.
  for (int i = 0; i < 100 && waiting() == 0; ++i) std::this_thread::sleep_for(10ms);
  EXPECT_EQ(waiting(), 6);
  port.purgeReceive();
  EXPECT_EQ(waiting(), 0);
  ::close(look);
}

class SerialPortNames : public ::testing::Test {
 protected:
  // Mappings outlive a single test, so each name the tests map is unmapped here by giving it an
  // empty device. This runs even when an ASSERT has ended the test early.
  void TearDown() override {
    for (const char* name : {"COM3", "COM7", "COM12"}) mapSerialPort(name, {});
    std::filesystem::remove_all(root_);
  }
  // A sysfs tty folder with `entries`; a "type" file where given.
  void AddTty(const std::string& name, const char* type = nullptr) {
    std::filesystem::create_directories(root_ / "sys" / name);
    if (type) std::ofstream(root_ / "sys" / name / "type") << type << "\n";
  }

  // The process id keeps test processes running at the same time out of each other's folder.
  std::filesystem::path root_ =
      std::filesystem::temp_directory_path() / ("korvane-tty-" + std::to_string(getpid()));
};

TEST_F(SerialPortNames, ComNamesOpenTheirDevices) {
  // COM numbers start at 1 and ttyS numbers at 0, so COM12 is ttyS11 and COM0 has no device.
  // Letter case is ignored, and a /dev path passes through unchanged.
  EXPECT_EQ(serialDevicePath("COM1"), "/dev/ttyS0");
  EXPECT_EQ(serialDevicePath("com12"), "/dev/ttyS11");
  EXPECT_EQ(serialDevicePath("/dev/ttyACM0"), "/dev/ttyACM0");
  for (const char* bad : {"", "COM", "COM0", "COM1x", "LPT1", "ttyS0"})
    EXPECT_EQ(serialDevicePath(bad), "") << bad;
  // A mapping takes precedence over the numbered default, and removing it brings the default back.
  ASSERT_EQ(mapSerialPort("COM12", "/dev/ttyUSB0"), 0);
  EXPECT_EQ(serialDevicePath("COM12"), "/dev/ttyUSB0");
  EXPECT_EQ(serialDevicePath("Com12"), "/dev/ttyUSB0");
  ASSERT_EQ(mapSerialPort("COM12", {}), 0);
  EXPECT_EQ(serialDevicePath("COM12"), "/dev/ttyS11");
}

TEST_F(SerialPortNames, TheListComesFromSysfsAndTheMappingsWithoutOpeningAnything) {
  PseudoTerminal pty;
  AddTty("ttyS0", "4");  // a 16550A
  AddTty("ttyS1", "0");  // no UART behind it
  AddTty("ttyS2", "4");  // its name COM3 is mapped to another device
  AddTty("ttyUSB0");
  AddTty("ttyACM1");
  AddTty("ttyUSB1");  // mapped to COM7 below
  AddTty("tty0");
  AddTty("console");
  std::filesystem::create_directories(root_ / "dev");
  // The only entry in this dev folder, there so that COM7's target exists. ttyUSB0 and ttyACM1
  // have none and are still expected in the list.
  std::filesystem::create_symlink(pty.slavePath(), root_ / "dev" / "ttyUSB1");
  ASSERT_EQ(mapSerialPort("COM3", pty.slavePath()), 0);
  ASSERT_EQ(mapSerialPort("COM7", root_ / "dev" / "ttyUSB1"), 0);
  ASSERT_EQ(mapSerialPort("COM12", "/dev/ttyKorvaneAbsent"), 0);

  std::vector<std::string> ports = listSerialPorts(root_ / "sys", root_ / "dev");
  // The test fixes the contents of the list, not its order; paths sort first because '/' comes
  // before 'C'.
  std::sort(ports.begin(), ports.end());
  const std::string dev = (root_ / "dev").string();
  // ttyS0 appears as COM1. ttyS2 appears by path, since COM3 now names another device, and ttyUSB1
  // appears only as COM7. Left out are ttyS1 (type 0), tty0, console and COM12, whose device does
  // not exist. COM3 and COM7 lead to the same terminal and both stay.
  EXPECT_EQ(ports, (std::vector<std::string>{dev + "/ttyACM1", dev + "/ttyS2", dev + "/ttyUSB0", "COM1",
                                             "COM3", "COM7"}));
}

}  // namespace
}  // namespace platform::test
