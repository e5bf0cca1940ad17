#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "FaceRig.h"
#include "platform/gui/GdiLogFont.h"

namespace gauges {
namespace {

using test::DefaultGauge;
using test::FaceRig;

QRgb RampRgb(int index) { return qRgb(4 * index, 0, 255 - 4 * index); }

// Point at clock position `hours`, `fraction` of the radius from the centre of a face.
QPoint At(const FaceRig& rig, float hours, double fraction) {
  double a = ODial::ClockToAngle(hours);
  int half = rig.client.width() / 2;
  double r = const_cast<FaceRig&>(rig).face.Radius() * fraction;
  return QPoint(half + static_cast<int>(std::cos(a) * r), half - static_cast<int>(std::sin(a) * r));
}

QImage Crop(const QImage& image, const platform::GdiRect& r) { return image.copy(r.toQRect()); }

TEST(OGaugeFaceDrawing, NeedlesAtTheClockMappingInTheRampColour) {
  FaceRig rig(DefaultGauge());
  rig.face.SetSubGaugeShown(false);
  rig.RenderBackground();
  const QImage& frame = rig.Tick(5000);  // a quarter turn clockwise from six: nine o'clock
  EXPECT_EQ(frame.pixel(At(rig, 9, 0.5)), RampRgb(0));
  EXPECT_NE(frame.pixel(At(rig, 3, 0.5)), RampRgb(0));
  rig.Tick(19000);  // index trunc((19000 - 15000) x 64 / 5000) = 51, at 0.95 of the turn
  float hours = 6.0f + 0.95f * 12.0f;
  EXPECT_EQ(rig.work.pixel(At(rig, hours, 0.8)), RampRgb(51));
  EXPECT_NE(rig.work.pixel(At(rig, 9, 0.5)), RampRgb(0));  // the old needle is gone
  EXPECT_EQ(OGaugeFace::RampColour(63), platform::rgb(252, 0, 3));
}

TEST(OGaugeFaceDrawing, MaximumAndAlarmMarkersWhereTheyBelong) {
  OGauge gauge = DefaultGauge();
  gauge.alarmEnabled = 1;
  gauge.alarmValue = 10000;  // half way: twelve o'clock
  FaceRig rig(gauge);
  rig.face.SetMaximumDisplayValue(25000);  // 1.25 x the upper limit: a quarter of the scale
  rig.Tick(0);
  int half = rig.client.width() / 2;
  int between = (rig.face.Radius() + half) / 2 + 1;
  EXPECT_EQ(rig.work.pixel(half - between, half), RampRgb(63));
  EXPECT_EQ(rig.work.pixel(half, half - between), qRgb(255, 255, 0));
  EXPECT_FALSE(rig.face.GetAreas().alarmMarker.isEmpty());

  gauge.alarmEnabled = 0;
  FaceRig quiet(gauge);
  quiet.Tick(0);
  EXPECT_NE(quiet.work.pixel(half, half - between), qRgb(255, 255, 0));
  EXPECT_TRUE(quiet.face.GetAreas().alarmMarker.isEmpty());
}

TEST(OGaugeFaceDrawing, ReadoutRoundsAsTheFormatSays) {
  FaceRig rig(DefaultGauge());
  auto readout = [&](double value) {
    rig.Tick(value);
    return Crop(rig.work, rig.face.GetAreas().valueReadout);
  };
  QImage four = readout(4.0);
  EXPECT_EQ(readout(4.4), four);
  QImage five = readout(5.0);
  EXPECT_EQ(readout(4.5), five);
  EXPECT_NE(four, five);
  EXPECT_EQ(readout(-0.4), readout(0.0));
  // White digits on black cells inside a black frame.
  platform::GdiRect box = rig.face.GetAreas().valueReadout;
  EXPECT_EQ(rig.work.pixel(box.left + 3, (box.top + box.bottom) / 2), qRgb(0, 0, 0));
  bool white = false;
  for (int x = box.left; x < box.right; ++x)
    white |= rig.work.pixel(x, (box.top + box.bottom) / 2) == qRgb(255, 255, 255);
  EXPECT_TRUE(white);
  // Below the dial's centre, at 0.55 of the radius.
  EXPECT_TRUE(box.contains(
      {rig.client.width() / 2, rig.client.width() / 2 + static_cast<int>(0.45 * rig.face.Radius())}));
}

TEST(OGaugeFaceDrawing, ATickChangesOnlyTheDirtyAreas) {
  FaceRig rig(DefaultGauge());
  rig.face.SetMarker(true);
  rig.Tick(5000);
  QImage before = rig.work.copy();
  OGaugeFace::Areas old = rig.face.GetAreas();
  rig.Tick(12000);
  OGaugeFace::Areas now = rig.face.GetAreas();
  auto inside = [](const OGaugeFace::Areas& a, QPoint p) {
    for (const platform::GdiRect& r : {a.mainNeedle, a.subNeedle, a.maxMarker, a.maxReadout, a.valueReadout,
                                       a.alarmMarker, a.weightDiff, a.maxTitle, a.diffTitle})
      if (r.contains({p.x(), p.y()})) return true;
    return false;
  };
  int changed = 0;
  for (int y = 0; y < before.height(); ++y) {
    for (int x = 0; x < before.width(); ++x) {
      if (before.pixel(x, y) != rig.work.pixel(x, y)) {
        ++changed;
        ASSERT_TRUE(inside(old, {x, y}) || inside(now, {x, y})) << x << "," << y;
      }
    }
  }
  EXPECT_GT(changed, 100);
  // The static face between the needles stays as rendered.
  EXPECT_EQ(rig.work.pixel(At(rig, 1, 0.97)), rig.background.pixel(At(rig, 1, 0.97)));
}

// The canvas draws its frames' texts from shapes it keeps (numbers put
// together, captions copied when they meet the same pixels): each frame is
// the one the face paints with every text shaped and drawn anew, as the
// needle sweeps under the captions and the numbers change.
TEST(OGaugeFaceDrawing, FramesFromKeptTextShapesMatchTextDrawnAnew) {
  FaceRig kept(DefaultGauge()), anew(DefaultGauge());
  QImage frame(kept.work.size(), QImage::Format_RGB32);
  for (FaceRig* rig : {&kept, &anew}) rig->face.SetMarker(true);
  for (double value = -800; value < 24000; value += 613.7) {
    SCOPED_TRACE(value);
    for (FaceRig* rig : {&kept, &anew}) rig->face.SetValue(value);
    if (value > 15000) {
      for (FaceRig* rig : {&kept, &anew}) rig->face.SetMaximumDisplayValue(value);
    }
    kept.Compose();
    {
      platform::GdiPainter dc(frame);
      anew.face.PaintTick(anew.client, dc, anew.background);
    }
    ASSERT_EQ(kept.work, frame);
  }
}

// Walking in from the edge at `from`, the pixels of the bezel's grey before the dial's rim.
int BezelFrom(const QImage& face, QPoint from, QPoint step) {
  int n = 0;
  for (QPoint p = from; face.rect().contains(p) && face.pixel(p) == qRgb(0x70, 0x70, 0x70); p += step) ++n;
  return n;
}

// The face is the circle of the client's shorter side about the client's
// centre, whatever shape a window manager gave the window: the bezel is as
// wide on the right as on the left and at the bottom as at the top.
TEST(OGaugeFaceDrawing, TheFaceIsCentredInTheClientAndFitsIt) {
  for (const QSize size : {QSize(512, 512), QSize(512, 448), QSize(448, 512), QSize(301, 200)}) {
    FaceRig rig(DefaultGauge());
    rig.canvas.SetClient({0, 0, size.width(), size.height()});
    rig.RenderBackground();
    const QImage& face = rig.background;
    ASSERT_EQ(face.size(), size);
    const int w = size.width(), h = size.height();
    const int left = BezelFrom(face, {0, h / 2}, {1, 0});
    const int right = BezelFrom(face, {w - 1, h / 2}, {-1, 0});
    const int top = BezelFrom(face, {w / 2, 0}, {0, 1});
    const int bottom = BezelFrom(face, {w / 2, h - 1}, {0, -1});
    const int bezel = std::min(w, h) / 2 - rig.face.Radius();
    EXPECT_GT(bezel, 0);
    EXPECT_NEAR(std::min({left, right, top, bottom}), bezel, 1) << w << "x" << h;
    EXPECT_NEAR(left, right, 1) << w << "x" << h;
    EXPECT_NEAR(top, bottom, 1) << w << "x" << h;
  }
}

TEST(OGaugeFaceDrawing, NonFiniteValueShowsDashes) {
  FaceRig rig(DefaultGauge());
  rig.Tick(NAN);
  QImage dashes = Crop(rig.work, rig.face.GetAreas().valueReadout);
  rig.Tick(0);
  EXPECT_NE(Crop(rig.work, rig.face.GetAreas().valueReadout), dashes);
  EXPECT_EQ(rig.face.GetAreas().valueReadout.width(), dashes.width());
}

TEST(OGaugeFaceDrawing, FontsFollowTheRadiusOnly) {
  FaceRig small(DefaultGauge(), 256);
  FaceRig large(DefaultGauge(), 512);
  // base = trunc(R x 0.5); read-out 3.5 x base tenths of a point at 96 dpi.
  int radius = large.face.Radius();
  EXPECT_EQ(radius, 243);
  EXPECT_EQ(large.face.ValueFont().pixelSize(), platform::mulDiv(static_cast<int>(121 * 3.5), 96, 720));
  EXPECT_LT(small.face.ValueFont().pixelSize(), large.face.ValueFont().pixelSize());
  EXPECT_EQ(large.face.LabelFont().pixelSize(), 13);  // label scale 0: the default height
}

// A tick draws only the parts whose picture changes and those sharing their
// places; the frame is the one drawing every part each tick would give, and
// every pixel it changes lies in the change it reports.
TEST(OGaugeFaceDrawing, SkippedPartsLeaveTheFrameEveryPartWouldDraw) {
  struct Step {
    double value;
    double maximum;  // below 0: as it was
    bool marker;     // set (from the value shown) when it changes
  };
  const Step steps[] = {
      {5000, 5000, false}, {5000, -1, false},     {5000.2, -1, false},  {5003, -1, true},
      {5003, -1, true},    {5003.1, -1, true},    {12000, 12000, true}, {12000.4, -1, true},
      {12000.2, -1, true}, {11000, -1, true},     {11000, 12000, true}, {NAN, -1, true},
      {0, -1, false},      {19999, 19999, false}, {21000, 21000, true}, {25000, -1, true},
      {-300, -1, true},    {-300, -1, false},     {14990, -1, false},   {15010, 15010, false},
      {15010, -1, false},  {700, -1, true}};
  for (bool sub : {false, true}) {
    SCOPED_TRACE(sub ? "with the sub dial" : "without the sub dial");
    OGauge gauge = DefaultGauge();
    gauge.alarmEnabled = 1;
    gauge.alarmValue = 15000;
    FaceRig fast(gauge), full(gauge);
    for (FaceRig* rig : {&fast, &full}) {
      rig->face.SetSubGaugeShown(sub);
      rig->RenderBackground();
    }
    for (std::size_t i = 0; i < std::size(steps); ++i) {
      SCOPED_TRACE(i);
      const QImage before = fast.work.copy();
      for (FaceRig* rig : {&fast, &full}) {
        if (steps[i].maximum >= 0) rig->face.SetMaximumDisplayValue(steps[i].maximum);
        if (steps[i].marker != rig->face.Reading().MarkerShown()) rig->face.SetMarker(steps[i].marker);
        rig->face.SetValue(steps[i].value);
      }
      const QRegion pending = fast.canvas.PendingChange();
      full.face.RedrawAllParts();
      fast.Compose();
      full.Compose();
      ASSERT_EQ(fast.work, full.work);
      const QRegion change = fast.canvas.LastChange();
      for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
          if (before.pixel(x, y) != fast.work.pixel(x, y)) {
            ASSERT_TRUE(change.contains(QPoint(x, y))) << x << "," << y;
          }
        }
      }
      EXPECT_TRUE(i != 2 || change.isEmpty());  // 5000.2 draws what 5000 drew: nothing is drawn
      EXPECT_EQ(pending, change);
    }
  }
}

}  // namespace
}  // namespace gauges
