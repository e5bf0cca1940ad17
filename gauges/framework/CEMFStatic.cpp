/*
 * Renders a picture once into an off-screen image and repaints the widget from that image, so
 * exposing the window decodes nothing. ShowFile and Clear replace canvas_ at the widget's current
 * size and ask for a repaint, which paintEvent serves with a plain copy. Until one of them has run
 * canvas_ is null, and the first resize then draws the empty field. A later resize leaves the
 * image at its old size.
 */
#include "gauges/framework/CEMFStatic.h"

#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cctype>

#include "gauges/framework/LogoMetafile.h"
#include "platform/files/WindowsPath.h"
#include "platform/gui/LogoPicture.h"

namespace gauges {

platform::GdiRect PreviewPlacement(int W, int H, int w, int h) {
  // Guards the divisions below; such a picture gets an empty rectangle.
  if (w <= 0 || h <= 0) {
    return {};
  }
  if (w < W && h < H) {
    int left = (W - w) / 2, top = (H - h) / 2;
    return {left, top, left + w, top + h};
  }
  // The smaller of the two ratios limits the scale. A 400 x 100 picture in a 200 x 100 client has
  // ratios 1 across the height and 0.5 across the width, so it takes the full width, height 50 and
  // top 25. The products are formed in 64 bits so that large sizes do not overflow.
  if (static_cast<float>(H) / static_cast<float>(h) >= static_cast<float>(W) / static_cast<float>(w)) {
    int height = static_cast<int>(static_cast<std::int64_t>(W) * h / w);
    int top = (H - height) / 2;
    return {0, top, W, top + height};
  }
  int width = static_cast<int>(static_cast<std::int64_t>(H) * w / h);
  int left = (W - width) / 2;
  return {left, 0, left + width, H};
}

CEMFStatic::CEMFStatic(QWidget* parent) : QWidget(parent) {}

void CEMFStatic::ShowFile(const std::string& path) {
  std::string tail = path.size() >= 4 ? path.substr(path.size() - 4) : path;
  // The unsigned char parameter keeps tolower defined for bytes above 127.
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
  auto picture = tail == ".emf" ? platform::LogoPicture::fromFile(platform::nativePath(path),
                                                                  platform::LogoPicture::Accept::MetafileOnly)
                                : platform::FileToMetafile(path);
  if (!picture) {
    return;
  }
  canvas_ = QImage(size(), QImage::Format_RGB32);
  canvas_.fill(platform::colorFromColorRef(kBackground));
  platform::GdiRect place =
      PreviewPlacement(width(), height(), picture->size().width(), picture->size().height());
  QPainter painter(&canvas_);
  picture->draw(painter, QRectF(place.toQRect()));
  painter.end();
  update();
}

void CEMFStatic::Clear() {
  canvas_ = QImage(size(), QImage::Format_RGB32);
  canvas_.fill(platform::colorFromColorRef(kBackground));
  {
    platform::GdiPainter dc(canvas_);
    dc.selectPen({platform::GdiPen::Style::Solid, 1, 0});
    dc.moveTo(0, 0);
    dc.lineTo(width(), height());
    // A GDI line leaves out its end point, so the end lies one step past the bottom left pixel.
    dc.moveTo(width() - 1, 0);
    dc.lineTo(-1, height());
  }
  update();
}

void CEMFStatic::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!canvas_.isNull()) {
    painter.drawImage(0, 0, canvas_);
  }
}

void CEMFStatic::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (canvas_.isNull()) {
    Clear();
  }
}

}  // namespace gauges
