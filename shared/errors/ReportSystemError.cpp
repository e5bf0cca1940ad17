#include "shared/errors/ReportSystemError.h"

#include <cstring>
#include <mutex>

#include "platform/messagebox/Prompter.h"

namespace korvane {
inline namespace errors {
namespace {

int defaultReporter(int error, const char*, int, const std::string&) {
  return platform::messageBox(SystemErrorText(error), platform::mb::OK | platform::mb::ICONEXCLAMATION);
}

std::mutex& reporterLock() {
  static std::mutex lock;
  return lock;
}

SystemErrorReporter& installedReporter() {
  static SystemErrorReporter reporter = defaultReporter;
  return reporter;
}

}  // namespace

std::string SystemErrorText(int error) {
  // The C library makes up "Unknown error N" for a code it has no text for;
  // such a code has no name, and its text stays empty.
  if (error == 0 || ::strerrorname_np(error) == nullptr) {
    return {};
  }
  char buffer[256];
  // GNU strerror_r returns the text (possibly not in buffer).
  return ::strerror_r(error, buffer, sizeof buffer);
}

void SetSystemErrorReporter(SystemErrorReporter reporter) {
  std::lock_guard<std::mutex> guard(reporterLock());
  installedReporter() = reporter ? std::move(reporter) : SystemErrorReporter(defaultReporter);
}

int ReportSystemError(int error, const char* sourceFile, int line, const std::string& context) {
  SystemErrorReporter reporter;
  {
    std::lock_guard<std::mutex> guard(reporterLock());
    reporter = installedReporter();
  }
  return reporter(error, sourceFile, line, context);
}

}  // namespace errors
}  // namespace korvane
