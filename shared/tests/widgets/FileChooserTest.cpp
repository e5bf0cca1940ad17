// The one file chooser: the Windows filter form, where it opens, what it
// answers and remembers, and the overwrite question, each answered through
// the dialog runner as the programs' tests do.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileDialog>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "shared/widgets/FileChooser.h"
#include "shared/widgets/FileFilter.h"
#include "testsupport/ByteBuilder.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

TEST(NameFilters, TurnsTheWindowsFormIntoQtsNameFilters) {
  const struct {
    const char* windows;
    QStringList qt;
  } cases[] = {
      {"Cal File (*.rtd)|*.rtd|All Files (*.*)|*.*||", {"Cal File (*.rtd) (*.rtd)", "All Files (*.*) (*)"}},
      {"Baromix Calibration File (*.cal)|*.cal||", {"Baromix Calibration File (*.cal) (*.cal)"}},
      {"Logo Files (*.emf, *.jpeg, *.png)|*.emf;*.jpg;*.png|All Files (*.*)|*.*||",
       {"Logo Files (*.emf, *.jpeg, *.png) (*.emf *.jpg *.png)", "All Files (*.*) (*)"}},
      // Without the closing "||", or with one bar only.
      {"Encoder (*.enc)|*.enc|All Files (*.*)|*.*", {"Encoder (*.enc) (*.enc)", "All Files (*.*) (*)"}},
      {"Korvane Graph (*.krg)|*.krg|", {"Korvane Graph (*.krg) (*.krg)"}},
      // Blanks around the patterns, a name glued to its parenthesis.
      {"Data|*.krg; *.krr |Comments(*.krc)|*.krc||", {"Data (*.krg *.krr)", "Comments(*.krc) (*.krc)"}},
      // Nothing, a name without patterns, and what follows an empty name.
      {"", {}},
      {"Text (*.txt)", {}},
      {"Text (*.txt)||All|*.*||", {}},
      {"Raw|*.krr||Ignored|*.x||", {"Raw (*.krr)"}},
  };
  for (const auto& c : cases) EXPECT_EQ(NameFilters(c.windows), c.qt) << c.windows;
}

// How a file dialog was set up when it ran.
struct Seen {
  QString title;
  QFileDialog::FileMode fileMode;
  QFileDialog::AcceptMode acceptMode;
  bool widgets;  // Qt's own dialog, never the desktop's
  bool hidesPatterns;
  bool dirsOnly;
  QStringList filters;
  QStringList shown;  // the file types as the dialog lists them
  QString folder;
  QString proposed;
};

QStringList Items(const QFileDialog& dialog) {
  QStringList items;
  if (const auto* types = dialog.findChild<QComboBox*>("fileTypeCombo"))
    for (int k = 0; k < types->count(); ++k) items << types->itemText(k);
  return items;
}

// Answers each file dialog with the next stored path (Cancel when none is
// left) and notes how the dialog was set up.
struct Answers {
  DialogRunner Runner() {
    return [this](QDialog& dialog) {
      auto& files = dynamic_cast<QFileDialog&>(dialog);
      seen.push_back({files.windowTitle(), files.fileMode(), files.acceptMode(),
                      files.testOption(QFileDialog::DontUseNativeDialog),
                      files.testOption(QFileDialog::HideNameFilterDetails),
                      files.testOption(QFileDialog::ShowDirsOnly), files.nameFilters(), Items(files),
                      files.directory().absolutePath(), files.selectedFiles().value(0)});
      if (next == chosen.size()) return static_cast<int>(QDialog::Rejected);
      files.selectFile(QString::fromStdString(platform::nativePath(chosen[next++]).string()));
      dialog.done(QDialog::Accepted);
      return dialog.result();
    };
  }

  std::vector<std::string> chosen;
  std::size_t next = 0;
  std::vector<Seen> seen;
};

QString Native(const std::string& stored) {
  return QString::fromStdString(platform::nativePath(stored).string());
}

// A folder memory kept in a string, as a caller's store would keep it.
FolderMemory MemoryIn(std::string& store) {
  return {[&store] { return store; }, [&store](const std::string& folder) { store = folder; }};
}

struct FileChooserTest : ::testing::Test {
  FileChooserTest() {
    for (const char* folder : {"C:\\Jobs", "C:\\Last"}) fs::create_directories(platform::nativePath(folder));
  }
  platform::ScopedRecordingPrompter prompter;
  Answers answers;
};

