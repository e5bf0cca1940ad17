#pragma once
// What the schematic and depth-track views draw of the well: bands across
// the hole between two depths, and labels (Fathomel/wellschematic/WellItemBand.h).
// The views keep the list they were last given and ask again only when the
// document says the items changed.

#include <functional>
#include <vector>

#include "Fathomel/wellschematic/WellItemBand.h"
#include "platform/gui/GdiPainter.h"

namespace fathomel {

using WellItemSource = std::function<std::vector<WellItemBand>()>;

// The well schematic's items as the settings store holds them now.
WellItemSource StoredWellItems();

// The anisotropic mapping of both views: x 0 to 100 across the client,
// y hundredths of a metre below the top depth.
platform::GdiMapping WellMapping(int extentHeight, int clientWidth, int clientHeight);

// Draws each band's shape for the window starting at `top` metres, `extentHeight`
// hundredths of a metre tall: from its top (raised to the window's top) to its
// bottom (lowered to the window's foot); nothing when the bottom lies above the top.
void DrawBands(platform::GdiPainter& dc, const std::vector<WellItemBand>& bands, double top,
               int extentHeight);

// Writes each band's label in its colour at x 1 and the band's top depth, moved
// up by half the font's height (device pixels); nothing above the window's top or
// below its foot. The painter's mapping is the views' mapping; text goes in pixels.
void DrawLabels(platform::GdiPainter& dc, const std::vector<WellItemBand>& bands, double top,
                int extentHeight);

}  // namespace fathomel
