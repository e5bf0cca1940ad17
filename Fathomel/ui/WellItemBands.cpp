#include "Fathomel/ui/WellItemBands.h"

namespace fathomel {

platform::GdiMapping WellMapping(int extentHeight, int clientWidth, int clientHeight) {
  platform::GdiMapping mapping;
  mapping.mode = platform::MapMode::Anisotropic;
  mapping.windowExtent = QSize(100, std::max(extentHeight, 1));
  mapping.viewportExtent = QSize(clientWidth, clientHeight);
  return mapping;
}

void DrawBands(platform::GdiPainter& dc, const std::vector<WellItemBand>& bands, double top) {
  for (const WellItemBand& band : bands) {
    const int y0 = static_cast<int>((band.top - top) * 100);
    const int y1 = static_cast<int>((band.bottom - top) * 100);
    dc.fillRect({band.left, y0, band.right, y1}, band.color);
  }
}

}  // namespace fathomel
