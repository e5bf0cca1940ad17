#pragma once
// The picture preview of the logo file dialog: shows a metafile, PNG or
// JPEG fitted into its client area, or a grey field with a black cross.
// A file that cannot be decoded leaves the preview as it was.

#include <QImage>
#include <QWidget>
#include <string>

#include "platform/gui/GdiPainter.h"

namespace gauges {

// Where a picture of w x h goes in a client area of W x H: at its own size
// and centred when it is smaller both ways, else scaled to fit with its
// aspect ratio kept and centred across the other way.
platform::GdiRect PreviewPlacement(int clientWidth, int clientHeight, int width, int height);

class CEMFStatic : public QWidget {
 public:
  explicit CEMFStatic(QWidget* parent = nullptr);

  // A stored or native path; a name ending in ".emf" (any case) must be a metafile.
  void ShowFile(const std::string& path);
  void Clear();
  // What the control shows now.
  const QImage& Picture() const { return canvas_; }

  static constexpr platform::COLORREF kBackground = 0xD0D0D0;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QImage canvas_;
};

}  // namespace gauges
