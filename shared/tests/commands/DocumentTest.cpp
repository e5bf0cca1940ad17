// The document's path, title and modified flag, the save-on-close question
// and the recent-file list in the settings store.
#include <gtest/gtest.h>

#include "platform/registry/RegistryStore.h"
#include "shared/commands/CommandIds.h"
#include "shared/commands/RecentFileList.h"
#include "shared/tests/commands/DocumentFixture.h"

namespace korvane {
namespace {

using test::FileText;
using test::TextDocument;

// Both tests that use this key leave entries behind in the store under it.
constexpr char kRecentKey[] = "Software\\Vessikon\\Korvane\\Test\\Recent File List";

// The chooser stands in for the Save As dialog: it notes the path the document had when it asked
// and returns `chosen`. That string starts empty, which the document takes as a cancelled choice,
// so a test that wants the save to go through must set it first.
class DocumentTest : public ::testing::Test {
 protected:
  DocumentTest() {
    std::filesystem::create_directories(platform::nativePath("C:\\docs"));
    document.SetSavePathChooser([this](const Document& shown) {
      suggested.push_back(shown.GetPathName());
      return chosen;
    });
  }
  platform::ScopedRecordingPrompter prompter;
  TextDocument document;
  std::string chosen;
  std::vector<std::string> suggested;
};

// The title text changes three times: to the file name, to the name with a star, and back. The
// count of 3 therefore also shows that turning the star on for an unmodified document and setting
// the flag a second time emit no signal.
TEST_F(DocumentTest, TitleFollowsThePathAndTheModifiedFlag) {
  int titles = 0;
  QObject::connect(&document, &Document::titleChanged, [&titles] { ++titles; });
  EXPECT_EQ(document.GetTitle(), "Untitled");
  document.SetPathName("C:\\docs\\Well 7.grf", false);
  EXPECT_EQ(document.GetTitle(), "Well 7.grf");
  document.SetStarInTitle(true);
  document.SetModifiedFlag(true);
  document.SetModifiedFlag(true);
  EXPECT_EQ(document.GetTitle(), "Well 7.grf*");
  document.SetModifiedFlag(false);
  EXPECT_EQ(document.GetTitle(), "Well 7.grf");
  EXPECT_EQ(titles, 3);
}

// One document goes through all three answers, so their order matters. Cancel and No leave the
// modified flag set, which makes the next round ask again; Yes saves and clears it, so it has to
// come last or the later rounds would close without a question.
TEST_F(DocumentTest, TheSaveQuestionOnClose) {
  EXPECT_TRUE(document.SaveModified()) << "an unmodified document closes without a question";
  EXPECT_TRUE(prompter->shown().empty());

  document.text = "first";
  document.SetPathName("C:\\docs\\a.txt", false);
  document.SetModifiedFlag(true);
  struct Case {
    int answer;
    bool closes;
    bool written;
  };
  for (const Case& c : {Case{platform::mb::IDCANCEL, false, false}, Case{platform::mb::IDNO, true, false},
                        Case{platform::mb::IDYES, true, true}}) {
    prompter->queueAnswer(c.answer);
    EXPECT_EQ(document.SaveModified(), c.closes) << c.answer;
    // No allows the close but does not clear the flag; only a completed save does.
    EXPECT_EQ(document.IsModified(), !c.written) << c.answer;
  }
  ASSERT_EQ(prompter->shown().size(), 3u);
  EXPECT_EQ(prompter->shown()[0].text, "Save changes to C:\\docs\\a.txt?");
  EXPECT_EQ(prompter->shown()[0].style, platform::mb::YESNOCANCEL | platform::mb::ICONEXCLAMATION);
  EXPECT_EQ(FileText("C:\\docs\\a.txt"), "first");
  EXPECT_TRUE(suggested.empty()) << "a document with a path saves there";
}

// `chosen` is still empty in the first half, so Yes leads to the chooser, gets no path and nothing
// is written. The document stays modified, which is why the second half can ask again without
// setting the flag.
TEST_F(DocumentTest, YesOnAnUntitledDocumentAsksForAPathAndCancelKeepsIt) {
  document.SetModifiedFlag(true);
  prompter->queueAnswer(platform::mb::IDYES);
  EXPECT_FALSE(document.SaveModified()) << "a cancelled Save As keeps the document";
  EXPECT_EQ(prompter->shown()[0].text, "Save changes to Untitled?");
  EXPECT_TRUE(document.IsModified());
  EXPECT_EQ(document.writes, 0);

  chosen = "C:\\docs\\b.txt";
  document.text = "second";
  prompter->queueAnswer(platform::mb::IDYES);
  EXPECT_TRUE(document.SaveModified());
  EXPECT_EQ(document.GetPathName(), chosen);
  EXPECT_EQ(document.GetTitle(), "b.txt");
  EXPECT_EQ(FileText(chosen), "second");
}

TEST_F(DocumentTest, SaveAsAndOpenAreCommandsAndFillTheRecentFiles) {
  RecentFileList recent(kRecentKey);
  document.SetRecentFileList(&recent);
  document.text = "third";
  chosen = "C:\\docs\\c.txt";
  ASSERT_TRUE(document.Answers(kCmdFileSaveAs));
  document.Run(kCmdFileSaveAs);
  EXPECT_EQ(FileText(chosen), "third");

  // A second document on the same list, so the entry left by the Save As above is already there
  // when this one opens the file.
  TextDocument opened;
  opened.SetRecentFileList(&recent);
  EXPECT_FALSE(opened.Open("C:\\docs\\missing.txt"));
  EXPECT_EQ(opened.GetPathName(), "");
  // The file was saved as c.txt, so this needs a lookup that ignores case. The list compares the
  // same way: the new spelling replaces the old entry instead of standing beside it, and the
  // failed open above has added nothing.
  ASSERT_TRUE(opened.Open("C:\\DOCS\\C.TXT"));
  EXPECT_EQ(opened.text, "third");
  EXPECT_FALSE(opened.IsModified());
  EXPECT_EQ(recent.Entries(), std::vector<std::string>{"C:\\DOCS\\C.TXT"}) << "one entry, newest spelling";

  int closed = 0;
  QObject::connect(&opened, &Document::closed, [&closed] { ++closed; });
  opened.Run(kCmdFileClose);
  EXPECT_EQ(closed, 1);
}

// Ten additions leave f10 down to f3. Adding F5 in another case moves that entry to the front,
// giving F5, f10, f9, f8, f7, f6, f4, f3, so the last slot is still f3 and the size stays 8.
TEST(RecentFileList, KeepsEightNewestFirstInTheSettingsStore) {
  RecentFileList recent(kRecentKey);
  for (int k = 1; k <= 10; ++k) recent.Add("C:\\data\\f" + std::to_string(k) + ".grf");
  recent.Add("c:\\DATA\\F5.grf");
  ASSERT_EQ(recent.GetSize(), 8);
  EXPECT_EQ(recent[0], "c:\\DATA\\F5.grf");
  EXPECT_EQ(recent[1], "C:\\data\\f10.grf");
  EXPECT_EQ(recent[7], "C:\\data\\f3.grf");

  // What the store holds: "File1" ... "File8", Windows strings with their terminator.
  platform::RegKey key;
  // Nothing was told to save the list before this point: Add has already written it to the store.
  ASSERT_EQ(platform::regOpenKey(platform::HKEY_CURRENT_USER, kRecentKey, platform::KEY_ALL_ACCESS, &key), 0);
  std::uint32_t type = 0;
  std::vector<std::uint8_t> data;
  ASSERT_EQ(platform::regQueryValue(key, "File1", &type, &data), 0);
  EXPECT_EQ(type, platform::REG_SZ);
  const std::string first = "c:\\DATA\\F5.grf";
  EXPECT_EQ(data, std::vector<std::uint8_t>(first.c_str(), first.c_str() + first.size() + 1));

  // A list written by hand, with a gap and an empty value, reads back in order.
  const std::string a = "C:\\x\\a.grf";
  const std::string b = "C:\\x\\b.grf";
  // The additions above filled all eight values, so each is deleted first; a leftover File3 or
  // File5 would otherwise be read back among the handwritten ones.
  for (int k = 1; k <= 8; ++k) platform::regDeleteValue(key, "File" + std::to_string(k));
  platform::regSetValue(key, "File1", platform::REG_SZ, a.c_str(), a.size() + 1);
  platform::regSetValue(key, "File2", platform::REG_SZ, "", 1);
  // Stored without its terminator, unlike File1: the reader must take the length from the value
  // and keep the last character.
  platform::regSetValue(key, "File4", platform::REG_SZ, b.data(), b.size());
  platform::regCloseKey(key);
  // A new object, so its entries can come only from the store.
  RecentFileList read(kRecentKey);
  read.ReadList();
  EXPECT_EQ(read.Entries(), (std::vector<std::string>{a, b}));
  // Remove writes through as well: the next list, read afresh, finds only the second path.
  read.Remove(0);
  RecentFileList again(kRecentKey);
  again.ReadList();
  EXPECT_EQ(again.Entries(), std::vector<std::string>{b});
}

}  // namespace
}  // namespace korvane
