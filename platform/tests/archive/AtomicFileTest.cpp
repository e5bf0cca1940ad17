#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/files/Archive.h"
#include "platform/files/AtomicFile.h"
#include "platform/tests/ModeWatcher.h"
#include "testsupport/TestEnvironment.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string contentOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> namesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

struct ModeWatcherResult {
  std::set<std::string> exposed;
  int checked = 0;
};

mode_t modeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0);
  return info.st_mode & 07777;
}

// Runs the save as an unprivileged user when the tests run as root (root
// writes into any folder); returns what writeFileAtomically returned.
bool saveWithoutPrivileges(const fs::path& target, std::string_view text) {
  if (::geteuid() != 0) {
    return writeFileAtomically(target, text);
  }
  pid_t child = ::fork();
  if (child == 0) {
    bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
    ::_exit(!dropped ? 2 : writeFileAtomically(target, text) ? 1 : 0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << "could not drop privileges";
  return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

TEST(AtomicFile, ReplacesTheContentAndLeavesNoTemporaryFile) {
  fs::path dir = korvane::test::makeTempDir("atomic");
  fs::path target = dir / "Scrivo.gauge";
  ASSERT_TRUE(writeFileAtomically(target, std::string_view("first, longer content")));
  ASSERT_TRUE(writeFileAtomically(target, std::vector<std::uint8_t>{0x00, 0xFF, 0x0A}));
  EXPECT_EQ(contentOf(target), std::string("\x00\xFF\x0A", 3));
  EXPECT_EQ(namesIn(dir), std::vector<std::string>{"Scrivo.gauge"});
}

TEST(AtomicFile, PermissionsOfTheReplacedFileAreKept) {
  fs::path dir = korvane::test::makeTempDir("atomic");
  fs::path target = dir / "x.cal";
  std::ofstream(target) << "old";
  ::chmod(target.c_str(), 0640);
  ASSERT_TRUE(writeFileAtomically(target, std::string_view("new")));
  EXPECT_EQ(modeOf(target), 0640u);

  // A new file gets the usual mode less the umask.
  for (mode_t mask : {mode_t{022}, mode_t{077}}) {
    fs::path fresh = dir / ("new" + std::to_string(mask));
    mode_t old = ::umask(mask);
    bool saved = writeFileAtomically(fresh, std::string_view("x"));
    ::umask(old);
    ASSERT_TRUE(saved);
    EXPECT_EQ(modeOf(fresh), 0666u & ~mask);
  }
}

// A private save never shows a file that group or others can read, not even
// its temporary file, whatever the umask allows and whatever the replaced
// file's mode was.
TEST(AtomicFile, PrivateSavesAreNeverReadableByOthersOnTheWay) {
  fs::path dir = korvane::test::makeTempDir("private");
  fs::path wide = dir / "wide.reg", kept = dir / "kept.reg";
  std::ofstream(wide) << "old";
  ::chmod(wide.c_str(), 0644);
  std::ofstream(kept) << "old";
  ::chmod(kept.c_str(), 0600);
  mode_t old = ::umask(022);
  ModeWatcherResult result;
  {
    test::ModeWatcher watcher(dir);
    ASSERT_TRUE(watcher.isWatching());
    for (int i = 0; i < 20; ++i) {
      EXPECT_TRUE(
          writeFileAtomically(dir / ("new" + std::to_string(i)), std::string_view("x"), kPrivateFileMode));
      EXPECT_TRUE(writeFileAtomically(wide, std::string_view("new"), kPrivateFileMode));
      EXPECT_TRUE(writeFileAtomically(kept, std::string_view("new")));
    }
    result = {watcher.stop(), watcher.checked()};
  }
  ::umask(old);
  EXPECT_EQ(result.exposed, std::set<std::string>{});
  EXPECT_GT(result.checked, 0);
  EXPECT_EQ(modeOf(wide), 0600u);
  EXPECT_EQ(modeOf(kept), 0600u);
  EXPECT_EQ(modeOf(dir / "new0"), 0600u);
}

TEST(AtomicFile, FailedSaveLeavesTheTargetUntouched) {
  // A folder the user cannot write to (outside the private test root, so
  // that an unprivileged child can reach it).
  std::string pattern = (fs::temp_directory_path() / "korvane-ro-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  fs::path readOnly = pattern;
  fs::path target = readOnly / "x.cal";
  std::ofstream(target) << "old";
  ::chmod(target.c_str(), 0644);
  ::chmod(readOnly.c_str(), 0555);
  EXPECT_FALSE(saveWithoutPrivileges(target, "new"));
  EXPECT_EQ(contentOf(target), "old");
  EXPECT_EQ(namesIn(readOnly), std::vector<std::string>{"x.cal"});
  ::chmod(readOnly.c_str(), 0700);
  fs::remove_all(readOnly);

  fs::path dir = korvane::test::makeTempDir("atomic");
  fs::create_directory(dir / "taken");  // a folder where the file should go
  EXPECT_FALSE(writeFileAtomically(dir / "taken", std::string_view("new")));
  EXPECT_TRUE(fs::is_directory(dir / "taken"));
  EXPECT_FALSE(writeFileAtomically(dir / "missing" / "x.cal", std::string_view("new")));
  EXPECT_EQ(namesIn(dir), std::vector<std::string>{"taken"});

  Archive archive = Archive::forStoring();
  archive << std::uint32_t{1};
  try {
    archive.saveFile(dir / "missing" / "x.cal");
    FAIL() << "no exception";
  } catch (const ArchiveError& e) {
    EXPECT_EQ(e.cause(), ArchiveError::Cause::WriteFailed);
  }
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST(AtomicFileWriter, PiecesBecomeTheFileOnlyOnCommit) {
  const std::filesystem::path dir = korvane::test::makeTempDir("pieces");
  const std::filesystem::path target = dir / "export.csv";
  std::ofstream(target) << "old";
  {
    AtomicFileWriter abandoned(target);
    ASSERT_TRUE(abandoned.write("half", 4));
  }
  EXPECT_EQ(namesIn(dir), std::vector<std::string>{"export.csv"});
  EXPECT_EQ(contentOf(target), "old");

  AtomicFileWriter file(target);
  ASSERT_TRUE(file.write("a,", 2) && file.write("b\r\n", 3));
  ASSERT_TRUE(file.commit());
  EXPECT_EQ(contentOf(target), "a,b\r\n");
  EXPECT_EQ(namesIn(dir), std::vector<std::string>{"export.csv"});

  AtomicFileWriter nowhere(dir / "missing" / "x.csv");
  EXPECT_FALSE(nowhere.write("x", 1));
  EXPECT_FALSE(nowhere.commit());
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// A writer in a child process that wrote part of `target` and then waits
// until the pipe `hold` is closed, or ends at once without committing,
// leaving its temporary behind as a kill would.
pid_t partialWriter(const fs::path& target, const int* hold = nullptr) {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    AtomicFileWriter* writer = new AtomicFileWriter(target);  // never destroyed: no clean-up runs
    const bool wrote = writer->write("half", 4);
    char byte = wrote ? 1 : 0;
    (void)::write(ready[1], &byte, 1);
    if (hold != nullptr) {
      ::close(hold[1]);
      (void)::read(hold[0], &byte, 1);
    }
    ::_exit(0);
  }
  ::close(ready[1]);
  char byte = 0;
  const bool wrote = ::read(ready[0], &byte, 1) == 1 && byte == 1;
  ::close(ready[0]);
  EXPECT_TRUE(wrote);
  return child;
}

std::vector<std::string> temporariesIn(const fs::path& dir) {
  std::vector<std::string> names = namesIn(dir);
  std::erase_if(names, [](const std::string& name) { return !name.ends_with(".tmp"); });
  return names;
}

// A save killed half-way leaves its hidden temporary; the next save into that
// folder (of any file) removes it once its writer is gone, and never one that
// a running writer is still filling, nor a file that merely looks alike.
TEST(AtomicFile, TemporariesOfWritersThatAreGoneGoAtTheNextSaveIntoTheFolder) {
  const fs::path dir = korvane::test::makeTempDir("stale");
  const fs::path other = korvane::test::makeTempDir("elsewhere");
  const std::vector<std::string> lookAlikes{".x.krg.12.tmp", ".x.krg.abc-1.tmp", "x.krg.1-2.tmp"};
  for (const std::string& name : lookAlikes) std::ofstream(dir / name) << "keep";

  int status = 0;
  const pid_t killed = partialWriter(dir / "Job.krg");
  ASSERT_GT(killed, 0);
  ASSERT_EQ(::waitpid(killed, &status, 0), killed);
  const pid_t killedElsewhere = partialWriter(other / "Job.krg");
  ASSERT_EQ(::waitpid(killedElsewhere, &status, 0), killedElsewhere);
  ASSERT_EQ(temporariesIn(dir).size(), lookAlikes.size() + 1);

  int hold[2];
  ASSERT_EQ(::pipe(hold), 0);
  const pid_t running = partialWriter(dir / "Live.krg", hold);
  ASSERT_GT(running, 0);
  ::close(hold[0]);

  ASSERT_TRUE(writeFileAtomically(dir / "report.kps", std::string_view("new")));
  std::vector<std::string> left = temporariesIn(dir);
  ASSERT_EQ(left.size(), lookAlikes.size() + 1) << "the killed writer's temporary stayed";
  const auto live = std::find_if(left.begin(), left.end(),
                                 [](const std::string& name) { return name.starts_with(".Live.krg."); });
  EXPECT_NE(live, left.end()) << "the running writer's temporary went";
  EXPECT_EQ(temporariesIn(other).size(), 1u);

  // Once that writer has gone too, the next save takes its temporary away.
  ::close(hold[1]);
  ASSERT_EQ(::waitpid(running, &status, 0), running);
  ASSERT_TRUE(writeFileAtomically(dir / "report.kps", std::string_view("newer")));
  EXPECT_EQ(temporariesIn(dir), lookAlikes);
  EXPECT_EQ(contentOf(dir / "report.kps"), "newer");
}

}  // namespace
}  // namespace platform
