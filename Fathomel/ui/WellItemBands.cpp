/*
 * Paints well item bands into a depth window through a GDI painter. Depths in metres become whole
 * hundredths below the window's top, are cut to the window and are then drawn by the band's fill.
 * DrawBands and DrawLabels need the painter to hold the WellMapping mapping on entry, because
 * pixel sizes are converted through it.
 */
#include "Fathomel/ui/WellItemBands.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "Fathomel/wellschematic/OWellItem.h"
#include "Fathomel/wellschematic/WellItemList.h"

namespace fathomel {

namespace {

// trunc((depth - top) × 100), kept within one unit beyond the window so that
// any depth (even an infinite one) converts without overflow; nullopt for NaN.
std::optional<int> WindowY(double depth, double top, int extentHeight) {
  const double y = (depth - top) * 100;
  // std::clamp would pass NaN on, and casting NaN to int is undefined, so it has to leave here.
  if (std::isnan(y)) return std::nullopt;
  return static_cast<int>(std::clamp(y, -1.0, extentHeight + 1.0));
}

platform::GdiBrush::Hatch HatchOf(BandFill fill) {
  switch (fill) {
    case BandFill::HatchForward:
      return platform::GdiBrush::Hatch::ForwardDiagonal;
    case BandFill::HatchBackward:
      return platform::GdiBrush::Hatch::BackwardDiagonal;
    case BandFill::HatchHorizontal:
      return platform::GdiBrush::Hatch::Horizontal;
    default:
      return platform::GdiBrush::Hatch::None;
  }
}

// Logical y units of a distance in device pixels.
int PixelsToY(const platform::GdiPainter& dc, int pixels) {
  // Subtracting the converted origin leaves a pure distance, whatever offset the mapping has. With
  // 3000 units over 600 pixels, 15 pixels give 75.
  return dc.dpToLp(platform::GdiPoint{0, pixels}).y - dc.dpToLp(platform::GdiPoint{0, 0}).y;
}

// Shots from the wall band.left in to band.right, every second step of 15 pixels.
void DrawShots(platform::GdiPainter& dc, const WellItemBand& band, int top, int bottom) {
  // At least 1, since a step of 0 would keep the loop below from ever advancing.
  const int step = std::max(1, PixelsToY(dc, 15));
  const int h5 = PixelsToY(dc, 5);
  const int h10 = PixelsToY(dc, 10);
  dc.selectPen({platform::GdiPen::Style::Solid, 1, band.color});
  dc.selectBrush({false, band.color});
  for (int y = top; y <= bottom; y += 2 * step) {
    // A trapezoid around y, about 10 pixels tall at band.left and 5 at band.right. On the right
    // wall left is the larger x, which turns the taper round.
    dc.polygon({{band.left, y - h10 / 2},
                {band.left, y - h10 / 2 + h10},
                {band.right, y - h5 / 2 + h5},
                {band.right, y - h5 / 2}});
  }
}

void DrawBand(platform::GdiPainter& dc, const WellItemBand& band, int top, int bottom) {
  switch (band.fill) {
    case BandFill::None:
      return;
    case BandFill::Solid:
      dc.fillRect({band.left, top, band.right, bottom}, band.color);
      return;
    case BandFill::Shots:
      DrawShots(dc, band, top, bottom);
      return;
    default:
      dc.selectPen({platform::GdiPen::Style::Solid, 1, 0});
      dc.selectBrush({false, band.color, HatchOf(band.fill)});
      // Opaque white fills the gaps between the hatch lines, so bands drawn earlier do not show
      // through.
      dc.setBkColor(platform::rgb(255, 255, 255));
      dc.setBkOpaque(true);
      dc.rectangle(band.left, top, band.right, bottom);
      return;
  }
}

}  // namespace

WellItemSource StoredWellItems() {
  return [] { return WellItemBands(WellItemList().CopyItems()); };
}

platform::GdiMapping WellMapping(int extentHeight, int clientWidth, int clientHeight) {
  platform::GdiMapping mapping;
  mapping.mode = platform::MapMode::Anisotropic;
  mapping.windowExtent = QSize(100, std::max(extentHeight, 1));
  mapping.viewportExtent = QSize(clientWidth, clientHeight);
  return mapping;
}

void DrawBands(platform::GdiPainter& dc, const std::vector<WellItemBand>& bands, double top,
               int extentHeight) {
  for (const WellItemBand& band : bands) {
    const std::optional<int> y0 = WindowY(band.top, top, extentHeight);
    const std::optional<int> y1 = WindowY(band.bottom, top, extentHeight);
    if (!y0 || !y1) continue;
    const int from = std::max(*y0, 0);
    const int to = std::min(*y1, extentHeight);
    // The spare unit from WindowY counts here: a band ending 1 m above the window has to = -1
    // against from = 0, and one starting 1 m below has from = extentHeight + 1. Equal ends still
    // draw.
    if (to < from) continue;
    DrawBand(dc, band, from, to);
  }
}

void DrawLabels(platform::GdiPainter& dc, const std::vector<WellItemBand>& bands, double top,
                int extentHeight) {
  const platform::GdiMapping mapping = dc.mapping();
  const int halfText = PixelsToY(dc, dc.textHeight()) / 2;
  for (const WellItemBand& band : bands) {
    if (band.label.empty()) continue;
    // The limit is widened by halfText so the test below can tell the cases apart: with extent
    // 1000 and halfText 20, y 1020 still draws and 1021 does not.
    const std::optional<int> y = WindowY(band.top, top, extentHeight + halfText);
    if (!y || *y < 0 || *y - halfText > extentHeight) continue;
    // The label before this one left the painter in pixel mode, and lpToDp needs the views'
    // mapping.
    dc.setMapping(mapping);
    const platform::GdiPoint at = dc.lpToDp(platform::GdiPoint{1, *y - halfText});
    dc.setMapModeText();
    dc.setTextColor(band.labelColor);
    dc.textOut(at.x, at.y, band.label);
  }
  dc.setMapping(mapping);
  dc.setTextColor(0);
}

}  // namespace fathomel
