#pragma once
// The drawable well items, one class per item type. `Draw` gives the
// shapes an item puts across the hole, `DrawLabel` its label for the depth
// track; the views draw both (Fathomel/ui/WellItemBands.h).

#include <cstdint>
#include <memory>
#include <vector>

#include "Fathomel/wellschematic/WellItem.h"
#include "Fathomel/wellschematic/WellItemBand.h"

namespace fathomel {

constexpr std::uint32_t WellRgb(int r, int g, int b) {
  return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 |
         static_cast<std::uint32_t>(b) << 16;
}

class OWellItem {
 public:
  virtual ~OWellItem() = default;

  void SetData(const WELLITEM_T& item);
  virtual void Draw(std::vector<WellItemBand>& bands) const;
  virtual void DrawLabel(std::vector<WellItemBand>& bands) const;

  double m_dDepth = 0;
  double m_dLength = 0;
  std::int32_t m_nType = 0;

 protected:
  // A shape from the item's top to its end.
  void AddBand(std::vector<WellItemBand>& bands, int left, int right, std::uint32_t color,
               BandFill fill) const;
  // Shots from both walls, each from `outer` in to `inner` (mirrored on the right).
  void AddShots(std::vector<WellItemBand>& bands, int outer, int inner) const;
  // The label at the item's middle.
  void AddLabel(std::vector<WellItemBand>& bands, const char* text, std::uint32_t color) const;
};

class OBottom : public OWellItem {
 public:
  void Draw(std::vector<WellItemBand>& bands) const override;
  void DrawLabel(std::vector<WellItemBand>& bands) const override;
  std::uint32_t m_crColor = WellRgb(140, 131, 150);
};

class OCasing : public OWellItem {
 public:
  void Draw(std::vector<WellItemBand>& bands) const override;
};

class OLiner : public OWellItem {
 public:
  void Draw(std::vector<WellItemBand>& bands) const override;
};

class OMandrel : public OWellItem {
 public:
  void Draw(std::vector<WellItemBand>& bands) const override;
  void DrawLabel(std::vector<WellItemBand>& bands) const override;
};

class ONipple : public OWellItem {
 public:
  void Draw(std::vector<WellItemBand>& bands) const override;
  void DrawLabel(std::vector<WellItemBand>& bands) const override;
};

class OOpenHole : public OWellItem {
 public:
  void Draw(std::vector<WellItemBand>& bands) const override;
};

class OPacker : public OWellItem {
 public:
  void Draw(std::vector<WellItemBand>& bands) const override;
  void DrawLabel(std::vector<WellItemBand>& bands) const override;
};

class OPerf : public OWellItem {
 public:
  void Draw(std::vector<WellItemBand>& bands) const override;
  void DrawLabel(std::vector<WellItemBand>& bands) const override;
  bool m_bThroughLiner = false;
};

class OPlug : public OWellItem {
 public:
  void Draw(std::vector<WellItemBand>& bands) const override;
  void DrawLabel(std::vector<WellItemBand>& bands) const override;
  bool m_bInTubing = false;
};

class ORACollar : public OWellItem {
 public:
  void Draw(std::vector<WellItemBand>& bands) const override;
  void DrawLabel(std::vector<WellItemBand>& bands) const override;
};

class OSqzPerf : public OPerf {
 public:
  void Draw(std::vector<WellItemBand>& bands) const override;
  void DrawLabel(std::vector<WellItemBand>& bands) const override;
};

class OSleeve : public OWellItem {
 public:
  void Draw(std::vector<WellItemBand>& bands) const override;
  void DrawLabel(std::vector<WellItemBand>& bands) const override;
};

class OTubing : public OWellItem {
 public:
  void Draw(std::vector<WellItemBand>& bands) const override;
};

class OTubingPerf : public OWellItem {
 public:
  void Draw(std::vector<WellItemBand>& bands) const override;
  void DrawLabel(std::vector<WellItemBand>& bands) const override;
};

// The drawable objects of a list, in list order; types 0 and those outside
// the table give an empty slot. A bottom after an open hole is brown. With
// `withFlags` (the schematic view) a perforation overlapping the last
// earlier liner goes through it and a plug above the end of the last
// earlier tubing sits inside it.
std::vector<std::unique_ptr<OWellItem>> BuildWellItems(const std::vector<WELLITEM_T>& items, bool withFlags);
// Every object's shapes and labels, in list order.
std::vector<WellItemBand> WellItemBands(const std::vector<WELLITEM_T>& items);

}  // namespace fathomel
