// The pressure program's faces drawn on images: the round gauge on the
// framework with the pressure variant, and the digital read-out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "gauges/framework/DigitalFace.h"
#include "gauges/framework/reading/GaugeReading.h"
#include "gauges/framework/tests/face/FaceRig.h"

namespace baromix {
namespace {

using gauges::GaugeVariant;
using gauges::test::FaceRig;

QRgb RampRgb(int index) { return qRgb(4 * index, 0, 255 - 4 * index); }

gauges::OGauge PressureGauge(std::int32_t upper = 1000) {
  gauges::OGauge gauge = gauges::OGauge::BuiltIn(GaugeVariant::Baromix().Units(), upper);
  gauge.ApplyStyle(gauges::GAUGESTYLE_T::NewStyle());
  return gauge;
}

struct PressureRig : FaceRig {
  PressureRig()
      : FaceRig(PressureGauge(), 512, gauges::GAUGESTYLE_T::NewStyle(), nullptr, 1.0,
                GaugeVariant::Baromix()) {
    face.SetSubGaugeShown(false);
    RenderBackground();
  }
  // Pixels of `colour` in the needle's area as last drawn.
  int NeedlePixels(QRgb colour) const {
    const platform::GdiRect r = face.GetAreas().mainNeedle;
    int n = 0;
    for (int y = std::max(r.top, 0); y < std::min(r.bottom, work.height()); ++y)
      for (int x = std::max(r.left, 0); x < std::min(r.right, work.width()); ++x)
        n += work.pixel(x, y) == colour;
    return n;
  }
  QImage Area(const platform::GdiRect& r) const { return work.copy(r.toQRect()); }
};

// The round read-out rounds half up above zero and truncates below; the
// digital one is trunc(value + 0.5) everywhere.
TEST(PressureReadouts, RoundAndDigitalTexts) {
  struct Case {
    double value;
    const char* round;
    const char* digital;
  };
  for (const Case& c :
       {Case{7.6, "00008", "00008"}, Case{-7.6, "-0007", "-0007"}, Case{-7.2, "-0007", "-0006"},
        Case{999.5, "01000", "01000"}, Case{NAN, "-----", "-----"}}) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(gauges::GaugeReading::FormatReadout(c.value), c.round);
    EXPECT_EQ(gauges::DigitalFace::ValueText(c.value), c.digital);
  }
}

// On a 0 to 1000 psi scale the ramp starts at 750 (step 0, blue); 875 is
// step 32, the upper limit step 63.
TEST(PressureRoundFace, NeedleRampSteps) {
  PressureRig rig;
  struct Case {
    double psi;
    int step;
  };
  for (const Case& c : {Case{500, 0}, Case{750, 0}, Case{875, 32}, Case{1000, 63}}) {
    SCOPED_TRACE(c.psi);
    rig.Tick(c.psi);
    EXPECT_GT(rig.NeedlePixels(RampRgb(c.step)), 100);
  }
}

// The marker remembers the value; the difference read-out ("PRESS DIFF")
// shows trunc(current - marker + 0.5) and changes only with that text.
TEST(PressureRoundFace, MarkerDifference) {
  PressureRig rig;
  rig.Tick(300);
  EXPECT_TRUE(rig.face.GetAreas().weightDiff.isEmpty() ||
              rig.Area(rig.face.GetAreas().weightDiff) ==
                  rig.background.copy(rig.face.GetAreas().weightDiff.toQRect()));
  rig.face.SetMarker(true);
  rig.Tick(450.2);
  EXPECT_DOUBLE_EQ(rig.face.Reading().Difference(), 150.2);
  const platform::GdiRect diff = rig.face.GetAreas().weightDiff;
  ASSERT_FALSE(diff.isEmpty());
  const QImage d150 = rig.Area(diff);
  rig.Tick(450.4);
  EXPECT_EQ(rig.Area(diff), d150);
  rig.Tick(451.0);
  EXPECT_NE(rig.Area(diff), d150);
  EXPECT_EQ(GaugeVariant::Baromix().diffCaption, "PRESS DIFF");
}

// The digital read-out: the title on the face colour in the upper quarter,
// the number below; the image changes only with the rounded text.
TEST(PressureDigitalFace, TitleBandAndNumber) {
  QImage image(512, 256, QImage::Format_RGB32);
  gauges::DigitalFace digital;
  digital.SetClient({0, 0, 512, 256});
  EXPECT_EQ(digital.TitleArea().bottom, 64);
  auto draw = [&](double value) {
    platform::GdiPainter dc(image);
    digital.Draw(dc, "Rig 7", value, platform::rgb(0, 255, 0));
    return image.copy();
  };
  const QImage a = draw(1234.4);
  EXPECT_EQ(a.pixel(2, 2), qRgb(0, 255, 0));
  EXPECT_EQ(a.pixel(2, 250), qRgb(255, 255, 255));
  int dark = 0;
  for (int y = 64; y < 256; ++y)
    for (int x = 0; x < 512; ++x) dark += a.pixel(x, y) == qRgb(0, 0, 0);
  EXPECT_GT(dark, 500);
  EXPECT_EQ(draw(1233.6), a);
  EXPECT_NE(draw(1235.0), a);
  EXPECT_EQ(draw(-7.2), draw(-6.6));  // both "-0006"
}

}  // namespace
}  // namespace baromix
