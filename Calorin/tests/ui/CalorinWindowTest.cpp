/*
 * Drives the main window and the calibration dialog through their widgets and then reads the files
 * they leave behind. A window takes its place, unit and title from files while it is constructed,
 * so a test that needs certain values writes the file first. Double clicks, menu actions and
 * accept() are called directly and have done their work on return. Messages go to a recording
 * prompter in the dialog tests, where their text and number are checked.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSpinBox>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Calorin/CCalorinApp.h"
#include "Calorin/TemperatureGaugeFile.h"
#include "Calorin/ui/CCalibDlg.h"
#include "Calorin/ui/CCalorinDlg.h"
#include "Calorin/ui/CommandIds.h"
#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "platform/text/Windows1252.h"
#include "shared/calibration/CCalibCalorin.h"
#include "shared/process/ProgramCopies.h"
#include "shared/widgets/CBigText.h"
#include "shared/widgets/ControlId.h"
#include "testsupport/ByteBuilder.h"

namespace calorin {
namespace {

// The program creates the suite's folders before its window reads or writes.
struct SuiteFolders : ::testing::Environment {
  void SetUp() override { CCalorinApp::CreateSuiteFolders(); }
};
// The registration happens while static objects are initialised, so SetUp runs before the first
// test wherever main is defined. googletest takes ownership of the object and deletes it.
const auto* const kFolders = ::testing::AddGlobalTestEnvironment(new SuiteFolders);

using korvane::test::ByteBuilder;
using korvane::test::Bytes;

// sendEvent delivers the event before it returns, so a caller can look at the label or the file
// straight away. No press or release goes with it.
void DoubleClick(QWidget* widget) {
  const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
  QMouseEvent event(QEvent::MouseButtonDblClick, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

// ASSERT cannot be used in a function that returns a value. After a failed read the test is marked
// as failed and the default unit comes back.
std::int32_t StoredUnit(const std::string& gaugePath) {
  CalorinGauge gauge;
  EXPECT_EQ(TemperatureGaugeFile::Read(gaugePath, gauge), TemperatureGaugeFile::ReadResult::Read);
  return gauge.displayUnit;
}

TEST(CalorinWindowTest, DoubleClickCyclesTheUnitAndWritesTheGaugeFile) {
  CCalorinApp startup(2);
  const std::string gaugePath = startup.Copy().GaugePath();
  CCalorinDlg window(startup, startup.Copy().CalibrationPath());
  EXPECT_EQ(window.UnitLabel()->text(), QString::fromUtf8("Temperature (°C)"));

  DoubleClick(window.ReadOut());
  EXPECT_EQ(window.UnitLabel()->text(), QString::fromUtf8("Temperature (°F)"));
  // 52 is the stored number for °F and 51 for °C; the second double click must lead back to 51.
  EXPECT_EQ(StoredUnit(gaugePath), 52);
  DoubleClick(window.ReadOut());
  EXPECT_EQ(window.UnitLabel()->text(), QString::fromUtf8("Temperature (°C)"));
  EXPECT_EQ(StoredUnit(gaugePath), 51);

  // Every field as the window holds it, window place included.
  ByteBuilder b;
  b.str("KORVANE_CALORIN_GAUGE").str("Factory gauge").u32(1);
  const std::size_t end = b.placeholder();
  // The window is never shown here and so has no frame yet: its own width and height are those of
  // the frame, which is what the file holds.
  b.i32(window.pos().x()).i32(window.pos().y()).i32(window.width()).i32(window.height());
  b.u32(0x000000).u32(0xFFFFFF).i32(2).i32(51);
  b.patchEnd(end);
  EXPECT_EQ(korvane::test::readBytes(platform::nativePath(gaugePath)), Bytes(b));
}

// The stored place is the frame's (the offscreen platform frames a shown
// window with a border): a restart and a save keep it where it was.
TEST(CalorinWindowTest, TheStoredPlaceIsTheFramesAndASaveKeepsIt) {
  CCalorinApp startup(4);
  const std::string gaugePath = startup.Copy().GaugePath();
  CalorinGauge stored;
  stored.left = 60;
  stored.top = 70;
  stored.width = 300;
  stored.height = 200;
  // The file must exist before the window is constructed, for that is when the place is read.
  ASSERT_TRUE(TemperatureGaugeFile::Write(gaugePath, stored));
  CCalorinDlg window(startup, startup.Copy().CalibrationPath());
  window.show();
  // The frame appears only after the platform has handled the show, so a few rounds of events are
  // run first.
  for (int k = 0; k < 10; ++k) QApplication::processEvents();
  // Without a visible frame the two rectangles would be equal, and the checks below could not tell
  // which of them is stored.
  ASSERT_NE(window.frameGeometry(), window.geometry());
  EXPECT_EQ(window.frameGeometry(), QRect(60, 70, 300, 200));

  DoubleClick(window.ReadOut());  // writes the gauge file
  CalorinGauge saved;
  ASSERT_EQ(TemperatureGaugeFile::Read(gaugePath, saved), TemperatureGaugeFile::ReadResult::Read);
  // If the inner size were saved instead, the window would shrink by its border at every restart.
  EXPECT_EQ(QRect(saved.left, saved.top, saved.width, saved.height), QRect(60, 70, 300, 200));
}

TEST(CalorinWindowTest, ABlankTitleKeepsTheCaptionAndATitleReplacesIt) {
  CCalorinApp startup(3);
  const std::string path = startup.Copy().CalibrationPath();
  korvane::CCalibCalorin calibration;
  // Four blanks count as no title. Below, "  Mud return" loses its leading blanks on the way to
  // the caption.
  calibration.m_strTitle = "    ";
  ASSERT_TRUE(calibration.WriteFactoryCalFile(path));
  {
    CCalorinDlg window(startup, path);
    EXPECT_EQ(window.windowTitle(), "Calorinmeter");
  }
  calibration.m_strTitle = "  Mud return";
  ASSERT_TRUE(calibration.WriteFactoryCalFile(path));
  // The title is read at construction, so the rewritten file needs a second window to show its
  // effect.
  CCalorinDlg window(startup, path);
  EXPECT_EQ(window.windowTitle(), "Mud return");
}

// The menu's entries are the command layer's: each named by its command id
// and run through the window's router.
TEST(CalorinWindowTest, MenuEntriesAreCommandsNamedByTheirIds) {
  CCalorinApp startup(2);
  const std::string gaugePath = startup.Copy().GaugePath();
  // With the old file gone, the successful read further down proves that the menu command wrote a
  // new one.
  std::remove(platform::nativePath(gaugePath).c_str());
  CCalorinDlg window(startup, startup.Copy().CalibrationPath());
  auto* bar = window.findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  std::vector<QString> options;
  for (QAction* action : bar->actions().at(0)->menu()->actions()) options.push_back(action->objectName());
  // The names are the command ids as decimal text, and the comparison covers their order in the
  // menu too.
  EXPECT_EQ(options, (std::vector<QString>{"32771", "32774", "32772", "32773", "32775", "32779"}));
  EXPECT_EQ(bar->actions().at(1)->menu()->actions().at(0)->objectName(), "57664");

  auto* place = korvane::FindControl<QAction>(window, kCmdSetWindowPosition);
  ASSERT_NE(place, nullptr);
  place->trigger();
  CalorinGauge stored;
  EXPECT_EQ(TemperatureGaugeFile::Read(gaugePath, stored), TemperatureGaugeFile::ReadResult::Read);

  // Moves the window away first, since it might already stand at (0, 0) and the command would then
  // show no effect.
  window.move(40, 50);
  auto* home = korvane::FindControl<QAction>(window, kCmdMoveHome);
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Backspace));
  home->trigger();
  EXPECT_EQ(window.pos(), QPoint(0, 0));
}

// googletest builds the fixture anew for each test, so the recorded texts start empty, while the
// tests share one calibration path.
struct CalibrationDialogTest : ::testing::Test {
  const std::string path = korvane::CopyOf(korvane::CopiedProgram::Calorin, 4).CalibrationPath();
  platform::ScopedRecordingPrompter prompter;
};

TEST_F(CalibrationDialogTest, EqualVoltagesAreRefusedAndNothingIsWritten) {
  CCalibDlg dialog(nullptr, path, 3, "Tank", 0);
  // The bytes are read after the dialog is constructed, because its constructor creates the file
  // when there is none.
  const Bytes before = korvane::test::readBytes(platform::nativePath(path));  // the factory file
  dialog.LowVoltsEdit()->setText("2.5");
  dialog.HighVoltsEdit()->setText("2.5");
  dialog.accept();
  // A dialog's result starts as Rejected, and a refused accept() returns before it changes that.
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  ASSERT_EQ(prompter->texts().size(), 1U);
  EXPECT_EQ(prompter->texts()[0], "The low and the high voltage must differ.");
  EXPECT_EQ(korvane::test::readBytes(platform::nativePath(path)), before);

  dialog.HighVoltsEdit()->setText("five");  // not a number: refused as well
  dialog.accept();
  EXPECT_EQ(prompter->texts().back(), "Please enter a number.");
  EXPECT_EQ(korvane::test::readBytes(platform::nativePath(path)), before);
}

TEST_F(CalibrationDialogTest, OkWritesTheCalibrationFileByteForByte) {
  CCalibDlg dialog(nullptr, path, 6, "Tank", 0);
  EXPECT_EQ(dialog.ChannelSpin()->value(), 6);
  EXPECT_EQ(dialog.TypeList()->currentIndex(), 0);
  // The list keeps its unit numbers as unsigned data, so the search uses an unsigned value as
  // well.
  dialog.UnitsList()->setCurrentIndex(dialog.UnitsList()->findData(52U));
  dialog.LowTemperatureEdit()->setText("32");
  dialog.HighTemperatureEdit()->setText("212");
  dialog.LowVoltsEdit()->setText("0.5");
  dialog.HighVoltsEdit()->setText("4.5");
  dialog.TitleEdit()->setText("Tank 2");
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(prompter->texts().empty());

  ByteBuilder b;
  b.str("KORVANE_CALORIN_CAL").str("Factory cals");
  const std::size_t end = b.placeholder();
  // The damping has no control in the dialog: its 1 comes from the file read at construction. The
  // other numbers are the ones entered above, channel 6 and type 0 being those given to the
  // constructor.
  b.u32(3).f64(0.5).f64(4.5).f64(32).f64(212).i32(6).i32(1).i32(52).str("Tank 2").i32(0).str("");
  b.patchEnd(end);
  EXPECT_EQ(korvane::test::readBytes(platform::nativePath(path)), Bytes(b));
}

TEST_F(CalibrationDialogTest, ACurveWithEqualFrequenciesIsNotTaken) {
  const std::string curve = "C:\\Probes\\flat.rtd";
  // Six heading lines, then the points "0,9" and "5,9": two temperatures with the same frequency,
  // between which no temperature could be worked out.
  korvane::test::writeBytes(platform::nativePath(curve),
                            Bytes{'1', '\n', '2', '\n', '3', '\n', '4', '\n', '5', '\n',
                                  '6', '\n', '0', ',',  '9', '\n', '5', ',',  '9', '\n'});
  CCalibDlg dialog(nullptr, path, 1, "", 1);
  dialog.SetCurveFile(curve);
  // The message comes when the file is chosen, not at OK. accept() then writes the path held
  // before, which is empty.
  ASSERT_EQ(prompter->texts().size(), 1U);
  dialog.accept();
  korvane::CCalibCalorin written;
  ASSERT_TRUE(written.ReadCalFile(path));
  EXPECT_TRUE(written.m_strCurveFile.empty());
}

TEST(CalorinWindowShot, ReadOutShowsTheValue) {
  CCalorinApp startup(1);
  CCalorinDlg window(startup, startup.Copy().CalibrationPath());
  window.ReadOut()->SetText("23.47");
  window.show();
  QApplication::processEvents();
  const QImage shot = window.grab().toImage();
  EXPECT_FALSE(shot.isNull());
  // The picture is saved only when CALORIN_SHOT names a file; otherwise the test just checks that
  // the window can be rendered.
  if (const char* out = std::getenv("CALORIN_SHOT")) {
    shot.save(out);
  }
}

}  // namespace
}  // namespace calorin
