// The line-thickness unit link on the fake FTDI backend: finding and
// choosing the unit, reference-counted opens, the reader's replies, sends,
// unplug and replug.
#include <gtest/gtest.h>

#include <chrono>

#include "Fathomel/thickness/CMatTool.h"
#include "platform/ftdi/FakeFtdiBackend.h"
#include "platform/messagebox/Prompter.h"
#include "testsupport/Within.h"

namespace fathomel {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;
using platform::ftdi::FakeFtdiBackend;
using platform::ftdi::FakeFtdiUnit;

// After the four sync bytes, 0x08 counts two further header bytes, the code byte and a five-byte
// payload (3 + 5). The code is the last 0x01 before the payload, which is a big-endian float and a
// unit flag: 0x41C80000 is 25.0, and flag 0 means millimetres.
constexpr const char* kReading25mm =
    "bytes 0x55 0xAA 0x55 0xAA 0x08 0x00 0x01 0x01 0x41 0xC8 0x00 0x00 0x00\n";
// Same frame with 0x41F00000, which is 30.0, so a test can tell from the value alone which of the
// two frames arrived last.
constexpr const char* kReading30mm =
    "bytes 0x55 0xAA 0x55 0xAA 0x08 0x00 0x01 0x01 0x41 0xF0 0x00 0x00 0x00\n";

// The script is what the fake unit plays back once it is open. An empty one leaves the unit
// silent, so tests that check just opens and writes get no replies.
std::shared_ptr<FakeFtdiUnit> Unit(const char* serial, const std::string& script = "") {
  auto unit = std::make_shared<FakeFtdiUnit>("VESSIKON caliprex", serial);
  unit->loadScript(script);
  return unit;
}

// An FTDI device whose description is not that of a thickness unit, used to show that the search
// passes it over.
std::shared_ptr<FakeFtdiUnit> OtherDevice() {
  return std::make_shared<FakeFtdiUnit>("FT232R USB UART", "A1");
}

// Leaves out the unit flag, for waits that poll until the reader has stored a certain value.
float Reading(const CMatTool& tool) {
  float reading = 0;
  bool inch = false;
  tool.GetReading(reading, inch);
  return reading;
}

// Builds a parsed reply the way the reader would deliver it: the length counts the payload plus
// three bytes, so a five-byte reading gets 8 and the longest payload, 252 bytes, gets 255.
ThicknessFrame Reply(std::uint8_t code, Bytes payload) {
  ThicknessFrame frame;
  frame.m_nLength = static_cast<std::uint8_t>(payload.size() + 3);
  frame.m_nCode = code;
  frame.m_payload = std::move(payload);
  return frame;
}

// Replies are handed straight to ProcessReply, with no backend and no open, so no reader runs and
// every result is there as soon as the call returns.
TEST(MatToolReplies, ReadingNameAndStatusAreStoredAndShortOnesDropped) {
  CMatTool tool;
  float reading = 0;
  // Starts as true so that the first EXPECT_FALSE proves the flag was written from the reply.
  bool inch = true;
  tool.ProcessReply(Reply(kReplyReading, {0x41, 0xC8, 0x00, 0x00, 0x00}));
  tool.GetReading(reading, inch);
  EXPECT_EQ(reading, 25.0f);
  EXPECT_FALSE(inch);
  tool.ProcessReply(Reply(kReplyReading, {0x41, 0xC8, 0x00, 0x00, 0x01}));
  tool.GetReading(reading, inch);
  EXPECT_EQ(reading, 25.0f);
  EXPECT_TRUE(inch);
  // These bytes alone would read 30.0. The value staying at 25.0 shows that a reply without its
  // fifth byte is dropped whole, not stored in part.
  tool.ProcessReply(Reply(kReplyReading, {0x41, 0xF0, 0x00, 0x00}));  // no flag: dropped
  tool.GetReading(reading, inch);
  EXPECT_EQ(reading, 25.0f);

  // The name ends at the zero byte, so the trailing 'x' is not part of it.
  tool.ProcessReply(Reply(kReplyName, {'Q', 'B', '2', '7', 0, 'x'}));
  EXPECT_EQ(tool.GetName(), "QB27");
  // 252 bytes is the most one frame can carry; the stored name is cut to 127 characters.
  tool.ProcessReply(Reply(kReplyName, Bytes(252, 'n')));  // no terminator, over-long
  EXPECT_EQ(tool.GetName(), std::string(127, 'n'));
  // An empty name reply clears the name, whereas an empty status reply below leaves the old status
  // in place.
  tool.ProcessReply(Reply(kReplyName, {}));
  EXPECT_EQ(tool.GetName(), "");

  tool.ProcessReply(Reply(kReplyStatus, {0x42}));
  tool.ProcessReply(Reply(kReplyStatus, {}));  // dropped
  tool.ProcessReply(Reply(9, {1, 2, 3}));      // unknown: ignored
  EXPECT_EQ(tool.GetStatus(), 0x42);
  // Model and version have these values although none of the replies above supplied them.
  EXPECT_EQ(tool.GetModel(), "QB27-T45");
  EXPECT_EQ(tool.GetVersion(), "V1.0Sim");
}

TEST(MatToolOpen, TheUnitBehindAnotherFtdiDeviceOpensWithoutAChoice) {
  FakeFtdiBackend backend({OtherDevice(), Unit("CX7")});
  CMatTool tool(&backend);
  bool asked = false;
  // The chooser would cancel if it were called. With a single matching unit it must not be, and
  // the open has to succeed without it.
  tool.SetSerialChooser([&](const std::vector<std::string>&) -> std::optional<std::string> {
    asked = true;
    return std::nullopt;
  });
  ASSERT_TRUE(tool.Open(true));
  EXPECT_FALSE(asked);
  EXPECT_EQ(tool.GetSerialNumber(), "CX7");
  EXPECT_EQ(backend.units()[1]->openHandles(), 1);
  // Open(false) is the close: it gives back the handle and returns true.
  EXPECT_TRUE(tool.Open(false));
  EXPECT_EQ(backend.units()[1]->openHandles(), 0);
  EXPECT_EQ(backend.units()[1]->purges(), 1);
}

// Three backends: one with no devices, one with a foreign device, and one whose unit is unplugged
// for far longer than the test lasts. A failed open must leave the count at 0 and show no message
// box, since the document repeats the attempt on its timer steps.
TEST(MatToolOpen, NoUnitNoDeviceOrAGoneUnitLeaveItClosedQuietly) {
  platform::ScopedRecordingPrompter prompter;
  FakeFtdiBackend none({});
  FakeFtdiBackend other({OtherDevice()});
  FakeFtdiBackend gone({Unit("CX1")});
  gone.units()[0]->unplug(60000);
  for (FakeFtdiBackend* backend : {&none, &other, &gone}) {
    CMatTool tool(backend);
    EXPECT_FALSE(tool.Open(true));
    EXPECT_FALSE(tool.IsOpen());
    EXPECT_EQ(tool.GetReferenceCount(), 0);
  }
  EXPECT_TRUE(prompter->shown().empty());
}

TEST(MatToolOpen, SeveralUnitsAreOfferedBySerialNumber) {
  FakeFtdiBackend backend({Unit("CX1"), OtherDevice(), Unit("CX2")});
  CMatTool tool(&backend);
  std::vector<std::string> offered;
  // Captured by reference, so each later assignment decides what the next chooser call returns.
  std::optional<std::string> answer = "";
  tool.SetSerialChooser([&](const std::vector<std::string>& serials) {
    offered = serials;
    return answer;
  });
  EXPECT_FALSE(tool.Open(true));  // OK with nothing selected
  EXPECT_EQ(offered, (std::vector<std::string>{"CX1", "CX2"}));
  EXPECT_FALSE(tool.IsOpen());

  answer = "CX2";
  ASSERT_TRUE(tool.Open(true));
  // Index 2 because the foreign device sits at 1; it was left out of the offered list but still
  // counts in the backend.
  EXPECT_EQ(backend.units()[2]->openHandles(), 1);
  ASSERT_TRUE(tool.Open(false));

  answer = std::nullopt;  // Cancel: the unit chosen before opens again
  ASSERT_TRUE(tool.Open(true));
  EXPECT_EQ(tool.GetSerialNumber(), "CX2");
  EXPECT_EQ(backend.units()[2]->openHandles(), 1);
}

// The chooser calls Open again from inside the first Open. That inner call must return false at
// once: if it went on to ask, the chooser would call itself without end.
TEST(MatToolOpen, AnOpenWhileTheOperatorChoosesDeclines) {
  FakeFtdiBackend backend({Unit("CX1"), Unit("CX2")});
  CMatTool tool(&backend);
  int shown = 0;
  // Starts as true, so the false checked below can come only from the inner call.
  bool nested = true;
  tool.SetSerialChooser([&](const std::vector<std::string>&) -> std::optional<std::string> {
    ++shown;
    nested = tool.Open(true);  // the 200 ms step under the modal dialog
    return "CX1";
  });
  EXPECT_TRUE(tool.Open(true));
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(nested);
  EXPECT_EQ(tool.GetReferenceCount(), 1);
}

TEST(MatToolOpen, OpensAreCountedAndTheCountNeverFallsBelowZero) {
  platform::ScopedRecordingPrompter prompter;
  FakeFtdiBackend backend({Unit("CX1")});
  CMatTool tool(&backend);
  EXPECT_TRUE(tool.Open(false));  // never opened
  EXPECT_EQ(tool.GetReferenceCount(), 0);
  ASSERT_TRUE(tool.Open(true));
  ASSERT_TRUE(tool.Open(true));
  EXPECT_TRUE(tool.Open(false));
  EXPECT_TRUE(tool.IsOpen());
  // Two opens share one handle, and the first close merely lowers the count.
  EXPECT_EQ(backend.units()[0]->openHandles(), 1);
  EXPECT_TRUE(tool.Open(false));
  EXPECT_FALSE(tool.IsOpen());
  EXPECT_EQ(backend.units()[0]->openHandles(), 0);
  EXPECT_TRUE(tool.Open(false));
  EXPECT_EQ(tool.GetReferenceCount(), 0);
  ASSERT_TRUE(tool.Open(true));  // one open after surplus closes holds the unit alone
  EXPECT_EQ(tool.GetReferenceCount(), 1);
  EXPECT_TRUE(tool.Open(false));
  EXPECT_FALSE(tool.IsOpen());
  EXPECT_TRUE(prompter->shown().empty());
}

TEST(MatToolSend, CommandsGoOutByteExactAndNotAtAllWhileClosed) {
  FakeFtdiBackend backend({Unit("CX1")});
  CMatTool tool(&backend);
  // All three kinds of send are tried before the open; the empty write list shows that nothing is
  // queued for later either.
  tool.SendCommand1();
  EXPECT_FALSE(tool.SetSampleSpeed(2));
  EXPECT_FALSE(tool.SendCommand(5, nullptr, 0, 0, 0));
  EXPECT_TRUE(backend.units()[0]->writes().empty());

  ASSERT_TRUE(tool.Open(true));
  tool.SendCommand1();
  EXPECT_TRUE(tool.SetSampleSpeed(2));
  const Bytes longPayload(252, 0xEE);
  // 253 + 3 is 256, more than the length byte can hold, so the send is refused and the write count
  // stays at two. The refusal has to come before the payload is copied, as the buffer holds 252
  // bytes.
  EXPECT_FALSE(tool.SendCommand(5, longPayload.data(), 253, 0, 0));
  const auto writes = backend.units()[0]->writes();
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[0], (Bytes{0x55, 0xAA, 0x55, 0xAA, 0x03, 0x00, 0x01, 0x01}));
  EXPECT_EQ(writes[1], (Bytes{0x55, 0xAA, 0x55, 0xAA, 0x04, 0x00, 0x01, 0x03, 0x02}));
}

