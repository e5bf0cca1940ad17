#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Weight/HeftorFiles.h"
#include "Weight/ShowErrorMessage.h"
#include "platform/prompter/Prompter.h"
#include "platform/files/WindowsPath.h"
#include "shared/calibration/CCalibrationTemplate.h"
#include "shared/errors/ReportSystemError.h"

namespace heftor {
namespace {

namespace fs = std::filesystem;

void Touch(const std::string& stored) {
  fs::path native = platform::nativePath(stored);
  fs::create_directories(native.parent_path());
  std::ofstream(native) << "x";
}

void Remove(const std::string& stored) { fs::remove(platform::nativePath(stored)); }

TEST(HeftorFiles, NamesFollowTheInstance) {
  EXPECT_EQ(HeftorFiles::CalibrationPiece(1), "\\Korvane\\Calibration\\Weight Indicator\\Heftor.cal");
  EXPECT_EQ(HeftorFiles::GaugePiece(2), "\\Korvane\\Calibration\\Weight Indicator\\Heftor2.gauge");
  EXPECT_EQ(HeftorFiles(2).SettingsKey(), "SOFTWARE\\Vessikon\\Korvane\\Heftor2\\Settings");
  EXPECT_EQ(HeftorFiles(1).ApplicationName(), "Heftor");
}

TEST(HeftorFiles, LookupTriesStoredThenRootThenVessikon) {
  struct Case {
    const char* what;
    std::string stored;
    std::vector<std::string> files;  // present before the lookup
    bool found;
    std::string path;
    std::string normalised;
  };
  const std::string piece = HeftorFiles::CalibrationPiece(1);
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
    EXPECT_EQ(HeftorFiles::FindFile(stored, piece, path), c.found) << c.what;
    EXPECT_EQ(path, c.path) << c.what;
    EXPECT_EQ(stored, c.normalised) << c.what;
    for (const auto& f : c.files) Remove(f);
  }
}

TEST(HeftorFiles, LoggerPath) {
  HeftorFiles files;
  std::string path;
  EXPECT_FALSE(files.GetLoggerPath(path));
  EXPECT_EQ(path, "C:\\Vessikon\\Scrivo.exe");
  Touch("\\Scrivo.exe");
  EXPECT_TRUE(files.GetLoggerPath(path));
  EXPECT_EQ(path, "\\Scrivo.exe");
  Remove("\\Scrivo.exe");
}

TEST(HeftorFiles, RegisterCalibrationSetsTheProgramsEntry) {
  HeftorFiles files(2);
  const std::string templatePath = std::string("C:\\Vessikon") + korvane::kCalibrationTemplatePiece;
  EXPECT_FALSE(files.RegisterCalibration("C:\\a.cal", "Hook load"));
  EXPECT_FALSE(fs::exists(platform::nativePath(templatePath)));  // no empty template in its place
  fs::create_directories(platform::nativePath(templatePath).parent_path());
  std::ofstream(platform::nativePath(templatePath), std::ios::binary) << "Scrivo;C:\\s.cal;Logger\r\nHeftor2;old;old\r\n";
  EXPECT_TRUE(files.RegisterCalibration("C:\\a.cal", "Hook load"));
  korvane::CCalibrationTemplate check("", "C:\\Vessikon");
  ASSERT_TRUE(check.ReadTemplateFile());
  std::string cal, title;
  EXPECT_TRUE(check.Lookup("Heftor2", cal, title));
  EXPECT_EQ(cal, "C:\\a.cal");
  EXPECT_EQ(title, "Hook load");
  EXPECT_EQ(check.GetSize(), 2);
}

TEST(ShowErrorMessage, ContextThenSystemText) {
  platform::ScopedRecordingPrompter boxes;
  ShowErrorMessage(ENOENT, "Scrivo.exe");
  ShowErrorMessage(ENOENT);
  InstallErrorBox();
  korvane::ReportSystemError(EIO, __FILE__, __LINE__, "C:\\logo.emf");
  korvane::SetSystemErrorReporter(nullptr);
  std::string text = korvane::SystemErrorText(ENOENT);
  EXPECT_EQ(boxes->texts(), (std::vector<std::string>{"Scrivo.exe\n" + text, text,
                                                        "C:\\logo.emf\n" + korvane::SystemErrorText(EIO)}));
  EXPECT_EQ(boxes->shown()[0].style, 0x30u);
}

}  // namespace
}  // namespace heftor
