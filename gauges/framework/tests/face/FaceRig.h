#pragma once
// A face set up as the gauge window sets it up: the gauge file's no-file
// style applied, a square client area, the background rendered once and a
// frame composed per tick.

#include <QImage>

#include "gauges/framework/GAUGESTYLE_T.h"
#include "gauges/framework/OGaugeFace.h"
#include "platform/sound/SoundSink.h"

namespace gauges::test {

struct FaceRig {
  explicit FaceRig(OGauge gauge, int size = 512, const GAUGESTYLE_T& style = GAUGESTYLE_T::NewStyle(),
                   LogoBytes logo = nullptr, double logoScale = 1.0)
      : face(GaugeVariant::Heftor(), sounds), background(size, size, QImage::Format_RGB32),
        work(size, size, QImage::Format_RGB32), client{0, 0, size, size} {
    QImage scratch(size, size, QImage::Format_RGB32);
    platform::GdiPainter dc(scratch);
    face.ApplyStyle(style, std::move(logo), logoScale);
    GAUGESTYLE_T sub = style;
    sub.diffPosition = 0.4;
    face.ApplySubStyle(sub);
    face.Init(dc, gauge);
    face.SetFaceRect(client);
    RenderBackground();
  }

  void RenderBackground() {
    platform::GdiPainter dc(background);
    face.DrawBackground(dc);
  }

  // One display tick: a new value (base unit), then restore and draw.
  const QImage& Tick(double value) {
    face.SetValue(value);
    return Compose();
  }
  const QImage& Compose() {
    platform::GdiPainter dc(work);
    face.RestoreBackground(client, dc, background);
    face.DrawValues(dc);
    return work;
  }

  platform::RecordingSoundSink sounds;
  OGaugeFace face;
  QImage background;
  QImage work;
  platform::GdiRect client;
};

inline OGauge DefaultGauge(std::int32_t upper = 20000) {
  OGauge gauge = OGauge::BuiltIn(GaugeUnits::Weight(), upper);
  gauge.ApplyStyle(GAUGESTYLE_T::NewStyle());
  return gauge;
}

}  // namespace gauges::test
