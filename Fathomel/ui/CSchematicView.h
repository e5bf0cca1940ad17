#pragma once
// The schematic view: the well items to scale across the hole for the
// track window, and over them the tool string at the primary depth with a
// dotted line at that depth. The items are drawn into an image only on a
// full redraw; each repaint copies it and adds the tool.

#include <QImage>
#include <QWidget>
#include <vector>

#include "Fathomel/ui/WellItemBands.h"

namespace fathomel {

class CKorvaneDoc;

class CSchematicView : public QWidget {
  Q_OBJECT

 public:
  CSchematicView(CKorvaneDoc& doc, WellItemSource items, QWidget* parent = nullptr);

  void OnUpdate(int hint);
  void DrawFrame(QImage& target);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void DrawTool(QImage& target) const;

  CKorvaneDoc& m_doc;
  WellItemSource m_itemSource;
  std::vector<WellItemBand> m_items;
  bool m_bFullRedraw = true;
  double m_dTop = 0;
  double m_dBottom = 0;
  int m_nExtentHeight = 0;
  QImage m_itemBitmap;
};

}  // namespace fathomel
