/*
 * Turns a sample record into the texts of the value rows. On first use, tables are built that tie
 * the rows of each data type to record fields; from then on UpdateValueTexts picks the row's
 * field, converts its value by the field's unit and formats it. The tables follow the same channel
 * lists that RowsPerDataType counts, and that count bounds the loops over them.
 */
#include "Scrivo/display/ValueDisplay.h"

#include <cstring>
#include <span>
#include <stdexcept>

#include "Scrivo/channels/DataType.h"
#include "Scrivo/processing/ChannelFieldMap.h"
#include "platform/text/CLocaleText.h"
#include "platform/time/Clock.h"

namespace scrivo {
namespace {

using Rows = std::array<const char*, kValuePositions>;

// A data type's rows show, in list order, the field each channel's kind is
// written to (the processing step's map of the data type).
Rows RowFieldsOf(int dataType) {
  // Rows past the channel list stay null, so readers of the result must stop at the data type's
  // row count.
  Rows rows{};
  const ChannelFieldMap& map = ChannelFieldMap::Of(dataType);
  const std::span<const ChannelRow> channels = ChannelRowsOf(dataType);
  for (std::size_t i = 0; i < channels.size() && i < rows.size(); ++i) {
    const korvane::FieldLayout* field = map[channels[i].nKind].Shown();
    // A channel kind without a field to show stops the table build here, rather than leaving a
    // null name for strcmp to read later.
    if (field == nullptr) throw std::logic_error("a channel row without a record field");
    rows[i] = field->name;
  }
  return rows;
}

const korvane::FieldLayout& FieldNamed(const korvane::DataTypeLayout& layout, const char* name) {
  for (const korvane::FieldLayout& field : layout.fields) {
    if (std::strcmp(field.name, name) == 0) return field;
  }
  throw std::logic_error(std::string("no record field ") + name);
}

// The rows' fields are found by name once, so a tick reads them directly.
struct RowTables {
  Rows fields[korvane::kDataTypeCount];
  std::array<const korvane::FieldLayout*, kValuePositions> layouts[korvane::kDataTypeCount]{};
  RowTables() {
    for (int dataType = 0; dataType < korvane::kDataTypeCount; ++dataType) {
      fields[dataType] = RowFieldsOf(dataType);
      const korvane::DataTypeLayout& layout = korvane::DataTypeLayoutOf(dataType);
      for (int row = 0; row < RowsPerDataType(dataType); ++row) {
        const auto i = static_cast<std::size_t>(row);
        layouts[dataType][i] = &FieldNamed(layout, fields[dataType][i]);
      }
    }
  }
};

// Built at the first call, once even if several threads arrive together; a throw during the build
// leaves it unbuilt, and the next call tries again.
const RowTables& Tables() {
  static const RowTables tables;
  return tables;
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
      // 100 degrees gives 100 * 9 / 5 + 32 = 212; any other temperature unit leaves the value in
      // Celsius.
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

int RowsPerDataType(int dataType) { return static_cast<int>(ChannelRowsOf(dataType).size()); }

std::array<const char*, kValuePositions> DisplayRowFields(int dataType) {
  return Tables().fields[korvane::NormaliseDataType(dataType)];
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
  // The index is the layout's own data type rather than the record's, so row table, row count and
  // layout agree.
  const auto& fields = Tables().layouts[layout.dataType];
  for (int row = 0; row < RowsPerDataType(layout.dataType); ++row) {
    const korvane::FieldLayout& field = *fields[static_cast<std::size_t>(row)];
    const double value = InDisplayUnit(record.Value(field), field.unit, factors, temperatureUnit);
    texts.values[static_cast<std::size_t>(row)] = platform::formatC("%.2f", value);
  }
}

}  // namespace scrivo
