#include "Weight/HeftorFiles.h"

#include "shared/calibration/CCalibrationTemplate.h"
#include "shared/files/SuiteFolders.h"
#include "shared/process/CProcessMessage.h"
#include "shared/registry/SettingsKeys.h"

namespace heftor {

namespace {

std::string InstanceSuffix(int instance) { return instance > 1 ? std::to_string(instance) : std::string(); }

std::string WeightFilePiece(int instance, const char* extension) {
  return korvane::kCalibrationFolderPiece + std::string("Weight Indicator\\Heftor") +
         InstanceSuffix(instance) + extension;
}

}  // namespace

HeftorFiles::HeftorFiles(int instance, std::filesystem::path installFolder)
    : calibrationPath(CalibrationPiece(instance)),
      gaugePath(GaugePiece(instance)),
      instance_(instance),
      installFolder_(std::move(installFolder)),
      applicationName_("Heftor" + InstanceSuffix(instance)) {}

std::string HeftorFiles::CalibrationPiece(int instance) { return WeightFilePiece(instance, ".cal"); }

std::string HeftorFiles::GaugePiece(int instance) { return WeightFilePiece(instance, ".gauge"); }

std::string HeftorFiles::SettingsKey() const { return korvane::SettingsKey(applicationName_); }

bool HeftorFiles::GetLoggerPath(std::filesystem::path& path) const {
  auto logger = platform::resolveProgram(installFolder_, korvane::CProcessMessage::kLoggerName);
  if (!logger) {
    return false;
  }
  path = *logger;
  return true;
}

bool HeftorFiles::GetCalibrationPath(std::string& path) {
  return korvane::FindSuiteFile(calibrationPath, CalibrationPiece(instance_), path);
}

bool HeftorFiles::FindGaugeFile(std::string& path) {
  return korvane::FindSuiteFile(gaugePath, GaugePiece(instance_), path);
}

bool HeftorFiles::RegisterCalibration(const std::string& calibrationFile, const std::string& label) const {
  korvane::CCalibrationTemplate calibrationTemplate("", korvane::kSuiteRoot);
  if (!calibrationTemplate.ReadTemplateFile()) {
    return false;
  }
  calibrationTemplate.SetEntry(applicationName_, calibrationFile, label);
  return calibrationTemplate.WriteTemplateFile();
}

}  // namespace heftor
