#pragma once
// The QFont a stored LOGFONT record (platform/files/LogFont.h) stands for,
// made in one place; heights go through pixels, never through the screen's dpi.

#include <QFont>
#include <cstdint>

#include "platform/files/LogFont.h"

namespace platform {
inline namespace gui {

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
// The same from a wide record (its face name in UTF-16).
QFont fontFromPixelHeight(const LogFontW& font, int pixels);
int pixelsFromTenthsOfPoint(std::int32_t tenths);

}  // namespace gui
}  // namespace platform
