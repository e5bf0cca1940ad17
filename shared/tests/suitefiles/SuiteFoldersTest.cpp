/*
 * Checks the fixed folder and registry names of the suite, and the order in which FindSuiteFile
 * looks for a calibration file. Each lookup case creates its files, runs one search and compares
 * the result, the path and the rewritten stored name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/WindowsPath.h"
#include "shared/files/SuiteFolders.h"
#include "shared/registry/SettingsKeys.h"
#include "testsupport/ByteBuilder.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

// Files present for one case.
class StoredFiles {
 public:
  // Creates the files on construction and removes them on destruction, so that no case finds a
  // file left by the one before.
  explicit StoredFiles(std::vector<std::string> paths) : paths_(std::move(paths)) {
    for (const auto& path : paths_) test::writeBytes(platform::nativePath(path), {'x'});
  }
  ~StoredFiles() {
    for (const auto& path : paths_) fs::remove(platform::nativePath(path));
  }

 private:
  std::vector<std::string> paths_;
};

TEST(SuiteFolders, NamesAreBuiltFromOneRoot) {
  EXPECT_STREQ(kCalibrationFolder.data(), "C:\\Vessikon\\Korvane\\Calibration\\");
  EXPECT_STREQ(kCalibrationTemplatePath.data(), "C:\\Vessikon\\Korvane\\KorvaneCalibration.krct");
  EXPECT_EQ(SettingsKey("Baromix2"), "SOFTWARE\\Vessikon\\Korvane\\Baromix2\\Settings");
  EXPECT_STREQ(kLoggerSettingsKey.data(), "SOFTWARE\\Vessikon\\Korvane\\Scrivo\\Settings");
}

TEST(SuiteFolders, LookupTriesStoredThenRootThenVessikon) {
  struct Case {
    const char* what;
    std::string stored;
    std::vector<std::string> files;  // present before the lookup
    bool found;
    std::string path;
    std::string normalised;
  };
  const std::string piece = "\\Korvane\\Calibration\\Weight Indicator\\Heftor.cal";
  const Case cases[] = {
      {"stored file exists", "D:\\cal\\x.cal", {"D:\\cal\\x.cal"}, true, "D:\\cal\\x.cal", "D:\\cal\\x.cal"},
      {"a drive that does not hold it: the default piece",
       "D:\\cal\\x.cal",
       {"C:\\Vessikon" + piece},
       true,
       "C:\\Vessikon" + piece,
       piece},
      {"relative path from the root", " cal.cal ", {"\\cal.cal"}, true, "\\cal.cal", "\\cal.cal"},
      {"relative path under C:\\Vessikon", "cal.cal", {}, false, "C:\\Vessikon\\cal.cal", "\\cal.cal"},
      {"blank", "   ", {piece}, true, piece, piece},
  };
  for (const Case& c : cases) {
    StoredFiles present(c.files);
    std::string stored = c.stored, path;
    // The first argument is also an output: " cal.cal " comes back trimmed and rooted as
    // "\cal.cal", while a blank or a missing file on a named drive is replaced by the default
    // piece. When nothing is found, path still holds the place under C:\Vessikon and is not empty.
    EXPECT_EQ(FindSuiteFile(stored, piece, path), c.found) << c.what;
    EXPECT_EQ(path, c.path) << c.what;
    EXPECT_EQ(stored, c.normalised) << c.what;
  }
}

}  // namespace
}  // namespace korvane
