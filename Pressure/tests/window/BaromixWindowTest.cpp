// The pressure window over a fake raw block: the display tick, the maximum
// and marker, the tray tip, the menus, the digital mode and its gauge file
// words, and the sound settings command.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <filesystem>

#include "Pressure/SoundPanel.h"
#include "Pressure/ui/CInterFaceDlg.h"
#include "Pressure/ui/OCircularDlg.h"
#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "platform/sound/SoundSink.h"
#include "shared/blocks/CSharedUnprocessedKorvane.h"
#include "shared/registry/ORegistry.h"

namespace baromix {
namespace {

// The factory transducer: analog channel 2, 0 psi at 0.3 V, 2000 psi at 4.5 V.
constexpr float kVoltsFor100Psi = 0.51F;

class BaromixWindowTest : public ::testing::Test {
 protected:
  BaromixWindowTest() {
    raw.Create();
    Feed(kVoltsFor100Psi);
    app.InitInstance();
    std::filesystem::remove(platform::nativePath(app.GaugePath()));  // each test starts round
    window = std::make_unique<OCircularDlg>(app, sounds);
    window->LoadGaugeFile();
    window->InitFace();
    window->Device().Open(false);
    window->PlaceWindow();
  }
  void Feed(float volts) {
    korvane::RawAcquisitionRecord record;
    record.analog[1] = volts;
    raw.Write(record);
  }
  // Passes of the acquisition thread until the damping has taken the new
  // input (4 samples), then one display tick.
  bool Tick() {
    for (int pass = 0; pass < 4; ++pass) window->Acquisition().Acquire();
    return window->OnTimerTick();
  }

  platform::ScopedRecordingPrompter prompter;
  korvane::CSharedUnprocessedKorvane raw{0};
  CBaromixApp app{1};
  platform::RecordingSoundSink sounds;
  std::unique_ptr<OCircularDlg> window;
};

TEST_F(BaromixWindowTest, OnlyAChangedPressureRepaints) {
  EXPECT_TRUE(Tick());
  EXPECT_FALSE(Tick());
  EXPECT_FALSE(Tick());
  Feed(0.72F);
  EXPECT_TRUE(Tick());
  EXPECT_NEAR(window->Acquisition().LatestPressure(), 200.0, 1e-3);
  window->SelectGauge(0);
  EXPECT_TRUE(window->OnTimerTick());  // a selection repaints once
  EXPECT_FALSE(window->OnTimerTick());
}

// Counts the paint events a widget gets and the area they cover.
struct PaintCounter : QObject {
  int paints = 0;
  QRegion painted;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++paints;
      painted += static_cast<QPaintEvent*>(event)->region();
    }
    return false;
  }
};

// A new pressure that leaves the picture as it was is not painted; one that
// moves the needle repaints only the places that change.
TEST_F(BaromixWindowTest, OnlyWhatAFrameChangesIsPainted) {
  PaintCounter counter;
  window->show();
  Tick();
  QApplication::processEvents();
  Feed(kVoltsFor100Psi + 0.00001F);  // the frame after a whole one draws every part
  Tick();
  QApplication::processEvents();
  window->installEventFilter(&counter);
  Feed(kVoltsFor100Psi + 0.00002F);  // a hundredth of a psi more: the same needle and read-outs
  EXPECT_TRUE(Tick());
  QApplication::processEvents();
  EXPECT_EQ(counter.paints, 0);
  Feed(0.72F);
  EXPECT_TRUE(Tick());
  QApplication::processEvents();
  EXPECT_EQ(counter.paints, 1);
  EXPECT_FALSE((QRegion(window->rect()) - counter.painted).isEmpty());
  window->hide();
}

TEST_F(BaromixWindowTest, TheMaximumRisesUntilResetToTheLatestPressure) {
  Tick();
  Feed(0.72F);
  Tick();
  Feed(kVoltsFor100Psi);
  Tick();
  EXPECT_NEAR(window->Maximum(), 200.0, 1e-3);
  window->SelectGauge(0);
  window->OnTimerTick();
  EXPECT_NEAR(window->Maximum(), 200.0, 1e-3);  // a selection leaves it
  window->OnCommand(gauges::GaugeWindow::kResetMaximum);
  EXPECT_NEAR(window->Maximum(), 100.0, 1e-3);
  EXPECT_NEAR(window->Face().Reading().MaximumDisplayValue(), 100.0, 1e-3);
}

