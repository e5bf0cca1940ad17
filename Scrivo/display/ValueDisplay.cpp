#include "Scrivo/display/ValueDisplay.h"

#include <cstring>
#include <stdexcept>

#include "platform/text/CLocaleText.h"
#include "platform/time/Clock.h"

namespace scrivo {
namespace {

using Rows = std::array<const char*, kValuePositions>;

// Each data type's updater is its row table.
constexpr Rows DisplayRegular = {"primary depth", "primary speed", "tension", "pressure", "temperature"};
constexpr Rows DisplayFourTemp = {"temperature 1", "temperature 2", "temperature 3", "temperature 4",
                                  "pressure"};
constexpr Rows DisplayDepthFlowPressTensionTemp = {"primary depth", "primary speed", "tension",
                                                   "pressure",      "pressure 2",    "temperature",
                                                   "temperature 2", "volume",        "flow rate"};
constexpr Rows DisplayPressTemp = {"temperature 1", "temperature 2", "pressure 1", "pressure 2"};
constexpr Rows DisplayDepthPressTensionTemp = {"primary depth", "primary speed", "tension",
                                               "temperature",   "pressure",      "pressure 2"};
constexpr Rows DisplayPressTempFlow = {"temperature 1", "temperature 2", "pressure 1", "pressure 2",
                                       "volume 1",      "flow rate 1",   "volume 2",   "flow rate 2"};
constexpr Rows DisplayDepthPressTensionLineThick = {"primary depth", "primary speed", "pressure 1",
                                                    "pressure 2",    "tension",       "line thickness"};
constexpr Rows DisplayTempPressTach = {"temperature 1", "temperature 2", "pressure", "tach"};
constexpr Rows DisplayThreePress = {"pressure 1", "pressure 2", "pressure 3"};
constexpr Rows DisplayDepthTension = {"primary depth", "primary speed", "tension 1", "tension 2"};
constexpr Rows DisplayPressTempTach = {"pressure 1", "pressure 2", "temperature 1", "temperature 2", "tach"};

// In data type order.
constexpr Rows kRowFields[korvane::kDataTypeCount] = {DisplayRegular,
                                                      DisplayFourTemp,
                                                      DisplayDepthFlowPressTensionTemp,
                                                      DisplayPressTemp,
                                                      DisplayDepthPressTensionTemp,
                                                      DisplayPressTempFlow,
                                                      DisplayDepthPressTensionLineThick,
                                                      DisplayTempPressTach,
                                                      DisplayThreePress,
                                                      DisplayDepthTension,
                                                      DisplayPressTempTach};

const korvane::FieldLayout& FieldNamed(const korvane::DataTypeLayout& layout, const char* name) {
  for (const korvane::FieldLayout& field : layout.fields) {
    if (std::strcmp(field.name, name) == 0) return field;
  }
  throw std::logic_error(std::string("no record field ") + name);
}

double InDisplayUnit(double value, korvane::Unit unit, const UnitFactors& f, int temperatureUnit) {
  using enum korvane::Unit;
  switch (unit) {
    case Metre:
      return value * f.depth;
    case MetrePerMinute:
      return value * f.speed;
    case PoundForce:
      return value * f.tension;
    case Psi:
      return value * f.pressure;
    case DegreeCelsius:
      return temperatureUnit == 1 ? value * 9.0 / 5.0 + 32.0 : value;
    case CubicMetrePerSecond:
      return value * f.flowRateTime * f.volume;
    case CubicMetre:
      return value * f.volume;
    case Millimetre:
      return value * f.lineThickness;
    case Tach:
      return value * f.tach;
    default:
      return value;
  }
}

}  // namespace

int RowsPerDataType(int dataType) {
  static constexpr int kRows[korvane::kDataTypeCount] = {5, 5, 9, 4, 6, 8, 6, 4, 3, 4, 5};
  return kRows[korvane::NormaliseDataType(dataType)];
}

std::array<const char*, kValuePositions> DisplayRowFields(int dataType) {
  return kRowFields[korvane::NormaliseDataType(dataType)];
}

std::string DisplayTimeText(std::uint64_t stamp) {
  // Times before 1970 have no local form (the record of a box not yet read has 0).
  constexpr std::uint64_t kUnixEpoch = 116444736000000000ull;
  if (stamp < kUnixEpoch) return {};
  return platform::formatLocalTime(platform::FileTime{stamp}, "%m/%d/%y %H:%M:%S");
}

void UpdateValueTexts(const korvane::SampleRecord& record, const UnitFactors& factors, int temperatureUnit,
                      ValueTexts& texts) {
  const korvane::DataTypeLayout& layout = korvane::DataTypeLayoutOf(record.DataType());
  texts.time = DisplayTimeText(record.Stamp());
  const Rows& rows = kRowFields[layout.dataType];
  for (int row = 0; row < RowsPerDataType(layout.dataType); ++row) {
    const korvane::FieldLayout& field = FieldNamed(layout, rows[static_cast<std::size_t>(row)]);
    const double value = InDisplayUnit(record.Value(field), field.unit, factors, temperatureUnit);
    texts.values[static_cast<std::size_t>(row)] = platform::formatC("%.2f", value);
  }
}

}  // namespace scrivo
