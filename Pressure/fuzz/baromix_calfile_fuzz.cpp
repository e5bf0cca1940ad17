// Baromix.cal of any bytes, read as the pressure program reads its own file:
// no crash, the file is never changed by the read, a read leaves a current
// transducer (or the quartz choice) whose value can be evaluated, and what
// was read writes back stably in the program's form.
#include <cmath>
#include <memory>

#include "Pressure/OPressureDevice.h"
#include "shared/calibration/PressureValue.h"
#include "shared/fuzz/CalibrationFuzzSupport.h"

namespace {

using korvane::fuzz::require;

struct ProgramList {
  std::unique_ptr<korvane::CCalibPressure> list = baromix::MakeTransducerList("Baromix");
};

void check(const ProgramList& p) {
  const korvane::CCalibPressure& c = *p.list;
  require(c.m_nSelectedIndex >= 0 && c.m_nMode <= korvane::kPressureModeQuartz);
  const korvane::CTransducer* current = c.GetCurrentTransducer();
  // A current kind whose list is empty has no transducer: the device then keeps what it has.
  if (current == nullptr) return;
  require(current->m_Settings.nKind == c.m_nMode);
  korvane::PressureLine line;
  korvane::PressureLine::FromSettings(current->m_Settings, line);
  for (double x : {-1.0, 0.0, 2.5, 1e6}) {
    const double psi =
        korvane::MultipointPressure(current->m_aryPoints, current->m_Settings.nPressureUnit, x, line);
    (void)psi;  // any number, or none: the device refuses what is not finite
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  korvane::fuzz::readWriteRead<ProgramList>(
      data, size, [](ProgramList& p, const std::string& path) { return p.list->ReadCalFile(path); }, check,
      [](ProgramList& p, const std::string& path) { return p.list->WriteCalFile(path); });
  return 0;
}
