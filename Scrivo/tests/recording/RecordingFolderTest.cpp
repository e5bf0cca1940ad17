// The recording folder: day folders and file names, the default folder and
// the fallback name, the folders the clean-up offers, and what its delete
// may touch.
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>

#include "Scrivo/recording/RecordingFolder.h"
#include "Scrivo/settings/LoggerValues.h"
#include "Scrivo/settings/PathFiles.h"
#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "testsupport/EventLines.h"
#include "testsupport/TestEnvironment.h"

namespace scrivo {
namespace {

namespace fs = std::filesystem;
// Times here are FILETIME counts of 100 ns ticks, so a second is 10,000,000 and a day
// 864,000,000,000.
constexpr std::uint64_t kSecond = 10000000ULL;
constexpr std::uint64_t kDay = 86400 * kSecond;
// 2024-05-01 14:32:10 UTC
constexpr std::uint64_t kNow = (1714573930ULL * kSecond) + 116444736000000000ULL;

// Writes one byte, replacing what the file held. The parent folder has to exist already: an
// ofstream makes no folders, and a failed open passes silently here.
void Touch(const fs::path& file) { std::ofstream(file) << "x"; }

// Folder and file names come from local time, so the time zone is pinned to UTC before a name is
// made. 14:32:10 then gives the folder 2024-05-01 and the file KRData-1432; the seconds are not
// part of the name.
TEST(RecordingFolder, ARecordingGetsItsDayFolderAndTheFallbackWhenThatCannotBeMade) {
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  korvane::test::EventLines events;
  platform::ScopedRecordingPrompter prompter;
  const std::string folder = "C:\\Data\\";
  fs::create_directories(platform::nativePath(folder));
  EXPECT_EQ(MakeRecordingFileName(folder, kNow, events.sink()), folder + "2024-05-01\\KRData-1432.krr");
  EXPECT_TRUE(fs::is_directory(platform::nativePath(folder + "2024-05-01")));
  EXPECT_EQ(events.lines(),
            (std::vector<std::string>{"Test --- Default folder:  " + folder,
                                      "Test --- New file:  " + folder + "2024-05-01\\KRData-1432.krr"}));
  // An existing day folder is fine.
  EXPECT_EQ(MakeRecordingFileName(folder, kNow + kSecond, {}), folder + "2024-05-01\\KRData-1432.krr");
  EXPECT_TRUE(prompter->shown().empty());

  // A file where the recording folder should be: the day folder cannot be made.
  Touch(platform::nativePath(folder + "plain"));
  // The fallback name is relative, with no day folder, so it lands in the current folder. The user
  // is told with exactly one box.
  EXPECT_EQ(MakeRecordingFileName(folder + "plain\\", kNow, {}), ".\\KRData-1432.krr");
  ASSERT_EQ(prompter->shown().size(), 1u);
}

TEST(RecordingFolder, TheDefaultFolderWhenTheStoredOneIsMissing) {
  fs::create_directories(platform::nativePath("C:\\Korvane Data"));
  const std::string jobs = "C:\\Jobs\\Well 4";
  fs::create_directories(platform::nativePath(jobs));
  ASSERT_TRUE(WriteDataFilePath(jobs));
  EXPECT_EQ(GetDataFolder(), jobs + "\\");
  // The stored path still names the removed folder at this point. The next GetDataFolder has to
  // give the default instead, and afterwards the path file and the logger value both hold that
  // default. They hold it without the trailing backslash that GetDataFolder adds to its result.
  fs::remove_all(platform::nativePath(jobs));  // removed after start-up
  EXPECT_EQ(GetDataFolder(), "C:\\Korvane Data\\");
  EXPECT_EQ(ReadDataFilePath(), "C:\\Korvane Data");
  EXPECT_EQ(QueryLoggerValue(kDataFileValue), "C:\\Korvane Data");
}

TEST(RecordingFolder, TwoRecordingsInOneMinuteNeverShareAFile) {
  const std::string stored = "C:\\Names";
  fs::create_directories(platform::nativePath(stored));
  // Acts like an exclusive create: a taken name fails with EEXIST. CreateUniqueFile learns only
  // from errno whether to try another name, so a callback has to set it before it returns false.
  auto create = [](const std::string& native) {
    if (fs::exists(native)) {
      errno = EEXIST;
      return false;
    }
    Touch(native);
    return true;
  };
  // The same name is asked for three times. The first call gets it as it is, and the later ones
  // get -2 and -3 before the extension, so the numbering starts at 2.
  EXPECT_EQ(CreateUniqueFile(stored + "\\KRData-1432.krr", create), stored + "\\KRData-1432.krr");
  EXPECT_EQ(CreateUniqueFile(stored + "\\KRData-1432.krr", create), stored + "\\KRData-1432-2.krr");
  EXPECT_EQ(CreateUniqueFile(stored + "\\KRData-1432.krr", create), stored + "\\KRData-1432-3.krr");
  // Another error is not retried under another name.
  EXPECT_FALSE(CreateUniqueFile(stored + "\\KRData.krr", [](const std::string&) {
    errno = EACCES;
    return false;
  }));
}

// The recording folder holds three plain day folders, a dot folder, a loose file and a link to a
// folder outside. Only the day folders may be listed or deleted; the rest is there to be left
// alone.
struct CleanUp : ::testing::Test {
  std::string folder = "C:\\Korvane Data\\";
  fs::path data = platform::nativePath("C:\\Korvane Data");
  fs::path outside = platform::nativePath("C:\\outside");

