/*
 * Checks how Windows-style stored paths map to native paths and back, and also covers wildcard
 * matching, directory listing and splitting a stored path into folder and name. The fixture points
 * KORVANE_DRIVE_C and KORVANE_DRIVES at folders below a temporary root, so a drive letter resolves
 * there and the tests decide which names exist on disk. nativePath and storedPath work on
 * Windows-1252 text, while their Utf8 counterparts carry UTF-8. What is on disk matters, because
 * the lookup prefers the spelling of existing entries.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "platform/files/WindowsPath.h"
#include "platform/tests/ScopedEnv.h"
#include "testsupport/TestEnvironment.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

using test::ScopedEnv;

// std::ofstream creates no folders, so the parent chain has to be made first.
void touch(const fs::path& file) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "x";
}

class WindowsPathTest : public ::testing::Test {
 protected:
  // Members are initialised in declaration order: both drive folders derive from root_, and the
  // two environment settings read the drive folders, so this order has to stay.
  fs::path root_ = korvane::test::makeTempDir("paths");
  fs::path driveC_ = root_ / "C";
  fs::path drives_ = root_ / "drives";
  ScopedEnv c_{"KORVANE_DRIVE_C", driveC_.string()};
  ScopedEnv d_{"KORVANE_DRIVES", drives_.string()};
};

TEST_F(WindowsPathTest, StoredPathsMapToTheirDriveFolders) {
  // Drive C exists but is empty, so no entry on disk can change the spelling of the results below.
  fs::create_directories(driveC_);
  struct Case {
    std::string stored;
    fs::path native;
  };
  // On a drive, ".." stops at the root ("C:\..\..\x" gives x directly in drive C), while a
  // relative path keeps its leading "..". A path with a leading backslash but no letter belongs to
  // drive C, and "e:" selects the upper-case folder E. The last literals are split because a hex
  // escape takes in every hex digit that follows, so "\xB0C" would be read as one escape.
  const Case cases[] = {
      {"C:\\Vessikon\\Korvane\\x.cal", driveC_ / "Vessikon/Korvane/x.cal"},
      {"c:\\a\\..\\b\\.\\x", driveC_ / "b/x"},
      {"C:\\..\\..\\x", driveC_ / "x"},
      {"C:\\Korvane Data\\\\run.krr", driveC_ / "Korvane Data/run.krr"},
      {"C:\\", driveC_},
      {"D:\\Data\\r.krr", drives_ / "D/Data/r.krr"},
      {"e:\\x", drives_ / "E/x"},
      {"\\Vessikon\\x", driveC_ / "Vessikon/x"},
      {"Calibration\\x.cal", "Calibration/x.cal"},
      {"..\\up\\x", "../up/x"},
      {"/opt/native/x.cal", "/opt/native/x.cal"},
      {"C:\\Temp\\\xB0"
       "C.txt",
       driveC_ / "Temp/\xC2\xB0"
                 "C.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(nativePath(c.stored), c.native);
  }
}

TEST_F(WindowsPathTest, ExistingComponentsAreFoundWhateverTheirCase) {
  fs::path file = driveC_ / "Vessikon/Korvane/x.cal";
  touch(file);
  EXPECT_EQ(nativePath("C:\\Vessikon\\Korvane\\x.cal"), file);
  // Each existing component is replaced by its spelling on disk, so the result equals the file
  // created above although the case differs.
  EXPECT_EQ(nativePath("c:\\VESSIKON\\korvane\\X.CAL"), file);
  // The part that does not exist yet keeps the caller's spelling.
  EXPECT_EQ(nativePath("C:\\VESSIKON\\korvane\\Calibration\\Heftor.CAL"),
            driveC_ / "Vessikon/Korvane/Calibration/Heftor.CAL");
  // The round trip therefore normalises case: the stored form takes its spelling from the disk and
  // not from the caller.
  EXPECT_EQ(storedPath(nativePath("c:\\VESSIKON\\korvane\\X.CAL")), "C:\\Vessikon\\Korvane\\x.cal");

  // The drive folder is itself matched without case: an existing "d" is used, although a missing
  // one would be named "D".
  touch(drives_ / "d/Logs/run.txt");
  EXPECT_EQ(nativePath("D:\\LOGS\\RUN.TXT"), drives_ / "d/Logs/run.txt");
}

TEST_F(WindowsPathTest, NamesDifferingOnlyByCasePreferTheExactOneThenNtfsOrder) {
  // The three folders can only coexist on a case-sensitive file system.
  for (const char* name : {"data", "Data", "DATA"}) {
    fs::create_directories(driveC_ / name);
  }
  EXPECT_EQ(nativePath("C:\\Data"), driveC_ / "Data");
  EXPECT_EQ(nativePath("C:\\data"), driveC_ / "data");
  // "dAtA" matches no folder exactly and all three are equal once upper-cased, so byte order
  // decides: "DATA" comes first because 'A' (0x41) is below 'a' (0x61).
  EXPECT_EQ(nativePath("C:\\dAtA"), driveC_ / "DATA");
}

TEST_F(WindowsPathTest, NativePathsMapBackToTheirDrive) {
  struct Case {
    fs::path native;
    std::string stored;
  };
  // Dot parts and a trailing slash are resolved before mapping, so "a/./b/../c/" becomes "C:\a\c".
  // Only a one-letter folder below the drives root is a drive; "notadrive" and paths outside both
  // roots keep their native text, slashes included. A relative path just has its separators
  // turned.
  const Case cases[] = {
      {driveC_ / "Vessikon/Korvane/x.cal", "C:\\Vessikon\\Korvane\\x.cal"},
      {driveC_, "C:\\"},
      {driveC_ / "a/./b/../c/", "C:\\a\\c"},
      {drives_ / "D/Data/r.krr", "D:\\Data\\r.krr"},
      {drives_ / "e/x", "E:\\x"},
      {drives_ / "notadrive/x", (drives_ / "notadrive/x").string()},
      {"/opt/elsewhere/x.cal", "/opt/elsewhere/x.cal"},
      {"rel/x.cal", "rel\\x.cal"},
      {driveC_ / "\xC2\xB0"
                 "C.txt",
       "C:\\\xB0"
       "C.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.native);
    EXPECT_EQ(storedPath(c.native), c.stored);
  }
}

// The wide programs' stored text is UTF-8: a name outside Windows-1252 goes
// both ways unchanged, where the 8-bit form can only write "?".
TEST_F(WindowsPathTest, Utf8StoredPathsKeepEveryCharacter) {
  const std::string cyrillic = "\xD0\x94\xD0\xB0\xD0\xBD\xD0\xBD\xD1\x8B\xD0\xB5";  // Данные
  struct Case {
    std::string stored;
    fs::path native;
  };
  const Case cases[] = {
      {"C:\\" + cyrillic + "\\x.krr", driveC_ / cyrillic / "x.krr"},
      {"D:\\" + cyrillic, drives_ / "D" / cyrillic},
      {"C:\\Temp\\\xC2\xB0"
       "C.txt",
       driveC_ / "Temp/\xC2\xB0"
                 "C.txt"},
      {"/opt/" + cyrillic, "/opt/" + cyrillic},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // One table serves both directions, so its stored paths must be in final form: upper-case
    // drive letter, no dot parts.
    EXPECT_EQ(nativePathUtf8(c.stored), c.native);
    EXPECT_EQ(storedPathUtf8(c.native), c.stored);
  }
  // The six letters take twelve bytes in UTF-8 but give six question marks, one for each
  // character.
  EXPECT_EQ(storedPath(driveC_ / cyrillic / "x.krr"), "C:\\??????\\x.krr");
  // An existing folder is found whatever the case of its Cyrillic letters.
  fs::create_directories(driveC_ / cyrillic);
  // Only the first letter differs in case (D0 B4 against D0 94), so the match needs folding beyond
  // ASCII.
  EXPECT_EQ(nativePathUtf8("C:\\\xD0\xB4\xD0\xB0\xD0\xBD\xD0\xBD\xD1\x8B\xD0\xB5\\x.krr"),
            driveC_ / cyrillic / "x.krr");
}

TEST(WindowsPathNames, DriveLetterPathsAreTold) {
  for (const char* stored : {"C:\\Korvane Data\\x.krr", "d:/x", "z:\\"})
    EXPECT_TRUE(hasDriveLetter(stored)) << stored;
  // A letter and colon are not enough: a separator must follow, which rules out "C:" and "C:x". A
  // digit is no drive, and a server path has none.
  for (const char* native : {"x.krr", "/home/x.krr", "C:", "C:x", "1:\\x", "\\\\server\\x", ""})
    EXPECT_FALSE(hasDriveLetter(native)) << native;
}

TEST_F(WindowsPathTest, DrivesFolderInsideDriveCIsTheDeeperMatch) {
  // Both roots are now prefixes of the first path. If drive C were tried first, the result would
  // be "C:\.local\drives\D\x".
  ScopedEnv inside("KORVANE_DRIVES", (driveC_ / ".local/drives").string());
  EXPECT_EQ(storedPath(driveC_ / ".local/drives/D/x"), "D:\\x");
  EXPECT_EQ(storedPath(driveC_ / ".local/other"), "C:\\.local\\other");
  EXPECT_EQ(nativePath("D:\\x"), driveC_ / ".local/drives/D/x");
}

TEST_F(WindowsPathTest, DefaultRootsComeFromTheHomeFolder) {
  ScopedEnv home("HOME", "/home/operator");
  ScopedEnv noC("KORVANE_DRIVE_C", std::nullopt);
  ScopedEnv noDrives("KORVANE_DRIVES", std::nullopt);
  {
    // Without XDG_DATA_HOME the drives root falls back to .local/share below HOME.
    ScopedEnv noData("XDG_DATA_HOME", std::nullopt);
    EXPECT_EQ(driveCRoot(), fs::path("/home/operator"));
    EXPECT_EQ(drivesRoot(), fs::path("/home/operator/.local/share/korvane/drives"));
    EXPECT_EQ(driveRoot('d'), fs::path("/home/operator/.local/share/korvane/drives/D"));
  }
  // Once XDG_DATA_HOME is set, the drives root no longer depends on HOME.
  ScopedEnv data("XDG_DATA_HOME", "/srv/data");
  EXPECT_EQ(drivesRoot(), fs::path("/srv/data/korvane/drives"));
}

TEST(WindowsPathNames, WildcardsMatchLikeFindFirstFile) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  };
  // A pattern has to cover the whole name, so "*.cal" refuses "x.cal2", and "?" needs one
  // character to be there. "*b" on "abcb" must not settle for the first 'b'. "*.*" also takes a
  // name without a dot.
  const Case cases[] = {
      {"x.cal", "*.CAL", true},
      {"x.cal2", "*.cal", false},
      {"ab", "a?", true},
      {"a", "a?", false},
      {"abcb", "*b", true},
      {"noext", "*.*", true},
      {"\xC3\xA9t\xC3\xA9", "\xC3\x89T*", true},  // é matches É
      {"Heftor.cal", "heftor.cal", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " ~ " + c.pattern);
    EXPECT_EQ(matchesWildcard(c.name, c.pattern), c.matches);
  }
}

TEST_F(WindowsPathTest, ListingIsSortedAsOnNtfs) {
  fs::path dir = driveC_ / "Coefficients";
  for (const char* name : {"b.qcf", "A.qcf", "_x.qcf", "C.QCF", "a.txt"}) {
    touch(dir / name);
  }
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : listDirectory(dir, "*.qcf")) {
    names.push_back(entry.path().filename().string());
  }
  // Upper-cased: '_' (0x5F) sorts after the letters.
  EXPECT_EQ(names, (std::vector<std::string>{"A.qcf", "b.qcf", "C.QCF", "_x.qcf"}));
  // Without a pattern the text file is listed too, which makes five entries.
  EXPECT_EQ(listDirectory(dir).size(), 5u);
  EXPECT_TRUE(listDirectory(dir / "missing").empty());
}

TEST(StoredPathParts, FolderAndFileName) {
  struct Case {
    const char* stored;
    const char* separators;
    const char* folder;
    const char* name;
  };
  // The split is at the last separator, which goes to neither part: "C:\Data\" gives the folder
  // "C:\Data" and an empty name. An empty folder can mean no separator or one at the very start. A
  // slash splits only when the caller lists it, as the last two cases show.
  for (const Case& c :
       {Case{"C:\\Korvane Data\\a.krr", "\\", "C:\\Korvane Data", "a.krr"}, Case{"a.krr", "\\", "", "a.krr"},
        Case{"C:\\Data\\", "\\", "C:\\Data", ""}, Case{"\\a", "\\", "", "a"}, Case{"", "\\", "", ""},
        Case{"C:\\x/y.cal", "\\", "C:", "x/y.cal"}, Case{"C:\\x/y.cal", "\\/", "C:\\x", "y.cal"}}) {
    EXPECT_EQ(storedFolder(c.stored, c.separators), c.folder) << c.stored;
    EXPECT_EQ(storedFileName(c.stored, c.separators), c.name) << c.stored;
  }
}

}  // namespace
}  // namespace platform
