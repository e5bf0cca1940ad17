#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files/WindowsPath.h"
#include "shared/files/SuiteFolders.h"
#include "shared/registry/SettingsKeys.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

void Touch(const std::string& stored) {
  fs::path native = platform::nativePath(stored);
  fs::create_directories(native.parent_path());
  std::ofstream(native) << "x";
}

void Remove(const std::string& stored) { fs::remove(platform::nativePath(stored)); }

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
      {"a drive that does not hold it: the default piece", "D:\\cal\\x.cal", {"C:\\Vessikon" + piece}, true,
       "C:\\Vessikon" + piece, piece},
      {"relative path from the root", " cal.cal ", {"\\cal.cal"}, true, "\\cal.cal", "\\cal.cal"},
      {"relative path under C:\\Vessikon", "cal.cal", {}, false, "C:\\Vessikon\\cal.cal", "\\cal.cal"},
      {"blank", "   ", {piece}, true, piece, piece},
  };
  for (const Case& c : cases) {
    for (const auto& f : c.files) Touch(f);
    std::string stored = c.stored, path;
    EXPECT_EQ(FindSuiteFile(stored, piece, path), c.found) << c.what;
    EXPECT_EQ(path, c.path) << c.what;
    EXPECT_EQ(stored, c.normalised) << c.what;
    for (const auto& f : c.files) Remove(f);
  }
}

}  // namespace
}  // namespace korvane
