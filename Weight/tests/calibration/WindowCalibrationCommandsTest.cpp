// The gauge window's transducer commands other than the calibration itself:
// import and export of the calibration file, and the reloads the line
// dialogs ask for.
#include "Weight/CHeftorApp.h"
#include "Weight/tests/calibration/CalibrationFixture.h"
#include "Weight/tests/calibration/DialogDriver.h"
#include "Weight/ui/CalFileDialog.h"
#include "Weight/ui/OCircularDlg.h"
#include "platform/sound/SoundSink.h"
#include "shared/files/SuiteFolders.h"

namespace heftor::test {
namespace {

// Runs a real gauge window against the program's calibration file and sends it commands directly
// through OnCommand, without menus. What a command did is then read from three places: the name of
// the transducer loaded in the device, the bytes or contents of the files, and the recorded
// prompts. The picker stands in for the file dialog, as it would otherwise wait for a user.
class WindowCalibrationCommandsTest : public ::testing::Test {
 protected:
  WindowCalibrationCommandsTest() : window(app, sounds) {
    korvane::CreateSuiteFolders();
    // The file must exist before the window is told to load its transducer below. With no current
    // kind given, the analog "Own hook" is the one that gets loaded, as the tests' starting point.
    WriteCalFile(app.GetCalibrationPath(), {{0, "Own hook"}, {2, "Own pin"}});
    window.LoadGaugeFile();
    window.InitFace();
    // Makes the device read its transducer from the file just written.
    window.OnCommand(OCircularDlg::kTransducerChanged);
    SetCalFilePicker([this](QWidget*, CalFileMode mode) {
      modes.push_back(mode);
      return picked;
    });
  }
  // The picker points into this object, so it is removed before `picked` and `modes` are
  // destroyed.
  ~WindowCalibrationCommandsTest() override { SetCalFilePicker({}); }

