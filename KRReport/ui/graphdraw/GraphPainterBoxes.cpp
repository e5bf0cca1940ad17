// The boxes of a graph page: the job box (job entries under their labels and
// the remark), the read-out box of the samples around the cursor, and the
// legend boxes naming each side's traces beside a sample of their lines.
#include <algorithm>

#include "KRReport/comments/CGraphComment.h"
#include "KRReport/comments/CGraphCommentsCollect.h"
#include "KRReport/data/CKorvaneData.h"
#include "KRReport/data/CReportData.h"
#include "KRReport/graph/CGraph.h"
#include "KRReport/ui/graphdraw/GraphDC.h"
#include "KRReport/ui/graphdraw/GraphFonts.h"
#include "KRReport/ui/graphdraw/GraphPainter.h"
#include "KRReport/ui/graphdraw/GraphTexts.h"
#include "KRReport/units/CGraphData.h"

namespace krreport {

namespace {

constexpr platform::COLORREF kBlack = 0x000000;
constexpr int kTextRectCount = 15;
constexpr int kReadoutRows = 9;
const std::u16string kLineBreak = u"\n\r";
// Job lines 1 to 6; "Calibrated On:" is measured three blanks wider.
const char* const kJobLabels[] = {
    "Lease #:", "Date:", "Calibrated On:", "Recorded By:", "Witnessed By:", "Ticket #:"};

// Entry 0 is the company line of the header, so it is not counted, and the six labels cap the
// rest: 1 entry gives 0 lines, 4 give 3, 9 give 6.
int jobLineCount(const CGraph& graph) {
  const int n = static_cast<int>(graph.m_aryDetails.size());
  return n <= 1 ? 0 : std::min(n - 1, 6);
}

// A missing entry reads as empty text; j must not be negative.
std::u16string jobEntry(const CGraph& graph, int j) {
  return j < static_cast<int>(graph.m_aryDetails.size()) ? graph.m_aryDetails[j] : std::u16string();
}

bool hasTrace(const CGraph& graph, int slot) { return graph.m_axis[slot].AxisType != 0; }

}  // namespace

// Finds the height of the job box and lays out its text rectangles with tops counted from the top
// of the box. DrawJobBox later adds the box position to them, so each draw needs a fresh
// measurement first. Clearing the whole array also drops the title rectangles, so this has to run
// before DrawTitle.
void GraphPainter::MeasureJobBox(SIZE& size, int u, const QFont& boxFont) {
  m_graph.m_aryTextRects.assign(kTextRectCount, RECT{});
  const int h = m_dc.LineHeight();
  RECT running{0, 5 * u, 0, 5 * u + h};
  std::u16string text;
  const int k = jobLineCount(m_graph);
  for (int j = 1; j <= k; ++j) {
    // Only the line break counts here, because the height depends on the number of job lines and
    // not on their values.
    text += kLineBreak;
    // Job line j uses rectangle j + 2, since 0 is the title, 1 the remark and 2 the company line.
    m_graph.m_aryTextRects[j + 2] = running;
    running.top += h;
    running.bottom += h;
  }
  text += m_graph.m_strRemark + kLineBreak;
  m_graph.m_aryTextRects[1] = running;
  const QFont old = m_dc.SelectFont(boxFont, 0);
  const std::uint32_t oldAlign = m_dc.SetTextAlign(TA_LEFT | TA_TOP);
  const int height = MeasureTextLines(text).cy;
  // The width stays 0; the box takes its width from the chart, and DrawGraph reads only cy.
  size = {0, 5 * u + height};
  // The remark may run over several lines, so its rectangle reaches down to the measured end of
  // the text.
  m_graph.m_aryTextRects[1].bottom = 5 * u + height;
  m_dc.SetTextAlign(oldAlign);
  m_dc.SelectFont(old);
}

// Draws labels and values as two separate blocks of text. They start at the same height and break
// after the same entries, which keeps each value beside its label.
void GraphPainter::DrawJobBox(const RECT& box, int u, const QFont& boxFont) {
  if (m_graph.m_aryTextRects.size() < kTextRectCount) m_graph.m_aryTextRects.resize(kTextRectCount);
  const int k = jobLineCount(m_graph);
  std::u16string labels;
  int widest = 0;
  for (int j = 1; j <= k; ++j) {
    const QString label = QString::fromLatin1(kJobLabels[j - 1]);
    widest = std::max(
        widest, m_dc.TextExtent(j == CGraph::kCalibratedOn ? label + QStringLiteral("   ") : label).width());
    labels += label.toStdU16String() + kLineBreak;
  }
  labels += u"Remarks:";
  const QFont old = m_dc.SelectFont(boxFont, 0);
  const platform::COLORREF oldColor = m_dc.SetTextColor(kBlack);
  const std::uint32_t oldAlign = m_dc.SetTextAlign(TA_LEFT | TA_TOP);
  RECT labelRect{box.left + u, box.top + 5 * u, box.right - u, 0};
  DrawTextLines(labelRect, labels, 0);
  std::u16string values;
  for (int j = 1; j <= k; ++j) {
    values += jobEntry(m_graph, j) + kLineBreak;
    RECT& r = m_graph.m_aryTextRects[j + 2];
    // Moves the rectangle from box to device coordinates: a top of 15 in a box at 500 becomes 515.
    // Running this twice on one measurement would add the offset twice.
    r = {box.left + widest + u, box.top + r.top, box.right - u, box.top + r.bottom};
  }
  values += m_graph.m_strRemark;
  RECT valueRect{box.left + widest + 2 * u, box.top + 5 * u, box.right - u, 0};
  DrawTextLines(valueRect, values, 0);
  RECT& remark = m_graph.m_aryTextRects[1];
  remark = {box.left + widest + 2 * u, box.top + remark.top, box.right - u, box.top + remark.bottom};
  m_dc.SetTextAlign(oldAlign);
  m_dc.SetTextColor(oldColor);
  m_dc.SelectFont(old);
}

// Lists up to nine samples, starting four before the cursor. Without data, or with the cursor
// outside the active set, it returns early and m_rcReadout keeps its former value.
void GraphPainter::DrawReadout(const RECT& box, int u, const QFont& boxFont) {
  if (m_graph.m_pReportData == nullptr) return;
  CKorvaneData& active = m_graph.m_pReportData->GetActiveSet();
  const int count = active.GetSampleCount();
  if (m_graph.m_nCursorSample < 0 || m_graph.m_nCursorSample >= count) return;
  // Cursor 10 gives rows 6 to 14 with the cursor in the fifth; cursor 2 starts at sample 0 and
  // stands in the third.
  const int first = std::max(m_graph.m_nCursorSample - 4, 0);
  // Taken before the box font is selected, in the same font in which DrawGraph reserved ten lines
  // for the footer.
  const int h = m_dc.LineHeight();
  // Column 0 holds the time, column s + 1 the values of slot s, and event texts start at column 5.
  // A box 880 wide gives columns of 100.
  const int w = static_cast<int>((box.right - box.left) / 8.8);
  m_dc.FrameRect(toGdi(box), kBlack);
  const QFont old = m_dc.SelectFont(boxFont, m_dc.Escapement());
  const std::uint32_t oldAlign = m_dc.SetTextAlign(TA_LEFT | TA_TOP);
  const platform::COLORREF oldColor = m_dc.SetTextColor(kBlack);
  // With no earlier sample the lower bound is 0, so events from before the first sample appear in
  // its row.
  FileTime64 prev = first >= 1 ? active.GetSampleTime(first - 1) : 0;
  int y = box.top + h + 2 * u;
  for (int r = 0; r < kReadoutRows && first + r < count; ++r) {
    const int i = first + r;
    // Zero means that no slot has supplied a time for this row yet.
    FileTime64 rowTime = 0;
    for (int s = 0; s < CGraph::kSlotCount; ++s) {
      if (!hasTrace(m_graph, s)) continue;
      const auto unit = m_graph.CreateUnitsForDataType(m_graph.m_axis[s].AxisType);
      if (!unit) continue;
      const int x = box.left + (s + 1) * w;
      const int unitIndex = static_cast<int>(m_graph.m_axis[s].Units);
      if (r == 0) m_dc.TextOut(x, box.top + u, toQString(unit->GetCaption(unitIndex)));
      CKorvaneData* set = nullptr;
      int kind = 0, channel = 0;
      if (!m_graph.SelectTraceChannel(m_graph.m_axis[s].AxisType, set, kind, channel)) continue;
      // The first slot with a channel prints the row's time; later slots find rowTime set and add
      // only their values.
      if (rowTime == 0) {
        if (r == 0) m_dc.TextOut(box.left + u, box.top + u, QStringLiteral("Time"));
        rowTime = set->GetSampleTime(i);
        m_dc.TextOut(box.left + u, y, LocalTimeText(rowTime, "%H:%M:%S"));
      }
      m_dc.TextOut(x, y, FormatNumber("%.f", unit->FromBase(set->GetValue(i, kind, channel), unitIndex)));
    }
    if (rowTime > 0 && m_graph.m_pEvents != nullptr) {
      for (int e = 0; e < m_graph.m_pEvents->GetCount(); ++e) {
        const CGraphComment* event = m_graph.m_pEvents->GetAt(e);
        const auto t = static_cast<FileTime64>(event->m_timeStart);
        // The interval excludes its start and includes its end, so an event between two samples
        // goes to the later one. With samples at 10:00:00 and 10:00:05, an event at 10:00:03 shows
        // beside the second.
        if (prev < t && t <= rowTime) m_dc.TextOut(box.left + 5 * w, y, toQString(event->m_strText));
      }
    }
    y += h;
    prev = rowTime;
  }
  // Leaves out the caption row, so the recorded area starts at the first sample row.
  m_graph.m_rcReadout = {box.left, box.top + h + 2 * u, box.right, box.bottom};
  m_dc.SetTextColor(oldColor);
  m_dc.SetTextAlign(oldAlign);
  m_dc.SelectFont(old);
}

// Sizes one legend box per side, from the outer slot (side) and the inner slot (side + 2). The
// widths add up the same gaps that DrawLegendBoxes steps over, so the two must change together.
void GraphPainter::MeasureLegendBoxes(int available, int u, std::array<bool, 2>& twoRows, SIZE& left,
                                      SIZE& right) {
  const int L = static_cast<int>(0.3 * m_dc.LogPixelsX());
  twoRows = {false, false};
  left = right = SIZE{};
  for (int side = 0; side < 2; ++side) {
    SIZE& size = side == 0 ? left : right;
    const int outer = side, inner = side + 2;
    int cx1 = 0;
    if (hasTrace(m_graph, outer)) {
      size = toSIZE(m_dc.TextExtent(UnitCaption(m_graph, outer)));
      cx1 = size.cx;
    }
    if (hasTrace(m_graph, inner) && m_graph.CreateUnitsForDataType(m_graph.m_axis[inner].AxisType)) {
      const SIZE second = toSIZE(m_dc.TextExtent(UnitCaption(m_graph, inner)));
      // Only the captions and the gap between them are compared: widths 40 and 50 with u = 3 make
      // 102, which needs two rows when 100 is available.
      if (cx1 + second.cx + 4 * u > available) {
        twoRows[side] = true;
        size.cy += second.cy + 2 * u;
        size.cx = std::max(cx1, second.cx) + L + u;
      } else {
        size.cx += second.cx + L + 5 * u;
      }
    }
    // A height still at 0 means the side has nothing to show; DrawLegendBoxes skips such a box.
    if (size.cy > 0) {
      size.cy += 3 * u;
      // Two rows already include the sample line in their width. One row adds it here for the
      // first entry, 2L + 10u beyond both captions in all.
      size.cx += 4 * u + (twoRows[side] ? 0 : L + u);
    }
  }
}

void GraphPainter::DrawLegendBoxes(int u, const std::array<bool, 2>& twoRows, const RECT& left,
                                   const RECT& right) {
  const int L = static_cast<int>(0.3 * m_dc.LogPixelsX());
  platform::GdiPainter& p = m_dc.Painter();
  for (int side = 0; side < 2; ++side) {
    const RECT& box = side == 0 ? left : right;
    if (box.bottom - box.top <= 0) continue;
    const int inset = u / 2;
    const RECT frame{box.left + inset, box.top + (side == 0 ? inset : 0), box.right - inset,
                     box.bottom - inset};
    m_dc.FrameRect(toGdi(frame), kBlack);
    int x = frame.left + u, y = frame.top + u;
    int cy = 0;
    // Draws one entry at the current x and y, captured by reference so that the moves below take
    // effect, and returns the caption width for placing the next entry.
    auto entry = [&](int slot) {
      const QString caption = UnitCaption(m_graph, slot);
      const QSize extent = m_dc.TextExtent(caption);
      // The first caption's height sets the row height for both entries.
      if (cy == 0) cy = extent.height();
      const int lineY = y + cy / 2;
      const platform::GdiPen oldPen =
          p.selectPen({LinePenStyle(m_graph.m_axis[slot].LineType), 1, m_graph.m_axis[slot].Color});
      p.moveTo(x, lineY);
      p.lineTo(x + L, lineY);
      p.selectPen(oldPen);
      const platform::COLORREF oldColor = m_dc.SetTextColor(kBlack);
      const std::uint32_t oldAlign = m_dc.SetTextAlign(TA_LEFT | TA_TOP);
      m_dc.TextOut(x + L + u, y, caption);
      m_dc.SetTextAlign(oldAlign);
      m_dc.SetTextColor(oldColor);
      return extent.width();
    };
    const int cx = entry(side);
    if (hasTrace(m_graph, side + 2)) {
      if (twoRows[side]) {
        x = frame.left + u;
        y += cy + u;
      } else {
        x += L + u + cx + 4 * u;
      }
      entry(side + 2);
    }
  }
}

}  // namespace krreport
