// The depth document with "Auto Detect LTU" set: the unit is opened and set
// up at start, its readings reach the line-thickness block in millimetres,
// a new speed is sent without a second open, and the close releases it.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Fathomel/document/CKorvaneDoc.h"
#include "platform/ftdi/FakeFtdiBackend.h"
#include "platform/hid/FakeBackend.h"
#include "platform/messagebox/Prompter.h"
#include "platform/sound/SoundSink.h"
#include "shared/blocks/OSharedLineThickness.h"
#include "testsupport/Within.h"

namespace fathomel {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

std::vector<std::uint32_t> g_pauses;
void RecordPause(std::uint32_t milliseconds) { g_pauses.push_back(milliseconds); }

// A document with "Auto Detect LTU" set and the given speed, over one fake
// unit and an encoder box that is not there.
struct DocumentOnUnit {
  explicit DocumentOnUnit(std::int32_t speed) {
    g_pauses.clear();
    services.sound = &sound;
    services.backend = &hid;
    services.logger.loggerExists = [] { return false; };
    services.lineThicknessUnit = &tool;
    services.lineThicknessSleep = RecordPause;
    doc = std::make_unique<CKorvaneDoc>(services);
    doc->Settings().m_primary.m_nPulsesPerRev = 1000;
    doc->Settings().m_primary.m_bAutoDetectLTU = 1;
    doc->Settings().m_primary.m_nLTUSpeed = speed;
  }
  platform::ScopedRecordingPrompter prompter;
  platform::RecordingSoundSink sound;
  platform::hid::FakeBackend hid{std::vector<std::shared_ptr<platform::hid::ScriptedHidDevice>>{}};
  std::shared_ptr<platform::ftdi::FakeFtdiUnit> unit =
      std::make_shared<platform::ftdi::FakeFtdiUnit>("Vessikon Caliprex", "CX1");
  platform::ftdi::FakeFtdiBackend ftdi{{unit}};
  CMatTool tool{&ftdi};
  DocumentServices services;
  std::unique_ptr<CKorvaneDoc> doc;
};

TEST(DocumentThickness, AnInchReadingReachesTheBlockAsMillimetres) {
  DocumentOnUnit on(2);
  on.unit->loadScript("wait 50\nbytes 0x55 0xAA 0x55 0xAA 0x08 0x00 0x01 0x01 0x41 0xC8 0x00 0x00 0x01\n");
  CKorvaneDoc& doc = *on.doc;
  CMatTool& tool = on.tool;
  auto& unit = on.unit;
  ASSERT_TRUE(doc.OnNewDocument());
  ASSERT_TRUE(tool.IsOpen());
  EXPECT_EQ(unit->writes(), (std::vector<Bytes>{{0x55, 0xAA, 0x55, 0xAA, 0x03, 0x00, 0x01, 0x01},
                                                {0x55, 0xAA, 0x55, 0xAA, 0x04, 0x00, 0x01, 0x03, 0x02}}));
  EXPECT_EQ(g_pauses, std::vector<std::uint32_t>{1000});

  korvane::OSharedLineThickness block(korvane::OSharedLineThickness::Access::ReadOnly);
  ASSERT_TRUE(block.Create());
  ASSERT_TRUE(korvane::test::within(5s, [&] {
    doc.OnTimerUpdate();
    korvane::SharedLineThicknessBlock record;
    block.Read(record);
    return record.thickness == 635.0f;
  }));
  EXPECT_EQ(doc.FormatLineThickness(), "00000635");

  doc.Settings().m_primary.m_nLTUSpeed = 3;
  doc.OnSettingsAccepted();
  EXPECT_EQ(tool.GetReferenceCount(), 1);
  ASSERT_EQ(unit->writes().size(), 4u);
  EXPECT_EQ(unit->writes()[3], (Bytes{0x55, 0xAA, 0x55, 0xAA, 0x04, 0x00, 0x01, 0x03, 0x03}));

  doc.OnCloseDocument();
  EXPECT_FALSE(tool.IsOpen());
  EXPECT_EQ(unit->openHandles(), 0);
}

TEST(DocumentThickness, AnAbsentUnitIsLookedForOnEveryStep) {
  DocumentOnUnit on(-1);
  on.unit->unplug(60000);
  CKorvaneDoc& doc = *on.doc;
  CMatTool& tool = on.tool;
  auto& unit = on.unit;
  ASSERT_TRUE(doc.OnNewDocument());
  EXPECT_FALSE(tool.IsOpen());
  unit->unplug(0);  // plugged in again
  doc.OnTimerUpdate();
  EXPECT_TRUE(tool.IsOpen());
  // No speed was chosen: command 1 alone.
  EXPECT_EQ(unit->writes(), (std::vector<Bytes>{{0x55, 0xAA, 0x55, 0xAA, 0x03, 0x00, 0x01, 0x01}}));
  doc.OnCloseDocument();
  EXPECT_FALSE(tool.IsOpen());
}

// A unit the link opened again by itself (it was unplugged) starts afresh:
// command 1 and the speed go to it as at the first open.
TEST(DocumentThickness, AUnitThatCameBackIsSetUpAgain) {
  DocumentOnUnit on(2);
  CKorvaneDoc& doc = *on.doc;
  auto& unit = on.unit;
  ASSERT_TRUE(doc.OnNewDocument());
  const std::vector<Bytes> setUp{{0x55, 0xAA, 0x55, 0xAA, 0x03, 0x00, 0x01, 0x01},
                                 {0x55, 0xAA, 0x55, 0xAA, 0x04, 0x00, 0x01, 0x03, 0x02}};
  ASSERT_EQ(unit->writes(), setUp);
  unit->unplug(300);
  ASSERT_TRUE(korvane::test::within(20s, [&] {
    doc.OnTimerUpdate();
    return unit->writes().size() >= 4;
  }));
  const std::vector<Bytes> writes = unit->writes();
  EXPECT_EQ(std::vector<Bytes>(writes.begin() + 2, writes.begin() + 4), setUp);
  EXPECT_EQ(on.tool.GetReferenceCount(), 1) << "no second open";
  doc.OnCloseDocument();
  EXPECT_EQ(unit->openHandles(), 0);
}

}  // namespace
}  // namespace fathomel
