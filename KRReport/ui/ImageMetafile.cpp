/*
 * Replays an image's drawing into a QPicture over a frame of the image's own size; the path
 * variant only puts the file reading in front.
 */
#include "KRReport/ui/ImageMetafile.h"

#include <QPainter>

#include "platform/gui/LogoPicture.h"

namespace krreport {

std::optional<QPicture> ImageAsMetafile(const platform::LogoPicture& image) {
  const QRect frame(QPoint(0, 0), image.size());
  if (frame.isEmpty()) return std::nullopt;
  QPicture picture;
  QPainter painter;
  if (!painter.begin(&picture)) return std::nullopt;
  image.draw(painter, frame);
  // The recording is complete only once the painter has ended, so this comes before the picture is
  // touched.
  if (!painter.end()) return std::nullopt;
  // The frame is the image's, whatever part of it the drawing covers.
  picture.setBoundingRect(frame);
  return picture;
}

std::optional<QPicture> LoadImageAsMetafile(const std::string& path) {
  std::optional<platform::LogoPicture> image = platform::FileToMetafile(path);
  if (!image) return std::nullopt;
  return ImageAsMetafile(*image);
}

}  // namespace krreport
