/*
 * Turns sample records into the lines of a text recording, and builds its header and column heads.
 * FixTimeBase sets the time base from the first stamp; FormatTextLine then works out the time and
 * date texts and adds the chosen columns, with values converted to the selected units;
 * AdvanceFraction steps to the next fraction of a second after a line. The time and date texts are
 * kept between lines because lines within one second reuse them, so these calls depend on their
 * order.
 */
#include "Scrivo/recording/TextLineFormat.h"

#include <algorithm>
#include <span>

#include "Scrivo/channels/ChannelKind.h"
#include "platform/text/CLocaleText.h"
#include "platform/time/Clock.h"

namespace scrivo {
namespace {

constexpr std::uint64_t kTicksPerSecond = 10000000ULL;
constexpr std::size_t kFixedTimeWidth = 21;

constexpr const char* kDateFormats[][2] = {{"%Y-%m-%d", "yyyy-MM-DD"}, {"%Y/%m/%d", "yyyy/MM/dd"},
                                           {"%m/%d/%y", "MM/dd/yy"},   {"%m/%d/%Y", "MM/dd/yyyy"},
                                           {"%d/%m/%y", "dd/MM/yy"},   {"%d/%m/%Y", "dd/MM/yyyy"}};

// The unit names of the units line, by the selections' index.
constexpr const char* kDepthUnits[] = {"m", "ft"};
constexpr const char* kSpeedUnits[] = {"m/min", "ft/hr", "ft/min"};
constexpr const char* kTensionUnits[] = {"lbf", "N", "daN", "kN", "MN"};
constexpr const char* kPressureUnits[] = {"psi", "bar", "kPa", "MPa"};
constexpr const char* kTemperatureUnits[] = {"degC", "degF"};
constexpr const char* kVolumeUnits[] = {"L", "m3", "gal", "USG", "bbl", "ft3"};
constexpr const char* kTimeUnits[] = {"d", "hr", "m", "s"};
constexpr const char* kThicknessUnits[] = {"mm", "cm", "m", "in", "ft"};

// An index out of range takes the nearest end of the list: 7 for depth gives "ft", -1 gives "m".
std::string Named(std::span<const char* const> names, int index) {
  return names[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(names.size()) - 1))];
}

std::string Parenthesised(const std::string& text) { return "(" + text + ")"; }

// Kinds without a case get an empty unit, so their place in the units line stays and the columns
// remain aligned.
std::string UnitOf(std::uint32_t kind, const TextFormatOptions& o) {
  const UnitSelections& u = o.units;
  switch (kind) {
    case kKindDate:
      return o.elapsedTime ? "" : Parenthesised(DateFormatName(o.dateFormat));
    case kKindTime:
      return o.elapsedTime ? "(seconds)" : "(HH:mm:ss)";
    case kKindDepth:
      return Parenthesised(Named(kDepthUnits, u.depth));
    case kKindSpeed:
      return Parenthesised(Named(kSpeedUnits, u.speed));
    case kKindTension:
    case kKindTension2:
      return Parenthesised(Named(kTensionUnits, u.tension));
    case kKindPressure:
    case kKindPressure2:
    case kKindPressure3:
      return Parenthesised(Named(kPressureUnits, u.pressure));
    case kKindTemperature:
    case kKindTemperature2:
    case kKindTemperature3:
    case kKindTemperature4:
      return Parenthesised(Named(kTemperatureUnits, u.temperature));
    case kKindRate:
    case kKindRate2:
      return Parenthesised(Named(kVolumeUnits, u.volume) + "/" + Named(kTimeUnits, u.flowRateTime));
    case kKindVolume:
    case kKindVolume2:
      return Parenthesised(Named(kVolumeUnits, u.volume));
    case kKindFilumet:
      return Parenthesised(Named(kThicknessUnits, u.lineThickness));
    default:
      return "";
  }
}

// The column kind a field of the record fills, or -1.
int ColumnKindOf(const korvane::FieldLayout& field) {
  switch (field.source) {
    case korvane::FieldSource::PrimaryDepth:
      return kKindDepth;
    case korvane::FieldSource::PrimarySpeed:
      return kKindSpeed;
    case korvane::FieldSource::Channel:
      // A flow channel's field carries a volume kind even when it holds a rate; the unit tells
      // them apart, and the rate kinds lie two below the volume kinds.
      if ((field.index == kKindVolume || field.index == kKindVolume2) &&
          field.unit == korvane::Unit::CubicMetrePerSecond)
        return field.index - 2;  // the flow channel's rate: Rate, Rate2
      return field.index;
    default:
      return -1;
  }
}

