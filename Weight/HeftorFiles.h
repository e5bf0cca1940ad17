#pragma once
// The weight program's file services (held by its application object): the
// logger's path, the lookups that complete and normalise the stored
// calibration and gauge paths, and the registration of the program's
// calibration in the calibration template. Paths are stored Windows paths;
// they become native only where a file is looked at.

#include <filesystem>
#include <string>

#include "platform/process/Launcher.h"
#include "shared/process/ProgramCopies.h"

namespace heftor {

class HeftorFiles {
 public:
  // `instance` 1 for the first program; N > 1 adds N to the file names and
  // to the application name ("Heftor2"). The suite's programs live together
  // in `installFolder`.
  explicit HeftorFiles(int instance = 1, std::filesystem::path installFolder = platform::installFolder());

  static std::string CalibrationPiece(int instance);
  static std::string GaugePiece(int instance);

  const korvane::ProgramCopy& Copy() const { return copy_; }
  const std::string& ApplicationName() const { return copy_.applicationName; }
  // "SOFTWARE\Vessikon\Korvane\<application name>\Settings"
  std::string SettingsKey() const;

  // The stored paths, as the application holds them (the lookups normalise them).
  std::string calibrationPath;
  std::string gaugePath;

  // The logger: the sibling program in the install folder; false when it is
  // not there.
  bool GetLoggerPath(std::filesystem::path& path) const;
  bool GetCalibrationPath(std::string& path);
  bool FindGaugeFile(std::string& path);

  // Sets the template's entry for this program to (name; path; label) and
  // writes the template. A template that cannot be read is left alone: an
  // empty one written in its place would hide the logger's defaults.
  bool RegisterCalibration(const std::string& calibrationFile, const std::string& label) const;

 private:
  korvane::ProgramCopy copy_;
  std::filesystem::path installFolder_;
};

}  // namespace heftor
