#pragma once
// The odometer view's geometry without a window: the seven digit cells of a
// number, the six rows and the font fitting. All in client pixels.

#include <array>
#include <functional>
#include <string>

#include "platform/gui/GdiPainter.h"

namespace fathomel {

inline constexpr int kOdometerCells = 7;

// The characters of the seven cells: 7 - decimals integer cells (right
// aligned, "0" in front) and `decimals` decimal cells (filled from the left,
// blank where the text has no more digits). With 0 decimals the text has no
// point: all of it is whole units. Padding zeros in front that the cells
// cannot hold are dropped; seven "?" when the number itself does not fit, or
// when a text for decimals has no point.
std::array<char, kOdometerCells> OdometerCellTexts(const std::string& text, int decimals);

enum OdometerRow { kRowPrimary, kRowSecondary, kRowSpeed, kRowPrimaryOdo, kRowSecondaryOdo, kRowThickness };
inline constexpr int kOdometerRows = 6;

struct OdometerMetrics {
  int maxCharWidth = 0;  // widest of "0"-"9", "-", "?"
  int height = 0;        // text height H
  int leading = 0;       // external leading L
};

struct OdometerRows {
  std::array<platform::GdiRect, kOdometerRows> rows{};
  int cellWidth = 0;
  int third = 0;
};

// The rows of the shown lines, the block centred when it leaves room below.
OdometerRows LayOutRows(int clientWidth, int clientHeight, const OdometerMetrics& metrics,
                        const std::array<bool, kOdometerRows>& shown);

// The font height in tenths of a point that makes the rows fit: `measure`
// gives the metrics of the big font at a height (tenths of a point).
int FitFontHeight(int clientWidth, int clientHeight, const std::array<bool, kOdometerRows>& shown,
                  const std::function<OdometerMetrics(int tenths)>& measure);

}  // namespace fathomel
