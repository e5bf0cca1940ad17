#pragma once
// The forms of the system-error box. Every program shows the system text of
// a failed call in an exclamation box with an OK button; they differ in what
// frames the text. A program installs its form at start:
//   korvane::SetSystemErrorReporter(korvane::ErrorBoxReporter(ErrorBoxForm::WithSource));
// The logger's form also writes the text to its message sink and is
// installed by its application object (Scrivo/CScrivo3App.h).
// An empty context counts as none.

#include <string>

#include "shared/errors/ReportSystemError.h"

namespace korvane {
inline namespace errors {

enum class ErrorBoxForm {
  // "%s\n%s\n%s : %d" (context, system text, source file, line), without a
  // context "%s\n%s : %d": the report program, depth panel, flow meter and
  // temperature display.
  WithSource,
  // "%s\n%s" (context, system text), without a context the system text alone:
  // the weight program.
  ContextIfGiven,
  // "%s\n%s" even when the context is empty: the pressure program.
  ContextAlways,
  // The system text alone: the logger.
  TextAlone,
};

// The box style of every form: OK button, exclamation icon (0x30).
constexpr unsigned kErrorBoxStyle = 0x30;

// The file name the box shows for a caller's __FILE__, which the build gives
// as an absolute path: what follows the last slash or backslash.
std::string SourceFileName(const char* sourceFile);

std::string ErrorBoxText(ErrorBoxForm form, int error, const char* sourceFile, int line,
                         const std::string& context);

// Shows the box through the prompter and returns the pressed button.
int ShowErrorBox(ErrorBoxForm form, int error, const char* sourceFile, int line, const std::string& context);

// The form as a reporter for SetSystemErrorReporter.
SystemErrorReporter ErrorBoxReporter(ErrorBoxForm form);

}  // namespace errors
}  // namespace korvane
