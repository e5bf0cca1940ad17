/*
 * Turns the instance number fixed at construction into a slot, an application name and file paths.
 * The name and both paths are built from the same program name and number, so they stay in step.
 */
#include "Flow/RivulonInstance.h"

#include "shared/blocks/GaugeSlot.h"
#include "shared/process/GaugeProgram.h"

namespace rivulon {
namespace {

constexpr const char* kFolder = "Flow Meter";

}  // namespace

int CCascadixLineInfo::ParseInstance(const std::vector<std::string>& arguments) {
  return korvane::ParseInstanceNumber(arguments);
}

// Instances 1 and 3 share a slot although their names and files differ.
int RivulonInstance::Slot() const {
  return m_nInstance == 2 ? korvane::kSlotRivulon2 : korvane::kSlotRivulon;
}

std::string RivulonInstance::ApplicationName() const {
  return korvane::InstanceApplicationName(kProgram, m_nInstance);
}

std::string RivulonInstance::DefaultCalibrationPath() const {
  return korvane::InstanceFilePath(kFolder, kProgram, m_nInstance, ".cal");
}

std::string RivulonInstance::GaugePath() const {
  return korvane::InstanceFilePath(kFolder, kProgram, m_nInstance, ".gauge");
}

}  // namespace rivulon
