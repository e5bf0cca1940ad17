#pragma once
// The messages of the suite pipe "\\.\Pipe\Korvane". A client sends an
// 8-byte header (u32 control code, u32 body length) and the body, in one
// message or as two (header, then body). Codes 26 (SYSTEMTIME, 16 bytes,
// UTC) and 27 (TIME_ZONE_INFORMATION, 172 bytes) set the clock and the time
// zone; every other code is passed on to the depth panel. The server sends
// the 100-byte data type 0 record every 50 ms.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Scrivo/pipe/ZoneRules.h"

namespace scrivo {

inline constexpr char kSuitePipeName[] = "\\\\.\\Pipe\\Korvane";
inline constexpr std::size_t kPipeHeaderSize = 8;
inline constexpr std::size_t kPipeBodyLimit = 65536;
inline constexpr std::uint32_t kSetSystemTimeCode = 26;
inline constexpr std::uint32_t kSetTimeZoneCode = 27;
inline constexpr std::size_t kSystemTimeSize = 16;
inline constexpr std::size_t kTimeZoneInformationSize = 172;
inline constexpr std::size_t kPipeDataRecordSize = 100;

// In front of every message a client sends (little-endian).
struct PipeMessageHeader {
  std::uint32_t controlCode = 0;
  std::uint32_t length = 0;  // of the body that follows
};
static_assert(sizeof(PipeMessageHeader) == kPipeHeaderSize);

// What the server sends: the data type 0 sample record, as one message.
using PipeDataRecord = std::array<std::uint8_t, kPipeDataRecordSize>;

struct PipeCommand {
  std::uint32_t code = 0;
  std::vector<std::uint8_t> body;
};

// Joins the messages of a connection into commands: a header alone waits
// for its body as the next message. A body whose length differs from what
// its header announces (or, for codes 26 and 27, from what they need) is
// refused with `refusal` set.
class PipeCommandParser {
 public:
  std::optional<PipeCommand> Take(const std::vector<std::uint8_t>& message, std::string& refusal);

 private:
  std::optional<PipeCommand> Complete(const PipeMessageHeader& header, const std::uint8_t* body,
                                      std::size_t bodySize, std::string& refusal);
  std::optional<PipeMessageHeader> m_pendingHeader;
};

// A SYSTEMTIME in UTC; nullopt when its fields do not form a date.
std::optional<std::chrono::system_clock::time_point> SystemTimeToTimePoint(
    const std::vector<std::uint8_t>& body);

// The bias and rules, and the standard name (Windows-1252).
struct TimeZoneInformation : ZoneRules {
  std::string standardName;
};
TimeZoneInformation ParseTimeZoneInformation(const std::vector<std::uint8_t>& body);
// The zone of the system's zone database for a client's zone: the Windows
// zone name mapped through Qt's table ("Eastern Standard Time" ->
// "America/New_York", with its daylight saving), the bias choosing among the
// name's regions when the default region's standard offset differs; for a
// name the table does not know, the zone with the message's bias and rules
// this year (ZoneNameForRules). Empty when neither gives a zone.
std::string ZoneNameFor(const TimeZoneInformation& zone);

}  // namespace scrivo
