#pragma once
// One of the suite's real executables, started from the test's bin folder on
// the simulated box (optionally playing a box script) in the test's private
// world; killed at the end of the test if it is still running.

#include <QProcess>
#include <filesystem>
#include <fstream>
#include <string>

#include "testsupport/TestEnvironment.h"

namespace korvane::test {

// A box script in a fresh folder of the test's world.
inline std::filesystem::path writeBoxScript(const std::string& text) {
  auto path = makeTempDir("script") / "box.txt";
  std::ofstream(path) << text;
  return path;
}

class SuiteProgram {
 public:
  SuiteProgram(const QString& binDir, const QString& name, const std::filesystem::path& boxScript = {}) {
    start(binDir, name, {}, boxScript);
  }
  // With command-line arguments (an instance number ...).
  SuiteProgram(const QString& binDir, const QString& name, const QStringList& arguments) {
    start(binDir, name, arguments, {});
  }
  ~SuiteProgram() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished(5000);
    }
  }
  SuiteProgram(const SuiteProgram&) = delete;
  SuiteProgram& operator=(const SuiteProgram&) = delete;
  QProcess& process() { return process_; }

 private:
  void start(const QString& binDir, const QString& name, const QStringList& arguments,
             const std::filesystem::path& boxScript) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KORVANE_HID_BACKEND", "fake");
    if (!boxScript.empty()) env.insert("KORVANE_HID_FAKE_SCRIPT", QString::fromStdString(boxScript.string()));
    process_.setProcessEnvironment(env);
    process_.setProgram(binDir + "/" + name);
    process_.setArguments(arguments);
    process_.start();
  }

  QProcess process_;
};

}  // namespace korvane::test
