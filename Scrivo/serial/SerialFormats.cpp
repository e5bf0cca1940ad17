/*
 * Turns one sample record into the text sent on the serial port, either a separated line or a
 * framed packet. Both formatters walk the selected items in order and get each value from
 * SerialFieldText, so an item reads the same in either protocol. They keep no state: all they need
 * comes from the record and the SerialFormat passed in.
 */
#include "Scrivo/serial/SerialFormats.h"

#include <algorithm>
#include <cmath>

#include "Scrivo/channels/ChannelKind.h"
#include "Scrivo/recording/TextLineFormat.h"
#include "platform/text/CLocaleText.h"
#include "platform/time/Clock.h"

namespace scrivo {
namespace {

// The item code as the suite prints it: "%.4d" of the code taken as a signed int.
std::string PasonCode(const SerialFormat& format, std::uint32_t kind) {
  // A kind beyond the code table gets code 0, printed as "0000"; a code of 7 gives "0007".
  const std::uint32_t code = kind < format.m_aryPasonCodes.size() ? format.m_aryPasonCodes[kind] : 0;
  return platform::formatC("%.4d", static_cast<int>(code));
}

}  // namespace

char SerialSeparatorChar(std::uint32_t setting) {
  if (setting == 0) return ' ';
  if (setting == 2) return ';';
  return ',';
}

std::string SerialFieldText(const korvane::SampleRecord& record, std::uint32_t kind,
                            const SerialFormat& format) {
  if (kind == kKindDate)
    return platform::formatLocalTime(record.Stamp(),
                                     DateFormatString(static_cast<int>(format.m_nSerialDateFormat)));
  if (kind == kKindTime) return platform::formatLocalTime(record.Stamp(), "%H:%M:%S");
  const std::optional<double> value =
      RecordedDisplayValue(record, static_cast<int>(kind), format.units, format.factors);
  if (!value || !std::isfinite(*value)) return {};
  return platform::formatC("%.2f", *value);
}

std::string FormatSerialNormal(const korvane::SampleRecord& record, const SerialFormat& format) {
  std::string line;
  const std::vector<std::uint32_t>& items = format.m_arySerialItems;
  for (std::size_t i = 0; i < items.size(); ++i) {
    line += SerialFieldText(record, items[i], format);
    // An empty field still gets its separator, so later fields keep their position: "12.00,,3.50".
    if (i + 1 < items.size()) line += format.m_cSerialSeparator;
  }
  return line;
}

std::string PasonJobText(const std::string& field) {
  std::string text = field;
  // A line break inside a job field would split its packet line in two; "A\r\nB" is sent as "AB".
  std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
  return text;
}

std::string FormatSerialPason(const korvane::SampleRecord& record, const SerialFormat& format) {
  std::string packet = std::string("&&") + kSerialLineEnd;
  // An item without a value still sends its line, with the code alone.
  for (std::uint32_t kind : format.m_arySerialItems)
    packet += PasonCode(format, kind) + SerialFieldText(record, kind, format) + kSerialLineEnd;
  for (const std::string* job : {&format.m_strHeaderNumber, &format.m_strHeaderWell}) {
    const std::string text = PasonJobText(*job);
    // Unlike items, an empty job field sends no line.
    if (!text.empty()) packet += "0000" + text + kSerialLineEnd;
  }
  return packet + "!!" + kSerialLineEnd;
}

}  // namespace scrivo
