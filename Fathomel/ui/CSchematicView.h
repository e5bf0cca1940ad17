#pragma once
// The schematic view: the well items to scale across the hole for the
// track window, and over them the tool string at the primary depth with a
// dotted line at that depth. The items are drawn into an image only on a
// full redraw; each repaint copies it and adds the tool.

#include "Fathomel/ui/WellView.h"

namespace fathomel {

class CSchematicView : public WellView {
  Q_OBJECT

 public:
  CSchematicView(CKorvaneDoc& doc, WellItemSource items, QWidget* parent = nullptr);

  void OnUpdate(int hint);
  void DrawFrame(QImage& target) override;

 private:
  void DrawTool(QImage& target) const;
};

}  // namespace fathomel
