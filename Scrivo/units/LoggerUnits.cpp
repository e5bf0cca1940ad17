/*
 * Turns a channel's kind number into a quantity, and the operator's selection for that quantity
 * into a unit name and a conversion factor. The name and factor tables run in parallel, so one
 * index serves both. ApplyUnitFactors collects the factors; ApplyUnitsToChannels then copies them
 * and the unit index into the channel entries, where ChannelLabel and DisplayValue read them back.
 * Recorded values bypass the entries and are converted with the factors passed in. A kind without
 * a quantity keeps its value and gets no label.
 */
#include "Scrivo/units/LoggerUnits.h"

#include "Scrivo/processing/ChannelFieldMap.h"

#include <algorithm>
#include <optional>

#include "platform/text/CLocaleText.h"

namespace scrivo {
namespace {

// The position in a list is the selection itself, so the order must stay, and a new unit needs its
// factor at the same position in the matching table below.
constexpr const char* kDepthNames[] = {"meter", "feet"};
constexpr const char* kSpeedNames[] = {"m/min", "ft/hr", "ft/min"};
constexpr const char* kTensionNames[] = {"lbf", "N", "daN", "kN", "MN"};
constexpr const char* kPressureNames[] = {"psi", "bar", "kPa", "MPa"};
// The degree byte and the letter are separate literals because C and F are hexadecimal digits:
// written together, the escape would take the letter into its number.
constexpr const char* kTemperatureNames[] = {
    "\xB0"
    "C",
    "\xB0"
    "F"};
constexpr const char* kVolumeNames[] = {"L", "m3", "gal", "USG", "bbl", "ft3"};
constexpr const char* kTimeNames[] = {"day", "hr", "min", "s"};
// Same order as kTimeNames, since one selection indexes both: index 2 is "min" there and "m" in a
// caption.
constexpr const char* kTimeCaptionNames[] = {"d", "hr", "m", "s"};
constexpr const char* kLineThicknessNames[] = {"mm", "cm", "m", "in", "ft"};
constexpr const char* kTachNames[] = {"rps", "rpm"};

// Values are multiplied by these: 100 psi at index 1 becomes 100 * 0.06894757293, about 6.89 bar.
// The base unit is the one with factor 1.0, which need not come first; for volume it is m3 at
// index 1.
constexpr double kDepthFactors[] = {1.0, 3.28083989501};
constexpr double kSpeedFactors[] = {1.0, 196.850390701, 3.28083989501};
constexpr double kTensionFactors[] = {1.0, 4.44822161526, 0.444822161526, 0.00444822161526,
                                      0.00000444822161526};
constexpr double kPressureFactors[] = {1.0, 0.06894757293, 6.894757293, 0.006894757293};
constexpr double kVolumeFactors[] = {
    1000.0, 1.0, 219.9692482991, 264.1720523581484, 6.28982243831, 35.314666721488585};
// Seconds in each unit, because a rate per second grows by that number: 0.001 m3/s is 0.001 *
// 86400 = 86.4 m3 per day.
constexpr double kTimeFactors[] = {86400.0, 3600.0, 60.0, 1.0};
constexpr double kLineThicknessFactors[] = {1.0, 0.1, 0.001, 0.039370079, 0.003280833};
// The tach channel computes revolutions per minute.
constexpr double kTachFactors[] = {1.0 / 60.0, 1.0};

// Kinds that share a quantity follow one selection: 4 and 18 both take the tension unit. A kind
// not listed here is left unconverted.
std::optional<Quantity> QuantityOfKind(int kind) {
  switch (kind) {
    case kKindDepth:
      return Quantity::Depth;
    case kKindSpeed:
      return Quantity::Speed;
    case 4:
    case 18:
      return Quantity::Tension;
    case 5:
    case 6:
    case 17:
      return Quantity::Pressure;
    case 7:
    case 8:
    case 9:
    case 10:
      return Quantity::Temperature;
    case 11:
    case 12:
      return Quantity::FlowRateTime;
    case 13:
    case 14:
      return Quantity::Volume;
    case kKindFilumet:
      return Quantity::LineThickness;
    case kKindTach:
      return Quantity::Tach;
    default:
      return std::nullopt;
  }
}

// These kinds depend on two selections, volume and time, although QuantityOfKind names only the
// time.
bool IsRateKind(int kind) { return kind == 11 || kind == 12; }

// The index is bounded first, so a selection outside the list cannot read past the table.
// Temperature has no factor list and yields 1.0.
double FactorAt(const UnitSelections& selections, Quantity quantity) {
  std::span<const double> factors = UnitFactorList(quantity);
  return factors.empty() ? 1.0 : factors[static_cast<std::size_t>(BoundedSelection(selections, quantity))];
}

}  // namespace

std::span<const char* const> UnitNames(Quantity quantity) {
  switch (quantity) {
    case Quantity::Depth:
      return kDepthNames;
    case Quantity::Speed:
      return kSpeedNames;
    case Quantity::Tension:
      return kTensionNames;
    case Quantity::Pressure:
      return kPressureNames;
    case Quantity::Temperature:
      return kTemperatureNames;
    case Quantity::Volume:
      return kVolumeNames;
    case Quantity::FlowRateTime:
      return kTimeNames;
    case Quantity::LineThickness:
      return kLineThicknessNames;
    case Quantity::Tach:
      return kTachNames;
  }
  return {};
}

std::span<const double> UnitFactorList(Quantity quantity) {
  switch (quantity) {
    case Quantity::Depth:
      return kDepthFactors;
    case Quantity::Speed:
      return kSpeedFactors;
    case Quantity::Tension:
      return kTensionFactors;
    case Quantity::Pressure:
      return kPressureFactors;
    case Quantity::Temperature:
      return {};
    case Quantity::Volume:
      return kVolumeFactors;
    case Quantity::FlowRateTime:
      return kTimeFactors;
    case Quantity::LineThickness:
      return kLineThicknessFactors;
    case Quantity::Tach:
      return kTachFactors;
  }
  return {};
}

std::span<const char* const> CaptionUnitNames(Quantity quantity) {
  return quantity == Quantity::FlowRateTime ? std::span<const char* const>(kTimeCaptionNames)
                                            : UnitNames(quantity);
}

// Returns a reference so that a caller can also set the choice. The index is raw; bound it before
// using it on a table.
int& SelectionOf(UnitSelections& s, Quantity quantity) {
  switch (quantity) {
    case Quantity::Depth:
      return s.depth;
    case Quantity::Speed:
      return s.speed;
    case Quantity::Tension:
      return s.tension;
    case Quantity::Pressure:
      return s.pressure;
    case Quantity::Temperature:
      return s.temperature;
    case Quantity::Volume:
      return s.volume;
    case Quantity::FlowRateTime:
      return s.flowRateTime;
    case Quantity::LineThickness:
      return s.lineThickness;
    case Quantity::Tach:
      return s.tach;
  }
  // Reached only by a value that is no enumerator; a reference has to refer to something.
  return s.depth;
}

// Casting const away lets both overloads share one switch; the reference is only read here, so the
// selections stay unchanged.
int SelectionOf(const UnitSelections& selections, Quantity quantity) {
  return SelectionOf(const_cast<UnitSelections&>(selections), quantity);
}

// With three speed units, 7 becomes 2 and -1 becomes 0. The clamp needs a non-empty name list,
// which each quantity has.
int BoundedSelection(const UnitSelections& selections, Quantity quantity) {
  const int last = static_cast<int>(UnitNames(quantity).size()) - 1;
  return std::clamp(SelectionOf(selections, quantity), 0, last);
}

UnitFactors ApplyUnitFactors(const UnitSelections& s) {
  UnitFactors f;
  f.depth = FactorAt(s, Quantity::Depth);
  f.speed = FactorAt(s, Quantity::Speed);
  f.tension = FactorAt(s, Quantity::Tension);
  f.pressure = FactorAt(s, Quantity::Pressure);
  f.volume = FactorAt(s, Quantity::Volume);
  f.flowRateTime = FactorAt(s, Quantity::FlowRateTime);
  f.lineThickness = FactorAt(s, Quantity::LineThickness);
  f.tach = FactorAt(s, Quantity::Tach);
  return f;
}

namespace {

// A quantity's factor and, for the rates, the volume factor they are multiplied by too.
struct QuantityFactors {
  double factor = 1.0;
  double second = 1.0;
};

// For a rate the time factor comes first and the volume factor second. Temperature gets 1.0 twice,
// as InDisplayUnit converts it without factors.
QuantityFactors FactorsOf(Quantity quantity, const UnitFactors& factors) {
  switch (quantity) {
    case Quantity::Depth:
      return {factors.depth};
    case Quantity::Speed:
      return {factors.speed};
    case Quantity::Tension:
      return {factors.tension};
    case Quantity::Pressure:
      return {factors.pressure};
    case Quantity::Temperature:
      return {};
    case Quantity::FlowRateTime:
      return {factors.flowRateTime, factors.volume};
    case Quantity::Volume:
      return {factors.volume};
    case Quantity::LineThickness:
      return {factors.lineThickness};
    case Quantity::Tach:
      return {factors.tach};
  }
  return {};
}

// Temperature is handled first because it needs an offset too: 100 C with selection 1 gives 100 *
// 9 / 5 + 32 = 212. A rate of 0.002 m3/s in L/min is 0.002 * 60 * 1000 = 120.
double InDisplayUnit(double value, Quantity quantity, bool rate, double factor, double second,
                     const UnitSelections& selections) {
  if (quantity == Quantity::Temperature)
    return selections.temperature == 1 ? value * 9.0 / 5.0 + 32.0 : value;
  if (rate) return value * factor * second;
  return value * factor;
}

}  // namespace

// Has to run again after a selection changes, since labels and displayed values use what the
// entries hold. The factors must come from the same selections, or the unit name and the number
// would disagree.
void ApplyUnitsToChannels(std::vector<DATASETTINGS_T>& entries, const UnitSelections& selections,
                          const UnitFactors& factors) {
  for (DATASETTINGS_T& e : entries) {
    std::optional<Quantity> quantity = QuantityOfKind(e.nKind);
    if (!quantity) continue;
    e.nUnit = SelectionOf(selections, *quantity);
    if (*quantity == Quantity::Temperature) continue;
    const QuantityFactors f = FactorsOf(*quantity, factors);
    e.dUnitFactor = f.factor;
    if (*quantity == Quantity::FlowRateTime) e.dUnitFactor2 = f.second;
  }
}

// A rate takes its volume unit from the selections but its time unit from the entry. With label
// "Rate", flow label "A", volume selection 1 and nUnit 0, the result is "Rate(A)(m3/d)".
std::string ChannelLabel(const DATASETTINGS_T& entry, const UnitSelections& selections) {
  std::optional<Quantity> quantity = QuantityOfKind(entry.nKind);
  if (!quantity) return {};
  std::string name = entry.strLabel;
  if (entry.nKind >= 11 && entry.nKind <= 14 && !entry.strFlowLabel.empty()) {
    name += "(" + entry.strFlowLabel + ")";
  }
  // Clamped here because ApplyUnitsToChannels stores the index in nUnit unbounded.
  auto nameAt = [](Quantity q, int index) {
    std::span<const char* const> names = CaptionUnitNames(q);
    return std::string(
        names[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(names.size()) - 1))]);
  };
  if (IsRateKind(entry.nKind)) {
    return platform::formatC("%s(%s/%s)", name.c_str(), nameAt(Quantity::Volume, selections.volume).c_str(),
                             nameAt(Quantity::FlowRateTime, entry.nUnit).c_str());
  }
  return platform::formatC("%s(%s)", name.c_str(), nameAt(*quantity, entry.nUnit).c_str());
}

