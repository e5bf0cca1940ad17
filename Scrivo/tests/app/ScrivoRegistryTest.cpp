/*
 * Writes settings strings through one ORegistry object, reopens the key with a second one, and
 * checks the values, dispositions and error codes that come back.
 */
#include <gtest/gtest.h>
#include <cerrno>

#include "Scrivo/CScrivo3App.h"
#include "Scrivo/ORegistry.h"
#include "platform/messagebox/Prompter.h"

namespace scrivo {
namespace {

TEST(ScrivoRegistry, SettingsStringsLiveBelowTheCurrentUser) {
  platform::ScopedRecordingPrompter prompter;
  std::uint32_t disposition = 0;
  // Starts at -1 so that the 0 below proves CreateKey stored a result.
  int error = -1;
  {
    ORegistry reg(platform::HKEY_CURRENT_USER);
    ASSERT_TRUE(reg.CreateKey(CScrivo3App::kRegistryKey, &disposition, &error));
    EXPECT_EQ(error, 0);
    EXPECT_EQ(disposition, platform::REG_CREATED_NEW_KEY);
    EXPECT_TRUE(reg.SetString("Data File", "C:\\Korvane Data"));
    EXPECT_TRUE(reg.SetString("KRR File", std::string(200, 'k')));
  }
  // The first object is gone by now, so the string is read back through a new one.
  ORegistry reg(platform::HKEY_CURRENT_USER);
  ASSERT_TRUE(reg.CreateKey(CScrivo3App::kRegistryKey, &disposition));
  EXPECT_EQ(disposition, platform::REG_OPENED_EXISTING_KEY);
  std::string folder;
  EXPECT_TRUE(reg.QueryString("Data File", folder));
  EXPECT_EQ(folder, "C:\\Korvane Data");

  // A failed query leaves the output string alone, both for a value that is too long and for a
  // missing one.
  std::string path = "unchanged";
  EXPECT_FALSE(reg.QueryString("KRR File", path, &error)) << "200 characters do not fit";
  EXPECT_EQ(error, EOVERFLOW);
  EXPECT_FALSE(reg.QueryString("TXT File", path, &error));
  EXPECT_EQ(error, ENOENT);
  EXPECT_EQ(path, "unchanged");
  EXPECT_FALSE(reg.CreateKey("bad\\\\name", nullptr, &error));
  EXPECT_EQ(error, EINVAL);
  EXPECT_TRUE(prompter->shown().empty()) << "the logger shows only failed closes and deletes";
}

}  // namespace
}  // namespace scrivo
