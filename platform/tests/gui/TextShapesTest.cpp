#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

#include "platform/files/LogFont.h"
#include "platform/gui/GdiLogFont.h"
#include "platform/gui/GdiPainter.h"
#include "platform/gui/TextShapes.h"

namespace platform {
namespace {

QFont Font(const char* face, int pixels, std::int32_t weight = 0, bool italic = false,
           bool underline = false) {
  LogFont font;
  font.setFaceName(face);
  font.lfWeight = weight;
  font.lfItalic = italic ? 1 : 0;
  font.lfUnderline = underline ? 1 : 0;
  return fontFromPixelHeight(font, pixels);
}

// Stripes of colour under the text, so text blended over them shows any
// difference of coverage or place.
QImage Busy() {
  QImage image(360, 60, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x)
      image.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x + y) % 256));
  }
  return image;
}

struct Drawn {
  QImage image;
  QSize extent;
};

Drawn Draw(const QFont& font, const std::string& text, bool opaque, TextShapes* shapes) {
  Drawn d{Busy(), {}};
  GdiPainter dc(d.image);
  dc.setTextShapes(shapes);
  dc.selectFont(font);
  dc.setTextColor(rgb(20, 30, 200));
  dc.setBkColor(rgb(250, 250, 240));
  dc.setBkOpaque(opaque);
  d.extent = dc.textExtent(text);
  dc.textOut(7, 9, text);
  return d;
}

// Text drawn from kept shapes (met for the first time, then kept, then put
// together from its characters) leaves the pixels and has the extent of
// text shaped on each call, for numbers, captions and odd characters, in
// the faces' fonts and wide, narrow, bold, italic, underlined and serif ones.
TEST(TextShapes, DrawTheTextShapedEachTimeWould) {
  const std::vector<QFont> fonts = {Font("Arial", 9),
                                    Font("Arial", 17),
                                    Font("Arial", 31),
                                    Font("Arial", 23, 700),
                                    Font("Arial", 23, 0, true),
                                    Font("Tahoma", 19, 600),
                                    Font("DejaVu Sans", 26),
                                    Font("Nimbus Sans Narrow", 21),
                                    Font("Liberation Mono", 15),
                                    Font("Liberation Serif", 27, 0, true),
                                    Font("Arial", 18, 0, false, true)};
  const std::vector<std::string> texts = {"0123456789",
                                          "-42",
                                          "1234.88",
                                          "-0.07",
                                          "???????",
                                          "",
                                          "-----",
                                          "00000",
                                          " 99 ",
                                          "7",
                                          "-",
                                          "11111",
                                          "MAX TENSION",
                                          "WEIGHT DIFF",
                                          "AVATAR Wa",
                                          "fi ffl 1/2",
                                          "\x80 \x89 \xE9",
                                          "a\tb",
                                          "soft\xADhyphen",
                                          "+1,5",
                                          "20000 LBF"};
  TextShapes shapes;
  for (int round = 0; round < 2;
       ++round) {  // more texts and fonts than are kept: the second round meets them anew
    for (const QFont& font : fonts) {
      for (const std::string& text : texts) {
        for (bool opaque : {true, false}) {
          const Drawn plain = Draw(font, text, opaque, nullptr);
          for (int again = 0; again < 2; ++again) {
            const Drawn shaped = Draw(font, text, opaque, &shapes);
            ASSERT_EQ(shaped.extent, plain.extent) << font.family().toStdString() << " '" << text << "'";
            ASSERT_EQ(shaped.image, plain.image)
                << font.family().toStdString() << font.pixelSize() << " '" << text << "' opaque " << opaque;
          }
        }
      }
      // Numbers never drawn whole, put together from characters met above.
      for (const std::string number : {"98765", "-1-0", "4.5?", "  -3"}) {
        const Drawn plain = Draw(font, number, true, nullptr);
        const Drawn shaped = Draw(font, number, true, &shapes);
        ASSERT_EQ(shaped.extent, plain.extent) << font.family().toStdString() << " '" << number << "'";
        ASSERT_EQ(shaped.image, plain.image) << font.family().toStdString() << " '" << number << "'";
      }
    }
  }
}

// A caption drawn without a background again over the same pixels is copied
// from what it left there: the pixels are those drawing it leaves, whether
// what lies under it is the same, differs only outside its box (where
// glyphs may still reach) or elsewhere, and when it moves or changes colour.
TEST(TextShapes, CaptionOverTheSamePixelsLeavesWhatDrawingWould) {
  struct Step {
    QPoint at;
    int under;  // 0: stripes, 1: stripes inside the text's box only, 2: other stripes
    COLORREF colour;
  };
  const Step steps[] = {{{7, 9}, 0, 0},
                        {{7, 9}, 0, 0},
                        {{7, 9}, 1, 0},
                        {{7, 9}, 0, 0},
                        {{7, 9}, 2, 0},
                        {{7, 9}, 2, 0},
                        {{7, 9}, 0, rgb(9, 200, 9)},
                        {{40, 21}, 0, rgb(9, 200, 9)},
                        {{40, 21}, 0, rgb(9, 200, 9)},
                        {{-5, 50}, 0, 0},
                        {{-5, 50}, 0, 0}};
  const QFont fonts[] = {Font("Arial", 13), Font("Arial", 29, 700), Font("Liberation Serif", 33, 0, true)};
  for (const QFont& font : fonts) {
    for (const std::string text : {"MAX TENSION", "WEIGHT DIFF", "ffy jf", "«?»"}) {
      TextShapes shapes;
      for (const Step& step : steps) {
        auto draw = [&](TextShapes* kept) {
          QImage image = Busy();
          GdiPainter dc(image);
          dc.setTextShapes(kept);
          dc.selectFont(font);
          const QRect box(step.at, dc.textExtent(text));
          if (step.under == 1) {
            for (int y = 0; y < image.height(); ++y) {
              for (int x = 0; x < image.width(); ++x) {
                if (!box.contains(x, y)) image.setPixel(x, y, qRgb(250 - x % 7, 40, 90));
              }
            }
          }
          if (step.under == 2) dc.fillRect({0, 0, 360, 60}, rgb(100, 140, 180));
          dc.setTextColor(step.colour);
          dc.setBkOpaque(false);
          dc.textOut(step.at.x(), step.at.y(), text);
          return image;
        };
        const QImage plain = draw(nullptr);
        ASSERT_EQ(draw(&shapes), plain) << font.family().toStdString() << " '" << text << "' at "
                                        << step.at.x() << "," << step.at.y() << " under " << step.under;
      }
    }
  }
}

// A device of another resolution (where a font in points has another pixel
// size), or a painter transform, draws as text.
TEST(TextShapes, OnlyForImagesAtTheDefaultResolution) {
  const QFont font("Arial", 14);
  TextShapes shapes;
  QImage dense = Busy();
  dense.setDotsPerMeterX(dense.dotsPerMeterX() * 2);
  dense.setDotsPerMeterY(dense.dotsPerMeterY() * 2);
  QImage plain = dense.copy();
  for (QImage* image : {&dense, &plain}) {
    GdiPainter dc(*image);
    dc.setTextShapes(image == &dense ? &shapes : nullptr);
    dc.selectFont(font);
    dc.textOut(3, 3, "12.5");
    dc.qPainter().scale(1.5, 1.5);
    dc.textOut(3, 30, "12.5");
  }
  EXPECT_EQ(dense, plain);
}

}  // namespace
}  // namespace platform
