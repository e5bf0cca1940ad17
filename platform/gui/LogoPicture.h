#pragma once
// A logo picture decoded from a file's bytes: PNG, JPEG or BMP through
// QImage, SVG through QSvgRenderer, and enhanced metafiles (EMF) turned into
// SVG by libemf2svg and drawn by QSvgRenderer. A picture has its own size in
// pixels at the nominal 96 dpi (a metafile's frame, a raster picture's
// physical size) and scales cleanly into any rectangle.

#include <QImage>
#include <QPainter>
#include <QSize>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QSvgRenderer;

namespace platform {
inline namespace gui {

class LogoPicture {
 public:
  enum class Accept { Any, MetafileOnly };

  static std::optional<LogoPicture> fromBytes(const std::uint8_t* data, std::size_t size,
                                              Accept accept = Accept::Any);
  static std::optional<LogoPicture> fromBytes(const std::vector<std::uint8_t>& bytes,
                                              Accept accept = Accept::Any) {
    return fromBytes(bytes.data(), bytes.size(), accept);
  }
  static std::optional<LogoPicture> fromFile(const std::filesystem::path& path, Accept accept = Accept::Any);

  QSize size() const { return size_; }
  void draw(QPainter& painter, const QRectF& target) const;

  // The frame of an enhanced metafile's header (0.01 mm) in pixels at 96
  // dpi, or nothing when the bytes are no well-formed metafile (every record
  // inside the bytes, ending with the end-of-file record).
  static std::optional<QSize> metafileSize(const std::uint8_t* data, std::size_t size);

  // Largest picture taken in, in bytes.
  static constexpr std::size_t kMaxBytes = 64u * 1024u * 1024u;

 private:
  QImage image_;
  std::shared_ptr<QSvgRenderer> svg_;
  QSize size_;
};

// A logo file named by a stored (C:\...) or native path.
std::optional<LogoPicture> FileToMetafile(const std::string& path);

}  // namespace gui
}  // namespace platform
