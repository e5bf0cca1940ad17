/*
 * Turns stored font records into QFonts. Narrow and wide records share one template once their
 * face names are decoded, and the point-based entry only converts the height before joining the
 * pixel-based path, which ignores the record's own height.
 */
#include "platform/gui/GdiLogFont.h"

#include <QFontDatabase>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "platform/text/Windows1252.h"

namespace platform {
inline namespace gui {

std::int32_t mulDiv(std::int32_t a, std::int32_t b, std::int32_t c) {
  if (c == 0) {
    return -1;
  }
  // Two 32-bit factors can overflow 32 bits, so the product is taken in 64.
  std::int64_t product = static_cast<std::int64_t>(a) * b;
  std::int64_t half = std::llabs(c) / 2;
  bool negative = (product < 0) != (c < 0);
  // Rounds the magnitude and puts the sign back after: -5 * 1 / 2 gives (5 + 1) / 2 = 3, so -3.
  std::int64_t magnitude = (std::llabs(product) + half) / std::llabs(c);
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

int pixelsFromTenthsOfPoint(std::int32_t tenths) {
  if (tenths == 0) {
    tenths = 100;
  }
  // The sign is dropped: 100 tenths give 13 pixels, -120 give 16.
  return std::max(1, std::abs(mulDiv(tenths, 96, 720)));
}

namespace {

// Wine ships Tahoma outside fontconfig's folders; offer it to Qt once.
void addSuiteFonts() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (const char* path : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"}) {
      std::error_code error;
      // The error_code form does not throw; a font that is not installed is skipped.
      if (std::filesystem::exists(path, error)) {
        QFontDatabase::addApplicationFont(QString::fromLatin1(path));
      }
    }
  });
}

// Either record's metrics on a face.
template <class Record>
QFont fontOfRecord(const QString& face, const Record& font, int pixels) {
  addSuiteFonts();
  QFont out(face);
  out.setPixelSize(std::max(1, pixels));
  // Zero or less means no stated weight and becomes 400; the rest is held to Qt's range.
  int weight = font.lfWeight <= 0 ? 400 : std::clamp(font.lfWeight, 1, 1000);
  out.setWeight(static_cast<QFont::Weight>(weight));
  out.setItalic(font.lfItalic != 0);
  out.setUnderline(font.lfUnderline != 0);
  out.setStrikeOut(font.lfStrikeOut != 0);
  return out;
}

}  // namespace

QFont fontFromPixelHeight(const LogFont& font, int pixels) {
  return fontOfRecord(fromWindows1252(font.faceName()), font, pixels);
}

QFont fontFromPixelHeight(const LogFontW& font, int pixels) {
  return fontOfRecord(QString::fromStdU16String(font.faceName()), font, pixels);
}

QFont fontFromPointLogFont(const LogFont& font) {
  return fontFromPixelHeight(font, pixelsFromTenthsOfPoint(font.lfHeight));
}

}  // namespace gui
}  // namespace platform
