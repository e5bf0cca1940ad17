/*
 * Draws the depth track in two stages. DrawLayer renders the scale and labels into m_layer when a
 * full redraw is pending; DrawFrame then copies that layer and DrawChevrons paints the moving
 * marks on the copy. Both stages use the same WellMapping, so marks and chevrons share one logical
 * depth axis.
 */
#include "Fathomel/ui/CDepthTrackView.h"

#include <cmath>

#include "Fathomel/document/CKorvaneDoc.h"
#include "Fathomel/ui/DepthScale.h"

namespace fathomel {

namespace {

constexpr platform::COLORREF kTrackBack = platform::rgb(240, 240, 208);
constexpr platform::COLORREF kRed = platform::rgb(255, 0, 0);

QFont LabelFont() {
  QFont font("Arial");
  font.setPixelSize(12);
  return font;
}

}  // namespace

CDepthTrackView::CDepthTrackView(CKorvaneDoc& doc, WellItemSource items, QWidget* parent)
    : WellView(doc, std::move(items), "CDepthTrackView", QColor(240, 240, 208), parent) {}

void CDepthTrackView::OnUpdate(int hint) {
  if (!FollowDocument(hint) || !HasClient()) return;
  update();
}

void CDepthTrackView::DrawLayer() {
  platform::GdiPainter dc(m_layer);
  dc.setMapping(WellMapping(m_nExtentHeight, width(), height()));
  dc.fillRect({0, 0, 100, m_nExtentHeight}, kTrackBack);
  dc.setBkOpaque(false);
  dc.selectFont(LabelFont());
  const int unit = static_cast<int>(m_doc.DepthUnit());
  // The margin is in device pixels, a tenth of the view: 20 for a width of 200.
  const int margin = static_cast<int>(0.1 * width());
  const int halfText = dc.textHeight() / 2;
  dc.setTextColor(0);
  const platform::GdiMapping mapping = WellMapping(m_nExtentHeight, width(), height());
  // Positions are mapped, text is written in device pixels.
  const auto device = [&](int x, int y) {
    // The conversion needs the logical mapping, and the text output that follows needs text mode,
    // so the helper switches to one and then the other.
    dc.setMapping(mapping);
    const platform::GdiPoint at = dc.lpToDp(platform::GdiPoint{x, y});
    dc.setMapModeText();
    return at;
  };
  for (const ScaleMark& mark : ScaleMarks(m_dTop, m_nExtentHeight, unit)) {
    const platform::GdiPoint at = device(100, mark.y);
    const std::string text = std::to_string(mark.value);
    dc.textOut(at.x - margin - dc.textExtent(text).width(), at.y - halfText, text);
  }
  // The helper leaves text mode on, so the logical mapping is put back before the labels are
  // drawn.
  dc.setMapping(mapping);
  DrawLabels(dc, m_items, m_dTop, m_nExtentHeight);
}

void CDepthTrackView::DrawChevrons(QImage& target) {
  const double speed = m_doc.Primary().m_dSpeed;
  if (speed == 0 || m_nExtentHeight <= 0) return;
  platform::GdiPainter dc(target);
  const platform::GdiMapping mapping = WellMapping(m_nExtentHeight, width(), height());
  const ChevronGeometry g = Chevrons(width(), height(), m_nExtentHeight);
  const int s = g.spacing;
  const int mx = g.mx;
  const int my = g.my;
  const int h = speed > 0 ? 2 * my : -2 * my;
  m_nPhase += ChevronMotion(speed, g);
  // Wrapping by one spacing keeps the pattern continuous: with a spacing of 40, a phase of 43
  // becomes 3.
  if (m_nPhase > s) m_nPhase -= s;
  if (m_nPhase < 0) m_nPhase += s;
  dc.setMapping(mapping);
  dc.selectPen({platform::GdiPen::Style::Solid, 1, kRed});
  dc.selectBrush({false, kRed});
  // Starting above the extent and running past its end draws the chevrons that are partly visible
  // at either edge.
  for (int y = m_nPhase - 2 * my; y < m_nExtentHeight + 2 * my; y += s) {
    dc.polygon({{99 - mx, y}, {99, y}, {99 - mx / 2, y + h}});
  }
}

void CDepthTrackView::DrawFrame(QImage& target) {
  if (m_layer.isNull()) return;
  // A redraw requested while the extent has no height stays pending.
  if (m_bFullRedraw && m_nExtentHeight > 0) {
    m_bFullRedraw = false;
    DrawLayer();
  }
  // Drawing on a copy keeps old chevrons out of the cached layer.
  target = m_layer.copy();
  DrawChevrons(target);
}

}  // namespace fathomel
