#pragma once
// The value display updaters of the main window: per data type, which field
// of the running sample record goes to which value row, in the operator's
// unit. The eleven updaters differ only in their rows, which follow the data
// type's channel list, so they are one function here; the dialog calls it
// once per main-timer tick.

#include <array>
#include <string>

#include "Scrivo/core/MainTimerChain.h"
#include "Scrivo/units/LoggerUnits.h"
#include "shared/records/SampleRecord.h"

namespace scrivo {

// How many value rows data type `dataType` shows (a type outside 0 to 10 counts as 0).
int RowsPerDataType(int dataType);

// The record fields (by their layout names) shown in rows 0 to RowsPerDataType - 1.
std::array<const char*, kValuePositions> DisplayRowFields(int dataType);

// The time string: the record's stamp in local time as "%m/%d/%y %H:%M:%S"
// (the form "%c" gives in the suite's locale); empty before 1970.
std::string DisplayTimeText(std::uint64_t stamp);

// Writes the time string and the data type's rows as "%.2f" (times the unit
// factor of the field's quantity; a rate times rate and volume factors; a
// temperature in Fahrenheit when `temperatureUnit` is 1). Rows beyond the
// data type's row count keep what they held.
void UpdateValueTexts(const korvane::SampleRecord& record, const UnitFactors& factors, int temperatureUnit,
                      ValueTexts& texts);

}  // namespace scrivo
