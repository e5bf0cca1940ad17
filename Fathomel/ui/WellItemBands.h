#pragma once
// What the schematic and depth-track views draw of the well: bands across the
// hole between two depths, each with its label. The views keep the list they
// were last given and ask again only when the document says the items changed.

#include <functional>
#include <string>
#include <vector>

#include "platform/gui/GdiPainter.h"

namespace fathomel {

struct WellItemBand {
  double top = 0;     // metres
  double bottom = 0;  // metres
  int left = 0;       // 0 to 100 across the hole
  int right = 100;
  platform::COLORREF color = 0;
  std::string label;
};

using WellItemSource = std::function<std::vector<WellItemBand>()>;

// The anisotropic mapping of both views: x 0 to 100 across the client,
// y hundredths of a metre below the top depth.
platform::GdiMapping WellMapping(int extentHeight, int clientWidth, int clientHeight);

// Fills each band's rectangle (logical units) for the window starting at `top` metres.
void DrawBands(platform::GdiPainter& dc, const std::vector<WellItemBand>& bands, double top);

}  // namespace fathomel
