#pragma once
// The depth-track view: the document's track window with a depth scale on
// the right, the well items' labels at their depths and a column of red
// chevrons that scroll with the line speed. Scale and labels are kept in a
// layer image between full redraws; text goes in device pixels, so labels
// keep their size whatever the span.

#include "Fathomel/ui/WellView.h"

namespace fathomel {

class CDepthTrackView : public WellView {
  Q_OBJECT

 public:
  CDepthTrackView(CKorvaneDoc& doc, WellItemSource items, QWidget* parent = nullptr);

  void OnUpdate(int hint);
  void DrawFrame(QImage& target) override;

 private:
  void DrawLayer();
  void DrawChevrons(QImage& target);

  int m_nPhase = 0;
};

}  // namespace fathomel
