#include <gtest/gtest.h>

#include <thread>

#include "platform/hid/FakeHidBox.h"
#include "platform/hid/HidReportDescriptor.h"

namespace platform::hid {
namespace {

using Bytes = std::vector<std::uint8_t>;

ReportDescriptor boxDescriptor() {
  auto parsed = ReportDescriptor::parse(FakeHidBox::descriptor());
  EXPECT_TRUE(parsed.has_value());
  return *parsed;
}

TEST(HidReportDescriptor, CapabilitiesOfTheBox) {
  ReportDescriptor d = boxDescriptor();
  EXPECT_EQ(d.capabilities().usagePage, 0xFF00);
  EXPECT_EQ(d.capabilities().usage, 1);
  EXPECT_EQ(d.capabilities().inputReportByteLength, 21);  // id + 5 x 32 bits
  EXPECT_EQ(d.capabilities().outputReportByteLength, 2);
  EXPECT_EQ(d.capabilities().featureReportByteLength, 0);
  EXPECT_TRUE(d.usesReportIds());
}

TEST(HidReportDescriptor, ReadsUsageValuesByReportIdAndUsage) {
  ReportDescriptor d = boxDescriptor();
  Bytes analog = FakeHidBox::analogReport({0x0FFF, 0x0800, 0x0001, 0xFFFF});
  Bytes counter = FakeHidBox::counterReport({1, 0xFFFFFFFF, 70000, 0});
  struct Case {
    const Bytes* report;
    std::uint16_t usage;
    std::uint32_t expected;
  };
  const Case cases[] = {{&analog, 64, 0x0FFF}, {&analog, 65, 0x0800}, {&analog, 66, 1},
                        {&analog, 67, 0xFFFF}, {&analog, 80, 0},      {&counter, 96, 1},
                        {&counter, 97, 0xFFFFFFFF}, {&counter, 98, 70000}, {&counter, 99, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.usage);
    std::uint32_t value = 12345;
    EXPECT_EQ(d.getUsageValue(ReportType::Input, 0xFF00, 0, c.usage, value, *c.report), status::SUCCESS);
    EXPECT_EQ(value, c.expected);
  }
}

TEST(HidReportDescriptor, LookupFailuresKeepTheParserStatus) {
  ReportDescriptor d = boxDescriptor();
  Bytes analog = FakeHidBox::analogReport({1, 2, 3, 4});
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
  report[0] = 64;
  EXPECT_EQ(d.setUsageValue(ReportType::Output, 0xFF00, 0, 64, 3 * 8 + 2, report), status::SUCCESS);
  EXPECT_EQ(report, (Bytes{64, 26}));
  EXPECT_EQ(d.setUsageValue(ReportType::Output, 0xFF00, 0, 64, 256, report), status::VALUE_OUT_OF_RANGE);
}

TEST(HidReportDescriptor, MalformedDescriptorsAreRefused) {
  const Bytes cases[] = {
      {},                                   // nothing
      {0x06, 0x00},                         // item cut short
      {0x09, 0x01, 0xA1, 0x01},             // collection never closed
      {0xC0},                               // end without collection
      {0x09, 0x01, 0xA1, 0x01, 0xB4, 0xC0}, // pop without push
      {0x09, 0x01, 0xA1, 0x01, 0x75, 0x40, 0x95, 0x01, 0x81, 0x02, 0xC0},  // 64-bit field
      {0xFE, 0x10, 0x00},                   // long item past the end
  };
  for (const Bytes& bytes : cases) {
    EXPECT_FALSE(ReportDescriptor::parse(bytes).has_value());
  }
}

TEST(FakeHidBox, ScriptPlaysReportsTimeoutsAndWriteFailures) {
  auto box = std::make_shared<FakeHidBox>();
  box->loadScript(
      "# analog then counter\n"
      "analog 1 2 3 4\r\n"
      "timeout\n"
      "report 0x21 7\n"
      "write-fail 1\n"
      "counter 5 6 7 8\n");
  FakeBackend backend(box);
  auto device = backend.open(FakeHidBox::kPath);
  ASSERT_TRUE(device);
  Bytes buffer(21);
  ASSERT_EQ(device->read(buffer.data(), buffer.size(), 100), 21);
  EXPECT_EQ(buffer[0], 0x40);
  EXPECT_EQ(device->read(buffer.data(), buffer.size(), 20), 0);
  ASSERT_EQ(device->read(buffer.data(), buffer.size(), 100), 2);
  EXPECT_EQ(buffer[0], 0x21);
  ASSERT_EQ(device->read(buffer.data(), buffer.size(), 100), 21);
  EXPECT_EQ(buffer[0], 0x60);
  Bytes out{64, 8};
  EXPECT_EQ(device->write(out.data(), out.size()), -1);
  EXPECT_EQ(device->write(out.data(), out.size()), 2);
  EXPECT_EQ(box->writtenReports(), std::vector<Bytes>{out});
  EXPECT_EQ(device->read(buffer.data(), buffer.size(), 20), 0);  // the script has ended: quiet
}

TEST(FakeHidBox, UnplugEndsTheHandleAndTheBoxComesBack) {
  auto box = std::make_shared<FakeHidBox>();
  box->loadScript("unplug 60\nanalog 9 9 9 9\n");
  FakeBackend backend(box);
  auto device = backend.open(FakeHidBox::kPath);
  ASSERT_TRUE(device);
  Bytes buffer(21);
  EXPECT_EQ(device->read(buffer.data(), buffer.size(), 100), -1);
  EXPECT_EQ(backend.enumerate().size(), 1u);  // only the unrelated device
  EXPECT_FALSE(backend.open(FakeHidBox::kPath));
  EXPECT_EQ(device->read(buffer.data(), buffer.size(), 100), -1);  // a dead handle stays dead
  for (int i = 0; i < 100 && !box->present(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  auto again = backend.open(FakeHidBox::kPath);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->read(buffer.data(), buffer.size(), 100), 21);
}

TEST(FakeHidBox, ScriptErrorsNameTheLine) {
  FakeHidBox box;
  try {
    box.loadScript("analog 1 2 3 4\nanalog 1 2\n");
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos);
  }
  EXPECT_THROW(box.loadScript("launch rockets\n"), std::invalid_argument);
  EXPECT_THROW(box.loadScript("counter 1 2 3 0x1FFFFFFFF\n"), std::invalid_argument);
}

TEST(FakeHidBox, SimulatedBoxAlternatesAnalogAndCounterReports) {
  auto box = std::make_shared<FakeHidBox>();
  FakeBackend backend(box);
  auto device = backend.open(FakeHidBox::kPath);
  ASSERT_TRUE(device);
  Bytes buffer(21);
  std::vector<std::uint8_t> ids;
  for (int i = 0; i < 4; ++i) {
    ASSERT_GT(device->read(buffer.data(), buffer.size(), 1000), 0);
    ids.push_back(buffer[0]);
  }
  EXPECT_EQ(ids, (std::vector<std::uint8_t>{0x40, 0x60, 0x40, 0x60}));
}

}  // namespace
}  // namespace platform::hid
