// Where the file choosers start and what they propose.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "KRReport/app/ChooserStart.h"
#include "platform/files/WindowsPath.h"
#include "testsupport/ByteBuilder.h"
#include "testsupport/TestEnvironment.h"

namespace krreport {
namespace {

// The set drops duplicates, so a size of 4 proves that no two choosers share a GUID. A remembered
// folder is used only while it exists; otherwise the data folder takes its place.
TEST(ChooserStartTest, EachChooserRemembersItsOwnFolder) {
  std::set<std::string> guids;
  for (auto identity : {ChooserIdentity::Open, ChooserIdentity::CreateFromFile, ChooserIdentity::Logo,
                        ChooserIdentity::ReportTemplate})
    guids.insert(ChooserGuid(identity));
  EXPECT_EQ(guids.size(), 4u);
  const std::string data = platform::nativePath(kDataFolder).string();
  EXPECT_EQ(StartOfDataChooser("").folder, data);
  EXPECT_EQ(StartOfDataChooser("/no/such/folder").folder, data);
  const std::string remembered = korvane::test::makeTempDir("jobs").string();
  EXPECT_EQ(StartOfDataChooser(remembered).folder, remembered);
}

TEST(ChooserStartTest, TheTemplateAndLogoChoosersProposeThePresentFile) {
  const std::filesystem::path folder = korvane::test::makeTempDir("templates");
  const std::string file = (folder / "Job.kpt").string();
  // The choosers look for the file on disk, so it has to exist before they are asked.
  korvane::test::writeBytes(file, {1});
  const std::string data = platform::nativePath(kDataFolder).string();

  // The flag is true for opening and false for saving: the same present file is proposed itself
  // when opening, but gives its folder when saving.
  EXPECT_EQ(StartOfTemplateChooser(file, true, "").file, file);
  EXPECT_EQ(StartOfTemplateChooser(file, false, "").folder, folder.string());
  EXPECT_EQ(StartOfTemplateChooser(folder.string(), true, "").folder, data);  // open: a folder is no choice
  const ChooserStart save = StartOfTemplateChooser(folder.string(), false, "");
  EXPECT_EQ(save.folder, folder.string());
  EXPECT_EQ(save.file, "");
  // The folder exists here but the file does not, and saving then starts in the data folder, not
  // in the folder of the missing file.
  EXPECT_EQ(StartOfTemplateChooser((folder / "Gone.kpt").string(), false, "").folder, data);

  EXPECT_EQ(StartOfLogoChooser(file, "").file, file);
  EXPECT_EQ(StartOfLogoChooser("C:\\Nowhere\\logo.png", "").file, "");
}

}  // namespace
}  // namespace krreport
