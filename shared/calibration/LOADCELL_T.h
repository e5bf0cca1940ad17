#pragma once
// The persistent settings of one weight transducer, copied whole between
// transducers, dialogs and weight devices.

#include <cstddef>
#include <cstdint>

#include "shared/calibration/TransducerKind.h"

namespace korvane {
inline namespace calibration {

constexpr std::size_t kLoadCellNameLength = 24;

// The default transducer's values, also what a record with too few points
// falls back to.
constexpr double kDefaultFullScaleTension = 2828.0;
constexpr double kDefaultFullScaleVoltage = 2.25;
constexpr double kDefaultZeroVoltage = 0.517;

struct LOADCELL_T {
  std::uint32_t nKind = kTransducerAnalog;
  double dFullScaleTension = kDefaultFullScaleTension;
  double dFullScaleVoltage = kDefaultFullScaleVoltage;
  double dZeroVoltage = kDefaultZeroVoltage;
  std::uint32_t nTensionUnit = kTensionLbf;
  char szName[kLoadCellNameLength + 1] = "Analog";
  double dSheaveAngle = 90.0;
  std::uint32_t nInline = 1;   // 1: in line, no sheave correction
  std::uint32_t nDamping = 4;  // samples averaged
  std::uint32_t nChannel = 1;
  double dTimeSample = 0.0;          // "Digital" transducers
  std::uint32_t nLineEntry = 0;      // index into the inline tension or slickline table
  std::uint32_t nLinear = 0;         // 1: two-point line; 0: point table
  std::uint32_t nPointCount = 0;     // points at the last store or load
  double dConversionFactor = 1.0;    // psi to lbf
  std::uint32_t nRecordVersion = 0;  // 2 once stored
};

// The voltage span that turns a reading into tension. A calibration whose
// span (or full-scale values) is zero or not finite cannot be used: the
// device keeps the calibration it had.
bool HasUsableSpan(const LOADCELL_T& settings);

}  // namespace calibration
}  // namespace korvane
