#pragma once
// The weight program's file services (held by its application object): the
// logger's path, the lookups that complete and normalise the stored
// calibration and gauge paths, and the registration of the program's
// calibration in the calibration template. Paths are stored Windows paths;
// they become native only where a file is looked at.

#include <string>

namespace heftor {

class HeftorFiles {
 public:
  // `instance` 1 for the first program; N > 1 adds N to the file names and
  // to the application name ("Heftor2").
  explicit HeftorFiles(int instance = 1);

  static std::string CalibrationPiece(int instance);
  static std::string GaugePiece(int instance);
  static constexpr const char* kLoggerPiece = "\\Scrivo.exe";
  static constexpr const char* kSecondRoot = "C:\\Vessikon";

  const std::string& ApplicationName() const { return applicationName_; }
  // "SOFTWARE\Vessikon\Korvane\<application name>\Settings"
  std::string SettingsKey() const;

  // The stored paths, as the application holds them (the lookups normalise them).
  std::string calibrationPath;
  std::string gaugePath;

  // "\Scrivo.exe" from the root of the current drive, else under C:\Vessikon;
  // whether that last path exists.
  bool GetLoggerPath(std::string& path) const;
  bool GetCalibrationPath(std::string& path) { return FindFile(calibrationPath, CalibrationPiece(instance_), path); }
  bool FindGaugeFile(std::string& path) { return FindFile(gaugePath, GaugePiece(instance_), path); }

  // Sets the template's entry for this program to (name; path; label) and
  // writes the template. A template that cannot be read is left alone: an
  // empty one written in its place would hide the logger's defaults.
  bool RegisterCalibration(const std::string& calibrationFile, const std::string& label) const;

  // The lookup itself: the stored path when that file exists; else the
  // stored path trimmed (the default piece when it is empty or names a
  // drive), with a leading backslash, from the current drive's root, then
  // under C:\Vessikon. `stored` is normalised in place.
  static bool FindFile(std::string& stored, const std::string& defaultPiece, std::string& path);

 private:
  int instance_;
  std::string applicationName_;
};

}  // namespace heftor
