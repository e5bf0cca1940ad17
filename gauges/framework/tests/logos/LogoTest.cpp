/*
 * Checks how logos are drawn on the gauge face and in the preview control by reading single pixels
 * of the result. Pictures are made in memory with a known colour and size, so their edges can be
 * computed beforehand. The face tests hand the bytes to a FaceRig, whose constructor applies the
 * style and renders the background, so style, logo and error reporter must be ready before it. The
 * preview tests write the bytes to files and pass the paths.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <cmath>
#include <fstream>

#include "../face/FaceRig.h"
#include "gauges/framework/CEMFStatic.h"
#include "shared/errors/ReportSystemError.h"
#include "testsupport/Metafiles.h"
#include "testsupport/TestEnvironment.h"

namespace gauges {
namespace {

using test::DefaultGauge;
using test::FaceRig;

// A picture file of one colour, written by QImage at 96 dpi.
std::vector<std::uint8_t> Picture(const char* format, QSize size, QColor colour) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  // 3780 dots per metre x 0.0254 gives 96 dpi, so a picture's pixel size is also its size at scale
  // 1.
  image.setDotsPerMeterX(3780);
  image.setDotsPerMeterY(3780);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format, 100);
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

using korvane::test::BlueRectangleMetafile;

std::string WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  static const auto dir = korvane::test::makeTempDir("logos");
  // The temporary stream ends with this statement, which flushes and closes the file before its
  // path is returned.
  std::ofstream(dir / name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return (dir / name).string();
}

// The tolerance applies to each channel separately and leaves room for the colour shifts of lossy
// JPEG.
bool Near(QRgb a, QColor b, int tolerance = 24) {
  return std::abs(qRed(a) - b.red()) <= tolerance && std::abs(qGreen(a) - b.green()) <= tolerance &&
         std::abs(qBlue(a) - b.blue()) <= tolerance;
}

TEST(Logos, EachFormatDrawsAtItsPlaceAndScale) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    QSize size;  // at 96 dpi
    QColor colour;
    double scale;
  };
  const Case cases[] = {
      {"PNG", Picture("PNG", {60, 40}, QColor(0, 160, 0)), {60, 40}, QColor(0, 160, 0), 2.0},
      {"JPEG", Picture("JPEG", {50, 30}, QColor(200, 0, 200)), {50, 30}, QColor(200, 0, 200), 1.5},
      {"EMF", BlueRectangleMetafile(), {100, 50}, QColor(0, 0, 255), 1.0},
  };
  for (const Case& c : cases) {
    GAUGESTYLE_T style = GAUGESTYLE_T::NewStyle();
    style.logoAngle = 3.0f;  // right of the centre, 0.4 R out
    auto logo = std::make_shared<const std::vector<std::uint8_t>>(c.bytes);
    FaceRig rig(DefaultGauge(), 512, style, logo, c.scale);
    int half = 256;
    int cx = half + static_cast<int>(rig.face.Radius() * 0.4), cy = half;
    // With a radius of 243, cx is 256 + 97 = 353. The PNG at scale 2 is 120 x 80 and so spans x
    // from 293 to 413; the probes stay 3 pixels off the edges, clear of rounding and smoothing.
    int w = static_cast<int>(c.size.width() * c.scale), h = static_cast<int>(c.size.height() * c.scale);
    const QImage& bg = rig.background;
    EXPECT_TRUE(Near(bg.pixel(cx, cy), c.colour)) << c.what;
    EXPECT_TRUE(Near(bg.pixel(cx - w / 2 + 3, cy - h / 2 + 3), c.colour)) << c.what;
    EXPECT_TRUE(Near(bg.pixel(cx + w / 2 - 3, cy + h / 2 - 3), c.colour)) << c.what;
    EXPECT_FALSE(Near(bg.pixel(cx + w / 2 + 3, cy), c.colour)) << c.what;
    EXPECT_FALSE(Near(bg.pixel(cx, cy - h / 2 - 3), c.colour)) << c.what;
  }
}

TEST(Logos, BuiltInLogoWithoutOneOfTheStyle) {
  FaceRig rig(DefaultGauge());
  // The built-in logo sits at twelve o'clock, 0.4 R out: something other than the face there.
  int cy = 256 - static_cast<int>(rig.face.Radius() * 0.4);
  int coloured = 0;
  for (int x = 150; x < 360; ++x) coloured += rig.background.pixel(x, cy) != qRgb(255, 255, 255);
  EXPECT_GT(coloured, 10);
}

TEST(Logos, UndecodableLogoIsReportedWithItsPathAndLeftOut) {
  std::vector<std::string> contexts;
  korvane::SetSystemErrorReporter([&](int, const char*, int, const std::string& context) {
    contexts.push_back(context);
    return 1;
  });
  GAUGESTYLE_T style = GAUGESTYLE_T::NewStyle();
  style.logoFile = "C:\\logos\\broken.png";
  auto junk = std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>{1, 2, 3, 4, 5});
  FaceRig rig(DefaultGauge(), 256, style, junk);
  // The reporter holds a reference to the local contexts, so it must be removed before the test
  // returns.
  korvane::SetSystemErrorReporter(nullptr);
  EXPECT_EQ(contexts, std::vector<std::string>{"C:\\logos\\broken.png"});
}

TEST(LogoPreview, PlacementFitsAndCentres) {
  struct Case {
    int W, H, w, h;
    platform::GdiRect place;
  };
  // The first case halves 400 x 100 to 200 x 50 and centres it from top 25. The second keeps its
  // size, as small pictures are not enlarged. The third shrinks to 25 x 100, and its left edge of
  // 87.5 is cut to 87.
  const Case cases[] = {{200, 100, 400, 100, {0, 25, 200, 75}},
                        {200, 100, 50, 50, {75, 25, 125, 75}},
                        {200, 100, 100, 400, {87, 0, 112, 100}},
                        {200, 100, 200, 50, {0, 25, 200, 75}}};
  for (const Case& c : cases) EXPECT_EQ(PreviewPlacement(c.W, c.H, c.w, c.h), c.place) << c.w << "x" << c.h;
}

TEST(LogoPreview, ShowsFilesAndKeepsWhatItShowedOnBadOnes) {
  CEMFStatic preview;
  preview.resize(200, 100);
  preview.Clear();
  EXPECT_EQ(preview.Picture().pixel(100, 50), qRgb(0, 0, 0));  // the cross
  EXPECT_EQ(preview.Picture().pixel(100, 20), qRgb(0xD0, 0xD0, 0xD0));

  preview.ShowFile(WriteFile("wide.png", Picture("PNG", {400, 100}, Qt::red)));
  QImage shown = preview.Picture();
  EXPECT_EQ(shown.pixel(100, 50), qRgb(255, 0, 0));
  EXPECT_EQ(shown.pixel(100, 20), qRgb(0xD0, 0xD0, 0xD0));  // drawn 200 x 50 from top 25
  EXPECT_EQ(shown.pixel(100, 30), qRgb(255, 0, 0));

  preview.ShowFile(WriteFile("junk.png", {1, 2, 3}));
  // PNG bytes under an EMF name count as a bad file too, so the red picture must survive both
  // calls.
  preview.ShowFile(WriteFile("picture.EMF", Picture("PNG", {10, 10}, Qt::green)));
  EXPECT_EQ(preview.Picture(), shown);

  preview.ShowFile(WriteFile("logo.emf", BlueRectangleMetafile()));
  EXPECT_EQ(preview.Picture().pixel(100, 50), qRgb(0, 0, 255));
  EXPECT_EQ(preview.Picture().pixel(40, 50), qRgb(0xD0, 0xD0, 0xD0));  // 100 x 50 centred at (50, 25)

  preview.ShowFile(WriteFile("small.emf.png", Picture("PNG", {50, 50}, Qt::green)));
  EXPECT_EQ(preview.Picture().pixel(80, 30), qRgb(0, 255, 0));
  EXPECT_EQ(preview.Picture().pixel(70, 30), qRgb(0xD0, 0xD0, 0xD0));  // at its size at (75, 25)
}

}  // namespace
}  // namespace gauges
