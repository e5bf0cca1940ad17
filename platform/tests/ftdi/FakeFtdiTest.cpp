// The fake FTDI backend and the read and write loops over it.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/ftdi/FakeFtdiBackend.h"
#include "platform/tests/ScopedEnv.h"

namespace platform::ftdi {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::shared_ptr<FakeFtdiUnit> unit(const char* serial, const char* script = "") {
  auto u = std::make_shared<FakeFtdiUnit>("Vessikon Caliprex", serial);
  u->loadScript(script);
  return u;
}

// Enumeration follows the order of the list given to the backend, so units()[2] is the unit listed
// third. Each unit counts its own open handles, and destroying the device object is what brings
// the count back to 0.
TEST(FakeFtdi, ListsDescriptionsAndSerialsInOrderAndOpensBySerial) {
  FakeFtdiBackend backend(
      {std::make_shared<FakeFtdiUnit>("FT232R USB UART", "A1"), unit("CX1"), unit("CX2")});
  const auto devices = backend.enumerate();
  ASSERT_EQ(devices.size(), 3u);
  EXPECT_EQ(devices[0].description, "FT232R USB UART");
  EXPECT_EQ(devices[2].serialNumber, "CX2");
  auto device = backend.open("CX2");
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(backend.units()[2]->openHandles(), 1);
  EXPECT_EQ(backend.open("nope"), nullptr);
  device.reset();
  EXPECT_EQ(backend.units()[2]->openHandles(), 0);
}

// A read returns bytes from one script step only. Asking for 2 of the first three leaves byte 3
// behind, and the next read of up to 8 gives just that byte although 4 is already scripted. With
// the script used up, a read waits out its 10 ms and returns 0.
TEST(FakeFtdi, ReadsNeverMergeScriptedChunksAndTimeOutWhenQuiet) {
  auto u = unit("CX1", "bytes 1 2 3\nbytes 4\n");
  auto device = u->open();
  std::uint8_t buffer[8]{};
  EXPECT_EQ(device->read(buffer, 2, 10), 2);
  EXPECT_EQ(device->read(buffer, 8, 10), 1);
  EXPECT_EQ(buffer[0], 3);
  EXPECT_EQ(device->read(buffer, 8, 10), 1);
  EXPECT_EQ(buffer[0], 4);
  EXPECT_EQ(device->read(buffer, 8, 10), 0);
}

TEST(FakeFtdi, ReadExactGathersSplitChunksAndStopsOnRequest) {
  auto u = unit("CX1", "bytes 1 2\nwait 20\nbytes 3 4\n");
  auto device = u->open();
  std::atomic<bool> stop{false};
  std::uint8_t buffer[4]{};
  ASSERT_EQ(readExact(*device, buffer, 4, stop), ReadResult::Complete);
  EXPECT_EQ(Bytes(buffer, buffer + 4), (Bytes{1, 2, 3, 4}));
  // The script has nothing left, so this one-byte readExact can end only through the stop flag,
  // set from another thread after 30 ms.
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    stop = true;
  });
  EXPECT_EQ(readExact(*device, buffer, 1, stop), ReadResult::Stopped);
  stopper.join();
}

TEST(FakeFtdi, UnplugFailsOpenHandlesForGoodAndHidesTheDeviceUntilReplugged) {
  FakeFtdiBackend backend({unit("CX1", "bytes 7\nunplug 60\nbytes 8\n")});
  auto device = backend.open("CX1");
  std::uint8_t byte = 0;
  EXPECT_EQ(device->read(&byte, 1, 10), 1);
  EXPECT_EQ(device->read(&byte, 1, 10), -1);
  EXPECT_TRUE(backend.enumerate().empty());
  EXPECT_EQ(backend.open("CX1"), nullptr);
  // The 80 ms outlast the scripted 60 ms unplug. The old handle still fails afterwards, while a
  // newly opened one carries on with the step after the unplug and reads 8.
  std::this_thread::sleep_for(std::chrono::milliseconds(80));
  EXPECT_EQ(device->read(&byte, 1, 10), -1);
  EXPECT_EQ(device->write(&byte, 1), -1);
  auto again = backend.open("CX1");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->read(&byte, 1, 10), 1);
  EXPECT_EQ(byte, 8);
}

TEST(FakeFtdi, RecordsWritesInChunksAndFailsScriptedOnes) {
  auto u = unit("CX1", "write-fail 1\n");
  auto device = u->open();
  std::uint8_t byte = 0;
  EXPECT_EQ(device->read(&byte, 1, 1), 0);  // reaches the write-fail step
  const Bytes data(kMaxChunk + 5, 0x5A);
  // The failure hits the first chunk and ends writeAll there. Nothing of that call is recorded, so
  // the two writes seen below, kMaxChunk and 5 bytes, both come from the second call.
  EXPECT_FALSE(writeAll(*device, data.data(), data.size()));
  EXPECT_TRUE(writeAll(*device, data.data(), data.size()));
  const auto writes = u->writes();
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[0].size(), kMaxChunk);
  EXPECT_EQ(writes[1].size(), 5u);
}

TEST(FakeFtdi, ScriptErrorsNameTheLine) {
  const char* bad[] = {"bytes\n", "bytes 256\n", "wait\n", "hop 1\n", "\n# note\nwait x\n", "loop 1\n"};
  for (const char* script : bad) EXPECT_THROW(parseFakeFtdiScript(script), std::invalid_argument) << script;
  try {
    parseFakeFtdiScript("\n# note\nwait x\n");
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos);
  }
}

TEST(FakeFtdi, EnvironmentGivesAnUnrelatedAdapterThenSimulatedUnits) {
  // The variable must be set before fakeBackendFromEnvironment runs. Two units give three devices,
  // because the unrelated adapter comes first.
  test::ScopedEnv units("KORVANE_FTDI_FAKE_UNITS", "2");
  auto backend = fakeBackendFromEnvironment();
  const auto devices = backend->enumerate();
  ASSERT_EQ(devices.size(), 3u);
  EXPECT_NE(devices[0].description, kFakeThicknessUnitDescription);
  EXPECT_EQ(devices[1].serialNumber, "CX000001");
  EXPECT_EQ(devices[2].serialNumber, "CX000002");
  auto device = backend->open("CX000001");
  std::atomic<bool> stop{false};
  std::uint8_t frame[13]{};
  ASSERT_EQ(readExact(*device, frame, sizeof frame, stop), ReadResult::Complete);
  EXPECT_EQ(Bytes(frame, frame + 8), (Bytes{0x55, 0xAA, 0x55, 0xAA, 8, 0, 1, 1}));
}

}  // namespace
}  // namespace platform::ftdi