// Uses the factors stored in the entry, so ApplyUnitsToChannels must have filled them; temperature
// looks at the selection instead.
double DisplayValue(const DATASETTINGS_T& entry, const UnitSelections& selections) {
  std::optional<Quantity> quantity = QuantityOfKind(entry.nKind);
  if (!quantity) return entry.dValue;
  return InDisplayUnit(entry.dValue, *quantity, IsRateKind(entry.nKind), entry.dUnitFactor,
                       entry.dUnitFactor2, selections);
}

double DisplayValueOfKind(int kind, double value, const UnitSelections& selections,
                          const UnitFactors& factors) {
  std::optional<Quantity> quantity = QuantityOfKind(kind);
  if (!quantity) return value;
  const QuantityFactors f = FactorsOf(*quantity, factors);
  return InDisplayUnit(value, *quantity, IsRateKind(kind), f.factor, f.second, selections);
}

// The kind indexes the field map directly, so it must be one that the map covers. The record is
// read only when the map has a field to show.
std::optional<double> RecordedDisplayValue(const korvane::SampleRecord& record, int kind,
                                           const UnitSelections& selections, const UnitFactors& factors) {
  const korvane::FieldLayout* field = ChannelFieldMap::Of(record.DataType())[kind].Shown();
  if (field == nullptr) return std::nullopt;
  return DisplayValueOfKind(kind, record.Value(*field), selections, factors);
}

// A rate column changes when either of its two selections does: going from m3 to bbl counts even
// if the time unit stays.
bool ColumnUnitChanged(int kind, const UnitSelections& before, const UnitSelections& after) {
  std::optional<Quantity> quantity = QuantityOfKind(kind);
  if (!quantity) return false;
  auto changed = [&](Quantity q) { return SelectionOf(before, q) != SelectionOf(after, q); };
  if (IsRateKind(kind)) return changed(Quantity::Volume) || changed(Quantity::FlowRateTime);
  return changed(*quantity);
}

// Stops at the first column that changes; an empty list gives false.
bool AnyColumnUnitChanged(const std::vector<std::uint32_t>& columnKinds, const UnitSelections& before,
                          const UnitSelections& after) {
  return std::any_of(columnKinds.begin(), columnKinds.end(), [&](std::uint32_t kind) {
    return ColumnUnitChanged(static_cast<int>(kind), before, after);
  });
}

}  // namespace scrivo
