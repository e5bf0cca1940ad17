#pragma once
// The printed page of a graph (printer, print preview, PDF): quarter-inch side
// margins, the logo at the top, the whole graph below it.

#include <QPaintDevice>

#include "KRReport/graph/GraphTypes.h"
#include "platform/gui/LogoPicture.h"

namespace krreport {

class CGraph;
class GraphDC;

// Draws the logo (none: nullptr) scaled by `scale` at the top of `rect` and
// moves the rectangle's top below it (three quarters of an inch without one).
void DrawLogo(GraphDC& dc, RECT& rect, const platform::LogoPicture* logo, double scale);
// The page within the device's drawing rectangle.
void DrawPrintedPage(CGraph& graph, GraphDC& dc, const RECT& drawing, const platform::LogoPicture* logo,
                     double logoScale);
void PrintGraph(CGraph& graph, QPaintDevice& device, const RECT& drawing, const platform::LogoPicture* logo,
                double logoScale);

}  // namespace krreport
