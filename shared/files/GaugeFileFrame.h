#pragma once
// The frame of the small gauge programs' window files ("Rivulon.gauge",
// "Calorin.gauge"): the magic, the name ("Factory gauge" whenever we write
// one), the version, then the u32 end of the one section and its fields.
// Unlike the calibration files, the version comes before the end word.

#include <functional>
#include <string>

#include "platform/files/Archive.h"

namespace korvane {
inline namespace files {

class GaugeFileFrame {
 public:
  static constexpr const char* kName = "Factory gauge";
  static constexpr std::uint32_t kVersion = 1;

  struct Kind {
    const char* magic;
    const char* wrongMagicMessage;  // shown when another file is found at the path
    platform::Archive::StringWidth strings = platform::Archive::StringWidth::Narrow;
  };

  enum class ReadResult {
    Read,
    Missing,     // the defaults apply; nothing is written
    WrongMagic,  // the kind's message was shown
    Damaged      // a message named the file
  };

  using Fields = std::function<void(platform::Archive&)>;

  // Reads the name into `name`, and the fields through `readFields` unless
  // the version is 0; the caller keeps what it read only on Read.
  static ReadResult Read(const std::string& path, const Kind& kind, std::string& name,
                         const Fields& readFields);
  // Creates the file's folder when missing and replaces the file atomically.
  static bool Write(const std::string& path, const Kind& kind, const Fields& writeFields);
};

}  // namespace files
}  // namespace korvane
