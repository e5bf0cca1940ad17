// Thin polylines written into scan lines against the raster engine drawing
// the same polyline whole: random shapes of every kind the head must get
// right (crowded columns, random walks, axis-aligned zigzags, points on and
// beyond the edges, repeated points, closed polylines), and the cases it
// leaves wholly to the engine.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <initializer_list>
#include <random>

#include "platform/gui/ScanLinePolyline.h"

namespace platform {
namespace {

constexpr QRgb kColour = 0xFF2080C0;

void EngineLine(QImage& image, const QPoint* points, int count) {
  QPainter painter(&image);
  painter.setPen(QPen(QColor(kColour), 0));
  painter.drawPolyline(points, count);
}

QPolygon Points(std::initializer_list<QPoint> points) {
  QPolygon line;
  for (QPoint p : points) line << p;
  return line;
}

QImage Blank(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

enum class Shape { Crowded, Walk, Zigzag, Anywhere };

// A polyline of `shape` in a `width` x `height` image; `edges` puts points
// on the row and column just beyond the image and two beyond it.
QPolygon RandomLine(std::mt19937& random, Shape shape, int width, int height, bool edges) {
  auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  QPolygon line;
  int x = below(width), y = below(height);
  const int count = 2 + below(shape == Shape::Crowded ? 400 : 14);
  for (int i = 0; i < count; ++i) {
    switch (shape) {
      case Shape::Crowded:  // first, low, high, last of each column
        if (i % 3 == 0) x = std::min(width - 1, x + 1);
        y = i % 3 == 1 ? below(height) : std::clamp(y + below(41) - 20, 0, height - 1);
        break;
      case Shape::Walk:
        x = std::clamp(x + below(5) - 2, 0, width - 1);
        y = std::clamp(y + below(5) - 2, 0, height - 1);
        break;
      case Shape::Zigzag:
        if (below(2))
          x = below(width);
        else
          y = below(height);
        break;
      case Shape::Anywhere:
        x = below(width);
        y = below(height);
        break;
    }
    QPoint p(x, y);
    if (edges && below(4) == 0) p = QPoint(x == width - 1 ? width + below(2) : x, y == 0 ? -1 - below(2) : y);
    if (edges && below(6) == 0) p = QPoint(x == 0 ? -1 : x, y == height - 1 ? height : y);
    line << p;
  }
  if (below(3) == 0) line.erase(std::unique(line.begin(), line.end()), line.end());
  if (below(20) == 0) line << line.first();  // closed
  return line;
}

TEST(ScanLinePolyline, HeadAndEngineTailGiveTheEnginesPixels) {
  std::mt19937 random(20261218);
  int written = 0;
  for (int round = 0; round < 6000; ++round) {
    const auto shape = static_cast<Shape>(round % 4);
    const int width = 1 + static_cast<int>(random() % (shape == Shape::Crowded ? 300 : 50));
    const int height = 1 + static_cast<int>(random() % (shape == Shape::Crowded ? 200 : 50));
    const QPolygon line = RandomLine(random, shape, width, height, round % 2 == 1);
    QImage engine = Blank(width, height), scanned = engine;
    EngineLine(engine, line.constData(), static_cast<int>(line.size()));
    const int tail = drawScanLineHead(scanned, line.constData(), static_cast<int>(line.size()), kColour);
    ASSERT_GE(tail, 0);
    if (tail > 0) {
      ASSERT_LE(tail, line.size() - 2);  // the engine draws at least the last segment
      ++written;
    }
    EngineLine(scanned, line.constData() + tail, static_cast<int>(line.size()) - tail);
    ASSERT_EQ(scanned, engine) << "round " << round;
  }
  EXPECT_GT(written, 1000);  // the head is not merely left to the engine
}

// Long runs straight down in each column: nearly all of it is the head.
TEST(ScanLinePolyline, ACrowdedTraceIsWrittenUpToItsLastColumns) {
  QPolygon line;
  for (int x = 0; x < 200; ++x)
    line << QPoint(x, 10 + x % 7) << QPoint(x, 2) << QPoint(x, 90) << QPoint(x, 40);
  QImage scanned = Blank(200, 100), engine = Blank(200, 100);
  const int tail = drawScanLineHead(scanned, line.constData(), static_cast<int>(line.size()), kColour);
  EXPECT_GE(tail, line.size() - 8);
  EngineLine(scanned, line.constData() + tail, static_cast<int>(line.size()) - tail);
  EngineLine(engine, line.constData(), static_cast<int>(line.size()));
  EXPECT_EQ(scanned, engine);
}

TEST(ScanLinePolyline, WhatItCannotMatchIsLeftWhole) {
  const QPolygon crowded = Points({{0, 0}, {0, 50}, {1, 5}, {1, 60}, {2, 3}, {2, 70}, {3, 9}});
  struct Case {
    const char* what;
    QImage::Format format;
    QPolygon line;
  };
  const Case cases[] = {
      {"another format", QImage::Format_RGB888, crowded},
      {"first point two beyond the edge", QImage::Format_RGB32,
       Points({{0, -2}, {0, 50}, {1, 5}, {1, 60}, {2, 9}})},
      {"closed", QImage::Format_RGB32, Points({{0, 0}, {0, 50}, {1, 5}, {1, 60}, {0, 0}})},
      {"repeated second point", QImage::Format_RGB32, Points({{0, 0}, {0, 0}, {0, 50}, {1, 5}, {1, 60}})},
      {"two points", QImage::Format_RGB32, Points({{0, 0}, {0, 50}})},
  };
  for (const Case& c : cases) {
    QImage image(10, 100, c.format);
    image.fill(Qt::white);
    const QImage before = image.copy();
    EXPECT_EQ(drawScanLineHead(image, c.line.constData(), static_cast<int>(c.line.size()), kColour), 0)
        << c.what;
    EXPECT_EQ(image, before) << c.what;
  }
  // A shared image is not written behind its other holder's back.
  QImage image = Blank(10, 100);
  const QImage holder = image;
  EXPECT_EQ(drawScanLineHead(image, crowded.constData(), static_cast<int>(crowded.size()), kColour), 0);
  EXPECT_EQ(holder, Blank(10, 100));
}

}  // namespace
}  // namespace platform
