/*
 * Lays out a page from the top down: white background, margins, logo, then the graph in what
 * remains. DrawLogo moves the top of the rectangle it is given, and the graph is drawn into that
 * reduced rectangle, so the logo must come first. Distances are in inches times the device's
 * resolution, which keeps the layout alike on screen and paper.
 */
#include "KRReport/ui/graphdraw/PrintedPage.h"

#include <cmath>

#include "KRReport/graph/CGraph.h"
#include "KRReport/ui/graphdraw/GraphDC.h"
#include "KRReport/ui/graphdraw/GraphFonts.h"
#include "KRReport/ui/graphdraw/GraphPainter.h"

namespace krreport {

void DrawLogo(GraphDC& dc, RECT& rect, const platform::LogoPicture* logo, double scale) {
  const int dpiX = dc.LogPixelsX(), dpiY = dc.LogPixelsY();
  int advance = RoundHalfUp(dpiY * 0.75);
  if (logo != nullptr && !logo->size().isEmpty()) {
    // The picture's own size is at 96 dpi.
    const int width = static_cast<int>(std::lround(logo->size().width() * dpiX / 96.0 * scale));
    // A picture 96 pixels high at scale 0.5 becomes 300 pixels on a 600 dpi device, half an inch.
    const int height = static_cast<int>(std::lround(logo->size().height() * dpiY / 96.0 * scale));
    const QRectF target(rect.left + RoundHalfUp(dpiX * 0.625), rect.top + RoundHalfUp(dpiY * 0.25), width,
                        height);
    logo->draw(dc.Painter().qPainter(), target);
    // Each part is rounded by itself: at 96 dpi a logo 60 high moves the top by 8 + 24 + 60 = 92.
    advance = RoundHalfUp(dpiY * 0.08) + RoundHalfUp(dpiY * 0.25) + height;
  }
  rect.top += advance;
}

void DrawPrintedPage(CGraph& graph, GraphDC& dc, const RECT& drawing, const platform::LogoPicture* logo,
                     double logoScale) {
  dc.Painter().fillRect(toGdi(drawing), 0xFFFFFF);
  const int side = RoundHalfUp(dc.LogPixelsX() * 0.25);
  const int eighth = RoundHalfUp(dc.LogPixelsY() * 0.125);
  // The upper and lower margins are twice the rounded eighth, so at 300 dpi they are 76 pixels,
  // while the sides are 75.
  RECT page{drawing.left + side, drawing.top + 2 * eighth, drawing.right - side, drawing.bottom - 2 * eighth};
  DrawLogo(dc, page, logo, logoScale);
  page.top += eighth;
  GraphPainter(graph, dc).DrawGraph(page, true);
}

void PrintGraph(CGraph& graph, QPaintDevice& device, const RECT& drawing, const platform::LogoPicture* logo,
                double logoScale) {
  platform::GdiPainter painter(device);
  GraphDC dc(painter);
  DrawPrintedPage(graph, dc, drawing, logo, logoScale);
}

}  // namespace krreport
