#pragma once
// The transducer dialogs' view of the transducer list: three groups, each a
// heading row ("Analog", "Digital", "Quartzdyne") followed by its entries (a
// group without entries is left out), and the names the dialogs make.

#include <string>
#include <vector>

#include "shared/calibration/CCalibPressure.h"
#include "shared/calibration/TransducerRowMap.h"

namespace baromix {

// The kinds, as the list's mode numbers them.
enum TransducerKind { kAnalog = 0, kDigital = 1, kQuartzdyne = 2, kKindCount = 3 };

using korvane::TransducerRow;

// Quartzdyne entries are the coefficient files' names without folder and extension.
std::vector<TransducerRow> GroupRows(const korvane::CCalibPressure& list);
int EntryCount(const korvane::CCalibPressure& list, int kind);
// "name" of "C:\folder\name.cff".
std::string CoefficientFileTitle(const std::string& storedPath);

// A transducer's name: its first 24 characters.
std::string TransducerName(const std::string& text);
// "Copy of <name>" and "~<name>", each cut to 24 characters.
std::string CopyName(const std::string& name);
std::string ImportedName(const std::string& name);

}  // namespace baromix
