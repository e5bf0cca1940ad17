#pragma once
// The polynomial of a quartz pressure transducer, as its maker's coefficient
// text file (QuartzdyneCoefficientFile, "*.cff") gives it: pressure from the pressure and temperature
// frequencies, P = sum_i p'^i sum_j C[i][j] t'^j with p' = (p - p0) * sp and
// t' = (t - t0) * st. One parser for the logger and the pressure program.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "shared/files/SuiteFolders.h"

namespace korvane {
inline namespace calibration {

// The folder the coefficient files are listed from (a stored Windows path).
constexpr std::string_view kDefaultQuartzdyneFolder = kQuartzdyneFolder;

// Orders above this are refused: real transducers use a handful.
constexpr std::int32_t kMaxQuartzdyneOrder = 32;

struct QuartzdyneCoefficients {
  std::int32_t nTempOrder = 0;    // Nt
  std::int32_t nTempSpare = 0;    // read, not evaluated
  std::int32_t nTempOffset = 0;   // t0
  double dTempScale = 0.0;        // st
  std::int32_t nPressOrder = 0;   // Np
  std::int32_t nPressSpare = 0;   // read, not evaluated
  std::int32_t nPressOffset = 0;  // p0
  double dPressScale = 0.0;       // sp
  // (Np + 1) x (Nt + 1), row i for the pressure power i; empty: no coefficients yet.
  std::vector<double> aryCoefficients;

  bool HasCoefficients() const { return !aryCoefficients.empty(); }
  // Nt + 1: the length of a row.
  std::size_t TemperatureTerms() const { return static_cast<std::size_t>(nTempOrder) + 1; }
  double Coefficient(int pressurePower, int temperaturePower) const {
    return aryCoefficients[static_cast<std::size_t>(pressurePower) * TemperatureTerms() +
                           static_cast<std::size_t>(temperaturePower)];
  }
};

// Parses the text of a coefficient file: line 2 must read "pressure" (any
// case), lines 4 to 11 hold the orders, spares, scales and offsets, then one
// coefficient a line, row by row. Numbers are read in the C locale, leniently
// (leading number of the line, 0 when there is none). Refuses the file (false,
// `record` untouched) when a line is missing, an order lies outside
// 0..kMaxQuartzdyneOrder or a scale or coefficient is not finite.
bool ParseQuartzdyneCoefficients(std::string_view text, QuartzdyneCoefficients& record);

// Reads and parses the file at a native path; false when it cannot be read.
bool ReadQuartzdyneCoefficientFile(const std::filesystem::path& file, QuartzdyneCoefficients& record);

// The coefficient files of a stored folder path: the stored full path of every
// regular, not hidden "*.cff" file (any case), sorted case-insensitively as
// Windows lists them. A missing folder or an empty folder path gives none.
std::vector<std::string> ListQuartzdyneCoefficientFiles(const std::string& folder);

}  // namespace calibration
}  // namespace korvane
