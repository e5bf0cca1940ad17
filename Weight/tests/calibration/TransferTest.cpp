/*
 * Drives the import, export and factory-default buttons of the transducer selection dialog and
 * checks the outcome on disk, in the list and in the registry. For a transfer, a test prepares the
 * calibration files, opens the dialog, queues answers for the sub-dialogs and then clicks a button
 * by its control number. The answers are used up in the order they were queued, so they must be in
 * place before the click. No real file dialog appears: a picker installed in SetUp returns
 * `picked` and logs whether it was asked to open or to save.
 */
#include <QTableWidget>

#include "Weight/tests/calibration/CalibrationFixture.h"
#include "Weight/ui/CalFileDialog.h"
#include "shared/registry/ORegistry.h"
#include "shared/widgets/CAvaliableCalDlg.h"
#include "shared/widgets/CLoadCellNameDlg.h"

namespace heftor::test {
using korvane::CAvaliableCalDlg;
using korvane::CLoadCellNameDlg;

namespace {

constexpr char kSource[] = "C:\\Exchange\\Other rig.cal";

class TransferTest : public CalibrationFixture {
 protected:
  void SetUp() override {
    CalibrationFixture::SetUp();
    // Gives the program's own file one analog transducer (kind 0) and one load pin (kind 2), the
    // two names that imports can collide with.
    WriteCalFile(kCalPath, {{0, "Hook 5T"}, {2, "Pin"}});
    SetCalFilePicker([this](QWidget*, CalFileMode mode) {
      modes.push_back(mode);
      return picked;
    });
  }
  // The picker captures this fixture, so it has to be taken out before the fixture is destroyed.
  void TearDown() override { SetCalFilePicker({}); }

  // The pick list: unticks the rows named, then OK.
  void AnswerPick(QStringList untick = {}) {
    // `untick` is captured by value because the handler runs later, when the click opens the
    // dialog.
    Answer([untick](QDialog& d) {
      // The cast to a reference throws if another dialog comes up here, so an answer queued in the
      // wrong order fails the test at once.
      auto& pick = dynamic_cast<CAvaliableCalDlg&>(d);
      pick.show();
      for (int row = 0; row < pick.List()->rowCount(); ++row) {
        if (untick.contains(pick.List()->item(row, 0)->text()))
          pick.List()->item(row, 0)->setCheckState(Qt::Unchecked);
      }
      pick.accept();
      return pick.result();
    });
  }
  void AnswerName(int choice) {
    Answer([choice](QDialog& d) {
      auto& question = dynamic_cast<CLoadCellNameDlg&>(d);
      // Sets the choice directly and accepts, so the dialog's own buttons are not involved.
      question.m_nChoice = choice;
      question.accept();
      return question.result();
    });
  }

