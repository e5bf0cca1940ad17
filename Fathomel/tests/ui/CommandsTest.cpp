// The panel's commands offscreen: enable rules and check marks, the
// depth-change flow, the reset question, the logger's current files, the
// encoder record files and the simulation, with dialogs answered by a script.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>

#include "Fathomel/document/LoggerFiles.h"
#include "Fathomel/tests/ui/FrameFixture.h"
#include "Fathomel/ui/CKorvaneView.h"
#include "Fathomel/ui/CSettingsSheet.h"
#include "Fathomel/ui/CommandIds.h"
#include "Fathomel/ui/OMainDialogBar.h"
#include "Fathomel/ui/PanelCommands.h"
#include "platform/files/WindowsPath.h"
#include "shared/commands/CommandIds.h"
#include "shared/registry/ORegistry.h"

namespace fathomel {
namespace {

using test::FrameTest;
using test::Settle;

// Answers each dialog with the next step of the script and keeps the titles.
class CommandsTest : public FrameTest {
 protected:
  CommandsTest() {
    PanelServices& services = frame->Commands()->Services();
    // The services are held by reference, so the panel uses these replacements from here on. The
    // lambdas capture the fixture and are valid as long as it lives.
    services.run = [this](QDialog& dialog) {
      titles.push_back(dialog.windowTitle().toStdString());
      // A dialog the test did not plan for is cancelled instead of blocking, and its title is
      // still recorded.
      if (script.empty()) return static_cast<int>(QDialog::Rejected);
      // The step leaves the queue before it runs, so a dialog that opens another from inside its
      // step gets the following entry, not the same one again.
      auto step = std::move(script.front());
      script.pop_front();
      return step(dialog);
    };
    // The openers start no program; the prefix records which of the two was used, along with the
    // path in its stored Windows form.
    services.openers.openText = [this](const std::string& stored) {
      opened.push_back("text " + stored);
      return true;
    };
    services.openers.openReport = [this](const std::string& stored) {
      opened.push_back("report " + stored);
      return true;
    };
    // Stands in for both the open and the save dialog and returns whatever path the test last put
    // into chosenFile.
    services.chooseFile = [this](QWidget*, bool, const QString&, const QString&, const std::string&) {
      return chosenFile;
    };
  }

  // Enabled states and check marks are refreshed by UpdateCommandUI, so without that call the
  // action could still show the state from before the test's last change.
  bool Enabled(int id) {
    frame->Commands()->UpdateCommandUI();
    return frame->Commands()->Action(id)->isEnabled();
  }
  bool Checked(int id) {
    frame->Commands()->UpdateCommandUI();
    return frame->Commands()->Action(id)->isChecked();
  }
  // Presses a button by its object name, which for many controls is the numeric control id, and
  // returns the result the button's handler left in the dialog. The button itself has to end the
  // dialog.
  static std::function<int(QDialog&)> Click(const char* name) {
    return [name](QDialog& dialog) {
      dialog.findChild<QPushButton*>(name)->click();
      return dialog.result();
    };
  }
  // Fills in the dialog and closes it as OK would, without going through a button.
  static std::function<int(QDialog&)> Accept(std::function<void(QDialog&)> fill) {
    return [fill](QDialog& dialog) {
      fill(dialog);
      dialog.accept();
      return dialog.result();
    };
  }
  // The named edit must exist, as the lookup result is used unchecked.
  static void SetText(QDialog& dialog, const char* name, const QString& text) {
    dialog.findChild<QLineEdit*>(name)->setText(text);
  }

