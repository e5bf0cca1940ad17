#pragma once
// Which copy of a gauge program this is. The weight, pressure, temperature
// and flow programs run as numbered copies side by side; the copy's number
// picks its slot in the process-ID map, its application name (the window
// title, the template's key, the settings key), its calibration and gauge
// files and its shared block. One row a program; CopyOf makes a copy of it.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "shared/blocks/GaugeSlot.h"

namespace korvane {
inline namespace process {

struct ProgramRow {
  // The first copy's application name; the executable that holds a slot
  // begins with it.
  std::string_view program;
  // Its files' folder below the calibration folder.
  std::string_view folder;
  // The slots of copies 1, 2, ... (0 ends the list).
  std::array<int, 4> slotList;
  // The slot of every copy past the list.
  int laterSlot;
};

enum class CopiedProgram { Heftor, Baromix, Calorin, Rivulon };

inline constexpr std::array<ProgramRow, 4> kProgramCopies{{
    {"Heftor", "Weight Indicator", {kSlotHeftor, kSlotHeftor2, 0, 0}, kSlotHeftor2},
    {"Baromix", "Baromix", {kSlotBaromix, kSlotBaromix2, kSlotBaromix3, 0}, kSlotBaromix},
    {"Calorin", "Calorin", {kSlotCalorin, kSlotCalorin2, kSlotCalorin3, kSlotCalorin4}, kSlotCalorin},
    {"Rivulon", "Flow Meter", {kSlotRivulon, kSlotRivulon2, 0, 0}, kSlotRivulon},
}};

constexpr const ProgramRow& RowOf(CopiedProgram program) {
  return kProgramCopies[static_cast<std::size_t>(program)];
}

struct ProgramCopy {
  int instance = 1;             // 1 for the first copy
  int slot = 0;                 // its place in the process-ID map
  std::string program;          // "Rivulon": a running copy's executable name begins with it
  std::string applicationName;  // "Rivulon", "Rivulon2" ...
  // Below a root ("\Korvane\Calibration\Flow Meter\Rivulon2.cal"), as the
  // weight program looks its files up from the current drive first.
  std::string calibrationPiece;
  std::string gaugePiece;

  // Below the suite's root: "C:\Vessikon\Korvane\Calibration\Flow Meter\Rivulon2.cal".
  std::string CalibrationPath() const;
  std::string GaugePath() const;
  // "SOFTWARE\Vessikon\Korvane\<application name>\Settings"
  std::string SettingsKey() const;
  // The number the shared block's names carry: none (0) for the first copy.
  int BlockInstance() const { return instance > 1 ? instance : 0; }
};

// Copy `instance` of the row's program; an instance below 1 is the first.
ProgramCopy CopyOf(const ProgramRow& row, int instance);
inline ProgramCopy CopyOf(CopiedProgram program, int instance) { return CopyOf(RowOf(program), instance); }

// The first parameter that starts (after one leading "/" or "-") with a
// decimal digit and reads as an integer above 0 is the instance number
// ("2", "/2"); the others are left to Qt.
int ParseInstanceNumber(const std::vector<std::string>& arguments, int fallback = 1);

}  // namespace process
}  // namespace korvane
