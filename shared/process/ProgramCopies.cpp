/*
 * Turns a program's row and a copy number into that copy's slot, names and file paths.
 * ParseInstanceNumber reads such a number from the arguments; CopyOf brings it into range and
 * derives everything else from it. The ProgramCopy methods then build full paths and the settings
 * key from the stored strings.
 */
#include "shared/process/ProgramCopies.h"

#include <cctype>
#include <cstdlib>
#include <limits>

#include "shared/files/SuiteFolders.h"
#include "shared/registry/SettingsKeys.h"

namespace korvane {
inline namespace process {
namespace {

int SlotOf(const ProgramRow& row, int instance) {
  const auto index = static_cast<std::size_t>(instance - 1);
  // Copy 3 of Rivulon reads index 2, finds 0 and gets `laterSlot`; a fifth copy lies past the
  // array and gets it too.
  return index < row.slotList.size() && row.slotList[index] != 0 ? row.slotList[index] : row.laterSlot;
}

std::string FilePiece(const ProgramRow& row, const std::string& applicationName, const char* extension) {
  return kCalibrationFolderPiece + std::string(row.folder) + "\\" + applicationName + extension;
}

}  // namespace

ProgramCopy CopyOf(const ProgramRow& row, int instance) {
  ProgramCopy copy;
  // Clamped before SlotOf subtracts 1: instance 0 would wrap to a huge index and end in
  // `laterSlot`.
  copy.instance = instance > 1 ? instance : 1;
  copy.slot = SlotOf(row, copy.instance);
  copy.program = row.program;
  copy.applicationName = std::string(row.program);
  if (copy.instance > 1) copy.applicationName += std::to_string(copy.instance);
  copy.calibrationPiece = FilePiece(row, copy.applicationName, ".cal");
  copy.gaugePiece = FilePiece(row, copy.applicationName, ".gauge");
  return copy;
}

std::string ProgramCopy::CalibrationPath() const { return kSuiteRoot + calibrationPiece; }

std::string ProgramCopy::GaugePath() const { return kSuiteRoot + gaugePiece; }

std::string ProgramCopy::SettingsKey() const { return korvane::SettingsKey(applicationName); }

int ParseInstanceNumber(const std::vector<std::string>& arguments, int fallback) {
  for (const std::string& given : arguments) {
    // The framework hands a flag over without its leading "/" or "-".
    const bool flag = !given.empty() && (given.front() == '/' || given.front() == '-');
    const std::string argument = flag ? given.substr(1) : given;
    if (argument.empty() || !std::isdigit(static_cast<unsigned char>(argument.front()))) {
      continue;
    }
    const long value = std::strtol(argument.c_str(), nullptr, 10);
    // strtol stops at the first non-digit, so "2x" gives 2; "0" is refused and the search goes on.
    if (value > 0 && value <= std::numeric_limits<int>::max()) {
      return static_cast<int>(value);
    }
  }
  return fallback;
}

}  // namespace process
}  // namespace korvane
