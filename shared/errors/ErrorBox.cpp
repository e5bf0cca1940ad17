/*
 * Composes the text of the system-error box in one of four framings and shows it through the
 * prompter. ErrorBoxReporter turns a form into a callable that hands each report to ShowErrorBox,
 * which gets its message from ErrorBoxText. No state is kept between calls.
 */
#include "shared/errors/ErrorBox.h"

#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"

namespace korvane {
inline namespace errors {

std::string SourceFileName(const char* sourceFile) {
  return platform::storedFileName(sourceFile != nullptr ? sourceFile : "", "/\\");
}

std::string ErrorBoxText(ErrorBoxForm form, int error, const char* sourceFile, int line,
                         const std::string& context) {
  std::string text = SystemErrorText(error);
  switch (form) {
    case ErrorBoxForm::WithSource: {
      std::string source = SourceFileName(sourceFile) + " : " + std::to_string(line);
      return context.empty() ? text + "\n" + source : context + "\n" + text + "\n" + source;
    }
    case ErrorBoxForm::ContextIfGiven:
      return context.empty() ? text : context + "\n" + text;
    case ErrorBoxForm::ContextAlways:
      return context + "\n" + text;
    case ErrorBoxForm::TextAlone:
      break;
  }
  return text;
}

int ShowErrorBox(ErrorBoxForm form, int error, const char* sourceFile, int line, const std::string& context) {
  return platform::messageBox(ErrorBoxText(form, error, sourceFile, line, context), kErrorBoxStyle);
}

SystemErrorReporter ErrorBoxReporter(ErrorBoxForm form) {
  // The form is captured by value, so the reporter outlives this call.
  return [form](int error, const char* sourceFile, int line, const std::string& context) {
    return ShowErrorBox(form, error, sourceFile, line, context);
  };
}

}  // namespace errors
}  // namespace korvane
