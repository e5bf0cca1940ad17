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

// Entry 0 is the company line of the header and is not counted here: four entries give three job
// lines. The limit of 6 matches kJobLabels, which is indexed by j - 1.
int jobLineCount(const CGraph& graph) {
  const int n = static_cast<int>(graph.m_aryDetails.size());
  return n <= 1 ? 0 : std::min(n - 1, 6);
}

std::u16string jobEntry(const CGraph& graph, int j) {
  return j < static_cast<int>(graph.m_aryDetails.size()) ? graph.m_aryDetails[j] : std::u16string();
}

bool hasTrace(const CGraph& graph, int slot) { return graph.m_axis[slot].AxisType != 0; }

}  // namespace

void CGraph::MeasureJobBox(GraphDC& dc, SIZE& size, int u, const QFont& boxFont) {
  // This also clears the title and company rectangles, so the measuring has to come before
  // DrawChart, which fills them again.
  m_aryTextRects.assign(kTextRectCount, RECT{});
  const int h = dc.LineHeight();
  RECT running{0, 5 * u, 0, 5 * u + h};
  std::u16string text;
  const int k = jobLineCount(*this);
  for (int j = 1; j <= k; ++j) {
    text += kLineBreak;
    m_aryTextRects[j + 2] = running;
    running.top += h;
    running.bottom += h;
  }
  text += m_strRemark + kLineBreak;
  // The remark starts where the last job line ended; its bottom is set below, once the height of
  // the whole text is known.
  m_aryTextRects[1] = running;
  const QFont old = dc.SelectFont(boxFont, 0);
  const std::uint32_t oldAlign = dc.SetTextAlign(TA_LEFT | TA_TOP);
  const int height = MeasureTextLines(dc, text).cy;
  // The width stays 0 because DrawGraph takes just the height, as its footer.
  size = {0, 5 * u + height};
  m_aryTextRects[1].bottom = 5 * u + height;
  dc.SetTextAlign(oldAlign);
  dc.SelectFont(old);
}

// Labels and values are drawn as two separate texts with one line break per job line in both, so
// their rows stay level. The values start to the right of the widest label.
void CGraph::DrawJobBox(GraphDC& dc, const RECT& box, int u, const QFont& boxFont) {
  if (m_aryTextRects.size() < kTextRectCount) m_aryTextRects.resize(kTextRectCount);
  const int k = jobLineCount(*this);
  std::u16string labels;
  int widest = 0;
  for (int j = 1; j <= k; ++j) {
    const QString label = QString::fromLatin1(kJobLabels[j - 1]);
    widest =
        std::max(widest, dc.TextExtent(j == kCalibratedOn ? label + QStringLiteral("   ") : label).width());
    labels += label.toStdU16String() + kLineBreak;
  }
  labels += u"Remarks:";
  const QFont old = dc.SelectFont(boxFont, 0);
  const platform::COLORREF oldColor = dc.SetTextColor(kBlack);
  const std::uint32_t oldAlign = dc.SetTextAlign(TA_LEFT | TA_TOP);
  RECT labelRect{box.left + u, box.top + 5 * u, box.right - u, 0};
  DrawTextLines(dc, labelRect, labels, 0);
  std::u16string values;
  for (int j = 1; j <= k; ++j) {
    values += jobEntry(*this, j) + kLineBreak;
    RECT& r = m_aryTextRects[j + 2];
    // Here the measured rectangle becomes a page rectangle. The box top is added to the stored
    // value, so every call needs a fresh MeasureJobBox before it: a top of 20 in a box at 500
    // becomes 520, and a second call would make it 1020.
    r = {box.left + widest + u, box.top + r.top, box.right - u, box.top + r.bottom};
  }
  values += m_strRemark;
  RECT valueRect{box.left + widest + 2 * u, box.top + 5 * u, box.right - u, 0};
  DrawTextLines(dc, valueRect, values, 0);
  RECT& remark = m_aryTextRects[1];
  remark = {box.left + widest + 2 * u, box.top + remark.top, box.right - u, box.top + remark.bottom};
  dc.SetTextAlign(oldAlign);
  dc.SetTextColor(oldColor);
  dc.SelectFont(old);
}

