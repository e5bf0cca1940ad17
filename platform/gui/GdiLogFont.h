#pragma once
// The Windows LOGFONT record (ANSI form, 60 bytes) as files store it: five
// i32 (height, width, escapement, orientation, weight), eight bytes (italic,
// underline, strike-out, character set, output precision, clip precision,
// quality, pitch and family) and a 32-byte face name. It maps to a QFont in
// one place; heights go through pixels, never through the screen's dpi.

#include <QFont>
#include <array>
#include <cstdint>
#include <string>

#include "platform/files/Archive.h"

namespace platform {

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

  // The face name up to its terminating zero (at most 31 characters kept).
  std::string faceName() const;
  void setFaceName(const std::string& name);

  void write(Archive& ar) const;
  static LogFont read(Archive& ar);

  bool operator==(const LogFont&) const = default;
};

// MulDiv as Windows has it: a * b / c rounded half away from zero; -1 when c is 0.
std::int32_t mulDiv(std::int32_t a, std::int32_t b, std::int32_t c);

// A font whose height is given in tenths of a point (CreatePointFontIndirect)
// at a nominal 96 dpi: MulDiv(tenths, 96, 720) pixels. A height of 0 stands
// for 10 points. The LOGFONT's other fields give family, weight, italic,
// underline and strike-out.
QFont fontFromPointLogFont(const LogFont& font);
// The same with the height already in pixels (a LOGFONT's negative height is
// the character height; a positive one the cell height, taken alike here).
QFont fontFromPixelHeight(const LogFont& font, int pixels);
int pixelsFromTenthsOfPoint(std::int32_t tenths);

}  // namespace platform
