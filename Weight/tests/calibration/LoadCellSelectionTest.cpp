/*
 * Drives the transducer selection and calibration dialog through its controls and checks the list,
 * the fields, the messages, the gauge commands and the file left behind. Edits stay in memory
 * until Apply or OK writes them, so the cases read the file back to tell what was saved. Replies
 * to message boxes and child dialogs are queued before the click that asks for them. Captures and
 * verify are moved on by calling their tick methods directly, which keeps the readings independent
 * of real time.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QScrollBar>

#include "Weight/tests/calibration/CalibrationFixture.h"
#include "Weight/ui/CSelectTypeDlg.h"
#include "shared/widgets/CMultiPoingDlg.h"
#include "shared/widgets/CMultiPointCtrl.h"
#include "shared/widgets/CProgressDlg.h"

namespace heftor::test {
namespace {

using korvane::kTransducerAnalog;
using korvane::kTransducerDigital;
using korvane::kTransducerLoadPin;
using korvane::kTransducerSlickLine;
using platform::mb::IDNO;
using platform::mb::IDYES;

class LoadCellSelectionTest : public CalibrationFixture {
 protected:
  void SetUp() override {
    CalibrationFixture::SetUp();
    // The current transducer is kind 0, index 1. With headings counted, the rows are Analog 0,
    // Hook 5T 1, Hook 10T 2, Digital 3, Counter 4, LoadPin 5, Pin 6, SlickLine 7 and Slick 8.
    WriteCalFile(kCalPath, {{0, "Hook 5T"}, {0, "Hook 10T"}, {1, "Counter"}, {2, "Pin"}, {3, "Slick"}}, 0, 1);
  }
  // Picks a kind (and size) in the type dialog.
  void AnswerType(int kind, int size = -1) {
    Answer([kind, size](QDialog& d) {
      // The reference cast throws if some other dialog opened, so an answer cannot be spent on the
      // wrong one unnoticed.
      auto& types = dynamic_cast<CSelectTypeDlg&>(d);
      types.TypeList()->setCurrentRow(kind);
      if (size >= 0) types.SizeCombo()->setCurrentIndex(size);
      // The dialog never enters its own loop here; accept() sets the result that is then handed
      // back as if it had.
      types.accept();
      return types.result();
    });
  }
};

TEST_F(LoadCellSelectionTest, OpeningListsTheKindsAndShowsTheCurrentTransducer) {
  Open();
  EXPECT_EQ(dialog->windowTitle(), "Transducer Selection and Calibration");
  EXPECT_EQ(Lines(), (QStringList{"Analog", "Hook 5T", "Hook 10T", "Digital", "Counter", "LoadPin", "Pin",
                                  "SlickLine", "Slick"}));
  EXPECT_TRUE(dialog->List()->IsHeading(0));
  // Index 1 of the first kind is row 2, because the heading takes row 0.
  EXPECT_EQ(dialog->List()->currentRow(), 2);
  EXPECT_EQ(Control<QLabel>("1170")->text(), "Current Transducer is: Hook 10T");
  EXPECT_EQ(Text("2132"), "Hook 10T");
  EXPECT_EQ(Text("2134"), "0.5");
  EXPECT_EQ(Text("2136"), "2.5");
  EXPECT_EQ(Text("2138"), "2000");
  EXPECT_EQ(Text("2144"), "1");
  EXPECT_EQ(Control<QPushButton>("1228")->text(), "&Verify");
  EXPECT_EQ(dialog->EditingState(), CLoadCellSelectionDlg::kEditNone);
}

TEST_F(LoadCellSelectionTest, EachKindShowsItsOwnControls) {
  Open();
  const struct {
    int line;
    const char* dampingLabel;
    const char* entryLabel;
    bool entryShown, middleShown, unitShown, tensionReadOnly, inlineShown;
    const char* fullTitle;
  } cases[] = {{1, "Damping:", "Line Size:", false, false, true, false, true, "Full Scale"},
               {4, "Time Sample:", "Line Size:", false, false, true, false, false, "Full Scale"},
               {6, "Damping:", "Line Size:", true, true, true, true, false, "Full Scale 1000"},
               {8, "Damping:", "Diameter:", true, false, false, true, false, "Full Scale"}};
  // One dialog runs through the rows in turn, so controls shown for one kind must also be hidden
  // again for the next.
  for (const auto& c : cases) {
    SelectLine(c.line);
    EXPECT_EQ(Control<QLabel>("2143")->text(), c.dampingLabel) << c.line;
    EXPECT_EQ(Control<QLabel>("1202")->text(), c.entryLabel) << c.line;
    // isHidden() tells whether the control itself was hidden, whatever the state of its parents.
    EXPECT_EQ(!Control<QComboBox>("1142")->isHidden(), c.entryShown) << c.line;
    EXPECT_EQ(Control<QComboBox>("1142")->isEnabled(), c.entryShown) << c.line;
    EXPECT_EQ(!Control("2137")->isHidden(), c.middleShown) << c.line;
    EXPECT_EQ(!Control<QPushButton>("1127")->isHidden(), c.middleShown) << c.line;
    EXPECT_EQ(!Control<QComboBox>("2140")->isHidden(), c.unitShown) << c.line;
    // The load pin and slick line tensions are read-only because they follow from the chosen line
    // size or diameter.
    EXPECT_EQ(Control("2138")->isReadOnly(), c.tensionReadOnly) << c.line;
    EXPECT_EQ(!Control<QCheckBox>("1095")->isHidden(), c.inlineShown) << c.line;
    EXPECT_EQ(Control<QLabel>("1221")->text(), c.fullTitle) << c.line;
  }
  SelectLine(6);
  EXPECT_EQ(Control<QComboBox>("1142")->count(), 6);  // the line sizes
  SelectLine(1);
  EXPECT_FALSE(Control("2147")->isEnabled());  // inline: no sheave angle
  Control<QCheckBox>("1095")->click();
  EXPECT_TRUE(Control("2147")->isEnabled());
}

TEST_F(LoadCellSelectionTest, NewTakesTheKindDefaultsAndTheChosenSize) {
  Open();
  AnswerType(kTransducerSlickLine, 1);
  Click("1111");
  EXPECT_EQ(opened, std::vector<std::string>{"157"});
  EXPECT_EQ(Text("2132"), "New SlickLine");
  // Size 1 is the second slick line diameter, whose full scale is 6631.
  EXPECT_EQ(Text("2138"), "6631");
  EXPECT_EQ(Text("2142"), "2");
  EXPECT_EQ(dialog->EditingState(), CLoadCellSelectionDlg::kEditNew);
  EXPECT_EQ(Lines().back(), "New SlickLine");
  EXPECT_EQ(dialog->List()->currentRow(), Lines().size() - 1);
  AnswerType(kTransducerLoadPin, 1);  // "5/16": 1000 and 500 times its ratio
  Click("1111");
  EXPECT_EQ(Text("2132"), "New LoadPin");
  // The ratio of "5/16" is 6.48695982385: times 1000 it gives the full scale, times 500 the middle
  // point.
  EXPECT_EQ(Text("2138"), "6486.95982385");
  EXPECT_EQ(Text("2139"), "3243.479911925");
  AnswerType(kTransducerAnalog);
  Click("1111");
  EXPECT_EQ(Text("2142"), "1");
  EXPECT_EQ(Text("2147"), "90");
  EXPECT_EQ(Text("2144"), "4");
  EXPECT_EQ(Text("2134"), "0");
  // Replies Rejected without touching the dialog, as a user's Cancel would.
  Answer([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
  const QStringList before = Lines();
  Click("1111");
  EXPECT_EQ(Lines(), before);  // the type dialog cancelled: nothing new
}

TEST_F(LoadCellSelectionTest, CopyNamesTheCopyAndNeedsAName) {
  Open();
  Type("2132", "Twenty-two characters!");  // 22 characters
  Click("1123");
  // The prefix "Copy of " takes 8 of the 24 characters a name may have, so 16 of the 22 remain.
  EXPECT_EQ(Text("2132"), "Copy of Twenty-two chara");
  EXPECT_EQ(Text("2132").size(), 24);
  EXPECT_EQ(dialog->EditingState(), CLoadCellSelectionDlg::kEditCopy);
  // The copy follows the last transducer of its kind. The original still reads Hook 10T: the typed
  // name went to the copy alone.
  EXPECT_EQ(Lines().mid(1, 3), (QStringList{"Hook 5T", "Hook 10T", "Copy of Twenty-two chara"}));
  Type("2132", "");
  Click("1123");
  EXPECT_EQ(prompter->texts(), std::vector<std::string>{"Please enter a name for this transducer"});
  EXPECT_EQ(prompter->shown().back().style, platform::mb::OK | platform::mb::ICONEXCLAMATION);
}

// Checks which transducer is shown after a delete. The search goes on to later kinds that have
// any, here from 1 past the empty 2 to 3, and falls back to the last transducer of the first kind
// when nothing follows.
TEST_F(LoadCellSelectionTest, DeletingTheLastOfAKindShowsTheNextKindOrTheLastOfTheFirst) {
  WriteCalFile(kCalPath, {{0, "A1"}, {0, "A2"}, {1, "D1"}, {3, "S1"}, {3, "S2"}}, 1, 0);
  Open();
  prompter->setDefaultAnswer(IDYES);
  SelectLine(4);  // D1
  Click("1144");
  EXPECT_EQ(prompter->texts().back(), "Are you sure you want to delete D1");
  EXPECT_EQ(std::make_pair(dialog->ShownKind(), dialog->ShownIndex()), std::make_pair(3u, 0));
  EXPECT_EQ(Text("2132"), "S1");
  // The rows moved up by two, since the Digital heading went away with D1: S1 is now row 4 and S2
  // row 5.
  SelectLine(5);  // S2
  Click("1144");
  SelectLine(4);  // S1, the only one left of its kind
  Click("1144");
  // No kind follows SlickLine, so the choice is A2, the last of kind 0.
  EXPECT_EQ(std::make_pair(dialog->ShownKind(), dialog->ShownIndex()), std::make_pair(0u, 1));
  EXPECT_EQ(Lines(), (QStringList{"Analog", "A1", "A2"}));
  EXPECT_EQ(dialog->List()->currentRow(), 2);
}

TEST_F(LoadCellSelectionTest, DeletingWhileEditingAsksFirst) {
  Open();
  AnswerType(kTransducerAnalog);
  Click("1111");
  prompter->queueAnswer(IDNO);
  // Choosing another row does not end the editing state, so the delete below still meets the
  // question.
  SelectLine(1);
  const QStringList before = Lines();
  Click("1144");
  // A single message was shown: after No, the delete confirmation is not reached.
  EXPECT_EQ(prompter->texts(), std::vector<std::string>{"It is in editing. Do you want to give up editing?"});
  EXPECT_EQ(Lines(), before);
}

TEST_F(LoadCellSelectionTest, ApplyWritesTheShownTransducerAsCurrentAndTellsTheGauge) {
  Open();
  SelectLine(6);  // Pin
  // Changes the channel in the same step, to show that Apply saves the field values as well as the
  // choice of current transducer.
  Type("2142", "3");
  Click("1162");
  EXPECT_EQ(gauge, std::vector<int>{CLoadCellSelectionDlg::kTransducerChanged});
  EXPECT_EQ(Control<QLabel>("1170")->text(), "Current Transducer is: Pin");
  EXPECT_EQ(dialog->Applied(), std::make_pair(2u, 0));
  const korvane::CalFile file = ReadBack(kCalPath);
  EXPECT_EQ(file.m_nCurrentKind, 2u);
  EXPECT_EQ(file.m_nCurrentIndex, 0);
  EXPECT_EQ(file.List(2)[0]->m_settings.nChannel, 3u);
}

TEST_F(LoadCellSelectionTest, CancelWritesNothingThoughSelectionChangesKeptTheEdits) {
  const std::string before = FileBytes(kCalPath);
  Open();
  Type("2132", "Renamed");
  SelectLine(1);
  // Moving to another row takes the typed name into memory, and the list shows it at once. The
  // file comparison below shows that this is not yet a save.
  EXPECT_EQ(Lines().at(2), "Renamed");  // committed in memory
  Control<QPushButton>("2")->click();
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_EQ(FileBytes(kCalPath), before);
}

// Both answers close the dialog with Accepted. Yes makes Counter (1, 0) current, while No leaves
// Hook 10T (0, 1).
TEST_F(LoadCellSelectionTest, OkAsksBeforeMakingAnotherTransducerCurrent) {
  const struct {
    int answer;
    std::uint32_t kind;
    int index;
  } cases[] = {{IDYES, 1, 0}, {IDNO, 0, 1}};
  for (const auto& c : cases) {
    Open();
    SelectLine(4);  // Counter
    prompter->queueAnswer(c.answer);
    Control<QPushButton>("1")->click();
    EXPECT_EQ(prompter->texts().back(), "Do you want to make Counter the current transducer ?");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    const korvane::CalFile file = ReadBack(kCalPath);
    EXPECT_EQ(std::make_pair(file.m_nCurrentKind, file.m_nCurrentIndex), std::make_pair(c.kind, c.index));
    // Puts the starting file back, because the next round opens a new dialog on it and expects
    // Hook 10T to be current.
    WriteCalFile(kCalPath, {{0, "Hook 5T"}, {0, "Hook 10T"}, {1, "Counter"}, {2, "Pin"}, {3, "Slick"}}, 0, 1);
  }
}

// Fills in values the dialog has no field for, then presses OK untouched. Writing back the visible
// fields alone would lose them.
TEST_F(LoadCellSelectionTest, OkOnAnUnchangedTransducerKeepsEverythingItDoesNotShow) {
  korvane::CalFile file = ReadBack(kCalPath);
  file.List(0)[1]->m_settings.nLinear = 1;
  file.List(0)[1]->m_settings.dTimeSample = 0.25;
  // A third point on the same line, 1000 per volt: 3.5 V gives 3000. It becomes the table's new
  // upper end.
  file.List(0)[1]->AddPoint(3000, 3.5, 3000, "top");
  ASSERT_TRUE(file.WriteCalFile(kCalPath, false));
  Open();
  Control<QPushButton>("1")->click();
  const korvane::CalFile after = ReadBack(kCalPath);
  const korvane::OLoadCell& cell = *after.List(0)[1];
  EXPECT_EQ(cell.m_settings.nLinear, 1u);
  EXPECT_DOUBLE_EQ(cell.m_settings.dTimeSample, 0.25);
  ASSERT_EQ(cell.m_aryPoints.size(), 3u);
  // The table's ends are the zero and full-scale fields; comments stay.
  EXPECT_DOUBLE_EQ(cell.m_aryPoints[2].dTension, 3000.0);
  EXPECT_EQ(cell.m_aryPoints[2].strComment, "top");
}

TEST_F(LoadCellSelectionTest, FieldsAreReadAsTypedOrRefusedWithTheFrameworksMessage) {
  Open();
  Type("2144", "150");  // beyond the up-down's range: taken as typed
  // The typed 150 does not move the scroll bar, which stays at 1. The other direction does work:
  // moving the bar overwrites the field.
  EXPECT_EQ(Control<QScrollBar>("2145")->value(), 1);
  Control<QScrollBar>("2145")->setValue(7);
  EXPECT_EQ(Text("2144"), "7");
  Type("2144", "150");
  Click("1162");
  EXPECT_EQ(ReadBack(kCalPath).List(0)[1]->m_settings.nDamping, 150u);
  // The successful Apply above posted a command; clearing it lets the last check show that the
  // refused ones post nothing.
  gauge.clear();
  Type("2136", "two");
  Click("1162");
  Type("2142", "1.5");
  Click("1162");
  EXPECT_EQ(prompter->texts(),
            (std::vector<std::string>{"Please enter a number.", "Please enter an integer."}));
  EXPECT_TRUE(gauge.empty());
  // The same 24 characters limit the name of a copy.
  EXPECT_EQ(Control("2132")->maxLength(), 24);
}

// A push button normally clicks when the space bar is released, so both the press and the release
// are sent. The four buttons would apply, delete, start a capture and accept; the checks after the
// loop look for traces of each.
TEST_F(LoadCellSelectionTest, SpaceNeverPressesTheFocusedButton) {
  Open();
  const std::string before = FileBytes(kCalPath);
  for (const char* id : {"1162", "1144", "1125", "1"}) {
    QPushButton* button = Control<QPushButton>(id);
    button->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(button, &press);
    QApplication::sendEvent(button, &release);
  }
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_FALSE(dialog->Capture().Capturing());
  EXPECT_TRUE(prompter->texts().empty());
  EXPECT_EQ(FileBytes(kCalPath), before);
}

// A new analog transducer starts with an empty table, so the dialog must supply the two end points
// itself.
TEST_F(LoadCellSelectionTest, ThePointTableOpensOnATransducerWithoutPoints) {
  Open();
  AnswerType(kTransducerAnalog);
  Click("1111");
  Type("2134", "0.25");
  Type("2136", "4.25");
  Type("2138", "400");
  Answer([](QDialog& d) {
    auto& points = dynamic_cast<korvane::CMultiPoingDlg&>(d);
    EXPECT_EQ(points.Points().size(), 2u);
    points.accept();
    return points.result();
  });
  Click("1244");
  EXPECT_EQ(opened.back(), "175");
  // Accepting the table unchanged returns the same voltages to the fields.
  EXPECT_EQ(Text("2134"), "0.25");
  EXPECT_EQ(Text("2136"), "4.25");
  SelectLine(static_cast<int>(Lines().indexOf("Pin")));  // not analog: the table does not open
  Click("1244");
  EXPECT_EQ(opened.back(), "175");
  // The two are the type dialog and one point table; the press on Pin added none.
  EXPECT_EQ(opened.size(), 2u);
}

// ---- captures and verify against the fake raw block

TEST_F(LoadCellSelectionTest, ACaptureFillsTheVoltageFieldAndASecondPressStartsNothing) {
  Open();
  Click("1125");
  ASSERT_TRUE(dialog->Capture().Capturing());
  korvane::CProgressDlg* progress = dialog->Capture().Progress();
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->windowTitle(), "Calibrating Lower Limit");
  // While a capture runs, both buttons are ignored: the progress window stays the same object and
  // one start command is posted.
  Click("1126");
  Click("1125");
  EXPECT_EQ(dialog->Capture().Progress(), progress);
  // Takes a reading at once, without waiting for a timer: 1.5 V from the raw block, shown with
  // three decimals.
  dialog->Capture().TickCapture();
  EXPECT_EQ(Text("2134"), "1.500");
  EXPECT_EQ(Text("2136"), "2.5");
  EXPECT_EQ(gauge, std::vector<int>{32787});
  // 20 steps of 50 ms use up the 1000 ms. The capture then ends and posts 32788, the counterpart
  // of the 32787 sent at its start.
  for (int tick = 0; tick < 20; ++tick) progress->Tick();  // 1000 ms of 50 ms steps
  EXPECT_EQ(gauge, (std::vector<int>{32787, 32788}));
  // A new raw value proves that the second capture reads afresh and fills the upper field.
  raw.Write(Analog(3.25F));
  Click("1126");
  EXPECT_EQ(dialog->Capture().Progress()->windowTitle(), "Calibrating Upper Limit");
  dialog->Capture().TickCapture();
  EXPECT_EQ(Text("2136"), "3.250");
  Click("1127");  // the middle point is a load pin's only
  EXPECT_TRUE(prompter->texts().empty());
}

// A capture and a verify run side by side here, and closing has to stop both. The one start and
// one stop command belong to the capture; verify posts none.
TEST_F(LoadCellSelectionTest, CapturesAndVerifyStopWhenTheDialogCloses) {
  Open();
  Click("1126");
  Click("1228");
  ASSERT_TRUE(dialog->Capture().Verifying());
  Control<QPushButton>("2")->click();
  EXPECT_FALSE(dialog->Capture().Capturing());
  EXPECT_FALSE(dialog->Capture().Verifying());
  EXPECT_EQ(gauge, (std::vector<int>{32787, 32788}));
  EXPECT_EQ(Control<QPushButton>("1228")->text(), "Verify");
}

TEST_F(LoadCellSelectionTest, VerifyShowsTheLiveReadingAndWeightAndFollowsTheFields) {
  Open();
  Click("1228");
  EXPECT_EQ(Control<QPushButton>("1228")->text(), "Stop");
  dialog->Capture().TickVerify();
  EXPECT_EQ(Text("1226"), "1.500");
  // With 0 at 0.5 V and 2000 at 2.5 V, the live 1.5 V gives (1.5 - 0.5) * 2000 / 2 = 1000.
  EXPECT_EQ(Text("1227"), "1000.000");
  Type("2142", "2");  // the verify device follows the fields: channel 2 reads nothing
  dialog->Capture().TickVerify();
  EXPECT_EQ(Text("1226"), "0.000");
  Click("1228");
  EXPECT_EQ(Control<QPushButton>("1228")->text(), "Verify");
  EXPECT_FALSE(dialog->Capture().Verifying());
  Click("1228");
  // Verify belongs to the transducer shown, so choosing another row stops it instead of carrying
  // on with the new one.
  SelectLine(1);  // another transducer ends the run
  EXPECT_FALSE(dialog->Capture().Verifying());
}

TEST_F(LoadCellSelectionTest, WithoutTheRawBlockNothingStarts) {
  // Set before Open so that the devices the dialog asks for are the ones without a raw block.
  noRawBlock = true;
  Open();
  Click("1125");
  Click("1228");
  // Capture and verify each report the same message once and leave their state untouched, and no
  // start command reaches the gauge.
  EXPECT_EQ(prompter->texts(),
            (std::vector<std::string>{"Unable to start calibration", "Unable to start calibration"}));
  EXPECT_EQ(Control<QPushButton>("1228")->text(), "Verify");
  EXPECT_FALSE(dialog->Capture().Capturing());
  EXPECT_TRUE(gauge.empty());
}

}  // namespace
}  // namespace heftor::test