  // Declared first, so it is already recording while the application and window are built and is
  // still there when they go.
  platform::ScopedRecordingPrompter prompter;
  CHeftorApp app{1};
  platform::RecordingSoundSink sounds;
  // Holds on to the application and the sound sink, so both are declared above it and outlive it.
  OCircularDlg window;
  std::string picked;
  std::vector<CalFileMode> modes;  // one file dialog per command: one handler ran
};

TEST_F(WindowCalibrationCommandsTest, ImportReplacesTheTransducersAndReloadsButNeverFromAnUnreadableFile) {
  picked = "C:\\Exchange\\Rig.cal";
  WriteCalFile(picked, {{0, "Rig hook"}});
  const std::string source = FileBytes(picked);
  window.OnCommand(OCircularDlg::kImportCalibration);
  EXPECT_EQ(modes, std::vector<CalFileMode>{CalFileMode::Open});
  // The device carries the imported name without any further command, so the import itself
  // triggers the reload.
  EXPECT_EQ(window.Device().Name(), "Rig hook");
  EXPECT_EQ(FileBytes(picked), source);
  // Taken after the first import, so it holds the rig's transducers. The refused import must leave
  // exactly these bytes.
  const std::string own = FileBytes(app.GetCalibrationPath());
  std::ofstream(platform::nativePath(picked), std::ios::binary) << std::string("\x0BKORVANE_FOO", 12);
  window.OnCommand(OCircularDlg::kImportCalibration);
  EXPECT_EQ(prompter->texts(), std::vector<std::string>{picked + " file format is invalid!"});
  EXPECT_EQ(FileBytes(app.GetCalibrationPath()), own);
  EXPECT_EQ(window.Device().Name(), "Rig hook");
  picked.clear();  // the file dialog cancelled
  window.OnCommand(OCircularDlg::kImportCalibration);
  // The count is still the one from the refused file: cancelling adds no message.
  EXPECT_EQ(prompter->texts().size(), 1u);
}

TEST_F(WindowCalibrationCommandsTest, ExportCopiesTheProgramsTransducers) {
  picked = "C:\\Exchange\\Copy.cal";
  std::filesystem::create_directories(platform::nativePath(picked).parent_path());
  window.OnCommand(OCircularDlg::kExportCalibration);
  EXPECT_EQ(modes, std::vector<CalFileMode>{CalFileMode::Save});
  const korvane::CalFile copy = ReadBack(picked);
  ASSERT_EQ(copy.List(0).size(), 1u);
  // The copy is read back as a calibration file, which checks its contents and not just that it
  // exists.
  EXPECT_STREQ(copy.List(0)[0]->m_settings.szName, "Own hook");
  EXPECT_EQ(copy.List(2).size(), 1u);
}

TEST_F(WindowCalibrationCommandsTest, TheLineSizesReloadOnlyALoadPin) {
  korvane::CalFile file = ReadBack(app.GetCalibrationPath());
  // The name is changed only on disk. The device keeps the old name until it reloads, so the name
  // tells whether a reload took place. The limit of 25 covers 24 characters and the terminator.
  std::snprintf(file.List(0)[0]->m_settings.szName, 25, "%s", "Renamed hook");
  file.WriteCalFile(app.GetCalibrationPath(), false);
  window.OnCommand(OCircularDlg::kInlineTensionChanged, 1);
  EXPECT_EQ(window.Device().Name(), "Own hook");  // an analog transducer: nothing
  // Switches the file's current kind to load pin; the transducer-changed command then loads it,
  // whatever the kind was before.
  file.m_nCurrentKind = 2;
  file.WriteCalFile(app.GetCalibrationPath(), false);
  window.OnCommand(OCircularDlg::kTransducerChanged);
  EXPECT_EQ(window.Device().Name(), "Own pin");
  std::snprintf(file.List(2)[0]->m_settings.szName, 25, "%s", "Renamed pin");
  file.WriteCalFile(app.GetCalibrationPath(), false);
  // With parameter 0 even a load pin is left alone. A reload needs both a load pin and parameter
  // 1, as the next command shows.
  window.OnCommand(OCircularDlg::kInlineTensionChanged, 0);
  EXPECT_EQ(window.Device().Name(), "Own pin");
  window.OnCommand(OCircularDlg::kInlineTensionChanged, 1);
  EXPECT_EQ(window.Device().Name(), "Renamed pin");
}

TEST_F(WindowCalibrationCommandsTest, SelectLoadcellMakesTheChosenTransducerTheGauges) {
  DialogDriver driver;
  // The handler is registered before the command is sent, so it is ready when the dialog opens.
  driver.OnDialog("159", [](QWidget* d) {
    // Headings take up rows as well: 0 is "Analog", 1 "Own hook", 2 "LoadPin" and 3 "Own pin".
    d->findChild<QListWidget*>("1098")->setCurrentRow(3);  // "Own pin"
    DialogDriver::Click(d, "1");
  });
  window.OnCommand(OCircularDlg::kSelectLoadcell);
  ASSERT_TRUE(driver.RunUntil([] { return true; }));
  EXPECT_EQ(window.Device().Name(), "Own pin");
  EXPECT_EQ(prompter->texts(),
            std::vector<std::string>{"Do you want to make Own pin the current transducer ?"});
}

// Preference's line tables run through the window's runner: a coefficient
// typed in the slick-line table reaches the calibration file on OK.
TEST_F(WindowCalibrationCommandsTest, PreferenceTablesRunThroughTheWindowsRunnerToTheFile) {
  std::vector<std::string> opened;
  // The runner is entered twice, one call inside the other. Clicking 1246 in dialog 161 opens
  // dialog 163 through this same function, and 161 is rejected only after 163 has closed.
  window.SetDialogRunner([&](QDialog& dialog) {
    opened.push_back(dialog.objectName().toStdString());
    dialog.show();
    if (dialog.objectName() == "161") {
      DialogDriver::Click(&dialog, "1246");  // "Setup SlickLine Coefficients"
      // Preference itself is cancelled, yet the coefficient must be in the file: the table's own
      // OK writes it.
      dialog.reject();
    } else {
      DialogDriver::Type(&dialog, "1190", "0.5");
      DialogDriver::Click(&dialog, "1");
    }
    return dialog.result();
  });
  window.OnCommand(OCircularDlg::kPreference);
  // Also guards the else branch, which would treat an unexpected dialog as the slick-line table.
  EXPECT_EQ(opened, (std::vector<std::string>{"161", "163"}));
  const korvane::CalFile file = ReadBack(app.GetCalibrationPath());
  ASSERT_FALSE(file.m_arySlickCoeff.empty());
  EXPECT_DOUBLE_EQ(file.m_arySlickCoeff[0]->m_dA, 0.5);
  EXPECT_TRUE(prompter->texts().empty());
}

}  // namespace
}  // namespace heftor::test