TEST(MatToolSend, AFailedWriteReturnsFalse) {
  FakeFtdiBackend backend({Unit("CX1", "write-fail 1\n")});
  CMatTool tool(&backend);
  ASSERT_TRUE(tool.Open(true));
  // The script advances on the reader's side, so without this pause the first write could go out
  // before the failure is armed. The failure covers one write, and the next succeeds on the same
  // open unit.
  std::this_thread::sleep_for(100ms);  // the reader reaches the write-fail step
  EXPECT_FALSE(tool.SetSampleSpeed(1));
  EXPECT_TRUE(tool.SetSampleSpeed(1));
}

TEST(MatToolSend, AnAwaitedReplyEndsTheWaitAndAMissingOneTimesOut) {
  platform::ScopedRecordingPrompter prompter;
  FakeFtdiBackend backend({Unit("CX1", "wait 100\nbytes 0x55 0xAA 0x55 0xAA 0x04 0x00 0x01 0x02 0x05\n")});
  CMatTool tool(&backend);
  ASSERT_TRUE(tool.Open(true));
  // The unit answers after about 100 ms with code 2 and payload 5, well inside the 5000 ms limit.
  EXPECT_TRUE(tool.SendCommand(1, nullptr, 0, kReplyStatus, 5000));
  EXPECT_EQ(tool.GetStatus(), 5);
  EXPECT_TRUE(prompter->shown().empty());
  // The script has run out, so no reply comes. The status received earlier must not satisfy this
  // second wait, which ends after 50 ms with a message box.
  EXPECT_FALSE(tool.SendCommand(1, nullptr, 0, kReplyStatus, 50));
  EXPECT_EQ(prompter->texts(), std::vector<std::string>{"Timed out waiting for tool reply."});
  // 0xF0 masks the icon bits of the message box style, leaving the buttons out of the comparison.
  EXPECT_EQ(prompter->shown()[0].style & 0xF0, platform::mb::ICONSTOP);
}

