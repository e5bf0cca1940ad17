#pragma once
// The real logger started on the simulated box in the test's world, and the
// lines it wrote to the event files below its recording folder.

#include <QProcess>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/WindowsPath.h"
#include "shared/blocks/CSharedUnprocessedKorvane.h"
#include "testsupport/EventLines.h"
#include "testsupport/SuiteProgram.h"

namespace scrivo::test {

// Generous: the logger starts its gauge programs beside it, and on a loaded
// machine under the sanitizers, with several loggers starting theirs at
// once, that first start has taken over 30 s.
inline bool waitForRecord(korvane::CSharedUnprocessedKorvane& block, korvane::RawAcquisitionRecord& record) {
  for (int i = 0; i < 1200; ++i) {
    block.Read(record);
    if (record.kind == korvane::kRawAcquisitionRecordKind && record.analog[1] != 0.0f) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

class ScrivoProcess {
 public:
  explicit ScrivoProcess(const std::filesystem::path& script) : program_(KORVANE_BIN_DIR, "Scrivo", script) {}
  QProcess& process() { return program_.process(); }

  // Started, and its first record is in the raw block.
  bool Publishes(korvane::CSharedUnprocessedKorvane& raw, korvane::RawAcquisitionRecord& record) {
    return process().waitForStarted(5000) && raw.Create() && waitForRecord(raw, record);
  }
  // Started and publishing the box's records.
  bool Publishes() {
    korvane::CSharedUnprocessedKorvane raw;
    korvane::RawAcquisitionRecord record;
    return Publishes(raw, record);
  }
  // SIGTERM ends it normally with exit code 0.
  bool EndsCleanlyOnTerminate() {
    process().terminate();
    return process().waitForFinished(30000) && process().exitStatus() == QProcess::NormalExit &&
           process().exitCode() == 0;
  }

 private:
  korvane::test::SuiteProgram program_;
};

// The event lines (without their time stamps) of every event file below the
// recording folder whose text begins with `prefix`.
inline std::vector<std::string> recordedEventLines(const std::string& prefix) {
  constexpr std::size_t kStampWidth = 21;
  std::vector<std::string> lines;
  const auto root = platform::nativePath("C:\\Korvane Data");
  std::error_code ec;
  for (const auto& file : std::filesystem::recursive_directory_iterator(root, ec)) {
    if (file.path().string().ends_with(" Event.Evt")) {
      for (const std::string& line : korvane::test::eventFileLines(file.path())) {
        if (line.size() > kStampWidth && line.compare(kStampWidth, prefix.size(), prefix) == 0)
          lines.push_back(line.substr(kStampWidth));
      }
    }
  }
  return lines;
}

}  // namespace scrivo::test