TEST_F(BaromixWindowTest, BelowZeroTheMaximumStaysAtZero) {
  Feed(0.1F);
  Tick();
  EXPECT_LT(window->Acquisition().LatestPressure(), 0.0);
  EXPECT_EQ(window->Maximum(), 0.0);
}

TEST_F(BaromixWindowTest, SpaceTogglesTheMarkerAndResetMarkerClearsIt) {
  window->show();
  QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
  QApplication::sendEvent(window.get(), &space);
  EXPECT_TRUE(window->MarkerSet());
  QApplication::sendEvent(window.get(), &space);
  EXPECT_FALSE(window->MarkerSet());
  window->OnCommand(OCircularDlg::kPressureDiff);
  window->OnCommand(OCircularDlg::kResetMarker);
  EXPECT_FALSE(window->MarkerSet());
  for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &press);
    EXPECT_TRUE(window->isVisible()) << key;
  }
}

TEST_F(BaromixWindowTest, TheTrayTipShowsThePressureInTheGaugesUnit) {
  Tick();
  EXPECT_EQ(window->TrayToolTip(), "Baromix\nPressure: 100.00PSI");
  window->Contents().gauges.at(0).unitIndex = 2;
  EXPECT_EQ(window->TrayToolTip(), "Baromix\nPressure: 6.89Bar");
}

QStringList CommandIds(QMenu* menu) {
  QStringList ids;
  for (QAction* action : menu->actions()) {
    if (action->menu()) ids << CommandIds(action->menu());
    if (!action->objectName().isEmpty()) ids << action->objectName();
  }
  return ids;
}

// Round: the gauge menu; digital: the menu with the look commands.
TEST_F(BaromixWindowTest, TheContextMenusCarryThePressureCommands) {
  window->resize(512, 512);
  auto menu = window->BuildContextMenu(QPoint(256, 100));
  const QStringList round = CommandIds(menu.get());
  for (const char* id : {"32771", "32785", "32786", "32910", "32911", "32778", "32906", "32803", "32801",
                         "32804", "32907", "32908", "32799", "32780", "32779", "57664", "32774"}) {
    EXPECT_TRUE(round.contains(id)) << id;
  }
  EXPECT_EQ(menu->actions().at(1)->text(), "Gauge &Scale");
  window->SetMode(PressureGaugeFile::kDigital);
  const QStringList digital = CommandIds(window->BuildContextMenu(QPoint(5, 5)).get());
  for (const char* id : {"32771", "32773", "32782", "32792", "32796", "32797", "32799", "32800", "32802",
                         "32805", "32803", "32804", "32774", "32910", "32911", "32906", "32781"}) {
    EXPECT_TRUE(digital.contains(id)) << id;
  }
}

// Every entry of both menus is answered by the window, so none is disabled
// for want of a handler; the entries that show a state show the window's.
TEST_F(BaromixWindowTest, EveryMenuEntryIsAnsweredAndShowsTheWindowsState) {
  window->resize(512, 512);
  for (const auto mode : {PressureGaugeFile::kRound, PressureGaugeFile::kDigital}) {
    window->SetMode(mode);
    auto menu = window->BuildContextMenu(QPoint(256, 100));
    for (const QString& id : CommandIds(menu.get())) {
      EXPECT_TRUE(window->CommandState(id.toInt()).answered) << id.toStdString();
      EXPECT_TRUE(window->CommandState(id.toInt()).enabled) << id.toStdString();
    }
  }
  window->SetMode(PressureGaugeFile::kRound);
  auto menu = window->BuildContextMenu(QPoint(256, 100));
  QAction* onTop = menu->findChild<QAction*>("32779");
  ASSERT_NE(onTop, nullptr);
  EXPECT_FALSE(onTop->isChecked());
  window->OnCommand(OCircularDlg::kAlwaysOnTop);
  emit menu->aboutToShow();  // the menu shown again follows the window
  EXPECT_TRUE(onTop->isChecked());
  EXPECT_EQ(window->CommandState(OCircularDlg::kFirstGauge + 40).enabled, false);  // past the list
}

