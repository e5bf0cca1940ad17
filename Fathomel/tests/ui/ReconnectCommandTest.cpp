// "Reconnect and Set Depth" on a box that takes a while to come back: the
// depth in the dialog bar reaches the box once it is open again.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <chrono>

#include "Fathomel/app/CKorvaneApp.h"
#include "Fathomel/document/CKorvaneDoc.h"
#include "Fathomel/tests/ui/FrameFixture.h"
#include "Fathomel/ui/CMainFrame.h"
#include "Fathomel/ui/CommandIds.h"
#include "Fathomel/ui/OMainDialogBar.h"
#include "Fathomel/ui/PanelCommands.h"
#include "platform/hid/EncoderBoxModel.h"
#include "platform/hid/FakeBackend.h"
#include "platform/messagebox/Prompter.h"
#include "testsupport/Within.h"

namespace fathomel {
namespace {

using namespace std::chrono_literals;
using test::Settle;

// The preset output report of the primary counter: usage 0x20, the count (LE).
std::vector<std::uint8_t> PrimaryPreset(std::uint32_t counts) {
  return {0x20, static_cast<std::uint8_t>(counts), static_cast<std::uint8_t>(counts >> 8),
          static_cast<std::uint8_t>(counts >> 16), static_cast<std::uint8_t>(counts >> 24)};
}

TEST(ReconnectCommand, TheDepthIsSetWhenTheBoxIsBack) {
  platform::ScopedRecordingPrompter prompter;
  auto device =
      std::make_shared<platform::hid::ScriptedHidDevice>(std::make_shared<platform::hid::EncoderBoxModel>(1));
  platform::hid::FakeBackend backend(device);
  DocumentServices services;
  services.backend = &backend;
  services.logger.loggerExists = [] { return false; };
  CKorvaneApp app{"C:\\work"};
  CKorvaneDoc doc(services);
  doc.Settings().m_primary.m_nPulsesPerRev = 1000;
  doc.Settings().m_primary.m_dMinimumDepth = 0;
  doc.ApplySettings();
  CMainFrame frame(app, doc, [] { return std::vector<WellItemBand>{}; });
  frame.OnCreate();
  ASSERT_TRUE(doc.Encoder().OpenBox());
  ASSERT_TRUE(doc.StartAcquisition());
  ASSERT_TRUE(korvane::test::within(10s, [&] { return device->readsServed() > 5; }));

  frame.DialogBar()->Primary()->setText("123.45m");
  const std::vector<std::uint8_t> wanted = PrimaryPreset(doc.Primary().CountsForDepth(123.45));
  device->unplugFor(1200ms);  // the reconnect finds the box only after a few tries
  ASSERT_TRUE(frame.Commands()->Execute(kCmdReconnect));
  const auto preset = [&] {
    for (const auto& report : device->writtenReports()) {
      if (report == wanted) return true;
    }
    return false;
  };
  EXPECT_TRUE(korvane::test::within(15s, [&] {
    Settle(20);
    return preset();
  }));
  doc.OnCloseDocument();
}

}  // namespace
}  // namespace fathomel
