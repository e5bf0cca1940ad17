#include <cerrno>
#include <gtest/gtest.h>

#include "platform/prompter/Prompter.h"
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
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorBoxText(c.form, EACCES, "OSharedDepth", 80, c.context), c.shown) << c.context;
  }
}

TEST(ErrorBox, AnInstalledFormIsWhatReportSystemErrorShows) {
  platform::ScopedRecordingPrompter prompter;
  prompter->queueAnswer(platform::mb::IDOK);
  SetSystemErrorReporter(ErrorBoxReporter(ErrorBoxForm::WithSource));
  EXPECT_EQ(ReportSystemError(ENOENT, "KorvaneDoc", 542, "CreateToolhelp32Snapshot"), platform::mb::IDOK);
  SetSystemErrorReporter(nullptr);
  ASSERT_EQ(prompter->shown().size(), 1u);
  EXPECT_EQ(prompter->shown()[0].text, "CreateToolhelp32Snapshot\n" + SystemErrorText(ENOENT) + "\nKorvaneDoc : 542");
  EXPECT_EQ(prompter->shown()[0].style, 0x30u);
}

}  // namespace
}  // namespace korvane