  // Steps are consumed from the front, one per dialog, so a test queues them in the order the
  // dialogs will appear and before it runs the command.
  std::deque<std::function<int(QDialog&)>> script;
  std::vector<std::string> titles;
  std::vector<std::string> opened;
  std::string chosenFile;
};

TEST_F(CommandsTest, DebugModeRules) {
  doc.SimulateDualEncoder();  // a two-encoder box
  // The expected enabled state outside and inside debug mode, for one command id; the same table
  // is checked twice, around the switch to debug mode.
  struct Case {
    int id;
    bool normal;
    bool debug;
  };
  const Case cases[] = {{kCmdResetOdometer, true, false},    {kCmdSettings, true, false},
                        {kCmdDebugHex, false, true},         {kCmdReversePrimary, false, true},
                        {kCmdReverseSecondary, false, true}, {kCmdDebugOn, true, true}};
  for (const Case& c : cases) EXPECT_EQ(Enabled(c.id), c.normal) << c.id;
  OMainDialogBar* bar = frame->DialogBar();
  EXPECT_TRUE(bar->Span()->isEnabled());
  EXPECT_TRUE(bar->Tracking()->isEnabled());
  EXPECT_TRUE(bar->Secondary()->isEnabled());
  // Tracking ties the secondary depth to the primary, so its edit is disabled while Settings stays
  // available. Settle lets pending events run before the states are read.
  bar->SetTracking(true);
  Settle();
  EXPECT_TRUE(Enabled(kCmdSettings));
  EXPECT_FALSE(bar->Secondary()->isEnabled()) << "the secondary follows the primary while tracking";

  ASSERT_TRUE(frame->Commands()->Execute(kCmdDebugOn));
  EXPECT_TRUE(Checked(kCmdDebugOn));
  for (const Case& c : cases) EXPECT_EQ(Enabled(c.id), c.debug) << c.id;
  EXPECT_FALSE(bar->Span()->isEnabled());
  EXPECT_FALSE(bar->Tracking()->isEnabled());
  EXPECT_TRUE(bar->Secondary()->isEnabled()) << "raw presets of the second counter";
  // Execute checks the enabled state itself and returns false, so a shortcut or a direct call
  // cannot get past a greyed menu item.
  EXPECT_FALSE(frame->Commands()->Execute(kCmdSettings)) << "a disabled command does not run";

  ASSERT_TRUE(frame->Commands()->Execute(kCmdReversePrimary));
  EXPECT_TRUE(doc.IsReversed(0));
  EXPECT_TRUE(Checked(kCmdReversePrimary));
  // SimulateDualEncoder toggles: this second call drops the second encoder, and what depends on it
  // must be disabled even though debug mode is still on.
  doc.SimulateDualEncoder();  // back to the single-encoder box
  EXPECT_FALSE(Enabled(kCmdReverseSecondary));
  EXPECT_FALSE(bar->Secondary()->isEnabled());
}

TEST_F(CommandsTest, SingleEncoderOnlyIsOfferedWithTwoEncoders) {
  // With one encoder the command is refused as well as hidden; a hidden item alone would not stop
  // a direct Execute.
  EXPECT_FALSE(frame->Commands()->Execute(kCmdSingleEncoderOnly));
  EXPECT_FALSE(frame->Commands()->Action(kCmdSingleEncoderOnly)->isVisible());
  doc.SimulateDualEncoder();
  ASSERT_TRUE(frame->Commands()->Execute(kCmdSingleEncoderOnly));
  EXPECT_TRUE(doc.IsSingleEncoderOnly());
  EXPECT_TRUE(Checked(kCmdSingleEncoderOnly));
}

// With a two-encoder box "Single Encoder Only" stands fourth in the Edit
// menu with a separator after it; with one encoder neither is there.
TEST_F(CommandsTest, SingleEncoderOnlyHasItsPlaceInTheEditMenu) {
  QMenu* edit = nullptr;
  for (QMenu* menu : frame->menuBar()->findChildren<QMenu*>()) {
    if (menu->title() == "&Edit") edit = menu;
  }
  ASSERT_NE(edit, nullptr);
  const auto shown = [&] {
    // The menu is never really opened here, so the signal is emitted by hand to let the menu bring
    // its items up to date as it would on opening.
    emit edit->aboutToShow();
    std::vector<std::string> items;
    for (QAction* action : edit->actions()) {
      // Invisible actions are left out and separators become "-", so the list holds what the
      // operator would see and its indexes are menu positions.
      if (action->isVisible()) items.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    }
    return items;
  };
  std::vector<std::string> one = shown();
  EXPECT_EQ(std::count(one.begin(), one.end(), "Single Encoder Only"), 0);
  ASSERT_GE(one.size(), 4u);
  EXPECT_NE(one[3], "-") << "no separator is left behind";
  doc.SimulateDualEncoder();
  std::vector<std::string> two = shown();
  ASSERT_GE(two.size(), 5u);
  EXPECT_EQ(two[3], "Single Encoder Only");
  EXPECT_EQ(two[4], "-");
  // The first three items must be unchanged, which shows that the command was inserted after them
  // and did not replace one.
  EXPECT_EQ(std::vector<std::string>(two.begin(), two.begin() + 3),
            std::vector<std::string>(one.begin(), one.begin() + 3));
}

TEST_F(CommandsTest, AboutShowsTheProgramsBox) {
  // The About box is run by the frame, not by the panel's commands, so the frame needs the
  // scripted runner too; otherwise the dialog would not be answered by the script.
  frame->SetDialogRunner(frame->Commands()->Services().run);
  QString text;
  script.push_back([&text](QDialog& dialog) {
    for (const QLabel* label : dialog.findChildren<QLabel*>()) text += label->text();
    return static_cast<int>(QDialog::Accepted);
  });
  ASSERT_TRUE(frame->Actions().Execute(korvane::kCmdAppAbout));
  EXPECT_EQ(titles, std::vector<std::string>{"About Fathomel"});
  EXPECT_TRUE(text.contains("Fathomel")) << text.toStdString();
  EXPECT_TRUE(text.contains("Version")) << text.toStdString();
}

TEST_F(CommandsTest, AlarmTogglesNeedAListOrALimit) {
  EXPECT_FALSE(Enabled(kCmdDepthAlarm));
  EXPECT_FALSE(Enabled(kCmdSpeedAlarm));
  // One depth in the list makes the depth alarm available, and a limit above zero the speed alarm.
  // Both depend on the settings, not on whether the alarm is already on.
  doc.Settings().m_alarms.m_aryDepths = {100.0};
  doc.Settings().m_alarms.m_dSpeedLimit = 10;
  doc.ApplySettings();
  ASSERT_TRUE(frame->Commands()->Execute(kCmdDepthAlarm));
  EXPECT_TRUE(doc.IsDepthAlarmOn());
  // The toggle is written into the settings as well as the running state, so the two agree.
  EXPECT_EQ(doc.Settings().m_alarms.m_bDepthAlarm, 1u);
  EXPECT_TRUE(Checked(kCmdDepthAlarm));
  ASSERT_TRUE(frame->Commands()->Execute(kCmdSpeedAlarm));
  EXPECT_TRUE(Checked(kCmdSpeedAlarm));
  // Running the same command again switches the alarm off.
  ASSERT_TRUE(frame->Commands()->Execute(kCmdSpeedAlarm));
  EXPECT_FALSE(doc.IsSpeedAlarmOn());
}

TEST_F(CommandsTest, OdometerLogCommandsFollowTheLoggingState) {
  // The command is enabled and reports success without a log file; it just opens nothing.
  ASSERT_TRUE(frame->Commands()->Execute(kCmdViewOdometerLog));
  EXPECT_TRUE(opened.empty()) << "no log yet";
  // Creates the folders the program writes to before logging starts.
  CKorvaneApp::CreateFolders();
  EXPECT_TRUE(Enabled(kCmdStartOdometerLog));
  EXPECT_FALSE(Enabled(kCmdStopOdometerLog));
  ASSERT_TRUE(frame->Commands()->Execute(kCmdStartOdometerLog));
  // Start and stop exclude each other: exactly one of them is enabled, depending on whether
  // logging runs.
  EXPECT_FALSE(Enabled(kCmdStartOdometerLog));
  EXPECT_TRUE(Enabled(kCmdStopOdometerLog));
  ASSERT_TRUE(frame->Commands()->Execute(kCmdStopOdometerLog));
  EXPECT_FALSE(doc.IsLoggingOdometer());
  ASSERT_TRUE(frame->Commands()->Execute(kCmdViewOdometerLog));
  EXPECT_EQ(opened, std::vector<std::string>{std::string("text ") + kOdometerLogPath});
}

TEST_F(CommandsTest, ResetAsksFirst) {
  doc.Session().m_aryOdometers = {12.0, 3.0};
  // Copies the saved odometers into the live encoders, index 0 to the primary and 1 to the
  // secondary, so the test starts from 12.0 and 3.0.
  doc.RestoreSession();
  // The answer is queued before the command, because the question is asked and answered inside
  // Execute.
  prompter->queueAnswer(platform::mb::IDNO);
  ASSERT_TRUE(frame->Commands()->Execute(kCmdResetOdometer));
  EXPECT_EQ(doc.Primary().m_dOdometer, 12.0);
  prompter->queueAnswer(platform::mb::IDYES);
  ASSERT_TRUE(frame->Commands()->Execute(kCmdResetOdometer));
  EXPECT_EQ(prompter->shown().back().text, "Are you sure to reset odometer ?");
  EXPECT_EQ(doc.Primary().m_dOdometer, 0.0);
  EXPECT_EQ(doc.Secondary().m_dOdometer, 0.0);
  // The saved session is cleared along with the live values; otherwise the next restore would
  // bring 12.0 back.
  EXPECT_EQ(doc.Session().m_aryOdometers[0], 0.0);
}

TEST_F(CommandsTest, LoggerFilesAreOfferedByNameAndOpenedWhenTheyExist) {
  EXPECT_FALSE(Enabled(kCmdOpenTextFile)) << "no logger settings";
  EXPECT_FALSE(Enabled(kCmdOpenRawFile));
  korvane::ORegistry registry(platform::HKEY_CURRENT_USER, 0, false);
  ASSERT_TRUE(registry.CreateKey("SOFTWARE\\Vessikon\\Korvane\\Scrivo\\Settings"));
  // An extension with no name in front of it must not count as a file, so the text command stays
  // disabled while the raw command, which has a full path, is enabled.
  ASSERT_TRUE(registry.SetString("TXT File", ".txt"));
  ASSERT_TRUE(registry.SetString("KRR File", "C:\\Data\\2026-12-17\\run.KRR"));
  EXPECT_FALSE(Enabled(kCmdOpenTextFile)) << "the extension must follow a name";
  EXPECT_TRUE(Enabled(kCmdOpenRawFile));
  ASSERT_TRUE(registry.SetString("TXT File", "C:\\Data\\run.txt"));
  EXPECT_TRUE(Enabled(kCmdOpenTextFile));

  // Named but missing: nothing starts.
  ASSERT_TRUE(frame->Commands()->Execute(kCmdOpenTextFile));
  // Enabling looks at the stored name alone. Whether the file exists is checked when the command
  // runs, so it returns true here but opens nothing.
  ASSERT_TRUE(frame->Commands()->Execute(kCmdOpenRawFile));
  EXPECT_TRUE(opened.empty());

  for (const char* stored : {"C:\\Data\\run.txt", "C:\\Data\\2026-12-17\\run.KRR"}) {
    // The stored Windows path is mapped to a local one to create the file, while the openers below
    // still receive the stored form.
    const std::filesystem::path native = platform::nativePath(stored);
    std::filesystem::create_directories(native.parent_path());
    std::ofstream(native) << "x";
  }
  ASSERT_TRUE(frame->Commands()->Execute(kCmdOpenTextFile));
  ASSERT_TRUE(frame->Commands()->Execute(kCmdOpenRawFile));
  EXPECT_EQ(opened,
            (std::vector<std::string>{"text C:\\Data\\run.txt", "report C:\\Data\\2026-12-17\\run.KRR"}));
}

TEST_F(CommandsTest, EnterInChangeDepthOpensTheSettingsAtTheEncoderPage) {
  script.push_back([](QDialog& dialog) {
    QPushButton* encoder = dialog.findChild<QPushButton*>("1105");
    // Being the default button is what makes Enter press it, so the click below stands for Enter.
    EXPECT_TRUE(encoder->isDefault());
    encoder->click();
    return dialog.result();
  });
  // -2 is neither a page index nor the -1 used for "no page", so an untouched value would show
  // that the settings sheet did not open.
  int openedAt = -2;
  // The cast holds because this second step answers the settings sheet; the order of the two
  // queued steps matters.
  script.push_back([&openedAt](QDialog& dialog) {
    openedAt = static_cast<CSettingsSheet&>(dialog).Tabs()->currentIndex();
    return static_cast<int>(QDialog::Rejected);
  });
  ASSERT_TRUE(frame->Commands()->Execute(kCmdChangeDepth));
  Settle();
  EXPECT_EQ(titles, (std::vector<std::string>{"Change Depth", "Fathomel Settings"}));
  EXPECT_EQ(openedAt, 0);
  // The requested page is used once and then reset to -1, so a later plain Settings command is not
  // sent to the encoder page.
  EXPECT_EQ(frame->Commands()->SettingsPageToOpen(), -1);

  titles.clear();
  // The other button, 1107, leads to page 2 by the same route.
  script.push_back(Click("1107"));
  script.push_back([&openedAt](QDialog& dialog) {
    openedAt = static_cast<CSettingsSheet&>(dialog).Tabs()->currentIndex();
    return static_cast<int>(QDialog::Rejected);
  });
  frame->Commands()->OnChangeDepth();
  Settle();
  EXPECT_EQ(openedAt, 2) << "the alarms page";
}

TEST_F(CommandsTest, ChangePrimaryPutsTheTypedDepthIntoTheDialogBar) {
  struct Case {
    const char* typed;
    int unit;
    const char* bar;
  };
  // Unit 0 is metres and 1 is feet. A suffix overrides the current unit: 12F is 12 x 0.3048 =
  // 3.6576, shown as 3.66m, and 30.5m is 30.5 / 0.3048 = 100.07ft. A bare 100 is taken in the
  // current unit, feet here.
  const Case cases[] = {{"12F", 0, "3.66m"}, {"30.5m", 1, "100.07ft"}, {"100", 1, "100.00ft"}};
  for (const Case& c : cases) {
    doc.Settings().m_units.m_nDepthUnit = static_cast<std::uint32_t>(c.unit);
    doc.ApplyUnits();
    // Two dialogs follow each other: button 1112 in "Change Depth" leads to the one where the
    // depth is typed.
    script.push_back(Click("1112"));
    script.push_back(Accept([&c](QDialog& dialog) { SetText(dialog, "1006", c.typed); }));
    frame->Commands()->OnChangeDepth();
    Settle();
    EXPECT_EQ(frame->DialogBar()->Primary()->text().toStdString(), c.bar) << c.typed;
  }
  // Not a depth: the dialog bar keeps what it had.
  script.push_back(Click("1112"));
  script.push_back(Accept([](QDialog& dialog) { SetText(dialog, "1006", "deep"); }));
  frame->Commands()->OnChangeDepth();
  // 100.00ft is what the last case of the table left in the bar.
  EXPECT_EQ(frame->DialogBar()->Primary()->text(), "100.00ft");
}

TEST_F(CommandsTest, ChangeSecondaryWithTrackingSetsTheOffset) {
  doc.Settings().m_units.m_nDepthUnit = 1;
  doc.ApplyUnits();
  // The document keeps the offset in metres whatever unit is shown, so 1.0 appears in the dialog
  // as 3.28 feet.
  doc.SetSecondaryOffset(1.0);
  QString shownOffset;
  script.push_back(Click("1113"));
  script.push_back([&shownOffset](QDialog& dialog) {
    shownOffset = dialog.findChild<QLineEdit*>("1110")->text();
    auto* tracking = dialog.findChild<QCheckBox*>("1070");
    EXPECT_FALSE(dialog.findChild<QLineEdit*>("1110")->isEnabled());
    // Ticking tracking swaps the two edits: the secondary depth (1007) is locked and the offset
    // (1110) opens for typing.
    tracking->click();
    EXPECT_FALSE(dialog.findChild<QLineEdit*>("1007")->isEnabled());
    EXPECT_TRUE(dialog.findChild<QLineEdit*>("1110")->isEnabled());
    SetText(dialog, "1110", "6.56168");
    dialog.accept();
    return dialog.result();
  });
  frame->Commands()->OnChangeDepth();
  Settle();
  EXPECT_EQ(shownOffset, "3.28");
  EXPECT_TRUE(frame->IsTracking());
  // 6.56168 ft x 0.3048 is 2.0 m within rounding of the typed digits, hence the tolerance.
  EXPECT_NEAR(doc.SecondaryOffset(), 2.0, 1e-5);
}

TEST_F(CommandsTest, EncoderRecordFilesGoThroughTheChosenPage) {
  doc.SimulateDualEncoder();
  // A value that differs from the primary's, so that finding it there later proves it came through
  // the file.
  doc.Settings().m_secondary.m_nPulsesPerRev = 720;
  chosenFile = "C:\\Records\\wheel.enc";
  std::filesystem::create_directories(platform::nativePath("C:\\Records"));
  script.push_back(
      Accept([](QDialog& dialog) { dialog.findChild<QAbstractButton*>("secondaryEncoder")->click(); }));
  ASSERT_TRUE(frame->Commands()->Execute(kCmdSaveEncoderSettings));
  EXPECT_EQ(titles, std::vector<std::string>{"Select Encoder"});
  // A record has a fixed size of 68 bytes on disk; another size would mean that the file layout
  // has changed.
  EXPECT_EQ(std::filesystem::file_size(platform::nativePath(chosenFile)), 68u);

  script.push_back(
      Accept([](QDialog& dialog) { dialog.findChild<QAbstractButton*>("primaryEncoder")->click(); }));
  ASSERT_TRUE(frame->Commands()->Execute(kCmdGetEncoderSettings));
  // Saved from the secondary page and loaded into the primary: the record does not tie itself to
  // the page it came from.
  EXPECT_EQ(doc.Settings().m_primary.m_nPulsesPerRev, 720u);
  EXPECT_EQ(doc.Session().m_strEncoderRecordPath, chosenFile);

  // Cancel in "Select Encoder" ends the command.
  doc.Settings().m_primary.m_nPulsesPerRev = 1000;
  // The script is empty by now, so the runner rejects "Select Encoder". Had the file been loaded
  // all the same, 1000 would have gone back to 720.
  ASSERT_TRUE(frame->Commands()->Execute(kCmdGetEncoderSettings));
  EXPECT_EQ(doc.Settings().m_primary.m_nPulsesPerRev, 1000u);
}

TEST_F(CommandsTest, WellSchematicCommandsWaitForTheirModule) {
  EXPECT_FALSE(Enabled(kCmdWellSchematic));
  EXPECT_FALSE(Enabled(kCmdToolString));
  EXPECT_FALSE(Enabled(kCmdOpenWellSchematic));
  // Supplying the handler is what enables the command. The values it returns are then stored in
  // the document.
  frame->Commands()->Services().wells.editToolString = [](QWidget*) { return ToolString{2.0, 3.0}; };
  ASSERT_TRUE(frame->Commands()->Execute(kCmdToolString));
  EXPECT_EQ(doc.Tool().top, 2.0);
  EXPECT_EQ(doc.Tool().bottom, 3.0);

  // -1 is no depth unit, so the check below shows that the editor was called and got the
  // document's current unit.
  int unitGiven = -1;
  frame->Commands()->Services().wells.editItems = [&unitGiven](QWidget*, int unit) {
    unitGiven = unit;
    return true;
  };
  frame->Commands()->Services().wells.saveFile = [](const std::string&) { return true; };
  doc.Settings().m_units.m_nDepthUnit = 1;
  doc.ApplyUnits();
  ASSERT_TRUE(frame->Commands()->Execute(kCmdWellSchematic));
  EXPECT_EQ(unitGiven, 1);
  // Accepted edits mark the document as changed, which the asterisk shows; a document without a
  // file is called "Untitled".
  EXPECT_EQ(frame->windowTitle(), "Untitled* - Fathomel");
  chosenFile = "C:\\Wells\\w1.wsm";
  // Saving removes the asterisk and puts the bare file name, without its folder, into the title.
  ASSERT_TRUE(frame->Commands()->Execute(kCmdSaveWellSchematic));
  EXPECT_EQ(frame->windowTitle(), "w1.wsm - Fathomel") << "the document's file names the window";
  frame->Commands()->Services().wells.openFile = [](const std::string&) { return true; };
  chosenFile = "C:\\Wells\\Deep Well.wsm";
  ASSERT_TRUE(frame->Commands()->Execute(kCmdOpenWellSchematic));
  EXPECT_EQ(frame->windowTitle(), "Deep Well.wsm - Fathomel");
  // Opening also remembers the path in the session.
  EXPECT_EQ(doc.Session().m_strWellSchematicPath, chosenFile);
}

TEST_F(CommandsTest, SimulationDialogSetsTheSpeedAndDirection) {
  QString label;
  script.push_back([&label](QDialog& dialog) {
    label = dialog.findChild<QComboBox*>("direction")->currentText();
    EXPECT_EQ(dialog.findChild<QLineEdit*>("speed")->text(), "10") << "10 m/min when none was set";
    SetText(dialog, "speed", "6");
    dialog.accept();
    return dialog.result();
  });
  // The command opens the simulation dialog with its own direction already chosen, here "Up".
  ASSERT_TRUE(frame->Commands()->Execute(kCmdSimUp));
  EXPECT_EQ(label, "Up");
  EXPECT_TRUE(Checked(kCmdSimulateSingle));
  // 6 m/min in counts a minute, the depth falling.
  const auto n = static_cast<std::int32_t>(std::trunc(6.0 / doc.Primary().m_dScale));
  // With n at 0, -n would equal n and the direction checks would prove nothing. The scale is
  // metres per count, so at 0.001 for example, 6 m/min would be 6000 counts a minute.
  ASSERT_GT(n, 0);
  EXPECT_EQ(doc.Encoder().Simulation().Speed(), -n);

  // Index 2 is the downward direction. The speed edit is left alone, so the result +n also shows
  // that the 6 m/min entered before was kept.
  script.push_back(
      Accept([](QDialog& dialog) { dialog.findChild<QComboBox*>("direction")->setCurrentIndex(2); }));
  ASSERT_TRUE(frame->Commands()->Execute(kCmdSimulationSettings));
  EXPECT_EQ(doc.Encoder().Simulation().Speed(), n);
  // Stationary sets the speed to 0 but is still a simulation command.
  ASSERT_TRUE(frame->Commands()->Execute(kCmdSimStationary));
  EXPECT_EQ(doc.Encoder().Simulation().Speed(), 0);
}

// Each command that enters the simulation lays the odometer view out again
// for the rows shown now.
TEST_F(CommandsTest, EnteringTheSimulationLaysTheOdometerOutAgain) {
  CKorvaneView* view = frame->OdometerView();
  // A row left out takes the place of the row above it.
  const auto odometerLaidOut = [view] {
    return view->Rows().rows[kRowPrimaryOdo] != view->Rows().rows[kRowSpeed];
  };
  // A reference into the settings: writing to it changes the option without applying it, so no
  // layout is triggered by the change itself.
  std::uint32_t& odometerShown = doc.Settings().m_primary.m_bDisplayOdometer;
  for (int command : {kCmdSimulateSingle, kCmdSimUp, kCmdSimStationary}) {
    // The odometer row comes or goes after the last layout.
    odometerShown = odometerLaidOut() ? 0 : 1;
    ASSERT_TRUE(frame->Commands()->Execute(command));
    EXPECT_TRUE(doc.Encoder().Simulation().IsOn());
    EXPECT_EQ(odometerLaidOut(), odometerShown != 0) << command;
    // Each round has to enter the simulation afresh; a command given while it already runs would
    // not test the entry.
    doc.SimulateSingleEncoder();  // out of the simulation again
  }
}

TEST_F(CommandsTest, ContextMenuOffersTheOtherDepthUnitAndTheSecondaryRow) {
  doc.Settings().m_primary.m_bDisplaySecondaryDepth = 0;
  CKorvaneView* view = frame->OdometerView();
  QMenu* menu = view->ContextMenu();
  // Taken once and used throughout: ContextMenu() updates the same actions in place, so later
  // calls change the texts seen through this list.
  const QList<QAction*> items = menu->actions();
  EXPECT_EQ(items[0]->objectName(), "32816");
  // The item shows the depth in the unit it would switch to: feet while metres are in use, and
  // metres after the trigger below has set unit 1.
  EXPECT_EQ(items[0]->text(), "Primary Depth: 0.00ft");
  EXPECT_EQ(items[1]->text(), "Display Secondary Depth");
  items[1]->trigger();
  // The trigger flips the stored option, and the item's text turns from "Display" to "Hide" when
  // the menu is next prepared.
  EXPECT_EQ(doc.Settings().m_primary.m_bDisplaySecondaryDepth, 1u);
  view->ContextMenu();
  EXPECT_EQ(items[1]->text(), "Hide Secondary Depth");
  items[0]->trigger();
  EXPECT_EQ(doc.DepthUnit(), 1u);
  view->ContextMenu();
  EXPECT_EQ(items[0]->text(), "Primary Depth: 0.00m");
}

}  // namespace
}  // namespace fathomel