void CGraph::DrawReadout(GraphDC& dc, const RECT& box, int u, const QFont& boxFont) {
  if (m_pReportData == nullptr) return;
  CKorvaneData& active = m_pReportData->GetActiveSet();
  const int count = active.GetSampleCount();
  if (m_nCursorSample < 0 || m_nCursorSample >= count) return;
  // Four samples come before the cursor and up to four after it: cursor 10 shows samples 6 to 14.
  // Near the start the window stops at sample 0, so cursor 2 shows 0 to 8.
  const int first = std::max(m_nCursorSample - 4, 0);
  const int h = dc.LineHeight();
  // The time stands in column 0 and the value of slot s in column s + 1; event texts start at
  // column 5. A box 880 wide gives columns of 100.
  const int w = static_cast<int>((box.right - box.left) / 8.8);
  dc.FrameRect(toGdi(box), kBlack);
  const QFont old = dc.SelectFont(boxFont, dc.Escapement());
  const std::uint32_t oldAlign = dc.SetTextAlign(TA_LEFT | TA_TOP);
  const platform::COLORREF oldColor = dc.SetTextColor(kBlack);
  // Time of the sample before the first row, the lower bound for that row's events. With no
  // earlier sample it is 0, so events from before the data appear in the first row.
  FileTime64 prev = first >= 1 ? active.GetSampleTime(first - 1) : 0;
  int y = box.top + h + 2 * u;
  for (int r = 0; r < kReadoutRows && first + r < count; ++r) {
    const int i = first + r;
    FileTime64 rowTime = 0;
    for (int s = 0; s < kSlotCount; ++s) {
      if (!hasTrace(*this, s)) continue;
      const auto unit = CreateUnitsForDataType(m_axis[s].AxisType);
      if (!unit) continue;
      const int x = box.left + (s + 1) * w;
      const int unitIndex = static_cast<int>(m_axis[s].Units);
      // The heading is written before the channel is looked up, so a trace without a channel still
      // gets its caption.
      if (r == 0) dc.TextOut(x, box.top + u, toQString(unit->GetCaption(unitIndex)));
      CKorvaneData* set = nullptr;
      int kind = 0, channel = 0;
      if (!SelectTraceChannel(m_axis[s].AxisType, set, kind, channel)) continue;
      // Zero means the row has no time yet. The first slot that finds a channel supplies it, and
      // the time is written once per row.
      if (rowTime == 0) {
        if (r == 0) dc.TextOut(box.left + u, box.top + u, QStringLiteral("Time"));
        rowTime = set->GetSampleTime(i);
        dc.TextOut(box.left + u, y, LocalTimeText(rowTime, "%H:%M:%S"));
      }
      dc.TextOut(x, y, FormatNumber("%.f", unit->FromBase(set->GetValue(i, kind, channel), unitIndex)));
    }
    if (rowTime > 0 && m_pEvents != nullptr) {
      for (int e = 0; e < m_pEvents->GetCount(); ++e) {
        const CGraphComment* event = m_pEvents->GetAt(e);
        const auto t = static_cast<FileTime64>(event->m_timeStart);
        // The range is open below and closed above, so an event lands in one row. With rows at 100
        // and 110, an event at 105 goes to the row of 110 and one at 100 to the row of 100.
        if (prev < t && t <= rowTime) dc.TextOut(box.left + 5 * w, y, toQString(event->m_strText));
      }
    }
    y += h;
    prev = rowTime;
  }
  // The stored rectangle begins at the first sample row and leaves out the headings.
  m_rcReadout = {box.left, box.top + h + 2 * u, box.right, box.bottom};
  dc.SetTextColor(oldColor);
  dc.SetTextAlign(oldAlign);
  dc.SelectFont(old);
}

