// The recording commands of the main dialog offscreen on a simulated box:
// the start's recording, New Recording, the File Output switches, Save Rate
// and the close joining the recording threads.
#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>
#include <filesystem>

#include "Scrivo/recording/SaveRate.h"
#include "Scrivo/settings/LoggerValues.h"
#include "Scrivo/settings/PathFiles.h"
#include "Scrivo/tests/maindialog/DialogFixture.h"
#include "Scrivo/ui/CAskToCleanDlg.h"
#include "Scrivo/ui/CDirFileDlg.h"
#include "Scrivo/ui/CSaveRate.h"
#include "Scrivo/ui/CTextOutputDlg.h"
#include "platform/files/WindowsPath.h"
#include "platform/time/Clock.h"

namespace scrivo::test {
namespace {

namespace fs = std::filesystem;

struct RecordingCommands : DialogFixture {
  void SetUp() override { box->loadScript("analog 0x800 0x400 0 0\nwait 20\nloop\n"); }
};

TEST_F(RecordingCommands, TheStartRecordsAndNewRecordingsNeverReplaceAFile) {
  CScrivo3Dlg dialog(Services());
  ASSERT_TRUE(dialog.OnInitDialog());
  const std::string first = dialog.Core().m_strCurrentRawFile;
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(first.starts_with("C:\\Korvane Data\\")) << first;
  EXPECT_EQ(QueryLoggerValue(kKrrFileValue), first);
  ASSERT_TRUE(Until([&] { return fs::file_size(platform::nativePath(first)) >= 4 + 100; }));

  dialog.Command(57600)->trigger();
  const std::string second = dialog.Core().m_strCurrentRawFile;
  EXPECT_NE(second, first);
  EXPECT_TRUE(fs::exists(platform::nativePath(first)));
  EXPECT_EQ(QueryLoggerValue(kKrrFileValue), second);
  dialog.OnClose(false);
  EXPECT_EQ(events.count(first + " closed!"), 1);
  EXPECT_EQ(events.count(second + " closed!"), 1);
}

TEST_F(RecordingCommands, TheTextSwitchRunsTheOptionsAndRecordsBesideTheRawFile) {
  CScrivo3Dlg dialog(Services());
  ASSERT_TRUE(dialog.OnInitDialog());
  {
    ModalAnswer ok([](QDialog& d) {
      auto* options = qobject_cast<CTextOutputDlg*>(&d);
      if (options == nullptr) return d.reject();
      // Date, Time, Depth, Speed of a fresh installation are checked; add Tension.
      EXPECT_EQ(options->List()->item(0)->checkState(), Qt::Checked);
      EXPECT_EQ(options->List()->item(4)->checkState(), Qt::Unchecked);
      options->List()->item(4)->setCheckState(Qt::Checked);
      d.accept();
    });
    dialog.Command(32788)->trigger();
    EXPECT_EQ(ok.answered(), 1);
  }
  const TextSettings& text = dialog.Core().Settings().text;
  EXPECT_EQ(text.recordText, 1u);
  EXPECT_EQ(text.outputKinds, (std::vector<std::uint32_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(events.count("Output to Text (.txt) file!"), 1);
  ASSERT_TRUE(Until([] { return !QueryLoggerValue(kTxtFileValue).value_or("").empty(); }));
  const std::string txt = *QueryLoggerValue(kTxtFileValue);
  EXPECT_TRUE(txt.ends_with(".txt"));
  EXPECT_EQ(txt.substr(0, txt.rfind('\\')), dialog.Core().m_strCurrentRawFile.substr(0, txt.rfind('\\')));

  prompter->queueAnswer(platform::mb::IDYES);
  dialog.Command(32788)->trigger();
  EXPECT_EQ(prompter->texts().back(), "Do you want to stop recording .txt file ?");
  EXPECT_EQ(text.recordText, 0u);
  EXPECT_EQ(QueryLoggerValue(kTxtFileValue), "");
  EXPECT_EQ(SavedSettings().text.recordText, 0u);
}

// The start's recording comes before the pipe; a second recording in the same
// minute logs the "-2" file it makes, and a text file started beside it
// carries that name.
TEST_F(RecordingCommands, TheLinesNameTheFilesMadeAndTheTextFileTakesTheRawFilesName) {
  CScrivo3Dlg dialog(Services());
  ASSERT_TRUE(dialog.OnInitDialog());
  const std::string first = dialog.Core().m_strCurrentRawFile;
  ASSERT_TRUE(Until([&] { return events.count("Pipe is created!") == 1; }));
  const std::vector<std::string> lines = events.lines();
  const auto at = [&lines](const std::string& line) { return std::find(lines.begin(), lines.end(), line); };
  EXPECT_LT(at("Test --- New file:  " + first), at("Pipe is created!"));

  dialog.Command(57600)->trigger();
  const std::string second = dialog.Core().m_strCurrentRawFile;
  ASSERT_NE(second, first);
  EXPECT_EQ(events.count("Test --- New file:  " + second), 1);
  {
    ModalAnswer ok([](QDialog& d) { d.accept(); });
    dialog.Command(32788)->trigger();
    EXPECT_EQ(ok.answered(), 1);
  }
  const std::string txt = second.substr(0, second.size() - 4) + ".txt";
  ASSERT_TRUE(Until([] { return !QueryLoggerValue(kTxtFileValue).value_or("").empty(); }));
  EXPECT_EQ(QueryLoggerValue(kTxtFileValue), txt);
  ASSERT_TRUE(Until([&] { return fs::exists(platform::nativePath(txt)); }));
  dialog.OnClose(false);
}

TEST_F(RecordingCommands, SaveRateTakesAPositiveRateOnly) {
  CScrivo3Dlg dialog(Services());
  ASSERT_TRUE(dialog.OnInitDialog());
  int tries = 0;
  ModalAnswer answer([&](QDialog& d) {
    auto* rate = qobject_cast<CSaveRate*>(&d);
    if (rate == nullptr) return d.reject();
    const char* typed[] = {"0", "-2", "nan", "4"};
    rate->Edit()->setText(typed[std::min(tries++, 3)]);
    d.accept();
  });
  dialog.Command(32771)->trigger();
  EXPECT_EQ(tries, 4);
  EXPECT_EQ(prompter->texts().size(), 3u);
  EXPECT_DOUBLE_EQ(dialog.Core().Settings().saveInterval, 0.25);
  EXPECT_DOUBLE_EQ(SavedSettings().saveInterval, 0.25);
}

// "Don't ask again." on the start's clean-up question holds at once, not
// only when a later command happens to save the settings.
TEST_F(RecordingCommands, TheCleanUpAnswerIsSavedWhenItIsGiven) {
  fs::create_directories(platform::nativePath(GetDataFolder() + "2020-01-01"));
  constexpr platform::FileTime kDay = 86400ULL * platform::kFileTimeTicksPerSecond;
  platform::setClock(
      std::make_shared<platform::ManualClock>(platform::SystemClock().systemTimeAsFileTime() + 40 * kDay));
  {
    CScrivo3Dlg dialog(Services());
    ModalAnswer dontAsk([](QDialog& d) {
      auto* ask = qobject_cast<CAskToCleanDlg*>(&d);
      if (ask == nullptr) return d.reject();
      ask->DontAskBox()->setChecked(true);
      d.reject();
    });
    ASSERT_TRUE(dialog.OnInitDialog());
    EXPECT_EQ(dontAsk.answered(), 1);
    EXPECT_EQ(dialog.Core().Settings().askCleanUp, 0u);
    EXPECT_EQ(SavedSettings().askCleanUp, 0u);
    dialog.OnClose(false);
  }
  platform::setClock(nullptr);
}

// A folder whose name differs from the current one in case only is another
// folder on Linux: choosing it asks and changes the recording folder.
TEST_F(RecordingCommands, AFolderDifferingInCaseOnlyIsAnotherFolder) {
  const std::string other = "C:\\korvane data";
  const fs::path otherNative = platform::nativePath("C:\\") / "korvane data";
  fs::create_directories(otherNative);
  CScrivo3Dlg::Services services = Services();
  int answered = 0;
  services.runFileDialog = [&](QDialog& d) {
    ++answered;
    auto* files = qobject_cast<QFileDialog*>(&d);
    if (files == nullptr) return static_cast<int>(QDialog::Rejected);
    EXPECT_EQ(files->fileMode(), QFileDialog::Directory);
    files->setDirectory(QString::fromStdString(otherNative.parent_path().string()));
    files->selectFile(QString::fromStdString(otherNative.string()));
    d.accept();  // as OK would: the dialog takes the chosen folder only when it exists
    return d.result();
  };
  CScrivo3Dlg dialog(services);
  ASSERT_TRUE(dialog.OnInitDialog());
  ASSERT_EQ(GetDataFolder(), "C:\\Korvane Data\\");
  prompter->queueAnswer(platform::mb::IDYES);
  dialog.Command(32772)->trigger();
  EXPECT_EQ(answered, 1);
  ASSERT_FALSE(prompter->texts().empty());
  EXPECT_EQ(prompter->texts().back(), "Do you want to change the current folder?");
  EXPECT_EQ(GetDataFolder(), other + "\\");
  dialog.OnClose(false);
  WriteDataFilePath(kDefaultDataFolder);  // the tests after it record in the default folder
}

// Several folders deleted at once: each removed folder's entry leaves the
// list, the entries of folders that could not be removed stay.
TEST(CDirFileDlg, DeleteDropsTheEntriesOfRemovedFoldersOnly) {
  std::vector<std::string> asked;
  CDirFileDlg dialog([&](const std::string& folder) {
    asked.push_back(folder);
    return folder != "C:\\Korvane Data\\2024-03-02";
  });
  dialog.SetFolders({"C:\\Korvane Data\\2024-03-01", "C:\\Korvane Data\\2024-03-02",
                     "C:\\Korvane Data\\2024-03-03", "C:\\Korvane Data\\2024-03-04"});
  QTimer::singleShot(0, &dialog, [&] {
    EXPECT_EQ(dialog.List()->item(0)->text(), "2024-03-01");
    for (int row : {0, 1, 2}) dialog.List()->item(row)->setSelected(true);
    dialog.OnDelete();
    dialog.CheckBox()->setChecked(false);
    dialog.accept();
  });
  dialog.exec();
  EXPECT_EQ(asked, (std::vector<std::string>{"C:\\Korvane Data\\2024-03-03", "C:\\Korvane Data\\2024-03-02",
                                             "C:\\Korvane Data\\2024-03-01"}));
  EXPECT_EQ(dialog.Folders(),
            (std::vector<std::string>{"C:\\Korvane Data\\2024-03-02", "C:\\Korvane Data\\2024-03-04"}));
  EXPECT_EQ(dialog.List()->count(), 2);
  EXPECT_FALSE(dialog.m_bCleanupCheck);
}

}  // namespace
}  // namespace scrivo::test