// Open: the caption, the filters shown by their own names, an existing file
// only; the remembered folder opens when the caller names none, and the
// chosen file's folder is remembered. Cancel answers nothing and remembers nothing.
TEST_F(FileChooserTest, OpenStartsInTheRememberedFolderAndRemembersTheChosenOne) {
  std::string remembered = "C:\\Last";
  FileChooser chooser;
  chooser.caption = "Get Calibration File";
  chooser.filter = "Cal File (*.rtd)|*.rtd|All Files (*.*)|*.*||";
  chooser.folder = "C:\\No Such Folder";
  chooser.file = "*.rtd";
  chooser.memory = MemoryIn(remembered);
  answers.chosen = {"C:\\Jobs\\Well 7.rtd"};

  korvane::test::writeBytes(platform::nativePath(answers.chosen.front()), {1});

  EXPECT_EQ(ChooseFile(answers.Runner(), nullptr, chooser), "C:\\Jobs\\Well 7.rtd");
  const Seen& open = answers.seen.front();
  EXPECT_EQ(open.title, "Get Calibration File");
  EXPECT_EQ(open.fileMode, QFileDialog::ExistingFile);
  EXPECT_EQ(open.acceptMode, QFileDialog::AcceptOpen);
  EXPECT_TRUE(open.widgets);
  EXPECT_TRUE(open.hidesPatterns);
  EXPECT_EQ(open.filters, (QStringList{"Cal File (*.rtd) (*.rtd)", "All Files (*.*) (*)"}));
  EXPECT_EQ(open.shown, (QStringList{"Cal File (*.rtd)", "All Files (*.*)"}));
  EXPECT_EQ(open.folder, Native("C:\\Last"));
  EXPECT_TRUE(open.proposed.endsWith("/*.rtd")) << open.proposed.toStdString();
  EXPECT_EQ(remembered, "C:\\Jobs");

  chooser.folder = "C:\\Last";  // a folder the caller names comes before the memory
  remembered = "C:\\Jobs";
  EXPECT_EQ(ChooseFile(answers.Runner(), nullptr, chooser), std::nullopt);
  EXPECT_EQ(answers.seen.back().folder, Native("C:\\Last"));
  EXPECT_EQ(remembered, "C:\\Jobs");
}

// Save: a proposed path opens its folder with its name; a typed name gets the
// default extension; an existing file is replaced only after "Yes" ("No"
// goes back to the dialog), and never asked about when the caller does not ask.
TEST_F(FileChooserTest, SaveAddsTheExtensionAndAsksBeforeReplacing) {
  korvane::test::writeBytes(platform::nativePath("C:\\Jobs\\Kept.txt"), {1});
  FileChooser chooser;
  chooser.mode = ChooserMode::Save;
  chooser.filter = "Ascii Files (*.txt)|*.txt|All Files (*.*)|*.*||";
  chooser.defaultExtension = "txt";
  chooser.file = "C:\\Jobs\\Proposed";
  chooser.askOverwrite = true;
  answers.chosen = {"C:\\Jobs\\New", "C:\\Jobs\\Kept", "C:\\Jobs\\Kept.txt"};

  EXPECT_EQ(ChooseFile(answers.Runner(), nullptr, chooser), "C:\\Jobs\\New.txt");
  EXPECT_EQ(answers.seen.front().acceptMode, QFileDialog::AcceptSave);
  EXPECT_EQ(answers.seen.front().proposed, Native("C:\\Jobs\\Proposed.txt"));
  EXPECT_TRUE(prompter->shown().empty());

  prompter->queueAnswer(platform::mb::IDNO);
  prompter->queueAnswer(platform::mb::IDYES);
  EXPECT_EQ(ChooseFile(answers.Runner(), nullptr, chooser), "C:\\Jobs\\Kept.txt");
  ASSERT_EQ(prompter->shown().size(), 2u);
  EXPECT_EQ(prompter->shown()[0].text, "Kept.txt already exists.\nDo you want to replace it?");
  EXPECT_EQ(prompter->shown()[0].caption, "Confirm Save As");
  EXPECT_EQ(prompter->shown()[0].style, platform::mb::YESNO | platform::mb::ICONWARNING);
  EXPECT_EQ(answers.seen.size(), 3u) << "No went back to the dialog";

  chooser.askOverwrite = false;
  answers.chosen = {"C:\\Jobs\\Kept.txt"};
  answers.next = 0;
  EXPECT_EQ(ChooseFile(answers.Runner(), nullptr, chooser), "C:\\Jobs\\Kept.txt");
  EXPECT_EQ(prompter->shown().size(), 2u);
}

// Folder: folders only; a start folder that does not exist gives the
// process's current folder; the chosen folder is the answer and the memory.
TEST_F(FileChooserTest, FolderModeAnswersAndRemembersTheFolder) {
  std::string remembered;
  FileChooser chooser;
  chooser.mode = ChooserMode::Folder;
  chooser.caption = "Select Recording Folder";
  chooser.folder = "C:\\Gone\\Away";
  chooser.memory = MemoryIn(remembered);
  answers.chosen = {"C:\\Jobs"};

  EXPECT_EQ(ChooseFile(answers.Runner(), nullptr, chooser), "C:\\Jobs");
  const Seen& folder = answers.seen.front();
  EXPECT_EQ(folder.fileMode, QFileDialog::Directory);
  EXPECT_TRUE(folder.dirsOnly);
  EXPECT_EQ(folder.title, "Select Recording Folder");
  EXPECT_EQ(folder.folder, QString::fromStdString(fs::current_path().string()));
  EXPECT_EQ(remembered, "C:\\Jobs");
}

// A chooser without a caption of its own is titled by what it does, as the
// Windows dialogs are; a caption of its own stays.
TEST_F(FileChooserTest, AChooserWithoutACaptionIsTitledByItsMode) {
  const struct {
    ChooserMode mode;
    QString caption;
    QString title;
  } cases[] = {
      {ChooserMode::Open, {}, "Open"},
      {ChooserMode::Save, {}, "Save As"},
      {ChooserMode::Folder, {}, "Select Folder"},
      {ChooserMode::Save, "Export Events", "Export Events"},
  };
  for (const auto& c : cases) {
    FileChooser chooser;
    chooser.mode = c.mode;
    chooser.caption = c.caption;
    EXPECT_EQ(ChooseFile(answers.Runner(), nullptr, chooser), std::nullopt);
    EXPECT_EQ(answers.seen.back().title, c.title) << c.title.toStdString();
  }
}

}  // namespace
}  // namespace korvane
