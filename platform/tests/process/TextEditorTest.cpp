// The editor that stands in for Notepad on Linux: the desktop's opener for
// text files first; a terminal editor from $VISUAL or $EDITOR only when the
// program runs in a terminal (a test's standard input is not one).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/process/TextEditor.h"

namespace {

namespace fs = std::filesystem;

struct TextEditorChoice : ::testing::Test {
  fs::path bin = fs::temp_directory_path() / ("editors-" + std::to_string(::getpid()));
  std::string savedPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";

  void SetUp() override {
    fs::create_directories(bin);
    ::setenv("PATH", bin.c_str(), 1);
    ::setenv("EDITOR", Script("vi").c_str(), 1);
    ::unsetenv("VISUAL");
  }
  void TearDown() override {
    ::setenv("PATH", savedPath.c_str(), 1);
    ::unsetenv("EDITOR");
    fs::remove_all(bin);
  }
  fs::path Script(const std::string& name) {
    const fs::path path = bin / name;
    std::ofstream(path) << "#!/bin/sh\n";
    ::chmod(path.c_str(), 0755);
    return path;
  }
};

TEST_F(TextEditorChoice, TheDesktopsOpenerComesBeforeATerminalEditor) {
  const fs::path opener = Script("xdg-open");
  EXPECT_EQ(platform::defaultTextEditor(), opener);
}

TEST_F(TextEditorChoice, OutsideATerminalNoTerminalEditorIsStarted) {
  if (::isatty(STDIN_FILENO) != 0) GTEST_SKIP() << "run from a terminal";
  EXPECT_EQ(platform::defaultTextEditor(), std::nullopt);
}

}  // namespace