// Round to digital through the gauge style dialog and back; the layout
// entry keeps the mode in word 5 and the digital rectangle in words 6 to 9.
TEST_F(BaromixWindowTest, TheGaugeStyleSwitchesModesAndTheFileKeepsThem) {
  ASSERT_EQ(window->Mode(), PressureGaugeFile::kRound);
  window->GetPrompts().runDialog = [](QDialog& dialog) {
    auto* style = static_cast<CInterFaceDlg*>(&dialog);
    EXPECT_EQ(style->Style(), 0);
    style->findChild<QWidget*>("1093")->setProperty("checked", true);
    style->accept();
    return static_cast<int>(QDialog::Accepted);
  };
  window->OnCommand(OCircularDlg::kGaugeStyle);
  EXPECT_EQ(window->Mode(), PressureGaugeFile::kDigital);
  EXPECT_EQ(window->geometry(), QRect(256, 256, 512, 256));
  EXPECT_EQ(window->Frame().size(), QSize(512, 256));
  window->OnCommand(OCircularDlg::kZoom100);
  EXPECT_EQ(window->geometry(), QRect(256, 256, 200, 100));
  window->OnCommand(gauges::GaugeWindow::kSaveGaugePosition);
  OCircularDlg reread(app, sounds);
  reread.LoadGaugeFile();
  EXPECT_EQ(reread.Mode(), PressureGaugeFile::kDigital);
  const gauges::OLayoutEntry& entry = reread.Contents().currentEntry();
  EXPECT_EQ(entry.words[5], 1);
  EXPECT_EQ((std::vector<int>{entry.words[6], entry.words[7], entry.words[8], entry.words[9]}),
            (std::vector<int>{256, 256, 200, 100}));
  window->SetMode(PressureGaugeFile::kRound);
  EXPECT_EQ(window->SavedDigitalRect(), (gauges::WindowRect{256, 256, 456, 356}));
}

TEST_F(BaromixWindowTest, ADoubleClickOnTheRoundReadoutSwitchesToDigital) {
  window->show();
  window->Frame();  // lays the face out: the read-out's place is known
  const platform::GdiRect& readout = window->Face().GetAreas().valueReadout;
  ASSERT_FALSE(readout.isEmpty());
  const QPointF inside(readout.left + 2, readout.top + 2);
  QMouseEvent click(QEvent::MouseButtonDblClick, inside, window->mapToGlobal(inside), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window.get(), &click);
  EXPECT_EQ(window->Mode(), PressureGaugeFile::kDigital);
  EXPECT_EQ(window->DisplayRect(), window->SavedDigitalRect());
}

TEST(SoundPanelTest, TheCommandIsAnArgumentListFromTheSettings) {
  EXPECT_EQ(SplitCommandLines("/usr/bin/panel\n--page\r\n\nsound $HOME; rm -rf /\n"),
            (std::vector<std::string>{"/usr/bin/panel", "--page", "sound $HOME; rm -rf /"}));
  const std::string key = "SOFTWARE\\Vessikon\\Korvane\\BaromixSoundTest\\Settings";
  EXPECT_EQ(SoundPanelCommand(key), (std::vector<std::string>{"/usr/bin/gnome-control-center", "sound"}));
  korvane::ORegistry settings(platform::HKEY_CURRENT_USER, key);
  settings.SetString("Sound Panel", "mixer\n--all");
  EXPECT_EQ(SoundPanelCommand(key), (std::vector<std::string>{"mixer", "--all"}));
  // A name without a folder is not looked up anywhere: the error box, nothing started.
  platform::ScopedRecordingPrompter prompter;
  EXPECT_FALSE(StartSoundPanel(key));
  EXPECT_EQ(prompter->texts().size(), 1U);
}

}  // namespace
}  // namespace baromix
