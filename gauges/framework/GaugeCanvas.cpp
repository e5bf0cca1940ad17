/*
 * Holds a background image and a frame image of the client's size and has the face draw into them.
 * InitFace comes first, then SetClient and RenderBackground, then Compose once per frame.
 */
#include "gauges/framework/GaugeCanvas.h"

namespace gauges {

namespace {
QImage FaceImage(int width, int height) { return QImage(width, height, QImage::Format_RGB32); }
}  // namespace

GaugeCanvas::GaugeCanvas(OGaugeFace& face, int size)
    : face_(face),
      client_{0, 0, size, size},
      background_(FaceImage(size, size)),
      frame_(FaceImage(size, size)) {}

void GaugeCanvas::InitFace(const OGauge& gauge) {
  platform::GdiPainter dc(frame_);
  face_.Init(dc, gauge);
}

void GaugeCanvas::SetClient(const platform::GdiRect& client) {
  client_ = client;
  // New images have undefined pixels, so after a change of size RenderBackground must run before
  // the next Compose.
  if (background_.width() != client.width() || background_.height() != client.height()) {
    background_ = FaceImage(client.width(), client.height());
    frame_ = FaceImage(client.width(), client.height());
  }
  face_.SetFaceRect(client);
}

void GaugeCanvas::RenderBackground() {
  platform::GdiPainter dc(background_);
  face_.DrawBackground(dc);
}

const QImage& GaugeCanvas::Compose() {
  platform::GdiPainter dc(frame_);
  // The painter is made anew for each frame; the shaped texts outlive it in tickTexts_.
  dc.setTextShapes(&tickTexts_);
  face_.PaintTick(client_, dc, background_);
  return frame_;
}

QRegion GaugeCanvas::PendingChange() {
  platform::GdiPainter dc(frame_);
  dc.setTextShapes(&tickTexts_);
  return face_.PendingChange(client_, dc);
}

}  // namespace gauges
