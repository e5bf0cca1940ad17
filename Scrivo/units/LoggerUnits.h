#pragma once
// The operator's units of the logger: per quantity its list of unit names
// and the factors that turn the base value (m, m/min, lbf, psi, m3, m3/s,
// mm, rpm) into it; what a new choice does to the channel entries; the
// captions "Name(unit)". Temperature has no factor: its second unit is
// converted as C * 9 / 5 + 32 where it is shown.
//
// A selection beyond its list (a damaged settings file) is taken as the
// list's last unit, as the settings file's reader does.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Scrivo/channels/DATASETTINGS_T.h"
#include "Scrivo/channels/UnitSelections.h"
#include "shared/records/SampleRecord.h"

namespace scrivo {

enum class Quantity {
  Depth,
  Speed,
  Tension,
  Pressure,
  Temperature,
  Volume,
  FlowRateTime,
  LineThickness,
  Tach
};
inline constexpr int kQuantityCount = 9;

// The units of one quantity as the Units dialog lists them (Windows-1252).
std::span<const char* const> UnitNames(Quantity quantity);
// The factor of each unit of a quantity (empty for temperature).
std::span<const double> UnitFactorList(Quantity quantity);
// The unit names in channel captions (the flow-rate time in its short form).
std::span<const char* const> CaptionUnitNames(Quantity quantity);

int& SelectionOf(UnitSelections& selections, Quantity quantity);
int SelectionOf(const UnitSelections& selections, Quantity quantity);
// The selection bounded to its list.
int BoundedSelection(const UnitSelections& selections, Quantity quantity);

struct UnitFactors {
  double depth = 1.0;
  double speed = 1.0;
  double tension = 1.0;
  double pressure = 1.0;
  double volume = 1000.0;
  double flowRateTime = 1.0;
  double lineThickness = 1.0;
  double tach = 1.0;
};

UnitFactors ApplyUnitFactors(const UnitSelections& selections);
// Each entry takes the unit index and factors of its kind's quantity.
void ApplyUnitsToChannels(std::vector<DATASETTINGS_T>& entries, const UnitSelections& selections,
                          const UnitFactors& factors);
// "Name(unit)", "Name(Flow)(unit)", "Rate(m3/d)"; empty for Date, Time and unknown kinds.
std::string ChannelLabel(const DATASETTINGS_T& entry, const UnitSelections& selections);
// The entry's value in its unit, as the displays show it.
double DisplayValue(const DATASETTINGS_T& entry, const UnitSelections& selections);
// A recorded value of channel kind `kind` in the chosen unit, as the text and serial outputs write it.
double DisplayValueOfKind(int kind, double value, const UnitSelections& selections,
                          const UnitFactors& factors);
// The record's field of channel kind `kind` in the chosen unit; nullopt for Date, Time and a
// kind the record's data type does not fill.
std::optional<double> RecordedDisplayValue(const korvane::SampleRecord& record, int kind,
                                           const UnitSelections& selections, const UnitFactors& factors);

// Whether a text column of channel kind `kind` changes unit between the two selections.
bool ColumnUnitChanged(int kind, const UnitSelections& before, const UnitSelections& after);
bool AnyColumnUnitChanged(const std::vector<std::uint32_t>& columnKinds, const UnitSelections& before,
                          const UnitSelections& after);

}  // namespace scrivo