  std::string picked = kSource;
  std::vector<CalFileMode> modes;
};

TEST_F(TransferTest, ImportsAreNamedWithATildeOrOverwriteTheirNamesake) {
  const std::string longName(24, 'L');
  // Three imports, three outcomes: "Hook 5T" collides and is appended, the long name is new, and
  // "Pin" collides and is overwritten.
  WriteCalFile(kSource, {{0, "Hook 5T"}, {0, longName}, {2, "Pin"}});
  const std::string sourceBytes = FileBytes(kSource);
  Open();
  AnswerPick();
  AnswerName(CLoadCellNameDlg::kAppend);     // "Hook 5T" exists
  AnswerName(CLoadCellNameDlg::kOverwrite);  // so does "Pin"
  Click("1113");
  EXPECT_EQ(modes, std::vector<CalFileMode>{CalFileMode::Open});
  // Only two name questions (152) follow the pick list (162), since the long name has no namesake.
  EXPECT_EQ(opened, (std::vector<std::string>{"162", "152", "152"}));
  // The tilde goes on new names too, and the result is held to 24 characters: a tilde plus 24 L's
  // would be 25, so the last L is dropped. "Pin" keeps its name and its single line because it was
  // overwritten.
  EXPECT_EQ(Lines(), (QStringList{"Analog", "Hook 5T", "~Hook 5T", QString("~") + QString(23, 'L'), "LoadPin",
                                  "Pin"}));
  // The transducer imported last, the pin at kind 2 and index 0, is the one left on display.
  EXPECT_EQ(std::make_pair(dialog->ShownKind(), dialog->ShownIndex()), std::make_pair(2u, 0));
  EXPECT_EQ(FileBytes(kSource), sourceBytes);  // the source is only read
  EXPECT_TRUE(gauge.empty());
  Control<QPushButton>("1")->click();  // the imports reach the file with OK
  EXPECT_EQ(ReadBack(kCalPath).List(0).size(), 3u);
}

TEST_F(TransferTest, CancellingTheNameQuestionDropsThatTransducer) {
  WriteCalFile(kSource, {{0, "Hook 5T"}});
  Open();
  AnswerPick();
  // Rejecting the question skips that one transducer, and the list stays as it was.
  Answer([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
  Click("1113");
  EXPECT_EQ(Lines(), (QStringList{"Analog", "Hook 5T", "LoadPin", "Pin"}));
}

TEST_F(TransferTest, AForeignOrDamagedSourceIsReportedAndLeftAsItIs) {
  const struct {
    const char* label;
    std::string bytes;
    std::string message;
  } cases[] = {
      {"foreign", std::string("\x0BKORVANE_FOO", 12), std::string(kSource) + " file format is invalid!"},
      {"damaged", std::string("\x0BKORVANE_CAL\x0C", 13), ""}};
  for (const auto& c : cases) {
    std::filesystem::create_directories(platform::nativePath(kSource).parent_path());
    std::ofstream(platform::nativePath(kSource), std::ios::binary) << c.bytes;
    // Both logs are cleared so that the count of one prompt applies to this case alone.
    prompter->clear();
    opened.clear();
    Open();
    AnswerPick();  // the only transducer then is the default one, which may be imported
    Click("1113");
    ASSERT_EQ(prompter->texts().size(), 1u) << c.label;
    if (!c.message.empty()) {
      EXPECT_EQ(prompter->texts()[0], c.message);
    }
    EXPECT_EQ(FileBytes(kSource), c.bytes) << c.label;
    EXPECT_EQ(Lines().at(2), "~Analog") << c.label;
  }
}

TEST_F(TransferTest, ExportWritesOnlyTheTickedTransducers) {
  // The last two arguments make kind 3, index 0 the current transducer, so "S1" is on display when
  // the export runs.
  WriteCalFile(kCalPath, {{0, "A1"}, {0, "A2"}, {3, "S1"}}, 3, 0);
  picked = "C:\\Exchange\\Exported.cal";
  Open();
  AnswerPick({"A2"});
  Click("1114");
  EXPECT_EQ(modes, std::vector<CalFileMode>{CalFileMode::Save});
  EXPECT_EQ(prompter->texts(), std::vector<std::string>{"The selected Calibrations have been exported"});
  const korvane::CalFile exported = ReadBack(picked);
  ASSERT_EQ(exported.List(0).size(), 1u);
  EXPECT_STREQ(exported.List(0)[0]->m_settings.szName, "A1");
  EXPECT_EQ(exported.List(3).size(), 1u);
  EXPECT_EQ(exported.m_nCurrentKind, 3u);  // the shown transducer, as the header carries it
  Type("2132", "");
  Click("1114");
  EXPECT_EQ(prompter->texts().back(), "Please enter a name for this transducer");
  // The blank name is refused before the file picker is asked, so the mode count stays at one.
  EXPECT_EQ(modes.size(), 1u);
}

TEST_F(TransferTest, FactoryDefaultsRestoreTheSettingsAndKeepTheFirstBackup) {
  const std::string key = HeftorFiles(1).SettingsKey();
  auto setValue = [&](const char* name, std::uint32_t value) {
    korvane::ORegistry reg(platform::HKEY_CURRENT_USER, key, false, false);
    reg.SetDWord(name, value);
  };
  auto value = [&](const char* name) {
    korvane::ORegistry reg(platform::HKEY_CURRENT_USER, key, false, false);
    std::uint32_t read = 0;
    // A missing value reads as -1, which keeps it apart from a stored 0.
    return reg.QueryDWord(name, read) ? static_cast<int>(read) : -1;
  };
  std::filesystem::create_directories(
      platform::nativePath(CLoadCellSelectionDlg::kFactoryCopy).parent_path());
  Open();
  Click("1184");  // no factory copy yet
  EXPECT_EQ(prompter->texts(), std::vector<std::string>{"Load Factory Default failed!"});
  // Removes whatever backup the failed press may have left, so that the next press makes the first
  // one.
  std::filesystem::remove(platform::nativePath(CLoadCellSelectionDlg::kFactoryBackup));
  setValue("Shade", 1);
  {
    // The inner scope closes the key once it is saved. The factory copy then holds Shade 1 and no
    // Extra.
    korvane::ORegistry reg(platform::HKEY_CURRENT_USER, key, false, false);
    ASSERT_TRUE(korvane::ORegistry::SaveKey(CLoadCellSelectionDlg::kFactoryCopy, reg.GetKey()));
  }
  setValue("Shade", 2);
  setValue("Extra", 5);
  prompter->clear();
  Click("1184");
  EXPECT_EQ(prompter->texts(), std::vector<std::string>{"Load Factory Default successed!"});
  EXPECT_EQ(prompter->shown()[0].caption, "");
  EXPECT_EQ(value("Shade"), 1);
  // Extra was added after the copy was made, so its absence shows that the restore replaces the
  // whole key and does not merge values into it.
  EXPECT_EQ(value("Extra"), -1);
  setValue("Shade", 3);
  Click("1184");  // the backup of the first press stays
  // The backup is loaded into a separate key to be read, leaving the live settings alone. It must
  // hold Shade 2 and Extra, the state before the first successful press, and not the 3 set before
  // the second.
  korvane::ORegistry scratch(platform::HKEY_CURRENT_USER, "SOFTWARE\\Scratch", false, false);
  ASSERT_TRUE(korvane::ORegistry::RestoreKey(CLoadCellSelectionDlg::kFactoryBackup, scratch.GetKey()));
  std::uint32_t backedUp = 0;
  ASSERT_TRUE(scratch.QueryDWord("Shade", backedUp));
  EXPECT_EQ(backedUp, 2u);
  EXPECT_EQ(scratch.QueryDWord("Extra", backedUp), true);
}

}  // namespace
}  // namespace heftor::test