// The first matching field wins; null means that the data type does not record this kind.
const korvane::FieldLayout* FieldOf(int dataType, std::uint32_t kind) {
  for (const korvane::FieldLayout& field : korvane::DataTypeLayoutOf(dataType).fields) {
    if (ColumnKindOf(field) == static_cast<int>(kind)) return &field;
  }
  return nullptr;
}

double InDisplayUnits(std::uint32_t kind, double value, const TextFormatOptions& o) {
  const UnitFactors& f = o.factors;
  switch (kind) {
    case kKindDepth:
      return value * f.depth;
    case kKindSpeed:
      return value * f.speed;
    case kKindTension:
    case kKindTension2:
      return value * f.tension;
    case kKindPressure:
    case kKindPressure2:
    case kKindPressure3:
      return value * f.pressure;
    case kKindTemperature:
    case kKindTemperature2:
    case kKindTemperature3:
    case kKindTemperature4:
      // Temperature needs an offset as well as a factor, so it is computed here: 100 becomes 212.
      return o.units.temperature == 1 ? (value * 9.0) / 5.0 + 32.0 : value;
    case kKindRate:
    case kKindRate2:
      return value * f.flowRateTime * f.volume;
    case kKindVolume:
    case kKindVolume2:
      return value * f.volume;
    case kKindFilumet:
      return value * f.lineThickness;
    case kKindTach:
      return value * f.tach;
    default:
      return value;
  }
}

}  // namespace

char TextSeparator(int index) {
  switch (index) {
    case 1:
      return ',';
    case 2:
      return ';';
    case 3:
      return ' ';
    default:
      return '\t';
  }
}

// This and DateFormatName fall back to the same first row for a bad index, so the format named in
// the heading matches the dates written.
const char* DateFormatString(int index) { return kDateFormats[index >= 0 && index < 6 ? index : 0][0]; }
const char* DateFormatName(int index) { return kDateFormats[index >= 0 && index < 6 ? index : 0][1]; }

TextPeriod TextPeriodFor(double saveInterval) {
  const double rate = 1.0 / saveInterval;
  // The cap comes before the cast, as a huge rate would not fit an int. An interval of 0.02 gives
  // 50, hence 8 and the 0.1 step; 0.3 gives 3 and the 0.5 step; 1.0 gives 1 and step zero, which
  // means whole seconds.
  const int n = rate >= 8.0 ? 8 : static_cast<int>(rate);
  if (n >= 8) return {100, 0.1f};
  if (n >= 5) return {200, 0.2f};
  if (n == 4) return {250, 0.25f};
  if (n >= 2) return {500, 0.5f};
  return {1000, 0.0f};
}

// The separator is read from m_options because `options` has been moved from by then; m_options
// must therefore stay declared before m_cTextSeparator.
TextLineFormatter::TextLineFormatter(TextFormatOptions options, float timeStep)
    : m_options(std::move(options)),
      m_cTextSeparator(TextSeparator(m_options.separatorIndex)),
      m_fTimeStep(timeStep) {}

// Builds the names and units in step, one separator between columns in each, and closes both rows
// with the CCL column, which is not part of the column list.
std::string TextLineFormatter::FormatColumnHeads() const {
  std::string heads, units;
  for (std::size_t i = 0; i < m_options.columns.size(); ++i) {
    const std::uint32_t kind = m_options.columns[i];
    if (i > 0) {
      heads += m_cTextSeparator;
      units += m_cTextSeparator;
    }
    if (kind == kKindTime) {
      heads += m_options.elapsedTime ? "Elapsed Time" : "Real Time";
    } else {
      heads += ChannelKindName(static_cast<int>(kind));
    }
    units += UnitOf(kind, m_options);
  }
  return heads + m_cTextSeparator + "CCL\n" + units + m_cTextSeparator + "(V)\n";
}

// Prints the first stamp as it is, without the rounding of FixTimeBase.
std::string TextLineFormatter::FormatHeader(std::uint64_t firstStamp) const {
  std::string header = "Serial Number of Tool:\tKORVANEDATA\n";
  header += "Start Date:\t" + platform::formatLocalTime(firstStamp, DateFormatString(m_options.dateFormat)) +
            "\t(" + DateFormatName(m_options.dateFormat) + ")\n";
  header += "Start Time:\t" + platform::formatLocalTime(firstStamp, "%H:%M:%S") + "\t(HH:mm:ss 24-hour)\n\n";
  return header + FormatColumnHeads();
}

