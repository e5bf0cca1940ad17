#pragma once
// The weight program's box for failed system calls: "context\ntext", or the
// system text alone when no context is given, in an exclamation box.

#include <string>

namespace heftor {

// Shows the box and returns the pressed button.
int ShowErrorMessage(int error, const std::string& context = {});
// Makes this form the program's system-error box (ReportSystemError), so
// that the gauge framework's reports (logo, alarm sounds) take it too.
void InstallErrorBox();

}  // namespace heftor
