#include "shared/widgets/ProgramBoxes.h"

#include "platform/messagebox/Prompter.h"
#include "shared/errors/ReportSystemError.h"

namespace korvane {

std::shared_ptr<platform::QtPrompter> InstallProgramBoxes(const std::string& applicationName,
                                                          ErrorBoxForm form) {
  platform::setApplicationName(applicationName);
  auto prompter = std::make_shared<platform::QtPrompter>();
  platform::setPrompter(prompter);
  SetSystemErrorReporter(ErrorBoxReporter(form));
  return prompter;
}

}  // namespace korvane
