/*
 * Turns pipe messages into commands, and the bodies of the clock and time zone commands into typed
 * values. Take keeps state between calls only for a header whose body is still to come, so each
 * connection needs its own parser. The decoders read at fixed offsets and therefore test the body
 * size themselves first. ZoneNameFor then picks a zone from the decoded name, bias and rules.
 */
#include "Scrivo/pipe/PipeMessages.h"

#include <cstring>
#include <ctime>

#include <QByteArray>
#include <QDateTime>
#include <QTimeZone>

#include "platform/text/CLocaleText.h"
#include "platform/text/Windows1252.h"

namespace scrivo {
namespace {

// Copies the bytes because the offset need not be aligned for T. The range is not checked here, so
// callers must have tested the size first.
template <typename T>
T ReadAt(const std::uint8_t* bytes, std::size_t offset) {
  T value{};
  std::memcpy(&value, bytes + offset, sizeof value);
  return value;
}

std::optional<std::size_t> RequiredBodySize(std::uint32_t code) {
  if (code == kSetSystemTimeCode) return kSystemTimeSize;
  if (code == kSetTimeZoneCode) return kTimeZoneInformationSize;
  return std::nullopt;
}

// TIME_ZONE_INFORMATION: bias, standard name (32 units), standard date
// (SYSTEMTIME), standard bias, daylight name, daylight date, daylight bias.
constexpr std::size_t kStandardDateOffset = 4 + 64;
// 68 + 16 + 4 + 64 = 152; the date there and the 4-byte bias behind it end at 172, the size of the
// whole structure.
constexpr std::size_t kDaylightDateOffset = kStandardDateOffset + 16 + 4 + 64;

ZoneRule ReadRule(const std::uint8_t* bytes, std::size_t offset) {
  ZoneRule rule;
  rule.year = ReadAt<std::uint16_t>(bytes, offset);
  rule.month = ReadAt<std::uint16_t>(bytes, offset + 2);
  rule.dayOfWeek = ReadAt<std::uint16_t>(bytes, offset + 4);
  rule.day = ReadAt<std::uint16_t>(bytes, offset + 6);
  rule.hour = ReadAt<std::uint16_t>(bytes, offset + 8);
  rule.minute = ReadAt<std::uint16_t>(bytes, offset + 10);
  return rule;
}

}  // namespace

std::optional<PipeCommand> PipeCommandParser::Take(const std::vector<std::uint8_t>& message,
                                                   std::string& refusal) {
  refusal.clear();
  if (m_pendingHeader) {
    const PipeMessageHeader header = *m_pendingHeader;
    // Cleared before the body is judged, so that a refused body does not leave the parser waiting
    // and the next message is read from its header again.
    m_pendingHeader.reset();
    return Complete(header, message.data(), message.size(), refusal);
  }
  if (message.size() < kPipeHeaderSize) {
    refusal = platform::formatC("message of %zu bytes is shorter than its header", message.size());
    return std::nullopt;
  }
  const PipeMessageHeader header{ReadAt<std::uint32_t>(message.data(), 0),
                                 ReadAt<std::uint32_t>(message.data(), 4)};
  // A header announcing no body is complete by itself; waiting would take the next command's
  // header for its body.
  if (message.size() == kPipeHeaderSize && header.length != 0) {
    m_pendingHeader = header;
    return std::nullopt;
  }
  return Complete(header, message.data() + kPipeHeaderSize, message.size() - kPipeHeaderSize, refusal);
}

std::optional<PipeCommand> PipeCommandParser::Complete(const PipeMessageHeader& header,
                                                       const std::uint8_t* body, std::size_t bodySize,
                                                       std::string& refusal) {
  std::optional<std::size_t> required = RequiredBodySize(header.controlCode);
  // Code 26 passes with 16 bytes announced and 16 received; with 20 and 20 it is still refused,
  // since its structure has a fixed size. Codes without a required size need only equal lengths.
  if (bodySize != header.length || (required && header.length != *required)) {
    refusal = platform::formatC("code %u with a body of %zu bytes (announced %u) refused", header.controlCode,
                                bodySize, header.length);
    return std::nullopt;
  }
  return PipeCommand{header.controlCode, std::vector<std::uint8_t>(body, body + bodySize)};
}

std::optional<std::chrono::system_clock::time_point> SystemTimeToTimePoint(
    const std::vector<std::uint8_t>& body) {
  if (body.size() != kSystemTimeSize) return std::nullopt;
  auto field = [&](int i) { return static_cast<int>(ReadAt<std::uint16_t>(body.data(), 2 * i)); };
  const int year = field(0), month = field(1), day = field(3), hour = field(4), minute = field(5),
            second = field(6), millis = field(7);
  if (year < 1601 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 ||
      second > 59 || millis > 999) {
    return std::nullopt;
  }
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // timegm reads the fields as UTC and normalises them in place: 31 February 2023 becomes 3 March,
  // so tm_mday turns from 31 to 3 and gives the bad date away.
  const std::time_t seconds = ::timegm(&tm);
  if (tm.tm_mday != day) return std::nullopt;  // 31 February and the like
  return std::chrono::system_clock::from_time_t(seconds) + std::chrono::milliseconds(millis);
}

TimeZoneInformation ParseTimeZoneInformation(const std::vector<std::uint8_t>& body) {
  TimeZoneInformation info;
  if (body.size() != kTimeZoneInformationSize) return info;
  info.bias = ReadAt<std::int32_t>(body.data(), 0);
  std::u16string name;
  for (std::size_t i = 0; i < 32; ++i) {
    const auto unit = ReadAt<char16_t>(body.data(), 4 + 2 * i);
    if (unit == 0) break;
    name.push_back(unit);
  }
  info.standardName = platform::utf16ToWindows1252(name);
  info.standardDate = ReadRule(body.data(), kStandardDateOffset);
  info.standardBias = ReadAt<std::int32_t>(body.data(), kStandardDateOffset + 16);
  info.daylightDate = ReadRule(body.data(), kDaylightDateOffset);
  info.daylightBias = ReadAt<std::int32_t>(body.data(), kDaylightDateOffset + 16);
  return info;
}

namespace {

// True when the zone's standard offset is the bias (or the zone database cannot tell).
bool StandardOffsetIs(const QByteArray& iana, std::int32_t biasMinutes) {
  const QTimeZone zone(iana);
  if (!zone.isValid()) return false;
  // The bias is what is added to local time to get UTC, in minutes, while Qt counts seconds east
  // of UTC. A bias of 300 is thus compared with -18000.
  return zone.standardTimeOffset(QDateTime::currentDateTimeUtc()) == -biasMinutes * 60;
}

}  // namespace

std::string ZoneNameFor(const TimeZoneInformation& zone) {
  const QByteArray windowsId = QByteArray::fromStdString(zone.standardName);
  const QByteArray preferred = QTimeZone::windowsIdToDefaultIanaId(windowsId);
  if (preferred.isEmpty()) return ZoneNameForRules(zone, QDate::currentDate().year());
  // If the zone database does not know the default region, its offset cannot be compared, and the
  // mapped name is returned as it stands.
  if (StandardOffsetIs(preferred, zone.bias) || !QTimeZone(preferred).isValid())
    return preferred.toStdString();
  for (const QByteArray& candidate : QTimeZone::windowsIdToIanaIds(windowsId)) {
    if (StandardOffsetIs(candidate, zone.bias)) return candidate.toStdString();
  }
  // No region of this name has the offset, so the name outweighs the bias.
  return preferred.toStdString();
}

}  // namespace scrivo
