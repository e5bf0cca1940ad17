/*
 * Splits a number's text into odometer cells and finds the row rectangles and the font height that
 * fit the view. FitFontHeight measures a trial height, lays the rows out with LayOutRows and
 * shrinks the height until they fit. Measuring comes in as a function, so the layout itself needs
 * no drawing surface.
 */
#include "Fathomel/ui/OdometerLayout.h"

#include <algorithm>

namespace fathomel {

std::array<char, kOdometerCells> OdometerCellTexts(const std::string& text, int decimals) {
  std::array<char, kOdometerCells> cells;
  // Question marks remain in every cell when the text lacks an expected point or its whole part is
  // too long.
  cells.fill('?');
  const int integerCells = kOdometerCells - decimals;
  std::size_t point = text.find('.');
  // Without decimals the text is all whole units (it has no point).
  if (point == std::string::npos && (decimals != 0 || text.empty())) return cells;
  if (point == std::string::npos) point = text.size();
  std::string integer = text.substr(0, point);
  // The 8-character padding can give one zero more than the cells hold.
  const std::size_t sign = !integer.empty() && integer[0] == '-' ? 1 : 0;
  // Drops leading zeros after any sign but keeps at least one digit: with 3 integer cells, "-012"
  // becomes "-12".
  while (static_cast<int>(integer.size()) > integerCells && integer.size() > sign + 1 &&
         integer[sign] == '0') {
    integer.erase(sign, 1);
  }
  if (static_cast<int>(integer.size()) > integerCells) return cells;
  integer.insert(0, integerCells - integer.size(), '0');
  std::copy(integer.begin(), integer.end(), cells.begin());
  const std::string fraction = point < text.size() ? text.substr(point + 1) : std::string();
  for (int k = 0; k < decimals; ++k) {
    // A short fraction is padded with blanks, and digits beyond the decimals are dropped.
    cells[integerCells + k] = k < static_cast<int>(fraction.size()) ? fraction[k] : ' ';
  }
  return cells;
}

OdometerRows LayOutRows(int clientWidth, int clientHeight, const OdometerMetrics& m,
                        const std::array<bool, kOdometerRows>& shown) {
  OdometerRows out;
  const int max = m.maxCharWidth;
  // The cast cuts toward zero, so a cell is the widest character plus a tenth rounded down: 25
  // gives 27.
  out.cellWidth = max - static_cast<int>(-0.1 * max);
  out.third = m.height / 3;
  const int w = out.cellWidth;
  const int top0 = std::max(0, (clientHeight - 10 * m.height) / 3);
  platform::GdiRect row;
  row.left = (clientWidth - 7 * w) / 2;
  row.right = row.left + 8 * w;
  row.top = top0;
  row.bottom = top0 + m.height + out.third + 6;
  out.rows[0] = row;
  for (int k = 1; k < kOdometerRows; ++k) {
    // A hidden row keeps the previous row's rectangle and takes no space, so the last entry's
    // bottom is the lowest edge in use.
    row = out.rows[k - 1];
    if (shown[k]) {
      row.top = out.rows[k - 1].bottom + m.leading;
      row.bottom = row.top + 6 + m.height + out.third;
    }
    out.rows[k] = row;
  }
  const int lastBottom = out.rows[kOdometerRows - 1].bottom;
  if (lastBottom < clientHeight) {
    // Evens out the margins: with height 300, top 20 and bottom 200 the shift is 40, leaving 60
    // above and below.
    const int shift = (top0 - lastBottom + clientHeight) / 2 - top0;
    for (auto& r : out.rows) {
      r.top += shift;
      r.bottom += shift;
    }
  }
  return out;
}

int FitFontHeight(int clientWidth, int clientHeight, const std::array<bool, kOdometerRows>& shown,
                  const std::function<OdometerMetrics(int tenths)>& measure) {
  int h = 10 * clientHeight / 7;
  // The starting height is limited by the narrower side: 140 by 210 gives 300 from the height, cut
  // to 200 by the width.
  if (7 * h > 10 * clientWidth) h = 10 * clientWidth / 7;
  while (h > 1) {
    const OdometerRows rows = LayOutRows(clientWidth, clientHeight, measure(h), shown);
    const bool fitsHeight = rows.rows[kOdometerRows - 1].bottom <= clientHeight;
    const int left = rows.rows[0].left;
    if (fitsHeight && left >= 0) break;
    // Too tall drops 10 tenths; too wide drops in proportion to the overhang, so left at -7 takes
    // off 30. Even -1 takes off 4, so the loop ends.
    h += fitsHeight ? 30 * left / 7 : -10;
  }
  return std::max(h, 1);
}

}  // namespace fathomel
