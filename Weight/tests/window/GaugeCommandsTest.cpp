// Every command of the gauge window, from the context menu, the keyboard and
// the tray menu as the operator gives them, with the dialogs they open
// answered as a person would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Weight/CHeftorApp.h"
#include "Weight/tests/StandInLogger.h"
#include "Weight/ui/OCircularDlg.h"
#include "gauges/framework/OGaugeList.h"
#include "gauges/framework/widgets/CGaugeStyleDlg.h"
#include "gauges/framework/widgets/CGaugeStyleSubDlg.h"
#include "gauges/framework/widgets/OGaugeListDlg.h"
#include "gauges/framework/widgets/OGaugePropDlg.h"
#include "gauges/framework/widgets/OMyFontDialog.h"
#include "platform/files/WindowsPath.h"
#include "platform/sound/SoundSink.h"
#include "shared/files/SuiteFolders.h"
#include "shared/widgets/CColorComboEx.h"

namespace heftor {
namespace {

using gauges::OGaugePropDlg;

// Frames are compared pixel for pixel across dialogs. Qt's FreeType engine
// shares one face among a font's sizes, and with its kept glyphs the logo's
// text comes out a shade different once a dialog has drawn its labels in
// another size of that font. Set before the application's first font.
const bool kGlyphsDrawnAnew = ::setenv("QT_NO_FT_CACHE", "1", 0) == 0;

// Answers the next modal dialog once it runs.
void WhenModal(std::function<void(QWidget*)> answer) {
  // A modal dialog blocks the code that opens it, so the answer has to be arranged beforehand. The
  // timer fires inside the dialog's own event loop, looks every 5 ms for an active modal widget
  // and hands it to the answer.
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, answer] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      // Stopped before the answer runs, because the answer may open a second dialog whose event
      // loop would fire this timer again. deleteLater is needed because the timer is still
      // emitting the signal that runs this lambda.
      timer->stop();
      timer->deleteLater();
      answer(modal);
    }
  });
  timer->start();
}

template <typename T = QWidget>
T* Control(QWidget* dialog, int id) {
  // Controls carry their numeric id as object name. A missing one is reported with its id and
  // returned as null, so the failure names the control before the caller uses the pointer.
  T* control = dialog->findChild<T*>(QString::number(id));
  EXPECT_NE(control, nullptr) << id;
  return control;
}

// In the modal dialogs answered here, button 1 is OK and button 2 is Cancel.
void Click(QWidget* dialog, int id) { Control<QPushButton>(dialog, id)->click(); }

void Type(QLineEdit* edit, const QString& text) {
  // setText changes the text without emitting textEdited, which Qt keeps for input by the user.
  // Emitting it by hand runs the handlers that react to typing.
  edit->setText(text);
  emit edit->textEdited(text);
}

// Searches depth first through the submenus, matching the command id held in the object name.
// Returns null when no entry has the id.
QAction* FindAction(QMenu* menu, int id) {
  for (QAction* action : menu->actions()) {
    if (action->objectName() == QString::number(id)) return action;
    if (action->menu()) {
      if (QAction* found = FindAction(action->menu(), id)) return found;
    }
  }
  return nullptr;
}

class GaugeCommandsTest : public ::testing::Test {
 protected:
  // The order matters. The old gauge file goes first, so that LoadGaugeFile falls back to the
  // built-in records; then the face is made and the window placed and shown. The 50,000 lbf gauge
  // is added as index 1, and only then are position and contents written, so each test starts with
  // a file that matches the window's memory. The result of FindGaugeFile is ignored because the
  // path is filled in even when no file exists.
  GaugeCommandsTest() : window(app, sounds) {
    korvane::CreateSuiteFolders();
    std::string path;
    app.Files().FindGaugeFile(path);
    std::filesystem::remove(platform::nativePath(path));  // each test starts from the built-in records
    window.LoadGaugeFile();
    window.InitFace();
    window.PlaceWindow();
    window.show();
    window.Contents().gauges.push_back(gauges::OGauge::BuiltIn(gauges::GaugeUnits::Weight(), 50000));
    window.RecordWindowPosition();
    window.WriteGaugeFile();
  }
  ~GaugeCommandsTest() override { window.DestroyWindow(); }

