/*
 * Reads and writes the gauge file through the framework, with the pressure variant and the stored
 * path turned into a native one; a failed save is shown with the stored path.
 */
#include "Pressure/PressureGaugeFile.h"

#include "Pressure/TransducerList.h"
#include "platform/files/WindowsPath.h"

namespace baromix {

gauges::GaugeFile::Result PressureGaugeFile::Load(const std::string& storedPath) {
  return gauges::GaugeFile::Read(platform::nativePath(storedPath), Variant());
}

bool PressureGaugeFile::Save(const std::string& storedPath, gauges::GaugeFileContents& contents) {
  if (gauges::GaugeFile::Write(platform::nativePath(storedPath), contents, Variant())) {
    return true;
  }
  ShowSaveFailed(storedPath);
  return false;
}

}  // namespace baromix