  void SetUp() override {
    for (const char* day : {"2024-03-01", "2024-04-30", ".hidden", "2024-05-01"})
      fs::create_directories(data / day);
    Touch(data / "2024-03-01" / "KRData-0900.krr");
    fs::create_directories(data / "2024-03-01" / "sub");
    Touch(data / "2024-03-01" / "sub" / "notes.txt");
    Touch(data / "loose.krr");
    fs::create_directories(outside);
    Touch(outside / "keep.krr");
    // If a delete followed this link, keep.krr would be gone, which is why the tests look for that
    // file afterwards.
    fs::create_directory_symlink(outside, data / "linked");
  }
  // Each test starts from the same folders, also when they all run in one process.
  void TearDown() override {
    // remove_all takes away the link but not its target, so the outside folder needs a removal of
    // its own.
    fs::remove_all(data);
    fs::remove_all(outside);
  }
};

TEST_F(CleanUp, ListsRealSubfoldersOnlyAndOffersThemAfter30Days) {
  const std::vector<std::string> folders = ListDataFolders(folder);
  EXPECT_EQ(folders,
            (std::vector<std::string>{folder + "2024-03-01", folder + "2024-04-30", folder + "2024-05-01"}));
  // The age counts from the folder's creation on disk, not from the date in its name: SetUp has
  // only just made 2024-03-01. The test therefore moves "now" relative to that creation time.
  const platform::FileTime created = *FolderCreationTime(folders[0]);
  EXPECT_FALSE(AnyFolderOlderThanCleanupAge(folders, created + 29 * kDay));
  // One hour short of 30 days is still too young, and 31 days is old enough. An empty list has
  // nothing to offer, however late it is.
  EXPECT_FALSE(AnyFolderOlderThanCleanupAge(folders, created + 30 * kDay - kDay / 24));
  EXPECT_TRUE(AnyFolderOlderThanCleanupAge(folders, created + 31 * kDay));
  EXPECT_FALSE(AnyFolderOlderThanCleanupAge({}, created + 365 * kDay));
}

TEST_F(CleanUp, DeleteRemovesASubfolderWithItsTreeAndTouchesNothingElse) {
  fs::create_directory_symlink(outside, data / "2024-04-30" / "link");
  EXPECT_TRUE(DeleteFolderTree(folder + "2024-03-01", folder, ""));
  EXPECT_FALSE(fs::exists(data / "2024-03-01"));
  // A link inside goes as a link; what it points to stays.
  EXPECT_TRUE(DeleteFolderTree(folder + "2024-04-30", folder, ""));
  EXPECT_TRUE(fs::exists(outside / "keep.krr"));

  struct Refused {
    const char* what;
    std::string path;
    std::string active;
  };
  // Each path here must be refused. The one climbing out begins with the recording folder's own
  // text, so comparing prefixes would not be enough to stop it. The active folder has to match
  // with or without its trailing backslash.
  const Refused refused[] = {
      {"a link to a folder elsewhere", folder + "linked", ""},
      {"the folder being recorded into", folder + "2024-05-01", folder + "2024-05-01"},
      {"the day folder, given with a trailing backslash", folder + "2024-05-01", folder + "2024-05-01\\"},
      {"outside the recording folder", "C:\\outside", ""},
      {"climbing out", folder + "..\\outside", ""},
      {"the recording folder itself", folder, ""},
      {"a dot folder", folder + ".hidden", ""},
  };
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.what);
    EXPECT_FALSE(DeleteFolderTree(r.path, folder, r.active));
  }
  EXPECT_TRUE(fs::exists(outside / "keep.krr"));
  EXPECT_TRUE(fs::is_symlink(data / "linked"));
  EXPECT_TRUE(fs::exists(data / "2024-05-01"));
  EXPECT_TRUE(fs::exists(data / ".hidden"));
  EXPECT_TRUE(fs::exists(data / "loose.krr"));
}

// A refused dot folder does not undo the rest of the delete. The call returns false and the day
// folder stays, but the recording beside the dot folder is already gone, so false does not mean
// that nothing was removed.
TEST_F(CleanUp, AFolderHoldingADotFolderStays) {
  fs::create_directories(data / "2024-04-30" / ".cache");
  Touch(data / "2024-04-30" / "KRData-1000.krr");
  EXPECT_FALSE(DeleteFolderTree(folder + "2024-04-30", folder, ""));
  EXPECT_TRUE(fs::exists(data / "2024-04-30" / ".cache"));
  EXPECT_FALSE(fs::exists(data / "2024-04-30" / "KRData-1000.krr"));
}

TEST(RecordingFolder, FreeSpaceOfTheFolderVolume) {
  fs::create_directories(platform::nativePath("C:\\Space"));
  const auto free = FreeBytesAvailable("C:\\Space");
  ASSERT_TRUE(free);
  EXPECT_GT(*free, 0u);
  // Cleared first, so that the ENOENT below can only come from this call.
  errno = 0;
  EXPECT_FALSE(FreeBytesAvailable("C:\\No Such Folder\\Anywhere"));
  EXPECT_EQ(errno, ENOENT);
}

}  // namespace
}  // namespace scrivo
