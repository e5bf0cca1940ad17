/*
 * Checks how an instance number becomes file names, a settings key and a program name, and how
 * lookups of those files behave against real files on disk. Touch and Remove take stored
 * Windows-style paths and map them through nativePath, so a test plants and clears files exactly
 * where the lookups search. The last test records message boxes instead of showing them and
 * compares their texts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Weight/HeftorFiles.h"
#include "Weight/ShowErrorMessage.h"
#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "shared/calibration/CCalibrationTemplate.h"
#include "shared/errors/ReportSystemError.h"
#include "testsupport/TestEnvironment.h"

namespace heftor {
namespace {

namespace fs = std::filesystem;

// Creates the parent folders first, because an ofstream makes no directories and would fail
// without a word.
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

TEST(HeftorFiles, LookupsNormaliseTheStoredPaths) {
  HeftorFiles files(2);
  files.calibrationPath = "  ";
  Touch("C:\\Vessikon" + HeftorFiles::CalibrationPiece(2));
  std::string path;
  EXPECT_TRUE(files.GetCalibrationPath(path));
  EXPECT_EQ(path, "C:\\Vessikon\\Korvane\\Calibration\\Weight Indicator\\Heftor2.cal");
  EXPECT_EQ(files.calibrationPath, HeftorFiles::CalibrationPiece(2));
  // No gauge file was planted, so the lookup fails, yet it still fills in the path where the file
  // belongs. Callers can use that path to create or remove the file.
  EXPECT_FALSE(files.FindGaugeFile(path));
  EXPECT_EQ(path, "C:\\Vessikon" + HeftorFiles::GaugePiece(2));
  Remove("C:\\Vessikon" + HeftorFiles::CalibrationPiece(2));
}

// The logger is the sibling program in the install folder, whatever lies at
// the drive's root.
TEST(HeftorFiles, LoggerIsTheSiblingProgram) {
  const fs::path bin = korvane::test::makeTempDir("bin");
  HeftorFiles files(1, bin);
  Touch("\\Scrivo.exe");
  Touch("C:\\Vessikon\\Scrivo.exe");
  fs::path path;
  EXPECT_FALSE(files.GetLoggerPath(path));
  std::ofstream(bin / "Scrivo") << "#!/bin/sh\n";
  // The stream above is a temporary, closed at the end of its statement, so the script is complete
  // before it gets its execute permission.
  fs::permissions(bin / "Scrivo", fs::perms::owner_all);
  ASSERT_TRUE(files.GetLoggerPath(path));
  EXPECT_EQ(path, bin / "Scrivo");
  Remove("\\Scrivo.exe");
  Remove("C:\\Vessikon\\Scrivo.exe");
}

TEST(HeftorFiles, RegisterCalibrationSetsTheProgramsEntry) {
  HeftorFiles files(2);
  const std::string templatePath = std::string("C:\\Vessikon") + korvane::kCalibrationTemplatePiece;
  EXPECT_FALSE(files.RegisterCalibration("C:\\a.cal", "Hook load"));
  EXPECT_FALSE(fs::exists(platform::nativePath(templatePath)));  // no empty template in its place
  fs::create_directories(platform::nativePath(templatePath).parent_path());
  // Binary mode keeps the \r\n line ends as written. The Heftor2 row already exists, so
  // registering must replace it: the size checked at the end stays 2, not 3.
  std::ofstream(platform::nativePath(templatePath), std::ios::binary)
      << "Scrivo;C:\\s.cal;Logger\r\nHeftor2;old;old\r\n";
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
  // With a context the box shows context, line break, system text; without one it shows the system
  // text alone.
  EXPECT_EQ(boxes->texts(), (std::vector<std::string>{"Scrivo.exe\n" + text, text,
                                                      "C:\\logo.emf\n" + korvane::SystemErrorText(EIO)}));
  EXPECT_EQ(boxes->shown()[0].style, 0x30u);
}

}  // namespace
}  // namespace heftor
