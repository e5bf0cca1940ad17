#pragma once
// Sizes a graph derives from the device at each draw: the margin unit and the
// title, chart and box fonts made from the graph font's point size.

#include <QFont>

#include "KRReport/graph/GraphSize.h"
#include "KRReport/graph/GraphTypes.h"
#include "platform/gui/GdiPainter.h"

namespace krreport {

class CGraph;
class GraphDC;

// u = trunc(0.03 x LOGPIXELSX + 0.5).
int MarginUnit(const GraphDC& dc);

struct GraphFonts {
  QFont title;  // bold, full height
  QFont chart;  // normal weight, plain, two thirds of the height
  QFont box;    // plain, weight kept, four fifths of the height
};
GraphFonts MakeGraphFonts(const CGraph& graph, const GraphDC& dc);
// The graph font at the chart height, weight, italic and underline kept.
QFont MakeChartHeightFont(const CGraph& graph, const GraphDC& dc);

inline platform::GdiRect toGdi(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
inline RECT toRECT(const platform::GdiRect& r) { return {r.left, r.top, r.right, r.bottom}; }
inline SIZE toSIZE(QSize s) { return {s.width(), s.height()}; }

}  // namespace krreport
