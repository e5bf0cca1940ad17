/*
 * Drives OHIDDevice against scripted fake boxes, so opening, reading, writing, timing out and
 * reconnecting are tested without hardware. A test scripts the box or arms a failure, opens the
 * link through a FakeBackend that holds the box, then checks return values, the lines given to the
 * event sink and the texts caught by the prompter. After a failed read or write the link closes
 * and reopens in the background, so the tests poll IsOpen with eventually before going on. The
 * test and the backend share the box, which lets a test change it while a link is using it.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

#include "platform/hid/FakeBackend.h"
#include "platform/hid/FakeHidBox.h"
#include "platform/messagebox/Prompter.h"
#include "shared/devices/OHIDDevice.h"
#include "shared/errors/ReportSystemError.h"
#include "testsupport/CounterBox.h"
#include "testsupport/EventLines.h"

namespace korvane {
namespace {

using platform::hid::AcquisitionBoxModel;
using platform::hid::FakeBackend;
using platform::hid::FakeHidBox;

using test::EventLines;
using test::eventually;

// The box must stay declared before the backend, whose initializer copies the pointer. Links are
// locals of the test bodies, so they are destroyed before the event sink and backend they were
// given.
struct LinkFixture : ::testing::Test {
  std::shared_ptr<FakeHidBox> box = std::make_shared<FakeHidBox>();
  FakeBackend backend{box};
  EventLines events;
  platform::ScopedRecordingPrompter prompter;

  // For tests that don't look at the product id: Open needs somewhere to put it, and the local is
  // dropped.
  static bool Open(OHIDDevice& link) {
    std::uint32_t product = 0;
    return link.Open(AcquisitionBox().vendorId, product);
  }
};

TEST_F(LinkFixture, NoBoxFailsQuietlyAndTheReconnectThreadFindsItWhenItAppears) {
  // The box is away long enough for the first Open to miss it, and comes back while the reconnect
  // thread is looking.
  box->unplugFor(std::chrono::milliseconds(300));
  OHIDDevice link(AcquisitionBox(), events.sink(), &backend);
  std::uint32_t product = 0;
  EXPECT_FALSE(link.Open(AcquisitionBox().vendorId, product));
  EXPECT_TRUE(prompter->shown().empty());
  link.StartReconnect();
  EXPECT_TRUE(eventually([&] { return link.IsOpen(); }));
  // Waited for separately, because the link can be open a moment before the thread that opened it
  // has ended.
  EXPECT_TRUE(eventually([&] { return !link.ReconnectRunning(); }));
  EXPECT_TRUE(prompter->shown().empty());
}

TEST_F(LinkFixture, OpensTheFirstDeviceOfTheVendorAndDecodesReports) {
  // Three steps, one for each ReadInputReport below: the analog report arrives with id 64, the
  // counter report is decoded from usage 96, and the last has id 0x21.
  box->loadScript("analog 0xFFF 0x800 1 2\ncounter 1 2 3 0xFFFFFFFF\nreport 0x21 0\n");
  OHIDDevice link(AcquisitionBox(), events.sink(), &backend);
  std::uint32_t product = 0;
  ASSERT_TRUE(link.Open(AcquisitionBox().vendorId, product));
  EXPECT_EQ(product, AcquisitionBoxModel::kProductId);

  std::uint16_t id = 0;
  std::uint32_t values[4] = {};
  ASSERT_TRUE(link.ReadInputReport(id));
  EXPECT_EQ(id, 64);
  // Decodes the report left by the last read, taking four consecutive usages from 64 on. The null
  // pointer means that no sequence number is wanted.
  ASSERT_TRUE(link.GetUsageValues(values, nullptr, 64, 4));
  EXPECT_EQ(values[0], 0xFFFu);
  EXPECT_EQ(values[1], 0x800u);
  EXPECT_FALSE(link.GetUsageValues(values, nullptr, 96, 4));  // wrong report in the buffer: no message

  ASSERT_TRUE(link.ReadInputReport(id));
  // Starts at 7 so that the 0 expected below can only have been written by the call.
  std::uint32_t extra = 7;
  ASSERT_TRUE(link.GetUsageValues(values, &extra, 96, 4));
  // The largest 32-bit value shows that a counter comes through at full width, with no bits cut
  // off or taken as a sign.
  EXPECT_EQ(values[3], 0xFFFFFFFFu);
  EXPECT_EQ(extra, 0u);

  ASSERT_TRUE(link.ReadInputReport(id));
  EXPECT_EQ(id, 0x21);
  EXPECT_TRUE(prompter->shown().empty());
}

TEST_F(LinkFixture, ReadTimeoutIsLoggedAndTheLinkReopens) {
  // The script goes on across a reconnect: the first read uses up the time-out, and the analog
  // report waits for the reopened link.
  box->loadScript("timeout\nanalog 1 1 1 1\n");
  OHIDDevice link(AcquisitionBox(), events.sink(), &backend);
  ASSERT_TRUE(Open(link));
  std::uint16_t id = 0;
  EXPECT_FALSE(link.ReadInputReport(id));
  // The whole list is compared, so the failed read may log this line and nothing besides.
  EXPECT_EQ(events.lines(), std::vector<std::string>{"Timeout reading from Korvane"});
  // No StartReconnect here, unlike the test above: the failed read itself sets the reconnect
  // going.
  EXPECT_TRUE(eventually([&] { return link.IsOpen(); }));
  EXPECT_TRUE(link.ReadInputReport(id));
  EXPECT_EQ(id, 64);
}

TEST_F(LinkFixture, UnplugDuringReadsClosesAndReconnectsWithoutTheOperator) {
  // The box disappears during the first read; the analog step is played once it is back and the
  // link has reopened.
  box->loadScript("unplug 100\nanalog 5 5 5 5\n");
  OHIDDevice link(AcquisitionBox(), events.sink(), &backend);
  ASSERT_TRUE(Open(link));
  std::uint16_t id = 0;
  EXPECT_FALSE(link.ReadInputReport(id));
  // Holds because the box is still away at this point. With a much shorter absence the reconnect
  // could have reopened the link before this check.
  EXPECT_FALSE(link.IsOpen());
  EXPECT_TRUE(events.lines().empty());  // a failed read is not a time-out
  EXPECT_TRUE(eventually([&] { return link.IsOpen(); }));
  EXPECT_TRUE(link.ReadInputReport(id));
}

TEST_F(LinkFixture, StopEndsReadsAndStartsNoReconnect) {
  // The time-out step keeps the read waiting, so that the stop arrives in the middle of it.
  box->loadScript("timeout\n");
  OHIDDevice link(AcquisitionBox(), events.sink(), &backend);
  ASSERT_TRUE(Open(link));
  // The read blocks the test's own thread, so the stop has to come from another one. The 50 ms
  // give the read time to begin.
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    link.RequestStop();
  });
  std::uint16_t id = 0;
  EXPECT_FALSE(link.ReadInputReport(id));
  // Joined before the checks, and before the link that the lambda refers to goes out of scope.
  stopper.join();
  // A failed read normally starts a reconnect, as the tests above show; after RequestStop it must
  // not.
  EXPECT_FALSE(link.ReconnectRunning());
  // The stop is lasting: later reads and writes fail as well, not just the one it interrupted.
  EXPECT_FALSE(link.ReadInputReport(id));
  EXPECT_FALSE(link.WriteUsageValue(8, 64));
}

TEST_F(LinkFixture, WritesTheRangeCommandAndReportsFailures) {
  box->setSimulating(false);
  OHIDDevice link(AcquisitionBox(), events.sink(), &backend);
  ASSERT_TRUE(Open(link));
  // 1 * 8 + 2 is 10, which goes out as the single data byte behind report id 64: {64, 10}.
  ASSERT_TRUE(link.WriteUsageValue(1 * 8 + 2, 64));
  EXPECT_EQ(box->writtenReports(), (std::vector<std::vector<std::uint8_t>>{{64, 10}}));

  // 300 is above 255, the most one byte can hold. The refusal goes to the prompter and leaves no
  // event line: after the failed write below the count is still one.
  EXPECT_FALSE(link.WriteUsageValue(300, 64));  // does not fit the 8-bit usage
  ASSERT_EQ(prompter->texts().size(), 1u);
  EXPECT_EQ(prompter->texts()[0], "HID error # c0110005");

  // Arms one failure only. That write is logged rather than shown, and closes the link until the
  // reconnect has opened it again.
  box->failNextWrites(1);
  EXPECT_FALSE(link.WriteUsageValue(3, 64));
  EXPECT_EQ(events.lines().size(), 1u);  // the system text of the failure
  EXPECT_TRUE(eventually([&] { return link.IsOpen(); }));
}

// Every read and write of every link takes the one HID lock; after each way
// out of them, a second link on another thread gets it at once.
TEST_F(LinkFixture, TheHidLockIsFreeAfterEveryPath) {
  // One way through a read or write. The label goes into the trace, so a failure tells which path
  // kept the lock.
  struct Case {
    const char* what;
    std::function<void(OHIDDevice&)> run;
  };
  // Shared by the lambdas, which capture it by reference, so it has to be declared before the
  // table. Its value isn't checked.
  std::uint16_t id = 0;
  // The results of the calls are ignored, since several are meant to fail and just the lock
  // afterwards counts. The comma operator puts arming the box and making the call into one
  // statement.
  const Case cases[] = {
      {"a report",
       [&](OHIDDevice& l) {
         box->pushReport(AcquisitionBoxModel::analogReport({1, 2, 3, 4})), l.ReadInputReport(id);
       }},
      {"a read time-out", [&](OHIDDevice& l) { box->pushTimeout(), l.ReadInputReport(id); }},
      {"a failed read", [&](OHIDDevice& l) { box->loadScript("unplug 50\n"), l.ReadInputReport(id); }},
      {"stop during a read",
       [&](OHIDDevice& l) {
         box->pushTimeout();
         // Stops the link from a second thread, 50 ms in, while the pushed time-out still holds
         // the read.
         std::thread stopper(
             [&] { std::this_thread::sleep_for(std::chrono::milliseconds(50)), l.RequestStop(); });
         l.ReadInputReport(id);
         stopper.join();
       }},
      {"a write", [&](OHIDDevice& l) { l.WriteUsageValue(8, 64); }},
      {"a value the usage cannot hold", [&](OHIDDevice& l) { l.WriteUsageValue(300, 64); }},
      {"a failed write", [&](OHIDDevice& l) { box->failNextWrites(1), l.WriteUsageValue(8, 64); }},
      {"a stalled write",
       [&](OHIDDevice& l) { box->stallNextWrite(std::chrono::seconds(30)), l.WriteUsageValue(8, 64); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    box->setSimulating(false);
    {
      // The first link lives only in this block, so a lock still taken below was left behind by
      // the path just run and not by a link in use.
      OHIDDevice link(AcquisitionBox(), events.sink(), &backend);
      // Polled rather than tried once, because an earlier case may have left the box unplugged for
      // a moment.
      ASSERT_TRUE(eventually([&] { return Open(link); }));
      c.run(link);
    }
    OHIDDevice other(AcquisitionBox(), events.sink(), &backend);
    ASSERT_TRUE(eventually([&] { return Open(other); }));
    // Runs on another thread so that a lock still held shows up as a missed three-second limit
    // instead of blocking the test at this call.
    auto write = std::async(std::launch::async, [&] { return other.WriteUsageValue(9, 64); });
    ASSERT_EQ(write.wait_for(std::chrono::seconds(3)), std::future_status::ready);
    EXPECT_TRUE(write.get());
  }
}

// A box that does not take an output report would otherwise keep the HID
// lock and the range writer for good: after the write time-out the write
// fails like any other (event line, close, reconnect).
TEST_F(LinkFixture, AWriteTheBoxDoesNotTakeFailsAfterItsTimeOutAndTheLinkReopens) {
  // The stall is far longer than the five seconds allowed below, so the write can come back in
  // time only through its own time-out.
  box->loadScript("stall-write 30000\n");
  OHIDDevice link(AcquisitionBox(), events.sink(), &backend);
  ASSERT_TRUE(Open(link));
  std::uint16_t id = 0;
  EXPECT_FALSE(link.ReadInputReport(id));  // plays the step; the quiet box times out
  ASSERT_TRUE(eventually([&] { return link.IsOpen(); }));

  auto write = std::async(std::launch::async, [&] { return link.WriteUsageValue(10, 64); });
  ASSERT_EQ(write.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  EXPECT_FALSE(write.get());
  // One line from the read that played the step, then one from the write, in that order. The
  // write's line is the system text for ETIMEDOUT.
  EXPECT_EQ(events.lines(),
            (std::vector<std::string>{"Timeout reading from Korvane", SystemErrorText(ETIMEDOUT)}));
  EXPECT_TRUE(prompter->shown().empty());
  // The stalled report must not count as written, or the exact comparison at the end would find it
  // twice.
  EXPECT_TRUE(box->writtenReports().empty());
  EXPECT_TRUE(eventually([&] { return link.IsOpen(); }));
  // The stall held up one write; the same value now reaches the box over the reopened link.
  EXPECT_TRUE(link.WriteUsageValue(10, 64));
  EXPECT_EQ(box->writtenReports(), (std::vector<std::vector<std::uint8_t>>{{64, 10}}));
}

// The same link with the encoder box's description: a report's value and
// its sequence number, presets written, and nothing logged or shown when
// the box does not answer.
struct EncoderLinkFixture : ::testing::Test {
  // The test below expects this 2 back from Open as the product id.
  std::shared_ptr<platform::hid::ScriptedHidDevice> box = test::makeCounterBox(2);
  FakeBackend backend{box};
  EventLines events;
  platform::ScopedRecordingPrompter prompter;
};

TEST_F(EncoderLinkFixture, ReadsCountersWithTheirSequenceAndWritesPresets) {
  // The counter's four bytes come lowest first, so 0x78 0x56 0x34 0x12 reads as 0x12345678. The
  // byte after them, 250, is the sequence number.
  box->loadScript("report 0x80 0x78 0x56 0x34 0x12 250\ntimeout\n");
  OHIDDevice link(EncoderBox(), events.sink(), &backend);
  std::uint32_t product = 0;
  ASSERT_TRUE(link.Open(EncoderBox().vendorId, product));
  EXPECT_EQ(product, 2u);

  std::uint16_t id = 0;
  ASSERT_TRUE(link.ReadInputReport(id));
  EXPECT_EQ(id, 0x80);
  std::uint32_t count = 0;
  std::uint32_t sequence = 0;
  // With a count of 1 the address of a single variable serves as the value array.
  ASSERT_TRUE(link.GetUsageValues(&count, &sequence, 0x80, 1));
  EXPECT_EQ(count, 0x12345678u);
  EXPECT_EQ(sequence, 250u);

  EXPECT_FALSE(link.ReadInputReport(id));  // a time-out: closed, not logged
  EXPECT_TRUE(eventually([&] { return link.IsOpen(); }));
  // 0x10203 fills four bytes, lowest first: 3, 2, 1, 0, behind report id 0x20.
  ASSERT_TRUE(link.WriteUsageValue(0x10203, 0x20));
  EXPECT_EQ(box->writtenReports(), (std::vector<std::vector<std::uint8_t>>{{0x20, 3, 2, 1, 0}}));

  box->failNextWrites(1);
  EXPECT_FALSE(link.WriteUsageValue(0, 0x80));
  EXPECT_TRUE(eventually([&] { return link.IsOpen(); }));
  // Covers both the time-out and the failed write. The acquisition box's link logs a line for each
  // of these; this one reconnects in silence.
  EXPECT_TRUE(events.lines().empty());
  EXPECT_TRUE(prompter->shown().empty());
}

// A device that declares another top-level collection before the box's own:
// the link reads and writes in the collection that holds the report's usage.
TEST(BoxLinkCollections, TheCollectionHoldingTheBoxUsagesIsRead) {
  test::Bytes descriptor{0x05, 0x0C, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x01, 0x09,
                         0xE9, 0x75, 0x08, 0x95, 0x01, 0x81, 0x02, 0xC0};  // a consumer control first
  const test::Bytes box = test::counterBoxDescriptor();
  // Appended behind the consumer control, so the box's own collection is the second one and a link
  // that took the first would not find usage 0x80.
  descriptor.insert(descriptor.end(), box.begin(), box.end());
  platform::hid::DeviceInfo info{test::kCounterBoxPath, 0xF0F0, 2, 0x0100, "Korvane", "Counter box", ""};
  auto device = std::make_shared<platform::hid::ScriptedHidDevice>(
      std::make_shared<platform::hid::PlainBoxModel>(info, descriptor));
  FakeBackend backend{device};
  EventLines events;
  platform::ScopedRecordingPrompter prompter;
  // The same report as in the encoder test above, so the expected values are the same and just the
  // descriptor differs.
  device->loadScript("report 0x80 0x78 0x56 0x34 0x12 250\n");
  OHIDDevice link(EncoderBox(), events.sink(), &backend);
  std::uint32_t product = 0;
  ASSERT_TRUE(link.Open(EncoderBox().vendorId, product));

  std::uint16_t id = 0;
  ASSERT_TRUE(link.ReadInputReport(id));
  std::uint32_t count = 0;
  std::uint32_t sequence = 0;
  ASSERT_TRUE(link.GetUsageValues(&count, &sequence, 0x80, 1));
  EXPECT_EQ(count, 0x12345678u);
  EXPECT_EQ(sequence, 250u);
  // Writing must pick the right collection too: 7 goes out as 7, 0, 0, 0 behind report id 0x20.
  ASSERT_TRUE(link.WriteUsageValue(7, 0x20));
  EXPECT_EQ(device->writtenReports(), (std::vector<std::vector<std::uint8_t>>{{0x20, 7, 0, 0, 0}}));
  EXPECT_TRUE(prompter->shown().empty());
}

// The link finds a report's fields once per descriptor: a box that comes back
// with another layout is read by its own, and a usage the report lacks fails
// every read of it, after the values before it were given.
TEST(BoxLinkFields, AReconnectedBoxIsReadByItsOwnDescriptor) {
  // The two boxes share vendor and product and differ in their path, so the link accepts either
  // one but they count as separate devices.
  platform::hid::DeviceInfo first{"fake:first-box", 0xF0F0, 2, 0x0100, "Korvane", "Counter box", ""};
  platform::hid::DeviceInfo second{"fake:second-box", 0xF0F0, 2, 0x0100, "Korvane", "Counter box", ""};
  // The second declares report 0x80's sequence before its counter.
  const test::Bytes swapped{0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x80, 0x09, 0x90, 0x75, 0x08,
                            0x95, 0x01, 0x81, 0x02, 0x09, 0x80, 0x75, 0x20, 0x95, 0x01, 0x81, 0x02, 0xC0};
  auto oldBox = std::make_shared<platform::hid::ScriptedHidDevice>(
      std::make_shared<platform::hid::PlainBoxModel>(first, test::counterBoxDescriptor()));
  auto newBox = std::make_shared<platform::hid::ScriptedHidDevice>(
      std::make_shared<platform::hid::PlainBoxModel>(second, swapped));
  // Away for longer than the test can last, so the first Open has to take the old box.
  newBox->unplugFor(std::chrono::hours(1));
  FakeBackend backend{{oldBox, newBox}};
  EventLines events;
  platform::ScopedRecordingPrompter prompter;
  oldBox->loadScript("report 0x80 0x78 0x56 0x34 0x12 250\nreport 0x80 1 0 0 0 2\n");
  // The same values as the old box's first report, with the sequence in front. Read by the old
  // layout, the counter would take 250, 0x78, 0x56 and 0x34 and give 0x345678FA, with 0x12 as its
  // sequence.
  newBox->loadScript("report 0x80 250 0x78 0x56 0x34 0x12\n");
  OHIDDevice link(EncoderBox(), events.sink(), &backend);
  std::uint32_t product = 0;
  ASSERT_TRUE(link.Open(EncoderBox().vendorId, product));

  std::uint16_t id = 0;
  // The 7s mark entries that a call has not written.
  std::uint32_t values[2] = {7, 7};
  std::uint32_t sequence = 0;
  ASSERT_TRUE(link.ReadInputReport(id));
  ASSERT_TRUE(link.GetUsageValues(values, &sequence, 0x80, 1));
  EXPECT_EQ(values[0], 0x12345678u);
  EXPECT_EQ(sequence, 250u);
  ASSERT_TRUE(link.ReadInputReport(id));
  // Asked twice, because the second call may use fields already looked up: it must fail again,
  // still give the first value as 1 and leave the second at 7.
  for (int read = 0; read < 2; ++read) {
    values[0] = values[1] = 7;
    EXPECT_FALSE(link.GetUsageValues(values, nullptr, 0x80, 2));  // usage 0x81 is not in the report
    EXPECT_EQ(values[0], 1u);
    EXPECT_EQ(values[1], 7u);
  }
  // Two failed calls, one line: a missing usage is logged the first time and not for each report.
  EXPECT_EQ(events.count("Error in HidP_GetUsageValue"), 1);

  // Both changes come before the read, so when the link looks for a box again just the new one is
  // there.
  oldBox->unplugFor(std::chrono::hours(1));
  newBox->replug();
  EXPECT_FALSE(link.ReadInputReport(id));  // the old box is gone: the link reconnects by itself
  ASSERT_TRUE(eventually([&] { return link.IsOpen(); }));
  ASSERT_TRUE(link.ReadInputReport(id));
  ASSERT_TRUE(link.GetUsageValues(values, &sequence, 0x80, 1));
  EXPECT_EQ(values[0], 0x12345678u);
  EXPECT_EQ(sequence, 250u);
}

}  // namespace
}  // namespace korvane
