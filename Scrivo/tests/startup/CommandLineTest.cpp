// The logger's command line: launch lists, the lines for the message sink
// and the data-type digit; the data folders of a first start.
#include <gtest/gtest.h>

#include <filesystem>

#include "Scrivo/CScrivo3App.h"
#include "Scrivo/startup/CScrivoLineInfo.h"
#include "platform/files/WindowsPath.h"

namespace scrivo {
namespace {

struct CommandLineCase {
  std::vector<std::string> arguments;
  std::vector<COMMANDS_INFO> launch;
  std::vector<std::string> sinkLines;
  int dataType;
};

class CommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, GivesTheLaunchListSinkLinesAndDataTypeDigit) {
  const CommandLineCase& c = GetParam();
  std::vector<std::string> lines;
  CScrivoLineInfo info([&lines](const std::string& line) { lines.push_back(line); });
  info.ParseCommandLine(c.arguments);
  EXPECT_EQ(info.m_aryLaunch, c.launch);
  EXPECT_EQ(lines, c.sinkLines);
  EXPECT_EQ(info.m_nDataType, c.dataType);
}

const COMMANDS_INFO kFathomel{"Fathomel.exe", ""}, kHeftor{"Heftor.exe", ""};

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLine,
    ::testing::Values(
        // A digit after a letter is the instance and, first, the data-type digit.
        CommandLineCase{{"w2"}, {{"Heftor.exe", "2"}}, {"W2", "data type: -1", "data type: 2"}, 2},
        // 9 is an instance but never a data-type digit: no default list.
        CommandLineCase{{"W9"}, {{"Heftor.exe", "9"}}, {"W9", "data type: -1", "data type: -1"}, -1},
        // A lone digit picks the default list of its data type.
        CommandLineCase{
            {"3"},
            {{"Calorin.exe", ""}, {"Calorin.exe", "2"}, {"Baromix.exe", ""}, {"Baromix.exe", "2"}},
            {"3", "data type: -1", "data type: 3"},
            3},
        // A second letter replaces the pending program.
        CommandLineCase{{"DW"}, {kHeftor}, {"DW"}, -1}, CommandLineCase{{}, {}, {}, -1},
        CommandLineCase{{"2"}, {kFathomel, kHeftor}, {"2", "data type: -1", "data type: 2"}, 2},
        CommandLineCase{
            {"1"},
            {{"Calorin.exe", ""}, {"Calorin.exe", "2"}, {"Calorin.exe", "3"}, {"Calorin.exe", "4"}},
            {"1", "data type: -1", "data type: 1"},
            1},
        CommandLineCase{{"5"}, {}, {"5", "data type: -1", "data type: 5"}, 5},
        CommandLineCase{{"/w2", "P"},
                        {{"Heftor.exe", "2"}, {"Baromix.exe", ""}},
                        {"W2", "data type: -1", "data type: 2", "P"},
                        2},
        // The digit comes first: data type 2, and the letter's program keeps the list from defaulting.
        CommandLineCase{{"-2W"}, {kHeftor}, {"2W", "data type: -1", "data type: 2"}, 2},
        CommandLineCase{{"3", "P2"},
                        {{"Baromix.exe", "2"}},
                        {"3", "data type: -1", "data type: 3", "P2", "data type: 3", "data type: 3"},
                        3}));

TEST(DataFolders, AFirstStartCreatesTheSuiteFoldersBelowDriveC) {
  CScrivo3App::CreateDataFolders();
  for (const char* folder : {"C:\\Vessikon\\Korvane\\Calibration", "C:\\Korvane Data"}) {
    EXPECT_TRUE(std::filesystem::is_directory(platform::nativePath(folder))) << folder;
  }
  CScrivo3App::CreateDataFolders();  // a second start finds them
  EXPECT_TRUE(std::filesystem::is_directory(platform::nativePath("C:\\Vessikon")));
}

}  // namespace
}  // namespace scrivo
