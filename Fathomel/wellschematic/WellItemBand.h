#pragma once
// What the views draw of the well: shapes across the hole between two
// depths, and labels. The schematic view draws the shapes, the depth track
// writes the labels; both take the same list, made from the items only when
// the items change, so a band holds depths, not view positions.

#include <cstdint>
#include <string>

namespace fathomel {

enum class BandFill : std::uint8_t {
  Solid,            // a fill without an outline
  HatchForward,     // black outline, forward diagonal hatch on white
  HatchBackward,    // black outline, backward diagonal hatch on white
  HatchHorizontal,  // black outline, horizontal hatch on white
  Shots,            // perforation shots from the wall `left` in to `right`
  None,             // nothing across the hole: a label only
};

struct WellItemBand {
  double top = 0;     // metres
  double bottom = 0;  // metres; infinity runs to the foot of the view
  int left = 0;       // 0 to 100 across the hole
  int right = 100;
  std::uint32_t color = 0;  // COLORREF
  std::string label;        // written by the depth track at the band's top depth
  BandFill fill = BandFill::Solid;
  std::uint32_t labelColor = 0;  // COLORREF
};

}  // namespace fathomel
