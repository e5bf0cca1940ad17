// The real logger's serial output on a pseudo-terminal that goes away and
// comes back, as a USB serial adapter pulled out and plugged in again: the
// loss is logged once, and lines flow again on the new device.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "Scrivo/settings/SettingsFile.h"
#include "Scrivo/tests/program/LoggerProcess.h"
#include "platform/serial/SerialPortNames.h"
#include "testsupport/PseudoTerminal.h"
#include "testsupport/TestEnvironment.h"
#include "testsupport/Within.h"
#include "testsupport/WorldTest.h"

namespace scrivo {
namespace {

using namespace std::chrono_literals;
using korvane::test::PseudoTerminal;

constexpr char kPort[] = "COM7";

void SaveSerialOutputSettings() {
  SettingsFile settings;
  settings.serial.outputOn = 1;
  settings.serial.portName = kPort;
  settings.serial.outputItems = {2};  // depth
  ASSERT_TRUE(SaveSettings(kSettingsFilePath, settings, false));
}

std::size_t LinesBeginning(const std::string& prefix) { return test::recordedEventLines(prefix).size(); }

class ScrivoSerialOutput : public korvane::test::WorldTest {};

TEST_F(ScrivoSerialOutput, AnUnpluggedPortIsLoggedOnceAndLinesFlowAgainWhenItIsBack) {
  // The port is named through a link, as a by-id name names an adapter.
  const std::filesystem::path link = korvane::test::makeTempDir("serial") / "adapter";
  ASSERT_EQ(platform::mapSerialPort(kPort, link), 0);
  auto device = std::make_unique<PseudoTerminal>();
  std::filesystem::create_symlink(device->slavePath(), link);
  SaveSerialOutputSettings();

  test::ScrivoProcess scrivo(korvane::test::writeBoxScript("analog 0x800 0x800 0 0\nwait 20\nloop\n"));
  ASSERT_TRUE(scrivo.Publishes());
  EXPECT_TRUE(device->readUntil("\r\n", 30s).ends_with("\r\n"));

  // Unplugged: the device and its name go.
  std::filesystem::remove(link);
  device.reset();
  EXPECT_TRUE(korvane::test::within(10s, [] { return LinesBeginning("Serial port COM7 failed: ") == 1; }));
  std::this_thread::sleep_for(1500ms);  // several attempts to open it again
  EXPECT_EQ(LinesBeginning("Serial port COM7"), 1u) << "logged once while it is away";

  // Plugged in again.
  device = std::make_unique<PseudoTerminal>();
  std::filesystem::create_symlink(device->slavePath(), link);
  EXPECT_TRUE(device->readUntil("\r\n", 30s).ends_with("\r\n"));
  EXPECT_EQ(LinesBeginning("Serial port opened!"), 2u);
  EXPECT_EQ(LinesBeginning("Serial port COM7"), 1u);

  EXPECT_TRUE(scrivo.EndsCleanlyOnTerminate());
  EXPECT_EQ(LinesBeginning("Serial port closed!"), 1u);
}

}  // namespace
}  // namespace scrivo