void TextLineFormatter::FixTimeBase(std::uint64_t firstStamp) {
  const std::uint64_t second = firstStamp / kTicksPerSecond;
  const std::uint64_t rest = firstStamp - second * kTicksPerSecond;
  // Rounds the first stamp to the nearest second and keeps the shift that takes it there. A stamp
  // of 12.7 s gives second 13 and an offset of +3000000 ticks; 12.3 s gives 12 and -3000000.
  m_nFirstSecond = rest >= kTicksPerSecond / 2 ? second + 1 : second;
  m_nTimeOffset = static_cast<std::int64_t>(m_nFirstSecond * kTicksPerSecond - firstStamp);
}

std::string TextLineFormatter::TimeText(korvane::SampleRecord& record, std::uint64_t second,
                                        bool replaceStamp) {
  m_nCurrentSecond = second;
  // The stamp is replaced before the texts are made, so the clock time and the date both come from
  // the rounded second. The caller's record is changed by this.
  if (replaceStamp) record.SetStamp(second * kTicksPerSecond);
  if (m_options.elapsedTime) {
    m_strTimeText =
        platform::formatC("%lld", static_cast<long long>(static_cast<std::int64_t>(second - m_nFirstSecond)));
  } else {
    m_strTimeText = platform::formatLocalTime(record.Stamp(), "%H:%M:%S");
  }
  m_strDateText = platform::formatLocalTime(record.Stamp(), DateFormatString(m_options.dateFormat));
  return m_strTimeText;
}

std::string TextLineFormatter::FormatTimeColumn(korvane::SampleRecord& record) {
  // A negative offset becomes a large unsigned number, but the sum wraps back to the right stamp.
  const std::uint64_t t = record.Stamp() + static_cast<std::uint64_t>(m_nTimeOffset);
  if (m_fTimeStep <= 0.0f) {
    // Rounds to the nearest second, so a line that comes slightly early or late still gets the
    // expected one. In elapsed time the record keeps its own stamp.
    return TimeText(record, (t + kTicksPerSecond / 2) / kTicksPerSecond, !m_options.elapsedTime);
  }
  // Only a line at fraction zero takes its second from the record; the following ones reuse that
  // text and count up by the step. The exact comparison works because AdvanceFraction assigns 0.0f
  // when it wraps.
  if (m_fTimeFraction == 0.0f) TimeText(record, t / kTicksPerSecond, true);
  const std::string fraction = platform::formatC("%.1f", static_cast<double>(m_fTimeFraction));
  // Drops the digit before the point: "12:00:05" and "0.3" give "12:00:05.3".
  return m_strTimeText + fraction.substr(fraction.find('.'));
}

std::string TextLineFormatter::ValueField(const korvane::SampleRecord& record, std::uint32_t kind) const {
  const korvane::FieldLayout* field = FieldOf(record.DataType(), kind);
  // A chosen column that the record's data type lacks is left empty, without padding, and its
  // separator is still written.
  if (field == nullptr) return "";
  const double value = InDisplayUnits(kind, record.Value(*field), m_options);
  return platform::formatC(m_options.fixedWidth ? "%12.2f" : "%.2f", value);
}

std::string TextLineFormatter::FormatTextLine(korvane::SampleRecord& record) {
  // Must run before the loop even when no Time column is chosen, as it also refreshes the date
  // text used there.
  const std::string time = FormatTimeColumn(record);
  std::string line;
  for (std::size_t i = 0; i < m_options.columns.size(); ++i) {
    const std::uint32_t kind = m_options.columns[i];
    if (i > 0) line += m_cTextSeparator;
    if (kind == kKindDate) {
      if (!m_options.elapsedTime) line += m_strDateText;
    } else if (kind == kKindTime) {
      line += time;
      // Pads the whole line so far, date included, to 21 characters.
      if (m_options.fixedWidth && line.size() < kFixedTimeWidth)
        line.append(kFixedTimeWidth - line.size(), ' ');
    } else {
      line += ValueField(record, kind);
    }
  }
  // The result holds neither the CCL value nor a line end.
  return line;
}

// Belongs after each formatted line; with a step of zero it does nothing.
void TextLineFormatter::AdvanceFraction() {
  if (m_fTimeStep <= 0.0f) return;
  m_fTimeFraction += m_fTimeStep;
  // The limit lies between the last fraction and 1.0, so float rounding does not matter: with a
  // step of 0.1 the sum 0.9 stays and the next, about 1.0, wraps to zero.
  if (m_fTimeFraction > 0.95f) m_fTimeFraction = 0.0f;
}

}  // namespace scrivo
