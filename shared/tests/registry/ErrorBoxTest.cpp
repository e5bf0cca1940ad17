/*
 * Checks the text of error boxes: how each form frames the system's message, which codes have a
 * message, how the source file is shortened, and that an installed reporter shows the result.
 * Expected texts are built from SystemErrorText, so they do not depend on the wording of the
 * system.
 */
#include <gtest/gtest.h>
#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/messagebox/Prompter.h"
#include "shared/errors/ErrorBox.h"

namespace korvane {
namespace {

TEST(ErrorBox, EachProgramFramesTheSystemText) {
  const std::string denied = SystemErrorText(EACCES);
  struct Case {
    ErrorBoxForm form;
    std::string context;
    std::string shown;
  };
  const Case cases[] = {
      {ErrorBoxForm::WithSource, "KR_SharedDepth", "KR_SharedDepth\n" + denied + "\nOSharedDepth : 80"},
      {ErrorBoxForm::WithSource, "", denied + "\nOSharedDepth : 80"},
      {ErrorBoxForm::ContextIfGiven, "Scrivo.exe", "Scrivo.exe\n" + denied},
      {ErrorBoxForm::ContextIfGiven, "", denied},
      {ErrorBoxForm::ContextAlways, "", "\n" + denied},
      {ErrorBoxForm::ContextAlways, "KR_SharedPressure", "KR_SharedPressure\n" + denied},
      {ErrorBoxForm::TextAlone, "KR_SharedDepth", denied},
  };
  // The same error goes through each form. An empty context drops its line, except with
  // ContextAlways, which then begins with a line break; TextAlone ignores even a given context.
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorBoxText(c.form, EACCES, "OSharedDepth", 80, c.context), c.shown) << c.context;
  }
}

TEST(ErrorBox, ACodeWithoutSystemTextGivesAnEmptyText) {
  struct Case {
    int error;
    bool hasText;
  };
  const Case cases[] = {{0, false},    {EACCES, true}, {ENOENT, true},  {EBADMSG, true},
                        {4095, false}, {-1, false},    {INT_MAX, false}};
  for (const Case& c : cases) {
    const std::string text = SystemErrorText(c.error);
    EXPECT_EQ(!text.empty(), c.hasText) << c.error << ": \"" << text << '"';
    // strerror answers unknown numbers with a text of its own; that filler must come out as an
    // empty string.
    EXPECT_EQ(text.find("Unknown error"), std::string::npos) << c.error;
  }
  EXPECT_EQ(SystemErrorText(EACCES), std::strerror(EACCES));
  // The line break after the context stays even when no system text follows it.
  EXPECT_EQ(ErrorBoxText(ErrorBoxForm::ContextAlways, 4095, "OHIDDevice", 1, "KR_SharedDepth"),
            "KR_SharedDepth\n");
}

TEST(ErrorBox, TheSourceFileShowsByItsName) {
  struct Case {
    const char* sourceFile;
    const char* shown;
  };
  const Case cases[] = {
      {"/work/build/shared/blocks/SharedBlockBase.cpp", "SharedBlockBase.cpp"},
      {"ORegistry", "ORegistry"},
      {"C:\\Source\\Korvane\\KorvaneDoc.cpp", "KorvaneDoc.cpp"},
      {"relative/OAlarms.cpp", "OAlarms.cpp"},
      {nullptr, ""},
  };
  for (const Case& c : cases) {
    // The null case needs a substitute here, because a null char pointer must not be streamed.
    EXPECT_EQ(SourceFileName(c.sourceFile), c.shown) << (c.sourceFile != nullptr ? c.sourceFile : "null");
  }
  // Kept in a variable so that the call and the expected text use the same number wherever these
  // lines move.
  const int line = __LINE__;
  EXPECT_EQ(ErrorBoxText(ErrorBoxForm::WithSource, EACCES, __FILE__, line, "KR_SharedDepth"),
            "KR_SharedDepth\n" + SystemErrorText(EACCES) + "\nErrorBoxTest.cpp : " + std::to_string(line));
}

TEST(ErrorBox, AnInstalledFormIsWhatReportSystemErrorShows) {
  platform::ScopedRecordingPrompter prompter;
  // Queued before the report, since the answer of the box is what ReportSystemError returns.
  prompter->queueAnswer(platform::mb::IDOK);
  SetSystemErrorReporter(ErrorBoxReporter(ErrorBoxForm::WithSource));
  EXPECT_EQ(ReportSystemError(ENOENT, "KorvaneDoc", 542, "CreateToolhelp32Snapshot"), platform::mb::IDOK);
  // The reporter is global to the program, so it is taken out again before other tests run.
  SetSystemErrorReporter(nullptr);
  ASSERT_EQ(prompter->shown().size(), 1u);
  EXPECT_EQ(prompter->shown()[0].text,
            "CreateToolhelp32Snapshot\n" + SystemErrorText(ENOENT) + "\nKorvaneDoc : 542");
  EXPECT_EQ(prompter->shown()[0].style, 0x30u);
}

}  // namespace
}  // namespace korvane
