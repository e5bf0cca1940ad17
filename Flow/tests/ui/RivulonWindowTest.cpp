/*
 * Drives the flow meter's dialogs and main window through their own controls and checks the texts,
 * results and files that come out. A dialog receives a calibration, OK is tried by calling
 * accept(), and the outcome is read back from the dialog; refusals are seen as recorded box texts.
 * Where the window opens a modal dialog itself, the test queues its answer beforehand, because the
 * call does not return until the dialog ends. Window tests share the pair in Window and the helper
 * ShowAt.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <cstdlib>
#include <functional>

#include "Flow/CCascadixApp.h"
#include "Flow/FlowGaugeFile.h"
#include "Flow/ui/CCalibDlg.h"
#include "Flow/ui/CCascadixDlg.h"
#include "Flow/ui/CDlgCalibVolPRateP.h"
#include "Flow/ui/FlowDialogs.h"
#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "shared/blocks/CSharedUnprocessedKorvane.h"
#include "shared/calibration/CCalibrationTemplate.h"
#include "shared/widgets/CBigText.h"
#include "testsupport/ByteBuilder.h"
#include "testsupport/WorldTest.h"

namespace rivulon {
namespace {

struct SuiteFolders : ::testing::Environment {
  void SetUp() override { korvane::GaugeProgram::CreateSuiteFolders(); }
};
const auto* const kFolders = ::testing::AddGlobalTestEnvironment(new SuiteFolders);

// A valid starting point, 0 to 4 V for 0 to 1 m3/s, so that a refusal can be put down to the one
// edit a case makes.
korvane::CCalibFlow AnalogCalibration() {
  korvane::CCalibFlow flow(korvane::CCalibFlow::kFlowMeterForm);
  flow.m_Analog = {0.0, 0.0, 4.0, 1.0, korvane::CVolume::kCubicMetre, korvane::CElapsedTime::kSec, 1.0};
  return flow;
}

// OK on the analog dialog after `edit`; the boxes shown and whether it closed.
struct Refusal {
  // Printed when a check fails, to tell which case it was.
  const char* what;
  std::function<void(CCalibDlg&)> edit;
  const char* message;  // nullptr: accepted
};

TEST(RivulonCalibDlg, OkRefusesWhatCannotBeACalibration) {
  platform::ScopedRecordingPrompter prompter;
  // High volts of 0 equal the low volts, and low volts of 5 exceed the high 4. Index -1 takes the
  // selection away. Qt reads "inf" as a number, so it needs a check of its own and gets the same
  // message as plain text.
  const Refusal cases[] = {
      {"equal volts", [](CCalibDlg& d) { d.HighVoltsEdit()->setText("0"); },
       "The high volts must be greater than low volts"},
      {"reversed volts", [](CCalibDlg& d) { d.LowVoltsEdit()->setText("5"); },
       "The high volts must be greater than low volts"},
      {"equal rates", [](CCalibDlg& d) { d.HighRateEdit()->setText("0"); },
       "The high rate must be greater than low rate"},
      {"no unit", [](CCalibDlg& d) { d.TimeUnitsList()->setCurrentIndex(-1); }, "Please select units"},
      {"not a number", [](CCalibDlg& d) { d.LowRateEdit()->setText("abc"); }, "Please enter a number."},
      {"not finite", [](CCalibDlg& d) { d.HighVoltsEdit()->setText("inf"); }, "Please enter a number."},
      {"good", [](CCalibDlg& d) { d.HighRateEdit()->setText("100"); }, nullptr},
  };
  for (const Refusal& c : cases) {
    // One prompter records for all cases, so it is emptied to leave just the boxes of the current
    // one.
    prompter->clear();
    // A new dialog each time keeps the edits from adding up.
    CCalibDlg dialog(nullptr, AnalogCalibration());
    c.edit(dialog);
    dialog.accept();
    if (c.message == nullptr) {
      EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.what;
      EXPECT_TRUE(prompter->texts().empty()) << c.what;
      EXPECT_DOUBLE_EQ(dialog.Calibration().m_Analog.dHighRate, 100.0);
    } else {
      // A dialog's result is Rejected until it is accepted, so this shows that the refused OK left
      // it open.
      EXPECT_NE(dialog.result(), QDialog::Accepted) << c.what;
      EXPECT_EQ(prompter->texts(), std::vector<std::string>{c.message}) << c.what;
      // A refused OK takes over none of the fields, not even those that were valid.
      EXPECT_EQ(dialog.Calibration().m_Analog, AnalogCalibration().m_Analog) << c.what;
    }
  }
}

TEST(RivulonCalibDlg, ChannelsOneToEightAndTitlesOfSixteenCharacters) {
  CCalibDlg dialog(nullptr, AnalogCalibration());
  // A spin box pulls a value outside its range to the nearest end, so 12 becomes 8.
  dialog.FlowChannelSpin()->setValue(12);
  EXPECT_EQ(dialog.FlowChannelSpin()->value(), 8);
  // The edit's maximum length cuts text set by code just as it limits typing.
  dialog.TitleEdit()->setText("A title longer than sixteen");
  EXPECT_EQ(dialog.TitleEdit()->text().size(), 16);
}

TEST(RivulonCalibDlg, CaptureTakesTheChannelsMeanUntilTheProgressWindowEnds) {
  korvane::CSharedUnprocessedKorvane raw(0);
  ASSERT_TRUE(raw.Create());
  korvane::RawAcquisitionRecord record;
  // Index 2 is channel 3, the one chosen below.
  record.analog[2] = 2.25f;
  raw.Write(record);
  CCalibDlg dialog(nullptr, AnalogCalibration());
  dialog.FlowChannelSpin()->setValue(3);
  dialog.HighButton()->click();
  ASSERT_TRUE(dialog.IsCapturing());
  // OK is held back while samples are coming in, so a half-finished capture cannot be accepted.
  EXPECT_FALSE(dialog.OkButton()->isEnabled());
  // The progress window is a child of the dialog and is found by its object name.
  auto* progress = dialog.findChild<QDialog*>("145");
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->windowTitle(), "Calibrating Upper Limit");
  QTimer::singleShot(700, progress, &QDialog::reject);  // Cancel after the first sample
  // The sampling and the cancel timer both need the event loop, so the test keeps it turning; the
  // cancel at 700 ms is what ends the loop.
  while (dialog.IsCapturing()) {
    QApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
  }
  EXPECT_TRUE(dialog.OkButton()->isEnabled());
  // Cancelling keeps the mean of the samples taken so far: the steady 2.25 V, shown with three
  // decimals.
  EXPECT_EQ(dialog.HighVoltsEdit()->text(), "2.250");
}

TEST(RivulonPulseDlg, CountsPulsesAcrossAWrapAndDividesTheFullScale) {
  // Channel 6 belongs to the second box, whose counts are read from this block; within the record
  // it is index 1.
  korvane::CSharedUnprocessedKorvane raw(2);
  ASSERT_TRUE(raw.Create());
  korvane::RawAcquisitionRecord record;
  record.total[1] = 0xFFFFFF00U;
  raw.Write(record);
  korvane::CCalibFlow flow(korvane::CCalibFlow::kFlowMeterForm);
  flow.m_nVolumeChannel = 6;
  // 10 L over 4 pulses is 2.5 L per pulse, which replaces the 9 given here as soon as the dialog
  // opens.
  flow.m_Pulse = {10.0, 4.0, korvane::CVolume::kLitre, korvane::CElapsedTime::kSec, 9.0};
  CDlgCalibVolPRateP dialog(nullptr, flow);
  EXPECT_EQ(dialog.VolumePerPulseEdit()->text(), "2.5");  // calculated at opening
  // The first click takes the present count as the start and the next one ends the counting, so
  // the button's text tells which of the two comes next.
  dialog.CountButton()->click();
  EXPECT_EQ(dialog.CountButton()->text(), "Stop Count");
  EXPECT_FALSE(dialog.CalculateButton()->isEnabled());
  // 0x100 pulses up to the wrap and 0x3C after it: 256 + 60.
  record.total[1] = 0x0000003CU;  // 0x13C pulses = 316
  raw.Write(record);
  // Called directly, so the test does not wait for a timer.
  dialog.CountTick();
  EXPECT_EQ(dialog.TotalPulsesEdit()->text(), "316");
  dialog.FullScaleEdit()->setText("79");
  dialog.CountButton()->click();  // stop: calculate from what the counting shows
  EXPECT_EQ(dialog.CountButton()->text(), "Count Pulses");
  EXPECT_EQ(dialog.FullScaleEdit()->text(), "10");  // typed while counting: replaced
  dialog.FullScaleEdit()->setText("79");
  // 79 L over 316 pulses. Once the counting has stopped, a typed full scale is used.
  dialog.CalculateButton()->click();
  EXPECT_EQ(dialog.VolumePerPulseEdit()->text(), "0.25");
  dialog.accept();
  EXPECT_DOUBLE_EQ(dialog.Calibration().m_Pulse.dTotalPulses, 316.0);
}

// Doubles show with 15 significant digits, so OK without an edit keeps them.
TEST(RivulonPulseDlg, AnUneditedOkKeepsEveryDigit) {
  korvane::CSharedUnprocessedKorvane raw(2);
  ASSERT_TRUE(raw.Create());
  korvane::CCalibFlow flow(korvane::CCalibFlow::kFlowMeterForm);
  // With six significant digits the count would show as 1.23457e+06, and OK would read back a
  // different number.
  flow.m_Pulse = {37.123456789, 1234567.0, korvane::CVolume::kLitre, korvane::CElapsedTime::kSec, 9.0};
  CDlgCalibVolPRateP dialog(nullptr, flow);
  EXPECT_EQ(dialog.TotalPulsesEdit()->text(), "1234567");
  EXPECT_EQ(dialog.FullScaleEdit()->text(), "37.123456789");
  dialog.accept();
  // Compared for exact equality, since a tolerance would hide a lost last digit.
  EXPECT_EQ(dialog.Calibration().m_Pulse.dTotalPulses, 1234567.0);
  EXPECT_EQ(dialog.Calibration().m_Pulse.dFullScaleVolume, 37.123456789);
}

TEST(RivulonSmallDialogs, UnitsNeedASelectionDecimalsStayWithinZeroToFour) {
  platform::ScopedRecordingPrompter prompter;
  FlowDisplay display;
  CDlgUnits units(nullptr, display);
  // Index -1 leaves the list without a selection, which the dialog has to refuse.
  units.RateUnitsList()->setCurrentIndex(-1);
  units.accept();
  EXPECT_NE(units.result(), QDialog::Accepted);
  EXPECT_EQ(prompter->texts(), std::vector<std::string>{"Please select units"});
  units.RateUnitsList()->setCurrentIndex(units.RateUnitsList()->findText("L"));
  units.TimeUnitsList()->setCurrentIndex(units.TimeUnitsList()->findText("min"));
  // The refusal left the dialog usable, so the same one can be accepted after the units are
  // chosen.
  units.accept();
  // The display changes here, when the caller takes the units over.
  units.TakeUnits(display);
  EXPECT_EQ(display.rateVolumeUnit, korvane::CVolume::kLitre);
  EXPECT_EQ(display.timeUnit, korvane::CElapsedTime::kMin);

  CDecimalDlg decimals(nullptr, 3, 3);
  // The range ends at 4, so 9 is pulled back to it.
  decimals.FlowSpin()->setValue(9);
  EXPECT_EQ(decimals.FlowDecimals(), 4);
  CDlgSingalType type(nullptr, 1);
  EXPECT_TRUE(type.PulseButton()->isChecked());
  // The two radio buttons exclude each other, so checking this one clears Pulse and the type goes
  // from 1 to 0.
  type.AnalogButton()->setChecked(true);
  EXPECT_EQ(type.SignalType(), 0);
}

// Each window test in a world of its own: the calibration command registers
// a title in the suite's calibration template, which the next window reads.
class RivulonWindow : public korvane::test::WorldTest {
 protected:
  // The folders made once by SuiteFolders are not in a test's own world, so they are made again
  // for each.
  RivulonWindow() { korvane::GaugeProgram::CreateSuiteFolders(); }
};

// Members are built in the order of declaration, and the window's initialiser uses startup, so
// startup has to stay first. Copy 2 is used, hence the entry "Rivulon2" looked up below.
struct Window {
  CCascadixApp startup{2};
  CCascadixDlg window{startup, startup.Copy().CalibrationPath()};
};

void ShowAt(CCascadixDlg& window, int width, int height) {
  window.resize(width, height);
  window.show();
  // Delivers the pending show and resize events, so that the controls have their places before a
  // test reads them.
  QApplication::processEvents();
}

TEST_F(RivulonWindow, WideWindowsShowTheReadOutsSideBySideTallOnesStacked) {
  Window w;
  // 200 is well below half of 640, so the read-outs go side by side; at 300 by 400 below they are
  // stacked. The same window is resized, which also shows that the layout follows a change of
  // size.
  ShowAt(w.window, 640, 200);
  const QRect rate = w.window.RateReadOut()->geometry();
  const QRect volume = w.window.VolumeReadOut()->geometry();
  EXPECT_EQ(volume.top(), rate.top());
  EXPECT_GT(volume.left(), rate.right());
  EXPECT_EQ(w.window.VolumeLabel()->geometry().top(), w.window.RateLabel()->geometry().top());

  ShowAt(w.window, 300, 400);
  EXPECT_EQ(w.window.VolumeReadOut()->geometry().left(), w.window.RateReadOut()->geometry().left());
  EXPECT_GT(w.window.VolumeReadOut()->geometry().top(), w.window.RateReadOut()->geometry().bottom());
  EXPECT_GT(w.window.VolumeLabel()->geometry().top(), w.window.RateReadOut()->geometry().bottom());
}

// The stored place is the frame's: a framed window gets the client rectangle
// inside it, so a save and a restart keep the size.
TEST_F(RivulonWindow, AStoredFrameGivesTheClientRectangleInsideIt) {
  // The margins are left 2, top 29, right 2 and bottom 2: the corner moves to (12, 49), the width
  // is 308 - 4 = 304 and the height 312 - 31 = 281.
  EXPECT_EQ(korvane::ClientRectFor(QRect(10, 20, 308, 312), QMargins(2, 29, 2, 2)), QRect(12, 49, 304, 281));
}

TEST_F(RivulonWindow, LabelsCaptionAndKeysThatDoNotClose) {
  Window w;
  ShowAt(w.window, 300, 250);
  EXPECT_EQ(w.window.windowTitle(), "Flow Meter");
  EXPECT_EQ(w.window.RateLabel()->text(), "Flow Rate (m3/sec)");
  EXPECT_EQ(w.window.VolumeLabel()->text(), "Volume (m3)");
  EXPECT_EQ(w.window.RateReadOut()->Text(), "0.000");
  for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
    // Sent straight to the window, so the result does not depend on which control has the focus.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&w.window, &press);
    EXPECT_TRUE(w.window.isVisible());
  }
  EXPECT_FALSE(w.window.AlwaysOnTopAction()->isChecked());
  w.window.AlwaysOnTopAction()->trigger();
  EXPECT_TRUE(w.window.AlwaysOnTopAction()->isChecked());
  EXPECT_TRUE(w.window.windowFlags() & Qt::WindowStaysOnTopHint);
  w.window.AlwaysOnTopAction()->trigger();
  EXPECT_FALSE(w.window.AlwaysOnTopAction()->isChecked());
}

// Cancelling the calibration dialog still registers the title and tells
// the logger; accepting one rewrites the calibration file.
TEST_F(RivulonWindow, TheCalibrationCommandRegistersTheTitleEvenOnCancel) {
  Window w;
  ShowAt(w.window, 300, 250);
  const std::string path = w.window.CalibrationPath();
  // Queued first because OnCalibrations blocks in the modal dialog; the dialog's own event loop
  // then runs this answer.
  QTimer::singleShot(0, [] {
    if (auto* dialog = qobject_cast<CCalibDlg*>(QApplication::activeModalWidget())) {
      dialog->TitleEdit()->setText("Ignored");
      dialog->reject();
    }
  });
  w.window.OnCalibrations();
  // The title typed before the cancel is dropped, so the caption stays without one.
  EXPECT_EQ(w.window.windowTitle(), "Flow Meter");
  korvane::CCalibrationTemplate calibrationTemplate;
  // Read from the file, which shows that the registration was stored and not just held by the
  // window.
  ASSERT_TRUE(calibrationTemplate.ReadTemplateFile());
  std::string registered;
  std::string title;
  calibrationTemplate.Lookup("Rivulon2", registered, title);
  EXPECT_EQ(registered, path);

  QTimer::singleShot(0, [] {
    if (auto* dialog = qobject_cast<CCalibDlg*>(QApplication::activeModalWidget())) {
      dialog->TitleEdit()->setText("Line B");
      dialog->HighRateEdit()->setText("2");
      dialog->accept();
    }
  });
  w.window.OnCalibrations();
  EXPECT_EQ(w.window.windowTitle(), "Flow Meter (Line B)");
  korvane::CCalibFlow written;
  // The file is read afresh to prove that accepting wrote the new values.
  ASSERT_TRUE(written.ReadCalFile(path));
  EXPECT_EQ(written.m_strTitle, "Line B");
  EXPECT_DOUBLE_EQ(written.m_Analog.dHighRate, 2.0);
  // This object still holds the entries from before the second command, so it has to be read
  // again.
  ASSERT_TRUE(calibrationTemplate.ReadTemplateFile());
  calibrationTemplate.Lookup("Rivulon2", registered, title);
  EXPECT_EQ(title, "Line B");
}

// Saves what the window looks like in both layouts for a look by eye
// (RIVULON_SHOT=<prefix>: <prefix>-wide.png and <prefix>-tall.png).
TEST(RivulonWindowShot, BothLayouts) {
  Window w;
  // The texts are set by hand, so the pictures show long values without any acquisition data.
  w.window.RateReadOut()->SetText("1234.567");
  w.window.VolumeReadOut()->SetText("89.125");
  const struct {
    const char* name;
    int width;
    int height;
  } shots[] = {{"wide", 640, 200}, {"tall", 300, 360}};
  for (const auto& shot : shots) {
    ShowAt(w.window, shot.width, shot.height);
    const QImage image = w.window.grab().toImage();
    EXPECT_FALSE(image.isNull());
    // Without the variable nothing is written, and the test just checks that the window can be
    // drawn in both layouts.
    if (const char* prefix = std::getenv("RIVULON_SHOT")) {
      image.save(QString("%1-%2.png").arg(prefix, shot.name));
    }
  }
}

}  // namespace
}  // namespace rivulon
