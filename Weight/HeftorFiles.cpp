#include "Weight/HeftorFiles.h"

#include <filesystem>

#include "platform/files/WindowsPath.h"
#include "shared/calibration/CCalibrationTemplate.h"

namespace heftor {

namespace {

bool Exists(const std::string& stored) {
  std::error_code error;
  return std::filesystem::is_regular_file(platform::nativePath(stored), error);
}

std::string Trimmed(const std::string& text) {
  const char* blanks = " \t\r\n";
  std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string InstanceSuffix(int instance) { return instance > 1 ? std::to_string(instance) : std::string(); }

}  // namespace

HeftorFiles::HeftorFiles(int instance)
    : calibrationPath(CalibrationPiece(instance)),
      gaugePath(GaugePiece(instance)),
      instance_(instance),
      applicationName_("Heftor" + InstanceSuffix(instance)) {}

std::string HeftorFiles::CalibrationPiece(int instance) {
  return "\\Korvane\\Calibration\\Weight Indicator\\Heftor" + InstanceSuffix(instance) + ".cal";
}

std::string HeftorFiles::GaugePiece(int instance) {
  return "\\Korvane\\Calibration\\Weight Indicator\\Heftor" + InstanceSuffix(instance) + ".gauge";
}

std::string HeftorFiles::SettingsKey() const {
  return "SOFTWARE\\Vessikon\\Korvane\\" + applicationName_ + "\\Settings";
}

bool HeftorFiles::GetLoggerPath(std::string& path) const {
  path = kLoggerPiece;
  if (Exists(path)) {
    return true;
  }
  path = std::string(kSecondRoot) + kLoggerPiece;
  return Exists(path);
}

bool HeftorFiles::FindFile(std::string& stored, const std::string& defaultPiece, std::string& path) {
  path = stored;
  if (Exists(path)) {
    return true;
  }
  stored = Trimmed(stored);
  if (stored.empty() || stored.find(':') != std::string::npos) {
    stored = defaultPiece;
  }
  if (stored.front() != '\\') {
    stored.insert(stored.begin(), '\\');
  }
  path = stored;
  if (Exists(path)) {
    return true;
  }
  path = kSecondRoot + stored;
  return Exists(path);
}

bool HeftorFiles::RegisterCalibration(const std::string& calibrationFile, const std::string& label) const {
  korvane::CCalibrationTemplate calibrationTemplate("", kSecondRoot);
  if (!calibrationTemplate.ReadTemplateFile()) {
    return false;
  }
  calibrationTemplate.SetEntry(applicationName_, calibrationFile, label);
  return calibrationTemplate.WriteTemplateFile();
}

}  // namespace heftor
