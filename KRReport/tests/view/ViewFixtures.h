#pragma once
// Recordings and screen images the view tests draw.

#include <QImage>
#include <cmath>
#include <string>

#include "shared/records/DataTypeLayout.h"
#include "testsupport/ByteBuilder.h"
#include "testsupport/TestEnvironment.h"

namespace krreport::test {

// A raw recording of the regular data type: one sample a second, every field
// a wave of its own so each trace crosses the plot. Written to `path`, else
// to a new folder.
inline std::string WavyRecording(int samples, std::string path = {}) {
  const korvane::DataTypeLayout& layout = korvane::DataTypeLayoutOf(0);
  korvane::test::ByteBuilder file;
  file.raw({'K', 'R', 'N', '2'});
  for (int i = 0; i < samples; ++i) {
    korvane::test::ByteBuilder record;
    record.u32(layout.code).u32(static_cast<std::uint32_t>(i * 10000000)).u32(0x01D8B000);
    record.bytes.resize(layout.size, 0);
    for (std::size_t f = 0; f < layout.fields.size(); ++f)
      layout.fields[f].StoreIn(record.bytes.data(), 100.0 * (f + 1) + 40.0 * std::sin(i / 6.0 + f));
    file.raw(record);
  }
  if (path.empty()) path = (korvane::test::makeTempDir("view") / "Wavy.krr").string();
  korvane::test::writeBytes(path, file);
  return path;
}

// A flow recording of the older two-meter format ("EU^E"): one sample a
// second, both rates (m3/s: the first 50 .. 250 L/min, the second half of
// it), both volumes, two pressures and a temperature.
inline std::string OlderFlowRecording(int samples) {
  korvane::test::ByteBuilder file;
  file.raw({'E', 'U', '^', 'E'});
  for (int i = 0; i < samples; ++i) {
    const float rate = (150.0f + 100.0f * std::sin(i / 8.0f)) / 60000.0f;
    file.u32(0).u64(0x01D8B00000000000ULL + static_cast<std::uint64_t>(i) * 10'000'000ULL);
    file.f32(rate).f32(0.5f * rate).f32(0.1f * i).f32(0.05f * i);
    file.f32(3000.0f + 200.0f * std::cos(i / 5.0f)).f32(1200.0f).f32(45.0f);
  }
  const std::string path = (korvane::test::makeTempDir("olderflow") / "Flow.krr").string();
  korvane::test::writeBytes(path, file);
  return path;
}

inline QImage ScreenImage(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  const int dotsPerMeter = static_cast<int>(96 / 0.0254 + 0.5);
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  return image;
}

}  // namespace krreport::test