  // Picks the command from the context menu opened over the dial (or over the sub dial).
  void FromMenu(int id, QPoint at = QPoint(256, 60)) {
    // The menu is built anew for each command, as on a real right click, and must stay alive until
    // the trigger because it owns the action. The ASSERT below leaves only this helper, not the
    // calling test.
    auto menu = window.BuildContextMenu(at);
    QAction* action = FindAction(menu.get(), id);
    ASSERT_NE(action, nullptr) << id;
    action->trigger();
  }
  void Key(int key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&window, &press);
  }
  // Returns the raw bytes, so a test can tell whether the file was written differently without
  // depending on the code that parses it.
  std::string GaugeFileBytes() {
    std::string path;
    app.Files().FindGaugeFile(path);
    std::ifstream in(platform::nativePath(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Sets the window to 512 by 512 and scans it in steps of 4 pixels. HitTest takes coordinates
  // from the centre with y upwards, so pixel (256, 60) becomes (0, 196). The result is the first
  // hit from the top, a point near the dial's upper edge, or (0, 0) when nothing is hit.
  QPoint SubDialCentre() {
    window.resize(512, 512);
    window.repaint();  // the dials take their places when the face is drawn
    const auto& dial = window.Face().SubDial();
    for (int y = 0; y < 512; y += 4) {
      for (int x = 0; x < 512; x += 4) {
        if (dial.HitTest(x - 256, 256 - y)) return {x, y};
      }
    }
    return {};
  }

  // The window is built from the two members above it. Members are constructed in the order of
  // declaration and destroyed in reverse, so app and sounds must stay ahead of window.
  CHeftorApp app{1};
  platform::RecordingSoundSink sounds;
  OCircularDlg window;
};

TEST_F(GaugeCommandsTest, ZoomAndPositionFromTheMenuAndTheKeyboard) {
  window.setGeometry(100, 100, 512, 512);
  const int base = window.BaseRect().right - window.BaseRect().left;
  FromMenu(OCircularDlg::kZoom100);
  EXPECT_EQ(window.width(), base);
  FromMenu(OCircularDlg::kZoomIn);
  // A zoom step adds an eighth of the base size at both sides, and the division comes first: a
  // base of 300 gives 300 + 2 * 37 = 374, not 375.
  EXPECT_EQ(window.width(), base + 2 * (base / 8));
  Key(Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
  EXPECT_EQ(window.width(), base);
  Key(Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
  EXPECT_EQ(window.width(), base + 2 * (base / 8));
  FromMenu(OCircularDlg::kZoomOut);
  EXPECT_EQ(window.width(), base);
  Key(Qt::Key_Plus, Qt::ControlModifier);  // only the keypad's plus zooms
  EXPECT_EQ(window.width(), base);

  Key(Qt::Key_Backspace, Qt::ControlModifier);
  EXPECT_EQ(window.geometry(), QRect(256, 256, 512, 512));
  // Words 1 to 4 of the entry hold left, top, width and height, so the range below skips word 0
  // and stops before word 5.
  const auto& words = window.Contents().currentEntry().words;
  EXPECT_EQ((std::vector<std::int32_t>(words.begin() + 1, words.begin() + 5)),
            (std::vector<std::int32_t>{256, 256, 512, 512}));
  const std::string reset = GaugeFileBytes();

  window.move(304, 200);
  FromMenu(OCircularDlg::kSaveGaugePosition);
  EXPECT_NE(GaugeFileBytes(), reset);
  EXPECT_EQ(window.Contents().currentEntry().words[1], 304);
  EXPECT_EQ(window.Contents().currentEntry().words[2], 200);
}

// The window answers every entry of its menus and of the tray's, so none is
// disabled for want of a handler.
TEST_F(GaugeCommandsTest, EveryMenuEntryIsAnswered) {
  auto menu = window.BuildContextMenu(QPoint(256, 60));
  auto tray = window.BuildTrayMenu();
  for (QMenu* shown : {menu.get(), tray.get()}) {
    // findChildren also descends into the submenus. Separators and submenu titles have no numeric
    // object name, so toInt fails for them and they are skipped.
    for (QAction* action : shown->findChildren<QAction*>()) {
      bool isNumber = false;
      const int id = action->objectName().toInt(&isNumber);
      if (isNumber) {
        EXPECT_TRUE(window.CommandState(id).answered) << id;
      }
    }
  }
}

TEST_F(GaugeCommandsTest, AlwaysOnTopTimerAndRestore) {
  FromMenu(OCircularDlg::kAlwaysOnTop);
  EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
  // The check mark is set when a menu is built, so the new state shows only in a menu built after
  // the command.
  auto menu = window.BuildContextMenu(QPoint(256, 60));
  EXPECT_TRUE(FindAction(menu.get(), OCircularDlg::kAlwaysOnTop)->isChecked());
  FromMenu(OCircularDlg::kAlwaysOnTop);
  EXPECT_FALSE(window.windowFlags() & Qt::WindowStaysOnTopHint);
  window.OnCommand(OCircularDlg::kStartTimer);
  EXPECT_TRUE(window.TimerRunning());
  window.OnCommand(OCircularDlg::kStopTimer);
  EXPECT_FALSE(window.TimerRunning());
  auto tray = window.BuildTrayMenu();
  EXPECT_EQ(tray->title(), "PopUp");
  EXPECT_EQ(tray->actions().at(0)->text(), "&Restore");
  EXPECT_EQ(tray->actions().at(1)->text(), "&Exit");
  FindAction(tray.get(), OCircularDlg::kRestore)->trigger();
  EXPECT_TRUE(window.isVisible());
}

TEST_F(GaugeCommandsTest, WeightDiffFromTheMenuAndSpaceMeasuresFromTheShownValue) {
  // Store puts a weight where the window looks for the latest one, and calling OnTimerTick
  // directly brings it to the face without waiting for a timer. The marker is then set at the
  // shown 1200, so 1500 reads as a difference of 300.
  window.Latest().Store(1200.0);
  window.OnTimerTick();
  FromMenu(OCircularDlg::kWeightDiff);
  EXPECT_TRUE(window.MarkerSet());
  EXPECT_TRUE(window.Face().Reading().MarkerShown());
  window.Latest().Store(1500.0);
  window.OnTimerTick();
  EXPECT_DOUBLE_EQ(window.Face().Reading().Difference(), 300.0);
  auto menu = window.BuildContextMenu(QPoint(256, 60));
  EXPECT_TRUE(FindAction(menu.get(), OCircularDlg::kWeightDiff)->isChecked());
  // Space runs the same toggle as the menu: the first press clears the marker and the second sets
  // a new one at 900. The final difference is therefore 1000 - 900 = 100, not measured from the
  // old 1200.
  Key(Qt::Key_Space, Qt::NoModifier);
  EXPECT_FALSE(window.MarkerSet());
  EXPECT_FALSE(window.Face().Reading().MarkerShown());
  window.Latest().Store(900.0);
  window.OnTimerTick();
  Key(Qt::Key_Space, Qt::NoModifier);
  window.Latest().Store(1000.0);
  window.OnTimerTick();
  EXPECT_DOUBLE_EQ(window.Face().Reading().Difference(), 100.0);
}

TEST_F(GaugeCommandsTest, ResetMaximumTakesTheLatestWeight) {
  for (double lbf : {3000.0, 800.0}) {
    window.Latest().Store(lbf);
    window.OnTimerTick();
  }
  EXPECT_DOUBLE_EQ(window.Maximum(), 3000.0);
  // Stored without a tick, so the face still shows 800. A reset to 650 shows that the command
  // takes the stored weight, not the displayed one.
  window.Latest().Store(650.0);  // not shown yet
  FromMenu(OCircularDlg::kResetMaximum);
  EXPECT_DOUBLE_EQ(window.Maximum(), 650.0);
  EXPECT_DOUBLE_EQ(window.Face().Reading().MaximumDisplayValue(), 650.0);
}

TEST_F(GaugeCommandsTest, AGaugePickSelectsAndARightReleaseEditsWithoutSelecting) {
  // A gauge's command id is kFirstGauge plus its index, so this picks the 50,000 lbf gauge added
  // by the fixture.
  FromMenu(OCircularDlg::kFirstGauge + 1);
  EXPECT_EQ(window.Contents().gaugeIndex, 1u);
  window.Contents().gauges.at(0).upperLimit = 1000;
  FromMenu(OCircularDlg::kFirstGauge);
  EXPECT_EQ(window.Contents().gaugeIndex, 0u);
  const std::string saved = GaugeFileBytes();

  WhenModal([](QWidget* dialog) {
    EXPECT_EQ(dialog->windowTitle(), "Gauge Scale Properties");
    EXPECT_EQ(Control<QLineEdit>(dialog, OGaugePropDlg::kUpperEdit)->text(), "50000");
    Control<QLineEdit>(dialog, OGaugePropDlg::kUpperEdit)->setText("60000");
    Click(dialog, 1);
  });
  // The second argument 1 stands for a right-button release: the command opens the gauge's
  // properties instead of selecting it. The answer has to be armed first, since this call returns
  // only after the dialog has closed.
  window.OnCommand(OCircularDlg::kFirstGauge + 1, 1);
  EXPECT_EQ(window.Contents().gauges.at(1).upperLimit, 60000);
  // The name is rebuilt from the limits. With a lower limit of 0 it shows the upper one alone; the
  // edit further down sets 100 and gives "100 - 1000 LBF".
  EXPECT_EQ(window.Contents().gauges.at(1).name, "60000 LBF");
  EXPECT_EQ(window.Contents().gaugeIndex, 0u);
  EXPECT_EQ(GaugeFileBytes(), saved);  // not the current gauge: saved later

  WhenModal([](QWidget* dialog) {
    Control<QLineEdit>(dialog, OGaugePropDlg::kLowerEdit)->setText("100");
    Click(dialog, 1);
  });
  // Gauge 0 is the current one, so its edit reaches both the face and the file at once, unlike the
  // edit of gauge 1 above.
  window.OnCommand(OCircularDlg::kFirstGauge, 1);
  EXPECT_EQ(window.Contents().currentGauge().name, "100 - 1000 LBF");
  EXPECT_EQ(window.Face().Reading().Gauge().lowerLimit, 100);
  EXPECT_NE(GaugeFileBytes(), saved);
  // The list holds two gauges, so index 7 throws. No answer is armed here, so a dialog would leave
  // the test waiting.
  EXPECT_THROW(window.EditGauge(7), std::out_of_range);
}

// A right-button release on an item of "Gauge Scale" opens that gauge's
// properties and leaves the current gauge as it is.
TEST_F(GaugeCommandsTest, ARightReleaseOnAGaugeItemOpensItsProperties) {
  auto menu = window.BuildContextMenu(QPoint(256, 60));
  QAction* item = FindAction(menu.get(), OCircularDlg::kFirstGauge + 1);
  ASSERT_NE(item, nullptr);
  // The submenu is found by the item it contains, since the mouse event below has to go to the
  // menu that shows the item, at that item's own position.
  QMenu* scales = nullptr;
  for (QAction* action : menu->actions()) {
    if (action->menu() && action->menu()->actions().contains(item)) scales = action->menu();
  }
  ASSERT_NE(scales, nullptr);
  EXPECT_EQ(scales->title(), "Gauge &Scale");
  std::string opened;
  WhenModal([&](QWidget* dialog) {
    opened = dialog->windowTitle().toStdString();
    EXPECT_EQ(Control<QLineEdit>(dialog, OGaugePropDlg::kUpperEdit)->text(), "50000");
    Click(dialog, 2);
  });
  const QPoint at = scales->actionGeometry(item).center();
  QMouseEvent release(QEvent::MouseButtonRelease, at, scales->mapToGlobal(at), Qt::RightButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(scales, &release);
  // The properties dialog may open only once events are processed, so the loop runs them until the
  // answer has stored the title. The bound of 2000 passes ends the test if no dialog comes.
  for (int spin = 0; spin < 2000 && opened.empty(); ++spin) {
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  EXPECT_EQ(opened, "Gauge Scale Properties");
  EXPECT_EQ(window.Contents().gaugeIndex, 0u);
}

TEST_F(GaugeCommandsTest, TheGaugeListIsModelessAndEveryPickReachesTheWindow) {
  FromMenu(OCircularDlg::kEditGaugeList);
  gauges::OGaugeListDlg* list = window.GaugeListDialog();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->isVisible());
  EXPECT_EQ(list->List()->count(), 2);
  EXPECT_EQ(list->List()->currentRow(), 0);
  window.OnCommand(OCircularDlg::kEditGaugeList);
  EXPECT_EQ(window.GaugeListDialog(), list);  // shown again, not a second one

  // Changing the row is enough: the pick reaches the contents and the face while the list stays
  // open.
  list->List()->setCurrentRow(1);
  EXPECT_EQ(window.Contents().gaugeIndex, 1u);
  EXPECT_EQ(window.Face().Reading().Gauge().upperLimit, 50000);
  // Replaces the properties dialog, so Add can run without a modal dialog. Returning true stands
  // for its OK; the new gauge is then appended as index 2 and becomes the current one.
  list->runProperties = [](gauges::OGauge& gauge) {
    gauge.upperLimit = 7000;
    gauge.name = "7000 LBF";
    return true;
  };
  Click(list, gauges::OGaugeListDlg::kAddButton);
  EXPECT_EQ(window.Contents().gauges.size(), 3u);
  EXPECT_EQ(window.Contents().gaugeIndex, 2u);
  const std::string saved = GaugeFileBytes();
  Click(list, 1);
  // The closed dialog is deleted through a deferred event, which waits for an event loop that this
  // test doesn't run. Sending those events now lets the window's pointer become null.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(window.GaugeListDialog(), nullptr);
  // Closing the list changes nothing in the file: the added gauge was already there, as the reload
  // below confirms.
  EXPECT_EQ(GaugeFileBytes(), saved);
  window.LoadGaugeFile();
  EXPECT_EQ(window.Contents().gauges.at(2).name, "7000 LBF");
}

TEST_F(GaugeCommandsTest, TheSubGaugesPropertiesFromBothMenus) {
  const QPoint sub = SubDialCentre();
  auto subMenu = window.BuildContextMenu(sub);
  EXPECT_EQ(subMenu->title(), "SubGauge");
  // The same dialog is reached from the sub dial's menu and from the main menu. Each pass enters
  // its own upper limit, 250 and then 300, so that both change the file.
  for (int id : std::initializer_list<int>{OCircularDlg::kEditSubGauge, OCircularDlg::kSubGauge}) {
    const QString upper = id == OCircularDlg::kSubGauge ? "300" : "250";
    WhenModal([upper](QWidget* dialog) {
      EXPECT_EQ(dialog->windowTitle(), "Sub Gauge Properties");
      EXPECT_TRUE(Control<QCheckBox>(dialog, OGaugePropDlg::kSubGaugeCheck)->isChecked());
      Control<QLineEdit>(dialog, OGaugePropDlg::kUpperEdit)->setText(upper);
      Control<QComboBox>(dialog, OGaugePropDlg::kUnitsCombo)->setCurrentIndex(3);
      Click(dialog, 1);
    });
    const std::string before = GaugeFileBytes();
    if (id == OCircularDlg::kEditSubGauge) {
      FromMenu(id, sub);
    } else {
      FromMenu(id);
    }
    EXPECT_EQ(window.Contents().subGauge.name, upper.toStdString() + " kN");
    EXPECT_EQ(window.Face().SubDial().Gauge().upperLimit, upper.toInt());
    // Spoils the name in memory, so the second pass must rebuild it from the dialog's values.
    // After that pass it stays spoiled, which gives the Cancel check below a value it can
    // recognise.
    window.Contents().subGauge.name = "changed";
    EXPECT_NE(GaugeFileBytes(), before);
  }
  WhenModal([](QWidget* dialog) { Click(dialog, 2); });
  FromMenu(OCircularDlg::kSubGauge);
  EXPECT_EQ(window.Contents().subGauge.name, "changed");  // Cancel leaves it
}

TEST_F(GaugeCommandsTest, CancellingAppearanceRestoresTheLookAndLeavesTheFileAlone) {
  // Cancel is judged against three snapshots: the file's bytes, the style record and the drawn
  // picture.
  const std::string saved = GaugeFileBytes();
  const gauges::GAUGESTYLE_T before = window.Contents().mainStyle();
  const QImage look = window.Frame().copy();
  WhenModal([this](QWidget* dialog) {
    auto* style = qobject_cast<gauges::CGaugeStyleDlg*>(dialog);
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(window.AppearanceDialog(), style);
    style->Field(gauges::kReadOutScaleEdit)->stepBy(1);
    Type(style->Field(gauges::kMajorDivEdit)->Edit(), "4");
    Control<QCheckBox>(dialog, gauges::kShowLabelCheck)->click();
    // each change is on the face at once
    EXPECT_EQ(window.Contents().mainStyle().majorDiv, 4u);
    // The style and the current gauge each hold the major divisions, so a change must reach both
    // and Cancel must restore both.
    EXPECT_EQ(window.Contents().currentGauge().majorDiv, 4u);
    EXPECT_EQ(window.Contents().mainStyle().showLabel, 0);
    Click(dialog, 2);
  });
  FromMenu(OCircularDlg::kAppearance);
  EXPECT_EQ(window.AppearanceDialog(), nullptr);
  EXPECT_EQ(window.Contents().mainStyle(), before);
  EXPECT_EQ(window.Contents().currentGauge().majorDiv, before.majorDiv);
  EXPECT_EQ(GaugeFileBytes(), saved);
  const QImage after = window.Frame().copy();
  EXPECT_EQ(after, look);
  // what the window holds is what it held: saving again writes the same bytes
  window.WriteGaugeFile();
  EXPECT_EQ(GaugeFileBytes(), saved);
}

// Show Diff ticked, then Cancel: the marker is as it was.
TEST_F(GaugeCommandsTest, CancellingAppearanceLeavesTheMarkerAsItWas) {
  WhenModal([](QWidget* dialog) {
    Control<QCheckBox>(dialog, gauges::kShowDiffCheck)->click();
    Click(dialog, 2);
  });
  FromMenu(OCircularDlg::kAppearance);
  EXPECT_FALSE(window.MarkerSet());
}

// A zoomed size is what Appearance OK and Sub Gauge Edit OK save.
TEST_F(GaugeCommandsTest, TheDialogsSaveTheZoomedSize) {
  window.setGeometry(100, 100, 512, 512);
  FromMenu(OCircularDlg::kZoom100);
  FromMenu(OCircularDlg::kZoomIn);
  const QRect zoomed = window.geometry();
  WhenModal([](QWidget* dialog) { Click(dialog, 1); });
  FromMenu(OCircularDlg::kAppearance);
  // Reloading discards what the window held in memory, so the words compared below are those that
  // OK wrote to the file.
  window.LoadGaugeFile();
  const auto& words = window.Contents().currentEntry().words;
  EXPECT_EQ((std::vector<std::int32_t>(words.begin() + 1, words.begin() + 5)),
            (std::vector<std::int32_t>{zoomed.left(), zoomed.top(), zoomed.width(), zoomed.height()}));
  // Back to the zoomed size and one step out, so the second dialog has a size to save that differs
  // from the one already in the file.
  window.setGeometry(zoomed);
  FromMenu(OCircularDlg::kZoomOut);
  const QRect smaller = window.geometry();
  WhenModal([](QWidget* dialog) { Click(dialog, 1); });
  window.OnCommand(gauges::GaugeWindow::kEditSubGauge);
  window.LoadGaugeFile();
  EXPECT_EQ(window.Contents().currentEntry().words[3], smaller.width());
}

TEST_F(GaugeCommandsTest, AppearanceOkSavesAndShowDiffSetsTheMarker) {
  // The marker that the dialog sets takes this shown weight as its start, so 700 later reads as a
  // difference of 200.
  window.Latest().Store(500.0);
  window.OnTimerTick();
  WhenModal([](QWidget* dialog) {
    EXPECT_FALSE(Control<QCheckBox>(dialog, gauges::kShowDiffCheck)->isChecked());
    Control<QCheckBox>(dialog, gauges::kShowDiffCheck)->click();
    Control<QCheckBox>(dialog, gauges::kShowUserLabelCheck)->click();
    Type(Control<QLineEdit>(dialog, gauges::kUserLabelEdit), "Well 12");
    Type(Control<QLineEdit>(dialog, gauges::kCompanyEdit), "Vessikon");
    Click(dialog, 1);
  });
  FromMenu(OCircularDlg::kAppearance);
  EXPECT_TRUE(window.MarkerSet());
  window.Latest().Store(700.0);
  window.OnTimerTick();
  EXPECT_DOUBLE_EQ(window.Face().Reading().Difference(), 200.0);
  window.LoadGaugeFile();
  EXPECT_EQ(window.Contents().mainStyle().companyText, "Vessikon");
  EXPECT_EQ(window.Contents().mainStyle().userLabel, "Well 12");
  EXPECT_EQ(window.Contents().mainStyle().showUserLabel, 1);
  // Opened again, the dialog takes its Show Diff box from the marker now set.
  WhenModal([](QWidget* dialog) {
    EXPECT_TRUE(Control<QCheckBox>(dialog, gauges::kShowDiffCheck)->isChecked());
    Click(dialog, 2);
  });
  FromMenu(OCircularDlg::kAppearance);
}

// Stored texts are Windows-1252: every printable character comes back from
// a plain OK byte for byte, and typed text is stored in that code.
TEST_F(GaugeCommandsTest, EightBitTextsCrossTheAppearanceDialogAsWindows1252) {
  std::string printable;
  // Collects the bytes from 0x20 to 0xFF, leaving out the delete character 0x7F and the five codes
  // to which Windows-1252 assigns no character.
  for (int c = 0x20; c <= 0xFF; ++c) {
    const bool undefined = c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
    if (c != 0x7F && !undefined) printable += static_cast<char>(c);
  }
  window.Contents().mainStyle().companyText = printable;
  window.Contents().mainStyle().userLabel = "Rig \xB0";
  window.WriteGaugeFile();
  const std::string saved = GaugeFileBytes();
  WhenModal([](QWidget* dialog) {
    EXPECT_EQ(Control<QLineEdit>(dialog, gauges::kUserLabelEdit)->text(), QString::fromUtf8("Rig \u00B0"));
    EXPECT_EQ(Control<QLineEdit>(dialog, gauges::kCompanyEdit)->text().right(3),
              QString::fromUtf8("\u00FD\u00FE\u00FF"));
    Click(dialog, 1);
  });
  FromMenu(OCircularDlg::kAppearance);
  EXPECT_EQ(GaugeFileBytes(), saved);
  WhenModal([](QWidget* dialog) {
    // Each typed character must be stored as one byte: é becomes 0xE9 and the euro sign, U+20AC in
    // Unicode, becomes 0x80.
    Type(Control<QLineEdit>(dialog, gauges::kUserLabelEdit), QString::fromUtf8("\u00E9t\u00E9 \u20AC"));
    Click(dialog, 1);
  });
  FromMenu(OCircularDlg::kAppearance);
  window.LoadGaugeFile();
  EXPECT_EQ(window.Contents().mainStyle().userLabel, "\xE9t\xE9 \x80");
  EXPECT_EQ(window.Contents().mainStyle().companyText, printable);
}

TEST_F(GaugeCommandsTest, SubGaugeAppearanceFromTheAppearanceDialogAndFromTheSubMenu) {
  const std::string saved = GaugeFileBytes();
  const gauges::GAUGESTYLE_T mainBefore = window.Contents().mainStyle();
  const gauges::GAUGESTYLE_T subBefore = window.Contents().subStyle();
  WhenModal([this](QWidget* dialog) {
    // Armed before the button is clicked, because the sub-gauge dialog opens from that click and
    // runs its own event loop. The handler presses neither OK nor Cancel on the appearance dialog,
    // so the button itself is what ends it.
    WhenModal([this](QWidget* sub) {
      EXPECT_EQ(sub->windowTitle(), "Sub Gauge Appearance");
      auto* style = qobject_cast<gauges::CGaugeStyleSubDlg*>(sub);
      ASSERT_NE(style, nullptr);
      EXPECT_EQ(style->Field(gauges::kSubGaugeScaleEdit)->Edit()->text(), "0.55");
      Type(style->Field(gauges::kSubGaugeScaleEdit)->Edit(), "0.7");
      Type(style->Field(gauges::kMinorDivEdit)->Edit(), "3");
      // The scale belongs to the main style and the minor divisions to the sub gauge. Both change
      // while typing, so Cancel has two records to restore.
      EXPECT_DOUBLE_EQ(window.Contents().mainStyle().subGaugeScale, 0.7);
      EXPECT_EQ(window.Contents().subGauge.minorDiv, 3u);
      Click(sub, 2);
    });
    Click(dialog, gauges::kSubGaugeAppearanceButton);
  });
  FromMenu(OCircularDlg::kAppearance);
  EXPECT_EQ(window.Contents().subStyle(), subBefore);
  EXPECT_EQ(window.Contents().mainStyle(), mainBefore);
  window.WriteGaugeFile();
  EXPECT_EQ(GaugeFileBytes(), saved);  // the OK of the appearance dialog saved the same style

  WhenModal([](QWidget* sub) {
    Type(qobject_cast<gauges::CGaugeStyleSubDlg*>(sub)->Field(gauges::kSubGaugeAngleEdit)->Edit(), "3");
    Click(sub, 1);
  });
  FromMenu(OCircularDlg::kSubGaugeAppearance, SubDialCentre());
  // The angle is kept in the main style as well as in the sub style, and OK must set the two
  // alike.
  EXPECT_EQ(window.Contents().mainStyle().subGaugeAngle, 3.0f);
  EXPECT_EQ(window.Contents().subStyle().subGaugeAngle, 3.0f);
  EXPECT_EQ(GaugeFileBytes(), saved);  // not saved by this dialog
}

// The number font dialog that Appearance opens runs through the window's
// runner: the size and colour picked there reach the gauge file on OK.
TEST_F(GaugeCommandsTest, TheNumberFontRunsThroughTheWindowsRunnerToTheGaugeFile) {
  std::vector<std::string> opened;
  const std::uint32_t before = window.Contents().mainStyle().numberFontColor;
  std::uint32_t colour = before;
  // The runner stands in for the modal loop: it works on the dialog directly and returns its
  // result. It is entered twice, first for Appearance and, from the font button's click, again for
  // the font dialog, which gives the order of ids checked below.
  window.SetDialogRunner([&](QDialog& dialog) {
    opened.push_back(dialog.objectName().toStdString());
    if (auto* font = dynamic_cast<gauges::OMyFontDialog*>(&dialog)) {
      QFont chosen = font->currentFont();
      chosen.setPointSize(14);
      font->setCurrentFont(chosen);
      auto* colours = Control<korvane::CColorComboEx>(font, 1139);
      // Takes entry 2, or 3 if 2 is already selected, so the colour is certain to come from a
      // different entry.
      colours->setCurrentIndex(colours->currentIndex() == 2 ? 3 : 2);
      colour = colours->SelectedColor();
      font->accept();
    } else {
      Click(&dialog, gauges::kFontButton);
      Click(&dialog, 1);
    }
    return dialog.result();
  });
  FromMenu(OCircularDlg::kAppearance);
  EXPECT_EQ(opened, (std::vector<std::string>{"164", "150"}));
  window.LoadGaugeFile();
  // The height is stored in tenths of a point, so the chosen 14 points become 140.
  EXPECT_EQ(window.Contents().mainStyle().numberFont.lfHeight, 140);
  EXPECT_EQ(window.Contents().mainStyle().numberFontColor, colour);
  EXPECT_NE(colour, before);
}

TEST_F(GaugeCommandsTest, OtherDialogsFromTheMenuAndTheTransducerNotices) {
  // Each dialog is dismissed through its reject slot by name, which needs no cast to the dialog's
  // type. The flag shows that the command really opened one.
  for (int id : std::initializer_list<int>{OCircularDlg::kSheaveAngle, OCircularDlg::kSetMinMaxTension,
                                           OCircularDlg::kAbout}) {
    bool shown = false;
    WhenModal([&](QWidget* dialog) {
      shown = true;
      QMetaObject::invokeMethod(dialog, "reject");
    });
    FromMenu(id);
    EXPECT_TRUE(shown) << id;
  }
  window.OnCommand(OCircularDlg::kTransducerChanged);
  window.OnCommand(OCircularDlg::kInlineTensionChanged, 1);  // not a LoadPin: nothing
  EXPECT_TRUE(window.isVisible());
}

TEST(GaugeCommandsExitTest, ExitFromTheMenuAndTheTrayPosts103) {
  // Every pass makes its own logger and window, so a notice from one way of exiting can't satisfy
  // the check of the next. The passes take the context menu, the tray menu and the direct exit
  // command in turn.
  for (int source = 0; source < 3; ++source) {
    test::StandInLogger logger;
    korvane::CreateSuiteFolders();
    CHeftorApp app(1);
    platform::RecordingSoundSink sounds;
    OCircularDlg window(app, sounds);
    window.LoadGaugeFile();
    window.InitFace();
    window.resize(512, 512);
    if (source == 0) {
      // The menu is a temporary that lives until the end of the whole statement, so its action
      // still exists while the trigger runs.
      FindAction(window.BuildContextMenu(QPoint(256, 60)).get(), OCircularDlg::kExit)->trigger();
    } else if (source == 1) {
      FindAction(window.BuildTrayMenu().get(), OCircularDlg::kExit)->trigger();
    } else {
      window.OnCommand(OCircularDlg::kAppExit);
    }
    // The notice carries its number and then the slot, which is 4 for instance 1.
    EXPECT_TRUE(logger.WaitFor("103 4")) << source;
    EXPECT_EQ(window.result(), QDialog::Accepted);
  }
}

}  // namespace
}  // namespace heftor
