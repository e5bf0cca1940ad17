#pragma once
// Where a face is drawn on screen: the static background rendered once into
// an image (after a size or style change), and each frame composed in a
// second image by restoring the areas the moving parts covered and drawing
// them anew. The gauge windows show the frame; tests and benchmarks read it.

#include <QImage>
#include <QRegion>

#include "gauges/framework/OGaugeFace.h"
#include "platform/gui/GdiPainter.h"
#include "platform/gui/TextShapes.h"

namespace gauges {

class GaugeCanvas {
 public:
  // A square client area of `size` pixels (not yet given to the face).
  GaugeCanvas(OGaugeFace& face, int size);

  // The face's initialisation, drawn on the frame image.
  void InitFace(const OGauge& gauge);
  // Gives the face the client area and sizes both images to it.
  void SetClient(const platform::GdiRect& client);
  void RenderBackground();
  // One frame: the dirty areas restored from the background, the moving parts drawn.
  const QImage& Compose();
  // The pixels the last Compose may have changed, and those the next one
  // would change (nothing drawn).
  QRegion LastChange() const { return face_.LastChange(); }
  QRegion PendingChange();

  const platform::GdiRect& Client() const { return client_; }
  const QImage& Background() const { return background_; }
  const QImage& Frame() const { return frame_; }

 private:
  OGaugeFace& face_;
  platform::GdiRect client_;
  QImage background_;
  QImage frame_;
  platform::TextShapes tickTexts_;  // the frames' texts, shaped once
};

}  // namespace gauges