TEST(MatToolReader, ReadingsComeThroughStrayBytesSplitAndShortFrames) {
  // The hunt skips 0x00, matches 55 AA, passes over the stray 0x00 and completes the sync with 55
  // and the later AA. Length 2 is then dropped with its header. The next frame arrives in three
  // pieces and still yields 25.0 with the inch flag.
  const std::string script =
      "bytes 0x00 0x55 0xAA 0x00 0x55\n"  // noise, and a sync with a stray byte
      "wait 20\n"
      "bytes 0xAA 0x02 0x00 0x01 0x01\n"                      // a length that cannot describe a frame
      "bytes 0x55 0xAA 0x55 0xAA 0x08 0x00 0x01 0x01 0x41\n"  // a reading split in three
      "wait 20\n"
      "bytes 0xC8 0x00\n"
      "bytes 0x00 0x01\n";
  FakeFtdiBackend backend({Unit("CX1", script)});
  CMatTool tool(&backend);
  ASSERT_TRUE(tool.Open(true));
  ASSERT_TRUE(korvane::test::within(5s, [&] { return Reading(tool) == 25.0f; }));
  float reading = 0;
  bool inch = false;
  tool.GetReading(reading, inch);
  EXPECT_TRUE(inch);
  EXPECT_EQ(tool.GetLastFrameLength(), 8u);
}

