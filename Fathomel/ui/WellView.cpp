/*
 * Keeps a view's items, track window and layer in step with the document and the widget size,
 * raising m_bFullRedraw whenever one of them changes, and paints the frame that the derived view's
 * DrawFrame supplies.
 */
#include "Fathomel/ui/WellView.h"

#include <QPainter>

#include "Fathomel/document/CKorvaneDoc.h"

namespace fathomel {

WellView::WellView(CKorvaneDoc& doc, WellItemSource items, const char* name, QColor background,
                   QWidget* parent)
    : QWidget(parent), m_doc(doc), m_itemSource(std::move(items)), m_background(background) {
  setObjectName(name);
  // Qt no longer clears the background, so paintEvent must cover the whole widget, even without a
  // frame.
  setAttribute(Qt::WA_OpaquePaintEvent);
  if (m_itemSource) m_items = m_itemSource();
}

bool WellView::FollowDocument(int hint) {
  if (hint != 1 && hint != kHintNewValues) {
    if (m_itemSource) m_items = m_itemSource();
    m_bFullRedraw = true;
  }
  double top = 0;
  double bottom = 0;
  m_doc.GetTrack(top, bottom);
  if (top != m_dTop || bottom != m_dBottom) {
    m_dTop = top;
    m_dBottom = bottom;
    m_bFullRedraw = true;
  }
  const double span = m_dBottom - m_dTop;
  if (span == 0) return false;
  // Truncated to whole hundredths: a span of 12.5 m gives 1250.
  const int extent = static_cast<int>(span * 100);
  if (extent != m_nExtentHeight) {
    m_nExtentHeight = extent;
    m_bFullRedraw = true;
  }
  return true;
}

void WellView::resizeEvent(QResizeEvent*) {
  if (!HasClient()) return;
  // A new QImage has uninitialised pixels, so the layer must be redrawn in full.
  m_layer = QImage(size(), QImage::Format_RGB32);
  m_bFullRedraw = true;
}

void WellView::paintEvent(QPaintEvent*) {
  QImage frame;
  DrawFrame(frame);
  QPainter painter(this);
  if (frame.isNull()) {
    painter.fillRect(rect(), m_background);
  } else {
    painter.drawImage(0, 0, frame);
  }
}

}  // namespace fathomel
