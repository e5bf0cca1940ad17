// Multi-line texts of a graph: lines split at line feeds, a carriage return on
// either side of one dropped.
#include <vector>

#include "KRReport/graph/CGraph.h"
#include "KRReport/ui/graphdraw/GraphDC.h"
#include "KRReport/ui/graphdraw/GraphFonts.h"
#include "KRReport/ui/graphdraw/GraphPainter.h"

namespace krreport {

namespace {

// A negative limit returns the whole text; otherwise splitting stops once that many lines are
// collected, and 0 gives none. Line feeds separate rather than end lines, so empty text is one
// empty line and a trailing feed adds another. "a\r\n\rb" gives "a" and "b".
std::vector<std::u16string> splitLines(const std::u16string& text, int limit) {
  std::vector<std::u16string> lines;
  std::size_t from = 0;
  while (limit < 0 || static_cast<int>(lines.size()) < limit) {
    if (from > 0 && from < text.size() && text[from] == u'\r') ++from;  // after the line feed
    const std::size_t feed = text.find(u'\n', from);
    std::size_t end = feed == std::u16string::npos ? text.size() : feed;
    // The end > from test keeps an empty line from reading the character before it, which at the
    // start of the text would lie outside the string.
    if (end > from && text[end - 1] == u'\r') --end;
    lines.push_back(text.substr(from, end - from));
    if (feed == std::u16string::npos) break;
    from = feed + 1;
  }
  return lines;
}

}  // namespace

// The width is left at 0, so only the height means anything to the caller.
SIZE GraphPainter::MeasureTextLines(const std::u16string& text, int limit) {
  const auto count = static_cast<int>(splitLines(text, limit).size());
  return {0, count * m_dc.LineHeight()};
}

void GraphPainter::DrawTextLines(RECT& rect, const std::u16string& text, int escapement) {
  const std::vector<std::u16string> lines = splitLines(text, -1);
  const int h = m_dc.LineHeight();
  const int extent = static_cast<int>(lines.size()) * h;
  const bool sideways = escapement == 900 || escapement == 1800 || escapement == 2700;
  // A zero right or bottom marks a rectangle still to be sized. It grows in the caller's own copy,
  // along the direction in which the lines stack: three lines of height 15 need 4 + 45 = 49.
  if (rect.bottom == 0 || rect.right == 0) {
    if (sideways)
      rect.right = rect.left + 4 + extent;
    else
      rect.bottom = rect.top + 4 + extent;
  }
  // Taken after the sizing above, since an unsized rectangle would clip away the text.
  const platform::GdiRect clip = toGdi(rect).inflated(-6, -2);
  const bool centred = (m_dc.GetTextAlign() & TA_CENTER) != 0;
  const std::uint32_t oldAlign =
      centred ? m_dc.SetTextAlign((m_dc.GetTextAlign() & ~TA_CENTER) | TA_CENTER) : 0;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const int step = static_cast<int>(k) * h;
    int x = centred ? (rect.left + 6 + rect.right - 6) / 2 : rect.left + 6;
    int y = rect.top + 2 + step;
    // Sideways lines advance to the right instead of downwards and start from the bottom edge, or
    // from the middle height when centred.
    if (sideways) {
      x = rect.left + 2 + step;
      y = centred ? (rect.top + rect.bottom) / 2 : rect.bottom - 6;
    }
    m_dc.TextOutClipped(x, y, clip, toQString(lines[k]));
  }
  if (centred) m_dc.SetTextAlign(oldAlign);
}

}  // namespace krreport
