#pragma once
// The depth-track view: the document's track window with a depth scale on
// the right, the well items' labels at their depths and a column of red
// chevrons that scroll with the line speed. Scale and labels are kept in a
// layer image between full redraws; text goes in device pixels, so labels
// keep their size whatever the span.

#include <QImage>
#include <QWidget>
#include <vector>

#include "Fathomel/ui/WellItemBands.h"

namespace fathomel {

class CKorvaneDoc;

class CDepthTrackView : public QWidget {
  Q_OBJECT

 public:
  CDepthTrackView(CKorvaneDoc& doc, WellItemSource items, QWidget* parent = nullptr);

  void OnUpdate(int hint);
  int ExtentHeight() const { return m_nExtentHeight; }
  // Draws the frame into `target` (the client size).
  void DrawFrame(QImage& target);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void DrawLayer();
  void DrawChevrons(QImage& target);

  CKorvaneDoc& m_doc;
  WellItemSource m_itemSource;
  std::vector<WellItemBand> m_items;
  bool m_bFullRedraw = true;
  double m_dTop = 0;
  double m_dBottom = 0;
  int m_nExtentHeight = 0;
  int m_nPhase = 0;
  QImage m_layer;
};

}  // namespace fathomel
