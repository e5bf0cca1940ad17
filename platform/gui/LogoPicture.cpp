/*
 * Works out what kind of picture a block of bytes holds and keeps either a vector renderer or a
 * raster image, along with its size. fromFile checks the file's length, reads it and hands over to
 * fromBytes, which tries a metafile, then SVG, then whatever QImage can load. The converter is
 * given the bytes only after metafileSize has walked their records. Failures come back as an empty
 * optional, and draw uses whichever form was kept.
 */
#include "platform/gui/LogoPicture.h"

#include <emf2svg.h>

#include <QByteArray>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/files/WindowsPath.h"

namespace platform {
inline namespace gui {

namespace {

constexpr std::uint32_t kEmrHeader = 1;
constexpr std::uint32_t kEmrEof = 14;
constexpr std::uint32_t kEmfSignature = 0x464D4520;  // " EMF"
constexpr std::size_t kHeaderBytes = 88;

std::uint32_t u32At(const std::uint8_t* p) {
  // The top byte is widened before its shift, since 0x80 or more moved up by 24 would not fit a
  // signed int.
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::int32_t i32At(const std::uint8_t* p) { return static_cast<std::int32_t>(u32At(p)); }

int himetricToPixels(std::int64_t himetric) {
  // An inch is 2540 units, so a frame 5080 units wide gives 192 pixels.
  return static_cast<int>(std::llround(static_cast<double>(himetric) * 96.0 / 2540.0));
}

// Only the first 256 bytes are searched. XML that is no SVG also passes here and is left to the
// renderer's own check.
bool looksLikeSvg(const std::uint8_t* data, std::size_t size) {
  std::string head(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 256));
  return head.find("<svg") != std::string::npos || head.rfind("<?xml", 0) == 0;
}

// Raster pictures draw at their physical size, as a metafile recorded from
// them would hold it; without a resolution, one pixel is one pixel.
QSize physicalSize(const QImage& image) {
  int dpmX = image.dotsPerMeterX(), dpmY = image.dotsPerMeterY();
  if (dpmX <= 0 || dpmY <= 0) {
    return image.size();
  }
  // A resolution from the file is taken within reason (1 to 10000 pixels a side).
  auto side = [](int pixels, int dpm) {
    // 3779.527559 dots per metre is 96 dpi: 600 pixels at 11811 per metre (300 dpi) become 192.
    return static_cast<int>(std::clamp(std::lround(pixels * 3779.527559 / dpm), 1L, 10000L));
  };
  return QSize(side(image.width(), dpmX), side(image.height(), dpmY));
}

}  // namespace

std::optional<QSize> LogoPicture::metafileSize(const std::uint8_t* data, std::size_t size) {
  // The length is tested first, so that the fixed header offsets read here and below lie inside
  // the bytes.
  if (size < kHeaderBytes || u32At(data) != kEmrHeader || u32At(data + 40) != kEmfSignature) {
    return std::nullopt;
  }
  std::size_t at = 0;
  bool ended = false;
  while (at + 8 <= size) {
    std::uint32_t type = u32At(data + at);
    std::uint32_t length = u32At(data + at + 4);
    // A zero length would stall the walk, and comparing with the bytes left avoids a sum that
    // could wrap.
    if (length < 8 || length % 4 != 0 || length > size - at) {
      return std::nullopt;
    }
    at += length;
    if (type == kEmrEof) {
      ended = true;
      break;
    }
  }
  // Bytes after the end record are ignored; running out before one is a failure.
  if (!ended || u32At(data + 4) < kHeaderBytes) {
    return std::nullopt;
  }
  // Subtracted in 64 bits, as far corners could overflow 32; the absolute value below accepts
  // swapped corners.
  std::int64_t width = static_cast<std::int64_t>(i32At(data + 32)) - i32At(data + 24);
  std::int64_t height = static_cast<std::int64_t>(i32At(data + 36)) - i32At(data + 28);
  QSize pixels(himetricToPixels(std::llabs(width)), himetricToPixels(std::llabs(height)));
  if (pixels.isEmpty() || pixels.width() > 100000 || pixels.height() > 100000) {
    return std::nullopt;
  }
  return pixels;
}

std::optional<LogoPicture> LogoPicture::fromBytes(const std::uint8_t* data, std::size_t size, Accept accept) {
  if (data == nullptr || size == 0 || size > kMaxBytes) {
    return std::nullopt;
  }
  LogoPicture picture;
  // Bytes accepted as a metafile never fall through to the other decoders, even when their
  // conversion fails.
  if (std::optional<QSize> frame = metafileSize(data, size)) {
    // The converter only sees bytes whose records all lie inside them.
    std::vector<char> copy(data, data + size);
    generatorOptions options{};
    options.nameSpace = const_cast<char*>("");
    options.svgDelimiter = true;
    options.emfplus = true;
    options.imgWidth = frame->width();
    options.imgHeight = frame->height();
    char* svg = nullptr;
    std::size_t svgLength = 0;
    int ok = emf2svg(copy.data(), copy.size(), &svg, &svgLength, &options);
    QByteArray text =
        (ok && svg != nullptr) ? QByteArray(svg, static_cast<qsizetype>(svgLength)) : QByteArray();
    // The QByteArray holds its own copy. After a failed conversion it is empty, which leaves the
    // renderer invalid.
    std::free(svg);
    auto renderer = std::make_shared<QSvgRenderer>(text);
    if (!renderer->isValid()) {
      return std::nullopt;
    }
    picture.svg_ = std::move(renderer);
    picture.size_ = *frame;
    return picture;
  }
  if (accept == Accept::MetafileOnly) {
    return std::nullopt;
  }
  QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  if (looksLikeSvg(data, size)) {
    auto renderer = std::make_shared<QSvgRenderer>(bytes);
    if (!renderer->isValid() || renderer->defaultSize().isEmpty()) {
      return std::nullopt;
    }
    picture.size_ = renderer->defaultSize();
    picture.svg_ = std::move(renderer);
    return picture;
  }
  QImage image;
  if (!image.loadFromData(bytes) || image.isNull()) {
    return std::nullopt;
  }
  picture.size_ = physicalSize(image);
  picture.image_ = std::move(image);
  return picture;
}

std::optional<LogoPicture> LogoPicture::fromFile(const std::filesystem::path& path, Accept accept) {
  std::error_code error;
  auto size = std::filesystem::file_size(path, error);
  if (error || size == 0 || size > kMaxBytes) {
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration. A file that
  // cannot be opened yields no bytes, which fromBytes rejects.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return fromBytes(bytes, accept);
}

void LogoPicture::draw(QPainter& painter, const QRectF& target) const {
  if (svg_) {
    svg_->render(&painter, target);
  } else if (!image_.isNull()) {
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(target, image_);
    painter.restore();
  }
}

// Takes the default Accept::Any, so raster and SVG files are loaded too.
std::optional<LogoPicture> FileToMetafile(const std::string& path) {
  return LogoPicture::fromFile(nativePath(path));
}

}  // namespace gui
}  // namespace platform