// Sizes one box per side: slots 0 and 2 share the left box, slots 1 and 3 the right.
// DrawLegendBoxes must be given the same twoRows, since the sizes depend on it.
void CGraph::MeasureLegendBoxes(GraphDC& dc, int available, int u, std::array<bool, 2>& twoRows, SIZE& left,
                                SIZE& right) {
  const int L = static_cast<int>(0.3 * dc.LogPixelsX());
  twoRows = {false, false};
  left = right = SIZE{};
  for (int side = 0; side < 2; ++side) {
    SIZE& size = side == 0 ? left : right;
    const int outer = side, inner = side + 2;
    int cx1 = 0;
    if (hasTrace(*this, outer)) {
      size = toSIZE(dc.TextExtent(UnitCaption(*this, outer)));
      cx1 = size.cx;
    }
    if (hasTrace(*this, inner) && CreateUnitsForDataType(m_axis[inner].AxisType)) {
      const SIZE second = toSIZE(dc.TextExtent(UnitCaption(*this, inner)));
      // With captions 50 and 40 wide and u = 4, one row needs 106; if 100 is available the second
      // caption moves to a row of its own.
      if (cx1 + second.cx + 4 * u > available) {
        twoRows[side] = true;
        size.cy += second.cy + 2 * u;
        size.cx = std::max(cx1, second.cx) + L + u;
      } else {
        size.cx += second.cx + L + 5 * u;
      }
    }
    // A side without traces keeps height 0, which DrawLegendBoxes takes as no box.
    if (size.cy > 0) {
      size.cy += 3 * u;
      // The two-row width already holds its line sample and gap; a single row still lacks the
      // sample of its first entry.
      size.cx += 4 * u + (twoRows[side] ? 0 : L + u);
    }
  }
}

void CGraph::DrawLegendBoxes(GraphDC& dc, int u, const std::array<bool, 2>& twoRows, const RECT& left,
                             const RECT& right) {
  const int L = static_cast<int>(0.3 * dc.LogPixelsX());
  platform::GdiPainter& p = dc.Painter();
  for (int side = 0; side < 2; ++side) {
    const RECT& box = side == 0 ? left : right;
    if (box.bottom - box.top <= 0) continue;
    const int inset = u / 2;
    const RECT frame{box.left + inset, box.top + (side == 0 ? inset : 0), box.right - inset,
                     box.bottom - inset};
    dc.FrameRect(toGdi(frame), kBlack);
    int x = frame.left + u, y = frame.top + u;
    int cy = 0;
    // Draws a line sample and its caption at the current x and y, which are captured by reference:
    // moving them below places the second entry. The height of the first caption is kept in cy for
    // both.
    auto entry = [&](int slot) {
      const QString caption = UnitCaption(*this, slot);
      const QSize extent = dc.TextExtent(caption);
      if (cy == 0) cy = extent.height();
      const int lineY = y + cy / 2;
      const platform::GdiPen oldPen =
          p.selectPen({LinePenStyle(m_axis[slot].LineType), 1, m_axis[slot].Color});
      p.moveTo(x, lineY);
      p.lineTo(x + L, lineY);
      p.selectPen(oldPen);
      const platform::COLORREF oldColor = dc.SetTextColor(kBlack);
      const std::uint32_t oldAlign = dc.SetTextAlign(TA_LEFT | TA_TOP);
      dc.TextOut(x + L + u, y, caption);
      dc.SetTextAlign(oldAlign);
      dc.SetTextColor(oldColor);
      return extent.width();
    };
    const int cx = entry(side);
    if (hasTrace(*this, side + 2)) {
      if (twoRows[side]) {
        x = frame.left + u;
        y += cy + u;
      } else {
        // Steps over the sample, its gap, the caption and 4u: with L = 30, u = 4 and a caption of
        // 50, x moves by 100.
        x += L + u + cx + 4 * u;
      }
      entry(side + 2);
    }
  }
}

}  // namespace krreport
