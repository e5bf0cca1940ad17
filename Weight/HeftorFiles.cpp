/*
 * Keeps the file names and stored paths of one program copy and finds the files behind them.
 * CopyOf supplies the names for the instance; both stored paths start from these, and the lookups
 * pass the same names along as defaults.
 */
#include "Weight/HeftorFiles.h"

#include "shared/calibration/CCalibrationTemplate.h"
#include "shared/files/SuiteFolders.h"
#include "shared/process/CProcessMessage.h"

namespace heftor {

HeftorFiles::HeftorFiles(int instance, std::filesystem::path installFolder)
    : copy_(korvane::CopyOf(korvane::CopiedProgram::Heftor, instance)),
      installFolder_(std::move(installFolder)) {
  // Set in the body because both paths are declared before copy_: initialisers for them would read
  // it before it is constructed.
  calibrationPath = copy_.calibrationPiece;
  gaugePath = copy_.gaugePiece;
}

std::string HeftorFiles::CalibrationPiece(int instance) {
  return korvane::CopyOf(korvane::CopiedProgram::Heftor, instance).calibrationPiece;
}

std::string HeftorFiles::GaugePiece(int instance) {
  return korvane::CopyOf(korvane::CopiedProgram::Heftor, instance).gaugePiece;
}

std::string HeftorFiles::SettingsKey() const { return copy_.SettingsKey(); }

bool HeftorFiles::GetLoggerPath(std::filesystem::path& path) const {
  auto logger = platform::resolveProgram(installFolder_, korvane::CProcessMessage::kLoggerName);
  if (!logger) {
    return false;
  }
  path = *logger;
  return true;
}

bool HeftorFiles::GetCalibrationPath(std::string& path) {
  return korvane::FindSuiteFile(calibrationPath, copy_.calibrationPiece, path);
}

bool HeftorFiles::FindGaugeFile(std::string& path) {
  return korvane::FindSuiteFile(gaugePath, copy_.gaugePiece, path);
}

// Reading first keeps the template's other entries when it is written back. False means that the
// read or the write failed.
bool HeftorFiles::RegisterCalibration(const std::string& calibrationFile, const std::string& label) const {
  korvane::CCalibrationTemplate calibrationTemplate("", korvane::kSuiteRoot);
  if (!calibrationTemplate.ReadTemplateFile()) {
    return false;
  }
  calibrationTemplate.SetEntry(copy_.applicationName, calibrationFile, label);
  return calibrationTemplate.WriteTemplateFile();
}

}  // namespace heftor
