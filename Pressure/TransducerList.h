#pragma once
// The pressure program's transducer list (its calibration file) as the
// program reads and saves it.

#include <memory>
#include <string>

#include "shared/calibration/CCalibPressure.h"

namespace baromix {

// The working copy: written in the program's form (section version 1), with
// the quartz channels and time samples of the program's "Quartdyne
// Properties" settings.
std::unique_ptr<korvane::CCalibPressure> MakeTransducerList(const std::string& applicationName);

// Saves the whole list atomically; a failure is shown ("The file <path>
// could not be saved.") and returns false, the previous file left as it was.
bool SaveTransducerList(korvane::CCalibPressure& list, const std::string& path);

// The box of a failed save, for every file the program writes.
void ShowSaveFailed(const std::string& path);

}  // namespace baromix
