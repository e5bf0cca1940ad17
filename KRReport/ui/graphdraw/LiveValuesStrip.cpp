/*
 * Paints a row of boxes, each with a unit caption and the newest value of one trace. Every slot is
 * resolved to its data channel first, and only a slot with at least one sample gets a box and
 * moves the shared positions on. Font, alignment and colour are saved before the loop and put back
 * after it, so the device context can go on being used.
 */
#include "KRReport/ui/graphdraw/LiveValuesStrip.h"

#include "KRReport/data/CKorvaneData.h"
#include "KRReport/graph/CGraph.h"
#include "KRReport/ui/graphdraw/GraphDC.h"
#include "KRReport/ui/graphdraw/GraphTexts.h"
#include "KRReport/units/CGraphData.h"
#include "platform/gui/GdiLogFont.h"

namespace krreport {
namespace {

constexpr platform::COLORREF kStripGrey = platform::rgb(232, 232, 232);
constexpr platform::COLORREF kWhite = platform::rgb(255, 255, 255);
constexpr int kCaptionPoints = 13;
constexpr int kValuePoints = 30;
constexpr int kBoxStep = 210;

// A point is 1/72 inch, so the pixel height is points * dpi / 72: the 30 point value font is 40
// pixels high at 96 dpi.
QFont ArialOf(int points, int dpiY) {
  platform::LogFontW record;
  record.lfWeight = 400;
  record.setFaceName(u"Arial");
  return platform::fontFromPixelHeight(record, platform::mulDiv(points, dpiY, 72));
}

}  // namespace

void DrawLiveValues(const CGraph& graph, GraphDC& dc) {
  const QFont caption = ArialOf(kCaptionPoints, dc.LogPixelsY());
  const QFont value = ArialOf(kValuePoints, dc.LogPixelsY());
  const QFont old = dc.SelectFont(caption);
  const std::uint32_t oldAlign = dc.SetTextAlign(TA_LEFT | TA_TOP);
  const platform::COLORREF oldColor = dc.SetTextColor(0);
  platform::GdiRect box{5, 5, 200, 90};
  int captionX = 10;
  int valueX = 15;
  // Left slots come before right ones, which is not their numeric order.
  for (int slot : {CGraph::kLeftOuter, CGraph::kLeftInner, CGraph::kRightOuter, CGraph::kRightInner}) {
    const GRAPHAXIS_T& axis = graph.m_axis[slot];
    CKorvaneData* set = nullptr;
    int kind = 0;
    int channel = 0;
    // Skipping before any position changes closes the gap: the next trace with data takes the
    // place of the one left out.
    if (!graph.SelectTraceChannel(axis.AxisType, set, kind, channel) || set == nullptr) continue;
    const int count = set->GetSampleCount();
    if (count < 1) continue;
    const int unitIndex = static_cast<int>(axis.Units);
    const auto unit = graph.CreateUnitsForDataType(axis.AxisType);
    const double last = set->GetValue(count - 1, kind, channel);
    dc.Painter().fillRect(box, kStripGrey);
    // The white field leaves room for the caption above it: in the first box it spans 15 to 190
    // across and 35 to 80 down.
    dc.Painter().fillRect({box.left + 10, box.top + 30, box.right - 10, box.bottom - 10}, kWhite);
    // Boxes are 195 wide and step by 210, leaving 15 between them. The two text positions below
    // must move by the same step to stay inside their box.
    box.left += kBoxStep;
    box.right += kBoxStep;
    dc.SelectFont(caption);
    dc.SetTextColor(0);
    dc.TextOut(captionX, 10, unit ? toQString(unit->GetCaption(unitIndex)) : QString());
    dc.SelectFont(value);
    dc.SetTextColor(axis.Color);
    // Samples are kept in the base unit and converted for display; without a unit object the raw
    // value is shown.
    dc.TextOut(valueX, 35, FormatNumber("%.1f", unit ? unit->FromBase(last, unitIndex) : last));
    captionX += kBoxStep;
    valueX += kBoxStep;
  }
  dc.SetTextColor(oldColor);
  dc.SetTextAlign(oldAlign);
  dc.SelectFont(old);
}

// For callers holding only a paint device: the painter and context last for this one call.
void DrawLiveValues(const CGraph& graph, QPaintDevice& device) {
  platform::GdiPainter painter(device);
  GraphDC dc(painter);
  DrawLiveValues(graph, dc);
}

}  // namespace krreport
