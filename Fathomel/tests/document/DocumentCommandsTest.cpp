// The document's command steps: typed depths, raw presets, the reconnect,
// the logger's file names and the encoder record files.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>

#include "Fathomel/document/CKorvaneDoc.h"
#include "Fathomel/document/DepthText.h"
#include "Fathomel/document/LoggerFiles.h"
#include "platform/files/WindowsPath.h"
#include "platform/hid/FakeBackend.h"
#include "platform/messagebox/Prompter.h"
#include "platform/notices/NoticeReceiver.h"
#include "platform/notices/NoticeWindow.h"
#include "testsupport/Within.h"

namespace fathomel {
namespace {

using namespace std::chrono_literals;

// Calls the document's command methods directly and reads the outcome from its settings, session
// and encoder. The parser for typed depths and the helpers for logger file names are checked
// first, without a document. The other tests share a fixture that builds a fresh document on a
// fake device backend with no devices, gives the primary encoder 1000 pulses and applies the
// settings. Where a command refuses to act, the tests also check that earlier values or states
// remain.
TEST(DepthTextTest, UnitsFromTheTextOrTheDepthUnit) {
  const struct {
    const char* text;
    const char* unit;
    std::optional<double> metres;
  } cases[] = {{"100", "ft", 30.48},          {"30.5m", "ft", 30.5},  {"12F", "m", 12 * 0.3048},
               {"12 ft", "m", 3.6576},        {"-5", "m", -5.0},      {"deep", "m", std::nullopt},
               {"1e999m", "m", std::nullopt}, {"", "m", std::nullopt}};
  for (const auto& c : cases) {
    // A unit in the text wins over the unit passed in: "30.5m" stays 30.5 although the unit is
    // feet, while a bare "100" becomes 30.48. Text without a number and a number too large for a
    // double give no value.
    const std::optional<double> parsed = ParseTypedDepth(c.text, c.unit);
    // Stops the test on a mismatch, so the expected value read below is present whenever the
    // parsed one is.
    ASSERT_EQ(parsed.has_value(), c.metres.has_value()) << c.text;
    if (parsed) {
      EXPECT_NEAR(*parsed, *c.metres, 1e-9) << c.text;
    }
  }
}

TEST(LoggerFilesTest, TheExtensionMustFollowAName) {
  const struct {
    const char* stored;
    const char* extension;
    bool named;
  } cases[] = {
      {"C:\\Data\\run.txt", ".txt", true},  {"C:\\Data\\RUN.TXT", ".txt", true}, {".txt", ".txt", false},
      {"C:\\Data\\run.krr", ".txt", false}, {"C:\\Data\\run.KRR", ".krr", true}, {"", ".krr", false}};
  // The extension is compared without regard to case, and something must stand before it: ".txt"
  // alone names no file.
  for (const auto& c : cases) EXPECT_EQ(NamesFileOfKind(c.stored, c.extension), c.named) << c.stored;
  // An absent file, a bare drive root and no stored path at all give the same empty answer.
  EXPECT_FALSE(ExistingFile(std::string("C:\\Data\\absent.txt")));
  EXPECT_FALSE(ExistingFile(std::string("C:\\")));
  EXPECT_FALSE(ExistingFile(std::nullopt));
}

class DocumentCommandsTest : public ::testing::Test {
 protected:
  // The backend and the logger check are filled in before the document is constructed from them.
  // The pulses are set afterwards and then applied.
  DocumentCommandsTest() {
    services.backend = &backend;
    services.logger.loggerExists = [] { return false; };
    doc = std::make_unique<CKorvaneDoc>(services);
    doc->Settings().m_primary.m_nPulsesPerRev = 1000;
    doc->ApplySettings();
  }

