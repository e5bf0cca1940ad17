#pragma once
// What the schematic and depth-track views share: the document's track
// window and its extent in hundredths of a metre, the well items they keep
// between item changes, the frame image of the client size and the paint
// that copies the frame drawn by the view in one go.

#include <QColor>
#include <QImage>
#include <QWidget>
#include <vector>

#include "Fathomel/ui/WellItemBands.h"

namespace fathomel {

class CKorvaneDoc;

class WellView : public QWidget {
  Q_OBJECT

 public:
  // Draws the frame into `target` (the client size); null before the first size.
  virtual void DrawFrame(QImage& target) = 0;
  int ExtentHeight() const { return m_nExtentHeight; }

 protected:
  WellView(CKorvaneDoc& doc, WellItemSource items, const char* name, QColor background, QWidget* parent);

  // Takes the items again on any hint but new values, then the track window;
  // a change of either asks for a full redraw. False while the window is empty.
  bool FollowDocument(int hint);
  bool HasClient() const { return width() > 0 && height() > 0; }

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

  CKorvaneDoc& m_doc;
  std::vector<WellItemBand> m_items;
  bool m_bFullRedraw = true;
  double m_dTop = 0;
  double m_dBottom = 0;
  int m_nExtentHeight = 0;
  // The layer kept between full redraws (client size).
  QImage m_layer;

 private:
  WellItemSource m_itemSource;
  QColor m_background;
};

}  // namespace fathomel
