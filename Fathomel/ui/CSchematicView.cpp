/*
 * Paints the well in two layers, so that the tool can move without the bands being drawn again. A
 * document update only asks for a repaint. DrawFrame renews the bands in m_layer when
 * m_bFullRedraw is set, copies that layer to the target, and DrawTool paints over the copy.
 */
#include "Fathomel/ui/CSchematicView.h"

#include <QPainter>
#include <algorithm>

#include "Fathomel/document/CKorvaneDoc.h"

namespace fathomel {

namespace {

constexpr platform::COLORREF kToolGrey = platform::rgb(128, 128, 128);

}  // namespace

CSchematicView::CSchematicView(CKorvaneDoc& doc, WellItemSource items, QWidget* parent)
    : WellView(doc, std::move(items), "CSchematicView", Qt::white, parent) {}

void CSchematicView::OnUpdate(int hint) {
  if (!FollowDocument(hint) || !HasClient() || hint == kHintUnitsChanged) return;
  update();
}

void CSchematicView::DrawTool(QImage& target) const {
  platform::GdiPainter dc(target);
  const platform::GdiMapping mapping = WellMapping(m_nExtentHeight, width(), height());
  dc.setMapping(mapping);
  const ODepthSpeed primary = m_doc.Primary();
  const double r = primary.m_dDepth - m_dTop;
  const ToolString tool = m_doc.Tool();
  // Logical y is a hundredth of a depth unit below m_dTop: with r = 2.5 and tool.top = 1, top is
  // 150. The top is held at 0 and the bottom at the extent's height.
  const int top = std::max(0, static_cast<int>((r - tool.top) * 100));
  const int bottom = std::min(m_nExtentHeight, static_cast<int>((r + tool.bottom) * 100));
  dc.fillRect({45, top, 55, bottom}, kToolGrey);
  dc.selectPen({platform::GdiPen::Style::Solid, 1, 0});
  dc.moveTo(50, 0);
  dc.lineTo(50, top);
  // The dotted line is drawn in device pixels, so the depth is converted first.
  const platform::GdiPoint depth = dc.lpToDp(platform::GdiPoint{100, static_cast<int>(r * 100)});
  QPainter& painter = dc.qPainter();
  painter.setPen(QPen(QColor(128, 128, 128), 1, Qt::DotLine));
  painter.drawLine(0, depth.y, depth.x, depth.y);
}

void CSchematicView::DrawFrame(QImage& target) {
  if (m_layer.isNull() || m_nExtentHeight <= 0) return;
  if (m_bFullRedraw) {
    m_bFullRedraw = false;
    platform::GdiPainter dc(m_layer);
    dc.setMapping(WellMapping(m_nExtentHeight, width(), height()));
    dc.fillRect({0, 0, 100, m_nExtentHeight}, platform::rgb(255, 255, 255));
    DrawBands(dc, m_items, m_dTop, m_nExtentHeight);
  }
  target = m_layer.copy();
  DrawTool(target);
}

}  // namespace fathomel
