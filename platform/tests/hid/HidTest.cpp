/*
 * Follows the HID layer from a parsed report descriptor to reads and writes on simulated boxes.
 * The first tests read and write usage values in reports of the acquisition box through its own
 * descriptor, and hold its simulated signals against physical scales. The later ones open boxes
 * through a FakeBackend, where reads move a loaded script forward, so a scripted write failure or
 * stall takes effect only after a read has reached it. Test and backend share each box, which lets
 * a test look at the written reports or unplug the box while a handle is open.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <cerrno>
#include <string_view>
#include <thread>

#include "platform/hid/FakeBackend.h"
#include "platform/hid/FakeHidBox.h"
#include "platform/hid/HidReportDescriptor.h"
#include "platform/hid/ReportBytes.h"
#include "testsupport/CounterBox.h"

namespace platform::hid {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The gtest ASSERT macros return without a value and cannot be used in a function that returns a
// descriptor, hence the EXPECT.
ReportDescriptor boxDescriptor() {
  auto parsed = ReportDescriptor::parse(AcquisitionBoxModel().descriptor());
  EXPECT_TRUE(parsed.has_value());
  return *parsed;
}

// Lengths include the report ID byte, so the output report of 2 bytes carries a single byte of
// data. A feature length of 0 means there is no such report.
TEST(HidReportDescriptor, CapabilitiesOfTheBox) {
  ReportDescriptor d = boxDescriptor();
  EXPECT_EQ(d.capabilities().usagePage, 0xFF00);
  EXPECT_EQ(d.capabilities().usage, 1);
  EXPECT_EQ(d.capabilities().inputReportByteLength, 21);  // id + 5 x 32 bits
  EXPECT_EQ(d.capabilities().outputReportByteLength, 2);
  EXPECT_EQ(d.capabilities().featureReportByteLength, 0);
  EXPECT_TRUE(d.usesReportIds());
}

// getUsageValue is not told the report ID: it takes it from the first byte of the report. Usages
// 64 to 67 are the four analog values in the order given, and 96 to 99 the four counters.
TEST(HidReportDescriptor, ReadsUsageValuesByReportIdAndUsage) {
  ReportDescriptor d = boxDescriptor();
  Bytes analog = AcquisitionBoxModel::analogReport({0x0FFF, 0x0800, 0x0001, 0xFFFF});
  Bytes counter = AcquisitionBoxModel::counterReport({1, 0xFFFFFFFF, 70000, 0});
  struct Case {
    const Bytes* report;
    std::uint16_t usage;
    std::uint32_t expected;
  };
  const Case cases[] = {{&analog, 64, 0x0FFF},      {&analog, 65, 0x0800}, {&analog, 66, 1},
                        {&analog, 67, 0xFFFF},      {&analog, 80, 0},      {&counter, 96, 1},
                        {&counter, 97, 0xFFFFFFFF}, {&counter, 98, 70000}, {&counter, 99, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.usage);
    // The odd starting value proves that the expected zeros are written by the call.
    std::uint32_t value = 12345;
    EXPECT_EQ(d.getUsageValue(ReportType::Input, 0xFF00, 0, c.usage, value, *c.report), status::SUCCESS);
    EXPECT_EQ(value, c.expected);
  }
}

// The simulated box keeps the weight (channel 1) and pressure (channel 2)
// inputs within the factory gauges' scales: 0.60-1.00 V and 0.51-2.00 V.
TEST(AcquisitionBoxModel, TheSimulatedWeightAndPressureStayOnTheFactoryScales) {
  ReportDescriptor d = boxDescriptor();
  const AcquisitionBoxModel box;
  std::uint32_t low[2] = {0xFFFF, 0xFFFF}, high[2] = {0, 0};
  // Even report numbers are analog reports and odd ones counter reports, so a step of 2 meets
  // analog reports only.
  for (std::uint64_t n = 0; n < 40000; n += 2) {  // about 8 minutes of reports
    const Report report = box.simulatedReport(n);
    for (int c = 0; c < 2; ++c) {
      std::uint32_t value = 0;
      ASSERT_EQ(
          d.getUsageValue(ReportType::Input, 0xFF00, 0, static_cast<std::uint16_t>(64 + c), value, report),
          status::SUCCESS);
      low[c] = std::min(low[c], value);
      high[c] = std::max(high[c], value);
    }
  }
  // The converter spreads 5 V over 4096 units. The bounds of 0.6 V and 1.0 V therefore admit
  // readings from 492 to 819, and 0.5 V to 2.0 V those from 410 to 1638. The swing of over 1000
  // units asked for below is about 1.2 V.
  const double voltsPerUnit = 5.0 / 4096;
  EXPECT_GE(low[0] * voltsPerUnit, 0.6);
  EXPECT_LE(high[0] * voltsPerUnit, 1.0);
  EXPECT_GE(low[1] * voltsPerUnit, 0.5);
  EXPECT_LE(high[1] * voltsPerUnit, 2.0);
  EXPECT_GT(high[1] - low[1], 1000u);  // the needles still move
}

// The simulated counters follow the factory calibrations: the flow meter's
// volume pulses (counter 2, 1 m3 a pulse) add up to the volume its rate on
// analog input 1 (0-4 V for 0-1 m3/s) gives, and the tach's pulses
// (counter 1, 100 rpm per pulse a second) make an engine speed.
TEST(AcquisitionBoxModel, TheSimulatedCountersAgreeWithTheFactoryCalibrations) {
  ReportDescriptor d = boxDescriptor();
  const AcquisitionBoxModel box;
  // Seconds covered by one pair of reports, an analog and a counter one.
  constexpr double kPeriod = 0.050176;
  const auto value = [&d](const Report& report, std::uint16_t usage) {
    std::uint32_t v = 0;
    EXPECT_EQ(d.getUsageValue(ReportType::Input, 0xFF00, 0, usage, v, report), status::SUCCESS);
    return v;
  };
  double volumeOfRate = 0;
  std::uint64_t volumePulses = 0, tachPulses = 0;
  std::uint32_t fewestTach = 0xFFFFFFFF, mostTach = 0;
  constexpr std::uint64_t kPairs = 12000;  // ten minutes
  for (std::uint64_t pair = 1; pair <= kPairs; ++pair) {
    // Units become volts, and 4 V stand for 1 m3/s: a reading of 819 is about 1 V, or 0.25 m3/s.
    // Multiplied by the period, it adds the volume that flowed during the pair.
    const double rate = value(box.simulatedReport(2 * pair - 2), 64) * (5.0 / 4096) / 4;  // m3/s
    volumeOfRate += rate * kPeriod;
    // Pair 1 takes analog report 0 and counter report 3, so the counter comes from the following
    // pair. Its values are pulses since the last counter report, not running totals, and have to
    // be added up.
    const Report counter = box.simulatedReport(2 * pair + 1);
    tachPulses += value(counter, 96);
    volumePulses += value(counter, 97);
    // Twenty pairs last 20 x 0.050176 s, just over a second, so the sum can be read as pulses per
    // second. It is cleared after each window, and 12000 pairs make 600 full windows.
    if (pair % 20 == 0) {  // the tach's pulses over a second
      fewestTach = std::min<std::uint32_t>(fewestTach, static_cast<std::uint32_t>(tachPulses));
      mostTach = std::max<std::uint32_t>(mostTach, static_cast<std::uint32_t>(tachPulses));
      tachPulses = 0;
    }
  }
  EXPECT_GT(volumeOfRate, 100.0);
  // Pulses are whole cubic metres while the integrated rate is not, so the two sums can agree only
  // within a tolerance.
  EXPECT_NEAR(static_cast<double>(volumePulses), volumeOfRate, 2.0);
  // At 100 rpm for each pulse a second, these limits allow 13 to 22 pulses in a window.
  EXPECT_GE(fewestTach * 100, 1300u);
  EXPECT_LE(mostTach * 100, 2200u);
}

// Each lookup differs from a valid one in a single respect: a usage of the other report, a usage
// found nowhere, a wrong page, a wrong link collection, and a report cut to 2 bytes. The status
// tells a usage in another report, an unknown usage and a wrong length apart.
TEST(HidReportDescriptor, LookupFailuresKeepTheParserStatus) {
  ReportDescriptor d = boxDescriptor();
  Bytes analog = AcquisitionBoxModel::analogReport({1, 2, 3, 4});
  std::uint32_t value = 0;
  EXPECT_EQ(d.getUsageValue(ReportType::Input, 0xFF00, 0, 96, value, analog), status::INCOMPATIBLE_REPORT_ID);
  EXPECT_EQ(d.getUsageValue(ReportType::Input, 0xFF00, 0, 200, value, analog), status::USAGE_NOT_FOUND);
  EXPECT_EQ(d.getUsageValue(ReportType::Input, 0x0001, 0, 64, value, analog), status::USAGE_NOT_FOUND);
  EXPECT_EQ(d.getUsageValue(ReportType::Input, 0xFF00, 1, 64, value, analog), status::USAGE_NOT_FOUND);
  EXPECT_EQ(d.getUsageValue(ReportType::Input, 0xFF00, 0, 64, value, Bytes{0x40, 0x01}),
            status::INVALID_REPORT_LENGTH);
}

TEST(HidReportDescriptor, WritesTheRangeCommandIntoTheOutputReport) {
  ReportDescriptor d = boxDescriptor();
  Bytes report(d.capabilities().outputReportByteLength, 0);
  // The caller puts the report ID in the first byte; setUsageValue fills in the field behind it.
  report[0] = 64;
  EXPECT_EQ(d.setUsageValue(ReportType::Output, 0xFF00, 0, 64, 3 * 8 + 2, report), status::SUCCESS);
  EXPECT_EQ(report, (Bytes{64, 26}));
  // The field is 8 bits wide, so 255 is the largest value that fits. A larger one is refused, not
  // cut down to its low byte.
  EXPECT_EQ(d.setUsageValue(ReportType::Output, 0xFF00, 0, 64, 256, report), status::VALUE_OUT_OF_RANGE);
}

TEST(HidReportDescriptor, MalformedDescriptorsAreRefused) {
  // The item prefix announces how much data follows: 0x06 promises two bytes and has one, and the
  // long item promises 0x10 bytes and has none.
  const Bytes cases[] = {
      {},                                    // nothing
      {0x06, 0x00},                          // item cut short
      {0x09, 0x01, 0xA1, 0x01},              // collection never closed
      {0xC0},                                // end without collection
      {0x09, 0x01, 0xA1, 0x01, 0xB4, 0xC0},  // pop without push
      {0xFE, 0x10, 0x00},                    // long item past the end
  };
  for (const Bytes& bytes : cases) {
    EXPECT_FALSE(ReportDescriptor::parse(bytes).has_value());
  }
}

// The acquisition box alone behind a backend, with a handle opened after
// loading a script.
struct FakeHidBoxScript : ::testing::Test {
  // Declared before the backend, because members are initialised in order and the backend is built
  // from this pointer.
  std::shared_ptr<FakeHidBox> box = std::make_shared<FakeHidBox>();
  FakeBackend backend{box};
  Bytes buffer = Bytes(21);
  // Loads the script before opening, so the first read on the new handle meets the first step.
  std::unique_ptr<Device> play(std::string_view script) {
    box->loadScript(script);
    return backend.open(AcquisitionBoxModel::kPath);
  }
};

TEST_F(FakeHidBoxScript, PlaysReportsTimeoutsAndWriteFailures) {
  auto device = play(
      "# analog then counter\n"
      "analog 1 2 3 4\r\n"
      "timeout\n"
      "report 0x21 7\n"
      "write-fail 1\n"
      "counter 5 6 7 8\n");
  ASSERT_TRUE(device);
  ASSERT_EQ(device->read(buffer.data(), buffer.size(), 100), 21);
  EXPECT_EQ(buffer[0], 0x40);
  EXPECT_EQ(device->read(buffer.data(), buffer.size(), 20), 0);
  ASSERT_EQ(device->read(buffer.data(), buffer.size(), 100), 2);
  EXPECT_EQ(buffer[0], 0x21);
  // This read passes the write-fail step on its way to the counter report. That arms the failure
  // for the first write below, and the second write goes through and is the only one recorded.
  ASSERT_EQ(device->read(buffer.data(), buffer.size(), 100), 21);
  EXPECT_EQ(buffer[0], 0x60);
  Bytes out{64, 8};
  EXPECT_EQ(device->write(out.data(), out.size(), 100), -1);
  EXPECT_EQ(device->write(out.data(), out.size(), 100), 2);
  EXPECT_EQ(box->writtenReports(), std::vector<Bytes>{out});
  EXPECT_EQ(device->read(buffer.data(), buffer.size(), 20), 0);  // the script has ended: quiet
}

TEST_F(FakeHidBoxScript, UnplugEndsTheHandleAndTheBoxComesBack) {
  auto device = play("unplug 60\nanalog 9 9 9 9\n");
  ASSERT_TRUE(device);
  EXPECT_EQ(device->read(buffer.data(), buffer.size(), 100), -1);
  EXPECT_EQ(backend.enumerate().size(), 1u);  // only the unrelated device
  EXPECT_FALSE(backend.open(AcquisitionBoxModel::kPath));
  EXPECT_EQ(device->read(buffer.data(), buffer.size(), 100), -1);  // a dead handle stays dead
  // Waits up to a second, in steps of 10 ms, for the box to return after its 60 ms away. The
  // script then goes on with the analog step, on the new handle.
  for (int i = 0; i < 100 && !box->present(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  auto again = backend.open(AcquisitionBoxModel::kPath);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->read(buffer.data(), buffer.size(), 100), 21);
}

TEST(FakeHidBox, ScriptErrorsNameTheLine) {
  FakeHidBox box;
  try {
    // The second line gives two of the four values an analog step needs. FAIL is reached only if
    // loadScript does not throw.
    box.loadScript("analog 1 2 3 4\nanalog 1 2\n");
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos);
  }
  EXPECT_THROW(box.loadScript("launch rockets\n"), std::invalid_argument);
  // The last value needs 33 bits, more than a counter field holds.
  EXPECT_THROW(box.loadScript("counter 1 2 3 0x1FFFFFFFF\n"), std::invalid_argument);
}

// No script is loaded here, so the box simulates its reports, beginning with an analog one. A box
// whose script has ended stays quiet instead.
TEST(FakeHidBox, SimulatedBoxAlternatesAnalogAndCounterReports) {
  auto box = std::make_shared<FakeHidBox>();
  FakeBackend backend(box);
  auto device = backend.open(AcquisitionBoxModel::kPath);
  ASSERT_TRUE(device);
  Bytes buffer(21);
  std::vector<std::uint8_t> ids;
  for (int i = 0; i < 4; ++i) {
    ASSERT_GT(device->read(buffer.data(), buffer.size(), 1000), 0);
    ids.push_back(buffer[0]);
  }
  EXPECT_EQ(ids, (std::vector<std::uint8_t>{0x40, 0x60, 0x40, 0x60}));
}

// Shifting a 32-bit value by 32 or more is undefined in C++, so the bytes beyond the fourth cannot
// come from a plain shift. Widths of 6 and 10 check that they are zero.
TEST(ReportBytes, LittleEndianFieldsWiderThanTheValueAreZeroAbove) {
  struct Case {
    std::uint32_t value;
    int bytes;
    Bytes expected;
  };
  const Case cases[] = {
      {0x11223344, 2, {0x44, 0x33}},
      {0x11223344, 4, {0x44, 0x33, 0x22, 0x11}},
      {0x11223344, 6, {0x44, 0x33, 0x22, 0x11, 0, 0}},
      {0xFFFFFFFF, 10, {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    Bytes out;
    appendLittleEndian(out, c.value, c.bytes);
    EXPECT_EQ(out, c.expected);
  }
}

TEST_F(FakeHidBoxScript, AStalledWriteFailsWithATimeOutAndALateOneIsTaken) {
  auto device = play("stall-write 400\n");
  ASSERT_TRUE(device);
  EXPECT_EQ(device->read(buffer.data(), buffer.size(), 20), 0);  // takes the step
  Bytes out{64, 8};
  // Cleared first, so that ETIMEDOUT can only come from the write below.
  errno = 0;
  auto start = std::chrono::steady_clock::now();
  // The write's own limit of 100 ms runs out before the stall of 400 ms does. It fails at that
  // limit, and the report is not recorded.
  EXPECT_EQ(device->write(out.data(), out.size(), 100), -1);
  EXPECT_EQ(errno, ETIMEDOUT);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(400));
  EXPECT_TRUE(box->writtenReports().empty());

  // Now the stall is shorter than the limit: the write waits about 30 ms and is then taken.
  box->stallNextWrite(std::chrono::milliseconds(30));
  EXPECT_EQ(device->write(out.data(), out.size(), 1000), 2);
  EXPECT_EQ(box->writtenReports(), std::vector<Bytes>{out});
}

TEST_F(FakeHidBoxScript, UnplugEndsAStalledWrite) {
  box->stallNextWrite(std::chrono::seconds(10));
  auto device = backend.open(AcquisitionBoxModel::kPath);
  ASSERT_TRUE(device);
  // The write blocks this thread, so the unplug has to come from another one. It comes after 50
  // ms, long before the 10 s stall or the 5 s limit would end.
  std::thread unplug([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    box->unplugFor(std::chrono::milliseconds(10));
  });
  Bytes out{64, 8};
  EXPECT_EQ(device->write(out.data(), out.size(), 5000), -1);
  unplug.join();
  EXPECT_TRUE(box->writtenReports().empty());
}

// One backend presents the acquisition box and a second scripted box; each
// plays its own script and takes its own writes.
TEST(FakeBackend, PresentsSeveralBoxesAtOnce) {
  auto acquisition = std::make_shared<FakeHidBox>();
  auto counters = korvane::test::makeCounterBox();
  FakeBackend backend({acquisition, counters});

  std::vector<std::string> paths;
  for (const DeviceInfo& info : backend.enumerate()) paths.push_back(info.path);
  // The unrelated device is listed first, then the boxes in the order they were given.
  EXPECT_EQ(paths, (std::vector<std::string>{FakeBackend::kOtherPath, AcquisitionBoxModel::kPath,
                                             korvane::test::kCounterBoxPath}));

  acquisition->loadScript("analog 1 2 3 4\n");
  counters->loadScript("report 0x20 0x44 0x33 0x22 0x11 7\n");
  auto box = backend.open(AcquisitionBoxModel::kPath);
  auto encoder = backend.open(korvane::test::kCounterBoxPath);
  ASSERT_TRUE(box && encoder);
  EXPECT_EQ(encoder->info().productId, 2);
  EXPECT_EQ(encoder->reportDescriptor(), korvane::test::counterBoxDescriptor());

  Bytes buffer(21);
  // Six bytes: the report ID, a 32-bit value low byte first, and one more byte.
  ASSERT_EQ(encoder->read(buffer.data(), buffer.size(), 100), 6);
  EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 6), korvane::test::counterBoxReport(0x20, 0x11223344, 7));
  EXPECT_EQ(encoder->read(buffer.data(), buffer.size(), 20), 0);  // its script has ended
  ASSERT_EQ(box->read(buffer.data(), buffer.size(), 100), 21);
  EXPECT_EQ(buffer[0], 0x40);

  Bytes preset{0x80, 1, 0, 0, 0};
  Bytes range{64, 10};
  EXPECT_EQ(encoder->write(preset.data(), preset.size(), 100), 5);
  EXPECT_EQ(box->write(range.data(), range.size(), 100), 2);
  EXPECT_EQ(counters->writtenReports(), std::vector<Bytes>{preset});
  EXPECT_EQ(acquisition->writtenReports(), std::vector<Bytes>{range});

  counters->unplugFor(std::chrono::milliseconds(200));  // one box away leaves the other
  // The unrelated device and the acquisition box remain. The 200 ms must outlast this check and
  // the failing read after it.
  EXPECT_EQ(backend.enumerate().size(), 2u);
  EXPECT_EQ(encoder->read(buffer.data(), buffer.size(), 20), -1);
  EXPECT_EQ(box->write(range.data(), range.size(), 100), 2);
}

}  // namespace
}  // namespace platform::hid
