#pragma once
// A face set up as the gauge window sets it up: the gauge file's no-file
// style applied, a square client area on a canvas, the background rendered
// once and a frame composed per tick.

#include <QImage>

#include "gauges/framework/GaugeCanvas.h"
#include "gauges/framework/OGaugeFace.h"
#include "gauges/framework/records/GAUGESTYLE_T.h"

namespace gauges::test {

struct FaceRig {
  explicit FaceRig(OGauge gauge, int size = 512, const GAUGESTYLE_T& style = GAUGESTYLE_T::NewStyle(),
                   LogoBytes logo = nullptr, double logoScale = 1.0,
                   const GaugeVariant& variant = GaugeVariant::Heftor())
      : face(variant), canvas(face, size), client{0, 0, size, size} {
    face.ApplyStyle(style, std::move(logo), logoScale);
    GAUGESTYLE_T sub = style;
    sub.diffPosition = 0.4;
    face.ApplySubStyle(sub);
    canvas.InitFace(gauge);
    canvas.SetClient(client);
    RenderBackground();
  }

  void RenderBackground() { canvas.RenderBackground(); }

  // One display tick: a new value (base unit), then restore and draw.
  const QImage& Tick(double value) {
    face.SetValue(value);
    return Compose();
  }
  const QImage& Compose() { return canvas.Compose(); }

  OGaugeFace face;
  GaugeCanvas canvas;
  const QImage& background = canvas.Background();
  const QImage& work = canvas.Frame();
  platform::GdiRect client;
};

inline OGauge DefaultGauge(std::int32_t upper = 20000) {
  OGauge gauge = OGauge::BuiltIn(GaugeUnits::Weight(), upper);
  gauge.ApplyStyle(GAUGESTYLE_T::NewStyle());
  return gauge;
}

}  // namespace gauges::test
