/*
 * Drives the gauge window and its small dialogs without a user: weights are stored by hand,
 * commands and key presses are sent directly, and the results are read back from the widgets.
 * Window tests share a fixture that deletes the gauge file, then calls LoadGaugeFile and InitFace
 * before the first tick. The exit test builds its own window in slot 2, because it also needs a
 * logger to listen. The dialog tests call accept() directly and read result(), where 0 means the
 * dialog has not been accepted.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <filesystem>

#include "Weight/CHeftorApp.h"
#include "Weight/WinchSetting.h"
#include "Weight/tests/StandInLogger.h"
#include "Weight/ui/CSetMaxMinTensDlg.h"
#include "Weight/ui/OCircularDlg.h"
#include "Weight/ui/OSheaveAngle.h"
#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "platform/sound/SoundSink.h"
#include "shared/files/SuiteFolders.h"

KORVANE_CHILD_ROLE(logger) { return heftor::test::RunStandInLogger(argv); }

namespace heftor {
namespace {

// A window as the program sets it up, without the weight thread: the test
// hands the latest weight in itself.
class GaugeWindowTest : public ::testing::Test {
 protected:
  GaugeWindowTest() : window(app, sounds) {
    korvane::CreateSuiteFolders();
    std::string path;
    app.Files().FindGaugeFile(path);
    std::filesystem::remove(platform::nativePath(path));  // each test starts from the built-in records
    window.LoadGaugeFile();
    window.InitFace();
  }
  // Stores the weight first and then runs one timer tick by hand, so the tick sees exactly this
  // value. The result tells whether that tick repainted.
  bool Tick(double lbf) {
    window.Latest().Store(lbf);
    return window.OnTimerTick();
  }

  // The order of these three members matters: the window is constructed with references to app and
  // sounds, so both must be declared before it and are destroyed after it.
  CHeftorApp app{1};
  platform::RecordingSoundSink sounds;
  OCircularDlg window;
};

TEST_F(GaugeWindowTest, OnlyAChangedWeightRepaints) {
  // The first 250.0 differs from the starting value and repaints, the two repeats do not, and
  // 250.5 does again.
  EXPECT_TRUE(Tick(250.0));
  EXPECT_FALSE(Tick(250.0));
  EXPECT_FALSE(Tick(250.0));
  EXPECT_TRUE(Tick(250.5));
  CHeftorApp other(2);
  OCircularDlg fresh(other, sounds);
  fresh.LoadGaugeFile();
  fresh.InitFace();
  fresh.Latest().Store(OCircularDlg::kNeverShown);
  EXPECT_FALSE(fresh.OnTimerTick());  // the value shown last starts there
}

TEST_F(GaugeWindowTest, TheMaximumOnlyRisesUntilAGaugeIsSelected) {
  for (double lbf : {500.0, 800.0, 300.0}) Tick(lbf);
  // 500 and then 800 raise the maximum; the later 300 is below it and leaves it at 800.
  EXPECT_DOUBLE_EQ(window.Maximum(), 800.0);
  EXPECT_DOUBLE_EQ(window.Face().Reading().MaximumDisplayValue(), 800.0);
  window.SelectGauge(0);
  EXPECT_TRUE(window.OnTimerTick());  // forced, though the weight is the same
  // Selecting the gauge dropped the old maximum of 800, so the next tick starts again from the
  // latest stored weight, 300.
  EXPECT_DOUBLE_EQ(window.Maximum(), 300.0);
}

TEST_F(GaugeWindowTest, TheTrayTipShowsTheWeightInTheGaugesUnit) {
  Tick(1000.0);
  EXPECT_EQ(window.TrayToolTip(), "Heftor\nWeight: 1000.00LBF");
  // The stored weight stays 1000 pounds-force; only the gauge's unit changes, and 1000 x 4.44822
  // gives the 4448.22 expected below.
  window.Contents().gauges.at(0).unitIndex = 1;
  EXPECT_EQ(window.TrayToolTip(), "Heftor\nWeight: 4448.22N");
}

TEST_F(GaugeWindowTest, ReturnAndEscapeNeverCloseTheWindow) {
  window.show();
  for (int key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Enter}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&window, &press);
    // Visibility is the real check for Escape: a rejected dialog also has result 0, so the result
    // test after the loop could not tell it from an open one.
    EXPECT_TRUE(window.isVisible()) << key;
  }
  EXPECT_EQ(window.result(), 0);
}

TEST_F(GaugeWindowTest, TheContextMenuCarriesTheCommandsAndTheGaugeScales) {
  window.resize(512, 512);
  auto menu = window.BuildContextMenu(QPoint(256, 100));
  EXPECT_EQ(menu->title(), "Context");
  QStringList ids;
  // A std::function rather than an auto lambda, because the lambda calls itself for each submenu.
  // Command ids are the actions' object names; actions without a name, such as separators, are
  // skipped.
  std::function<void(QMenu*)> collect = [&](QMenu* m) {
    for (QAction* action : m->actions()) {
      if (action->menu()) collect(action->menu());
      if (!action->objectName().isEmpty()) ids << action->objectName();
    }
  };
  collect(menu.get());
  for (const char* id :
       {"32771", "32785", "32786", "32910", "32911", "32778", "32908", "32801", "32803", "32806", "32805",
        "32807", "32783", "32799", "32780", "32779", "32802", "57664", "32774"}) {
    EXPECT_TRUE(ids.contains(id)) << id;
  }
  QAction* scales = menu->actions().at(1);
  ASSERT_TRUE(scales->menu());
  EXPECT_EQ(scales->text(), "Gauge &Scale");
  QAction* current = scales->menu()->actions().at(2);
  EXPECT_TRUE(current->isChecked());
  EXPECT_EQ(current->text().toStdString(), window.Contents().gauges.at(0).name);
}

TEST_F(GaugeWindowTest, ZoomStaysWithinWhatTheBaseAllows) {
  window.PlaceWindow();
  const gauges::WindowRect base = window.BaseRect();
  window.OnCommand(OCircularDlg::kZoom100);
  EXPECT_EQ(window.width(), base.right - base.left);
  // Integer division, as the expected width needs whole pixels. With a base 512 wide the step is
  // 64, and one zoom in gives 512 + 2 x 64 = 640.
  const int step = (base.right - base.left) / 8;
  window.OnCommand(OCircularDlg::kZoomIn);
  EXPECT_EQ(window.width(), base.right - base.left + 2 * step);
  // Ten steps out are more than the width could give at two eighths of the base each, so the size
  // has to stop shrinking before it reaches zero.
  for (int i = 0; i < 10; ++i) window.OnCommand(OCircularDlg::kZoomOut);
  EXPECT_GT(window.width(), 0);  // never an empty window
}

TEST(GaugeWindowExitTest, TheExitCommandTellsTheLoggerWithTheSlot) {
  // Created before the window, so that it is already listening when the exit command sends its
  // message.
  test::StandInLogger logger;
  korvane::CreateSuiteFolders();
  CHeftorApp app(2);
  platform::RecordingSoundSink sounds;
  OCircularDlg window(app, sounds);
  window.LoadGaugeFile();
  window.InitFace();
  window.OnCommand(OCircularDlg::kExit);
  // Waits for the text rather than reading it at once, since it need not have arrived when
  // OnCommand returns.
  EXPECT_TRUE(logger.WaitFor("103 18"));
  EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST(WinchSettingTest, TheInstanceThatTakesTheMarkerGivesItBack) {
  const WinchSetting marker("SOFTWARE\\Vessikon\\Korvane\\HeftorWinchTest\\Settings");
  // First start on a computer without the key.
  EXPECT_EQ(marker.Read(), 0);
  // The callback gives the number of weight programs running, this one included. The returned copy
  // is what ReleaseAtEnd needs later: 0 means this instance took the marker and must clear it, 1
  // means it belongs to another.
  std::int32_t copy = marker.TakeAtStart([] { return 1; });
  EXPECT_EQ(copy, 0);
  EXPECT_EQ(marker.Read(), 1);
  marker.ReleaseAtEnd(copy);
  EXPECT_EQ(marker.Read(), 0);
  // Left at 1 by a killed program, one weight program running: taken over.
  marker.Write(1);
  copy = marker.TakeAtStart([] { return 1; });
  EXPECT_EQ(copy, 0);
  marker.ReleaseAtEnd(copy);
  EXPECT_EQ(marker.Read(), 0);
  // Set while another weight program runs: left alone.
  marker.Write(1);
  // With two programs running the 1 is believed, so the copy is 1 and the release below leaves the
  // marker set.
  copy = marker.TakeAtStart([] { return 2; });
  EXPECT_EQ(copy, 1);
  marker.ReleaseAtEnd(copy);
  EXPECT_EQ(marker.Read(), 1);
}

}  // namespace
}  // namespace heftor

namespace heftor {
namespace {

TEST(OSheaveAngleTest, TheAngleIsEditableOnlyWithoutInlineTension) {
  OSheaveAngle dialog(60.0, true);
  EXPECT_FALSE(dialog.AngleEdit()->isEnabled());
  // The dialog was opened with inline tension on; this click turns it off, which enables the
  // angle.
  dialog.InlineBox()->click();
  EXPECT_TRUE(dialog.AngleEdit()->isEnabled());
  // Must be in place before accept(), so that the message is recorded here instead of waiting for
  // an answer on screen.
  platform::ScopedRecordingPrompter prompter;
  dialog.AngleEdit()->setText("abc");
  dialog.accept();  // not a number: stays open
  EXPECT_EQ(dialog.result(), 0);
  EXPECT_EQ(prompter->texts(), std::vector<std::string>{"Please enter a number."});
  dialog.AngleEdit()->setText("75.5");
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_DOUBLE_EQ(dialog.Angle(), 75.5);
  EXPECT_FALSE(dialog.Inline());
}

}  // namespace
}  // namespace heftor

namespace heftor {
namespace {

// Doubles show with 15 significant digits, so OK without an edit keeps them.
TEST(WeightNumberDialogsTest, AnUneditedOkKeepsEveryDigit) {
  OSheaveAngle angle(37.123456789, false);
  EXPECT_EQ(angle.AngleEdit()->text(), "37.123456789");
  angle.accept();
  // Compared exactly, not with EXPECT_DOUBLE_EQ: the number goes to text and back, and the same
  // double must return.
  EXPECT_EQ(angle.Angle(), 37.123456789);
  // The values are given in the order maximum, minimum, slider range, as the checks below show.
  CSetMaxMinTensDlg tensions({12345.6789012, -0.000123456789, 1234567});
  tensions.accept();
  EXPECT_EQ(tensions.GetValues().maximum, 12345.6789012);
  EXPECT_EQ(tensions.GetValues().minimum, -0.000123456789);
  EXPECT_EQ(tensions.GetValues().sliderRange, 1234567);
}

TEST(CSetMaxMinTensDlgTest, NumbersAreTakenAsEnteredAndTextIsRefused) {
  platform::ScopedRecordingPrompter prompter;
  CSetMaxMinTensDlg dialog({1000, 5000, 20});
  EXPECT_EQ(dialog.Edit(0)->text(), "1000");
  dialog.Edit(0)->setText("1000");
  dialog.Edit(1)->setText("5000");  // a minimum above the maximum is accepted
  // One bad field refuses the whole OK, though the other two hold numbers.
  dialog.Edit(2)->setText("x");
  dialog.accept();
  EXPECT_EQ(dialog.result(), 0);
  EXPECT_EQ(prompter->texts(), std::vector<std::string>{"Please enter a number."});
  // The fields kept their texts after the refusal, so correcting this one is enough for the second
  // OK.
  dialog.Edit(2)->setText("2.5");
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_DOUBLE_EQ(dialog.GetValues().minimum, 5000);
  EXPECT_DOUBLE_EQ(dialog.GetValues().maximum, 1000);
  EXPECT_DOUBLE_EQ(dialog.GetValues().sliderRange, 2.5);
}

}  // namespace
}  // namespace heftor