TEST(MatToolReader, AnUnpluggedUnitIsReadAgainOnceItIsBack) {
  FakeFtdiBackend backend({Unit("CX1", std::string(kReading25mm) + "unplug 150\n" + kReading30mm)});
  CMatTool tool(&backend);
  ASSERT_TRUE(tool.Open(true));
  ASSERT_TRUE(korvane::test::within(5s, [&] { return Reading(tool) == 25.0f; }));
  // This value stands behind the unplug step in the script, so it can arrive only after the link
  // has opened the unit again. The 150 ms outage also gives the wait above time to see 25.0.
  ASSERT_TRUE(korvane::test::within(5s, [&] { return Reading(tool) == 30.0f; }));
  EXPECT_TRUE(tool.IsOpen());
  EXPECT_EQ(backend.units()[0]->openHandles(), 1);
  // Sends must use the reopened handle, not the one lost with the unplug.
  tool.SendCommand1();
  EXPECT_EQ(backend.units()[0]->writes().size(), 1u);
  EXPECT_TRUE(tool.Open(false));
  EXPECT_EQ(backend.units()[0]->openHandles(), 0);
}

TEST(MatToolReader, ACloseStopsTheReaderBeforeReleasingTheHandle) {
  // The looping wait keeps the reader busy at each close, so the repeated rounds exercise stopping
  // it in mid-read.
  FakeFtdiBackend backend({Unit("CX1", "loop\nwait 5\n")});
  {
    CMatTool tool(&backend);
    for (int i = 0; i < 5; ++i) {
      ASSERT_TRUE(tool.Open(true));
      ASSERT_TRUE(tool.Open(false));
      EXPECT_EQ(backend.units()[0]->openHandles(), 0);
    }
    ASSERT_TRUE(tool.Open(true));
    ASSERT_TRUE(tool.Open(true));
  }  // the destructor closes although two opens were never matched
  EXPECT_EQ(backend.units()[0]->openHandles(), 0);
}

}  // namespace
}  // namespace fathomel
