#pragma once
// The box that shows the system text of a failed system call. Each program has
// its own form (the logger shows the text alone and also writes it to the
// message sink; the gauge programs show "context\ntext"; others add the source
// file and line); the suite-wide code calls ReportSystemError and the program
// installs its form at start. Error codes here are errno values.

#include <functional>
#include <string>

namespace korvane {
inline namespace errors {

// The system's text for an error code; empty for 0 and for a code the
// system has no text for.
std::string SystemErrorText(int error);

using SystemErrorReporter =
    std::function<int(int error, const char* sourceFile, int line, const std::string& context)>;

// Installs the program's form; nullptr restores the default (the system text
// alone in an exclamation box through the prompter).
void SetSystemErrorReporter(SystemErrorReporter reporter);

int ReportSystemError(int error, const char* sourceFile, int line, const std::string& context);

}  // namespace errors
}  // namespace korvane