  platform::ScopedRecordingPrompter prompter;
  platform::hid::FakeBackend backend{std::vector<std::shared_ptr<platform::hid::ScriptedHidDevice>>{}};
  DocumentServices services;
  // Declared last so that it is destroyed first, while the backend it was given by pointer still
  // exists.
  std::unique_ptr<CKorvaneDoc> doc;
};

TEST_F(DocumentCommandsTest, RawPresetsGoToTheCounterOfABoxThatHasIt) {
  doc->PresetRawCount(1, "1234");
  EXPECT_FALSE(doc->Encoder().HasPendingCommand()) << "a one-encoder box has no second counter";
  doc->PresetRawCount(0, "-1");
  // Acquisition was not started in this test, so the command is still waiting when it is checked.
  // The text "-1" is accepted as a count.
  EXPECT_TRUE(doc->Encoder().HasPendingCommand());
}

// A reconnect needs a running acquisition and no other reconnect under way. The flag set by the
// first request blocks the next until ClearReconnecting resets it.
TEST_F(DocumentCommandsTest, AReconnectWhileOneRunsDoesNothing) {
  EXPECT_FALSE(doc->OnReconnect()) << "before the acquisition started";
  ASSERT_TRUE(doc->StartAcquisition());
  EXPECT_TRUE(doc->OnReconnect());
  EXPECT_TRUE(doc->IsReconnecting());
  // Requesting the reconnect does not end the acquisition.
  EXPECT_TRUE(doc->IsAcquiring());
  EXPECT_FALSE(doc->OnReconnect());
  doc->ClearReconnecting();
  EXPECT_TRUE(doc->OnReconnect());
  doc->OnCloseDocument();
}

TEST_F(DocumentCommandsTest, EncoderRecordOfOnePageIntoAnother) {
  std::filesystem::create_directories(platform::nativePath("C:\\Records"));
  doc->EncoderPage(1).m_nPulsesPerRev = 720;
  ASSERT_TRUE(doc->SaveEncoderRecordFile(1, "C:\\Records\\wheel.enc"));
  // The record does not tie its values to the page they came from, so page 1 can be saved and
  // loaded into page 0.
  ASSERT_TRUE(doc->LoadEncoderRecordFile(0, "C:\\Records\\wheel.enc"));
  EXPECT_EQ(doc->Settings().m_primary.m_nPulsesPerRev, 720u);
  EXPECT_EQ(doc->Session().m_strEncoderRecordPath, "C:\\Records\\wheel.enc");
  // Moves the value away from the 720 just loaded, so the check after the failed load can tell an
  // untouched page from a second load.
  doc->Settings().m_primary.m_nPulsesPerRev = 1000;
  EXPECT_FALSE(doc->LoadEncoderRecordFile(0, "C:\\Records\\absent.enc"));
  EXPECT_EQ(doc->Settings().m_primary.m_nPulsesPerRev, 1000u) << "the page keeps its values";
}

// The reverse flag belongs to one encoder, so toggling it for the second leaves the first alone.
// The single-encoder choice is kept in the session as a number, hence the comparison with 1.
TEST_F(DocumentCommandsTest, ToggledFlags) {
  doc->ToggleReverse(1);
  EXPECT_TRUE(doc->IsReversed(1));
  EXPECT_FALSE(doc->IsReversed(0));
  doc->ToggleSingleEncoderOnly();
  EXPECT_TRUE(doc->IsSingleEncoderOnly());
  EXPECT_EQ(doc->Session().m_bSingleEncoderOnly, 1u);
}

// The close asks the window titled with the program's name to close, and
// leaves windows of other titles alone.
TEST_F(DocumentCommandsTest, TheCloseClosesTheWindowTitledFathomel) {
  platform::NoticeReceiver receiver;
  platform::NoticeWindow named(receiver, "Fathomel");
  platform::NoticeWindow other(receiver, "Fathomel Settings");
  bool namedClosed = false;
  bool otherClosed = false;
  QObject::connect(&named, &platform::NoticeWindow::closeRequested, [&] { namedClosed = true; });
  QObject::connect(&other, &platform::NoticeWindow::closeRequested, [&] { otherClosed = true; });
  doc->OnCloseDocument();
  EXPECT_TRUE(korvane::test::within(10s, [&] {
    // The close request reaches the window through the event loop, which does not run by itself in
    // a test, so events are pumped on each poll.
    QCoreApplication::processEvents();
    return namedClosed;
  }));
  // One more pass gives a request to the other window the chance to arrive before its absence is
  // checked.
  QCoreApplication::processEvents();
  EXPECT_FALSE(otherClosed);
}

}  // namespace
}  // namespace fathomel
