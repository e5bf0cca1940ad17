/*
 * Turns stored well item records into drawable objects and those into bands across a hole 100
 * units wide. BuildWellItems walks the list once, creating an object per known type, filling it
 * from its record and setting what depends on items before it. WellItemBands then asks each object
 * for its shapes and its label. List order matters twice: an item looks back only at earlier ones,
 * and bands come out in list order, so later shapes are painted over earlier ones.
 */
#include "Fathomel/wellschematic/OWellItem.h"

#include <limits>

namespace fathomel {

namespace {

// WellRgb puts red in the low byte, so this blue is 0xFF0000 and the red below is 0x0000FF.
constexpr std::uint32_t kBlue = WellRgb(0, 0, 255);
constexpr std::uint32_t kRed = WellRgb(255, 0, 0);
constexpr std::uint32_t kBrown = WellRgb(80, 48, 16);
constexpr std::uint32_t kPerfGreen = WellRgb(0, 240, 0);
constexpr std::uint32_t kSqueezeGrey = WellRgb(140, 131, 150);
constexpr std::uint32_t kSleevePurple = WellRgb(69, 0, 80);
constexpr std::uint32_t kOpenHoleBrown = WellRgb(113, 95, 51);

}  // namespace

void OWellItem::SetData(const WELLITEM_T& item) {
  m_dDepth = item.depth;
  m_dLength = item.length;
  m_nType = item.type;
}

void OWellItem::Draw(std::vector<WellItemBand>&) const {}

// Casing, liner, tubing and open hole keep this empty version and so carry no label.
void OWellItem::DrawLabel(std::vector<WellItemBand>&) const {}

void OWellItem::AddBand(std::vector<WellItemBand>& bands, int left, int right, std::uint32_t color,
                        BandFill fill) const {
  WellItemBand band;
  band.top = m_dDepth;
  // Depth 1000 with length 50 spans 1000 to 1050. The length is taken as it is; a clearly negative
  // one puts the bottom above the top, and DrawBands then skips the band.
  band.bottom = m_dDepth + m_dLength;
  band.left = left;
  band.right = right;
  band.color = color;
  band.fill = fill;
  bands.push_back(band);
}

// The left end of a Shots band is the wide end of each shot. For outer 0 and inner 7 the bands run
// 0 to 7 and 100 to 93, so left is greater than right in the second one and both taper towards the
// middle of the hole.
void OWellItem::AddShots(std::vector<WellItemBand>& bands, int outer, int inner) const {
  AddBand(bands, outer, inner, kPerfGreen, BandFill::Shots);
  AddBand(bands, 100 - outer, 100 - inner, kPerfGreen, BandFill::Shots);
}

void OWellItem::AddLabel(std::vector<WellItemBand>& bands, const char* text, std::uint32_t color) const {
  WellItemBand band;
  // Top and bottom coincide at the middle: depth 1000 and length 10 give 1005. With no fill
  // DrawBands paints nothing for it, and DrawLabels reads only the top.
  band.top = band.bottom = m_dDepth + 0.5 * m_dLength;
  band.fill = BandFill::None;
  band.label = text;
  band.labelColor = color;
  bands.push_back(band);
}

void OBottom::Draw(std::vector<WellItemBand>& bands) const {
  AddBand(bands, 0, 100, m_crColor, BandFill::Solid);
  // The bottom has no lower end, so the band just added is stretched; DrawBands cuts it at the
  // window's foot. The label still uses the stored length.
  bands.back().bottom = std::numeric_limits<double>::infinity();
}
void OBottom::DrawLabel(std::vector<WellItemBand>& bands) const { AddLabel(bands, "BOTTOM", m_crColor); }

void OCasing::Draw(std::vector<WellItemBand>& bands) const {
  AddBand(bands, 0, 7, kBlue, BandFill::HatchBackward);
  AddBand(bands, 93, 100, kBlue, BandFill::HatchForward);
}

void OLiner::Draw(std::vector<WellItemBand>& bands) const {
  AddBand(bands, 7, 14, WellRgb(95, 0, 0), BandFill::HatchForward);
  AddBand(bands, 86, 93, WellRgb(95, 0, 0), BandFill::HatchBackward);
}

void OTubing::Draw(std::vector<WellItemBand>& bands) const {
  AddBand(bands, 37, 42, WellRgb(0, 95, 0), BandFill::HatchForward);
  AddBand(bands, 58, 63, WellRgb(0, 95, 0), BandFill::HatchBackward);
}

// Same columns as the tubing walls, so a sleeve listed after the tubing covers that stretch of it.
void OSleeve::Draw(std::vector<WellItemBand>& bands) const {
  AddBand(bands, 37, 42, kSleevePurple, BandFill::HatchHorizontal);
  AddBand(bands, 58, 63, kSleevePurple, BandFill::HatchHorizontal);
}
void OSleeve::DrawLabel(std::vector<WellItemBand>& bands) const { AddLabel(bands, "Sleeve", kSleevePurple); }

void OMandrel::Draw(std::vector<WellItemBand>& bands) const {
  AddBand(bands, 36, 43, kBlue, BandFill::Solid);
  AddBand(bands, 57, 66, kBlue, BandFill::Solid);
}
void OMandrel::DrawLabel(std::vector<WellItemBand>& bands) const { AddLabel(bands, "Mandrel", kBlue); }

void ONipple::Draw(std::vector<WellItemBand>& bands) const {
  AddBand(bands, 36, 43, kRed, BandFill::Solid);
  AddBand(bands, 57, 64, kRed, BandFill::Solid);
}
void ONipple::DrawLabel(std::vector<WellItemBand>& bands) const { AddLabel(bands, "Nipple", kRed); }

void ORACollar::Draw(std::vector<WellItemBand>& bands) const {
  AddBand(bands, 36, 42, WellRgb(240, 135, 19), BandFill::Solid);
  AddBand(bands, 58, 64, WellRgb(240, 135, 19), BandFill::Solid);
}
void ORACollar::DrawLabel(std::vector<WellItemBand>& bands) const {
  AddLabel(bands, "RA Collar", WellRgb(240, 135, 19));
}

void OOpenHole::Draw(std::vector<WellItemBand>& bands) const {
  AddBand(bands, 0, 4, kOpenHoleBrown, BandFill::Solid);
  AddBand(bands, 96, 100, kOpenHoleBrown, BandFill::Solid);
}

// Fills the space from the casing's inner edge at 7 to the tubing's outer edge at 37, and its
// mirror image.
void OPacker::Draw(std::vector<WellItemBand>& bands) const {
  AddBand(bands, 7, 37, kBrown, BandFill::Solid);
  AddBand(bands, 63, 93, kBrown, BandFill::Solid);
}
void OPacker::DrawLabel(std::vector<WellItemBand>& bands) const { AddLabel(bands, "Packer", kBrown); }

void OPlug::Draw(std::vector<WellItemBand>& bands) const {
  // Inside tubing the plug fills only the bore between the walls, 42 to 58; otherwise it spans the
  // hole between the casing walls.
  if (m_bInTubing)
    AddBand(bands, 42, 58, kBrown, BandFill::Solid);
  else
    AddBand(bands, 7, 93, kBrown, BandFill::Solid);
}
void OPlug::DrawLabel(std::vector<WellItemBand>& bands) const { AddLabel(bands, "Plug", kBrown); }

// Shots cross the casing wall, 0 to 7, or the casing and liner walls together, 0 to 14.
void OPerf::Draw(std::vector<WellItemBand>& bands) const { AddShots(bands, 0, m_bThroughLiner ? 14 : 7); }
void OPerf::DrawLabel(std::vector<WellItemBand>& bands) const { AddLabel(bands, "Perf", kPerfGreen); }

void OSqzPerf::Draw(std::vector<WellItemBand>& bands) const {
  OPerf::Draw(bands);
  // The grey strip starts where the shots end: 7 to 10 and 90 to 93 normally, 14 to 17 and 83 to
  // 86 through a liner.
  const int wall = m_bThroughLiner ? 14 : 7;
  AddBand(bands, wall, wall + 3, kSqueezeGrey, BandFill::Solid);
  AddBand(bands, 100 - wall - 3, 100 - wall, kSqueezeGrey, BandFill::Solid);
}
void OSqzPerf::DrawLabel(std::vector<WellItemBand>& bands) const { AddLabel(bands, "SqzPerf", kSqueezeGrey); }

// Starts 3 units outside the tubing wall and ends at its inner edge, 42.
void OTubingPerf::Draw(std::vector<WellItemBand>& bands) const { AddShots(bands, 34, 42); }
void OTubingPerf::DrawLabel(std::vector<WellItemBand>& bands) const {
  AddLabel(bands, "TubingPerf", kPerfGreen);
}

namespace {

std::unique_ptr<OWellItem> MakeItem(std::int32_t type) {
  switch (type) {
    case kItemBottom:
      return std::make_unique<OBottom>();
    case kItemCasing:
      return std::make_unique<OCasing>();
    case kItemLiner:
      return std::make_unique<OLiner>();
    case kItemMandrel:
      return std::make_unique<OMandrel>();
    case kItemNipple:
      return std::make_unique<ONipple>();
    case kItemOpenHole:
      return std::make_unique<OOpenHole>();
    case kItemPacker:
      return std::make_unique<OPacker>();
    case kItemPerf:
      return std::make_unique<OPerf>();
    case kItemPlug:
      return std::make_unique<OPlug>();
    case kItemRACollar:
      return std::make_unique<ORACollar>();
    case kItemSqzPerf:
      return std::make_unique<OSqzPerf>();
    case kItemSleeve:
      return std::make_unique<OSleeve>();
    case kItemTubing:
      return std::make_unique<OTubing>();
    case kItemTbPerf:
      return std::make_unique<OTubingPerf>();
    default:
      return nullptr;
  }
}

// What came earlier in the list that later items look back at.
struct EarlierItems {
  bool openHole = false;
  // Borrowed pointers into the list being built. They stay valid when the vector grows, because
  // only the unique_ptrs move, not the objects.
  const OWellItem* liner = nullptr;
  const OWellItem* tubing = nullptr;
};

void SetFlags(OWellItem& item, const EarlierItems& earlier) {
  // The cast also matches OSqzPerf, which derives from OPerf, but not OTubingPerf.
  if (auto* perf = dynamic_cast<OPerf*>(&item); perf != nullptr && earlier.liner != nullptr) {
    const OWellItem& liner = *earlier.liner;
    // Both comparisons are strict, so touching ends do not count. For a liner from 1000 to 1200, a
    // perforation from 1190 to 1195 passes through it and one starting at 1200 does not.
    perf->m_bThroughLiner =
        liner.m_dDepth + liner.m_dLength > item.m_dDepth && item.m_dDepth + item.m_dLength > liner.m_dDepth;
  }
  if (auto* plug = dynamic_cast<OPlug*>(&item); plug != nullptr && earlier.tubing != nullptr) {
    // Only the plug's top is compared: with tubing ending at 2000, a plug at 1990 is inside and
    // one at 2000 is not.
    plug->m_bInTubing = earlier.tubing->m_dDepth + earlier.tubing->m_dLength > item.m_dDepth;
  }
}

}  // namespace

std::vector<std::unique_ptr<OWellItem>> BuildWellItems(const std::vector<WELLITEM_T>& items, bool withFlags) {
  std::vector<std::unique_ptr<OWellItem>> objects;
  EarlierItems earlier;
  for (const WELLITEM_T& record : items) {
    std::unique_ptr<OWellItem> item = MakeItem(record.type);
    if (item) {
      // Must come before SetFlags, which compares this item's depth and length.
      item->SetData(record);
      // The colour is set whatever withFlags says, and only an open hole listed before the bottom
      // turns it brown.
      if (auto* bottom = dynamic_cast<OBottom*>(item.get())) {
        bottom->m_crColor = earlier.openHole ? kOpenHoleBrown : kSqueezeGrey;
      }
      if (withFlags) SetFlags(*item, earlier);
      switch (record.type) {
        case kItemOpenHole:
          earlier.openHole = true;
          break;
        case kItemLiner:
          // A later liner replaces an earlier one, so perforations are tested against the nearest
          // one before them in the list; tubing works the same way for plugs.
          earlier.liner = item.get();
          break;
        case kItemTubing:
          earlier.tubing = item.get();
          break;
        default:
          break;
      }
    }
    // Null is stored too, which keeps each object at the index of its record.
    objects.push_back(std::move(item));
  }
  return objects;
}

std::vector<WellItemBand> WellItemBands(const std::vector<WELLITEM_T>& items) {
  std::vector<WellItemBand> bands;
  // The flags are needed here because the Draw methods of perforations and plugs choose their
  // columns by them.
  for (const std::unique_ptr<OWellItem>& item : BuildWellItems(items, true)) {
    if (!item) continue;
    item->Draw(bands);
    item->DrawLabel(bands);
  }
  return bands;
}

}  // namespace fathomel
