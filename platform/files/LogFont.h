#pragma once
// The Windows LOGFONT record (ANSI form, 60 bytes) as files store it: five
// i32 (height, width, escapement, orientation, weight), eight bytes (italic,
// underline, strike-out, character set, output precision, clip precision,
// quality, pitch and family) and a 32-byte face name. Only the record: the
// font it stands for is made in the drawing layer (platform/gui/GdiLogFont.h).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files/Archive.h"

namespace platform {
inline namespace files {

struct LogFont {
  std::int32_t lfHeight = 0;
  std::int32_t lfWidth = 0;
  std::int32_t lfEscapement = 0;
  std::int32_t lfOrientation = 0;
  std::int32_t lfWeight = 0;
  std::uint8_t lfItalic = 0;
  std::uint8_t lfUnderline = 0;
  std::uint8_t lfStrikeOut = 0;
  std::uint8_t lfCharSet = 0;
  std::uint8_t lfOutPrecision = 0;
  std::uint8_t lfClipPrecision = 0;
  std::uint8_t lfQuality = 0;
  std::uint8_t lfPitchAndFamily = 0;
  std::array<char, 32> lfFaceName{};

  static constexpr std::size_t kBytes = 60;
  // The wide form (LOGFONTW, 92 bytes) that wide programs store: the face name
  // as 32 UTF-16 units, converted from and to Windows-1252.
  static constexpr std::size_t kWideBytes = 92;

  // The face name up to its terminating zero (at most 31 characters kept).
  std::string faceName() const;
  void setFaceName(const std::string& name);

  void write(Archive& ar) const;
  static LogFont read(Archive& ar);
  void writeWide(Archive& ar) const;
  static LogFont readWide(Archive& ar);

  bool operator==(const LogFont&) const = default;

 private:
  void writeMetrics(Archive& ar) const;
  void readMetrics(Archive& ar);
};

// The wide record (LOGFONTW, 92 bytes) kept whole: the same metrics and a face
// name of 32 UTF-16 units, so a record read and written again is unchanged.
struct LogFontW {
  std::int32_t lfHeight = 0;
  std::int32_t lfWidth = 0;
  std::int32_t lfEscapement = 0;
  std::int32_t lfOrientation = 0;
  std::int32_t lfWeight = 0;
  std::uint8_t lfItalic = 0;
  std::uint8_t lfUnderline = 0;
  std::uint8_t lfStrikeOut = 0;
  std::uint8_t lfCharSet = 0;
  std::uint8_t lfOutPrecision = 0;
  std::uint8_t lfClipPrecision = 0;
  std::uint8_t lfQuality = 0;
  std::uint8_t lfPitchAndFamily = 0;
  std::array<char16_t, 32> lfFaceName{};

  static constexpr std::size_t kBytes = LogFont::kWideBytes;

  // The face name up to its terminating zero (at most 31 units kept).
  std::u16string faceName() const;
  void setFaceName(std::u16string_view name);
  // The metrics of an 8-bit record replace these; its face name is converted
  // from Windows-1252 and terminated within the 32 units.
  void assignNarrow(const LogFont& narrow);
  // The 8-bit form for drawing (face name converted to Windows-1252).
  LogFont narrow() const;

  void write(Archive& ar) const;
  static LogFontW read(Archive& ar);

  bool operator==(const LogFontW&) const = default;
};

}  // namespace files
}  // namespace platform
