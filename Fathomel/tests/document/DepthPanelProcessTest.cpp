// The document core in a process of its own on the simulated encoder box:
// it publishes the depth block, holds slot 2 of the process-ID map while it
// runs, and tells the logger when it opens and closes. The logger's own
// handling of these notices is not built yet: a stand-in executable named
// "Scrivo" prints what reaches its windows.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QCoreApplication>
#include <QProcess>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "Fathomel/document/CKorvaneDoc.h"
#include "Fathomel/document/DepthPanelSlot.h"
#include "Fathomel/tests/document/PanelProcessSupport.h"
#include "platform/notices/NoticeSender.h"
#include "shared/blocks/CSharedProcessIDMap.h"
#include "shared/blocks/GaugeSlot.h"
#include "shared/process/WindowMessages.h"
#include "testsupport/NamedProgram.h"
#include "testsupport/TestEnvironment.h"
#include "testsupport/Within.h"

using namespace std::chrono_literals;

// Where the logger stands: one window titled "Scrivo" printing each notice.
KORVANE_CHILD_ROLE(logger) { return fathomel::test::RunLoggerStandIn(); }

// The depth panel without windows: the document on the live encoder box,
// its 200 ms step, until the file named by its argument appears.
KORVANE_CHILD_ROLE(panel) {
  ::setenv("KORVANE_HID_FAKE_BOX", "encoder1", 1);
  fathomel::DepthPanelSlot slot;
  if (argc < 2 || !slot.Claim(static_cast<std::uint32_t>(::getpid()))) return 2;
  platform::RecordingSoundSink sound;
  fathomel::DocumentServices services;
  services.sound = &sound;
  services.logger.loggerExists = [] { return false; };
  fathomel::CKorvaneDoc doc(services);
  doc.Settings().m_primary.m_nPulsesPerRev = 1000;
  doc.Settings().m_primary.m_dMinimumDepth = 0;
  doc.OnNewDocument();
  while (!std::filesystem::exists(argv[1])) {
    doc.OnTimerUpdate();
    std::this_thread::sleep_for(200ms);
  }
  doc.OnCloseDocument();
  return 0;
}

namespace fathomel {
namespace {

std::uint32_t Slot2(const korvane::CSharedProcessIDMap& map) {
  korvane::ProcessIDMapBlock block;
  map.Read(block);
  return block.processId[korvane::kSlotFathomel];
}

TEST(DepthPanelProcess, PublishesDepthHoldsSlotTwoAndTellsTheLogger) {
  korvane::CSharedProcessIDMap map;  // open throughout, so the map outlives the panel
  ASSERT_TRUE(map.Create());
  QProcess logger;
  logger.start(QString::fromStdString(korvane::test::programNamed("Scrivo").string()), {"--child=logger"});
  ASSERT_TRUE(logger.waitForStarted() && logger.waitForReadyRead(10000));
  ASSERT_EQ(logger.readLine().trimmed(), "ready");

  const auto stopFile = korvane::test::makeTempDir("panel") / "stop";
  QProcess panel;
  panel.start(QString::fromStdString(korvane::test::selfExecutable().string()),
              {"--child=panel", QString::fromStdString(stopFile.string())});
  ASSERT_TRUE(panel.waitForStarted());
  const auto panelPid = static_cast<std::uint32_t>(panel.processId());

  // The live box's counter grows: the depth read here, in another process, follows.
  ASSERT_TRUE(korvane::test::within(10s, [] { return test::PublishedDepth() > 0.05; }));
  const double first = test::PublishedDepth();
  ASSERT_TRUE(korvane::test::within(10s, [&] { return test::PublishedDepth() > first; }));
  EXPECT_EQ(Slot2(map), panelPid);

  std::ofstream(stopFile) << "stop";
  ASSERT_TRUE(panel.waitForFinished(10000));
  EXPECT_EQ(panel.exitCode(), 0);
  EXPECT_EQ(Slot2(map), 0u);

  platform::postMessage(static_cast<pid_t>(logger.processId()), korvane::WM_CLOSE, 0, 0);
  ASSERT_TRUE(logger.waitForFinished(10000));
  std::vector<std::string> lines;
  for (const QByteArray& line : logger.readAllStandardOutput().split('\n')) {
    if (!line.isEmpty()) lines.push_back(line.toStdString());
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"1 32000 102 2", "1 32000 103 2"}));
}

}  // namespace
}  // namespace fathomel
