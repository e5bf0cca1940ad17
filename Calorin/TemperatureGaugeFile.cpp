/*
 * Stores the window's settings as eight 32-bit fields inside the shared gauge file frame, which
 * gets the magic text and the refusal message from CalorinKind. ReadFields and WriteFields run as
 * callbacks of that frame and have to agree on order and width.
 */
#include "Calorin/TemperatureGaugeFile.h"

#include "platform/files/Archive.h"
#include "shared/files/GaugeFileFrame.h"

namespace calorin {
namespace {

using platform::Archive;

// Position alone tells the fields apart, so a swap made here but not in WriteFields would exchange
// values such as width and height.
void ReadFields(Archive& ar, CalorinGauge& gauge) {
  gauge.left = ar.read<std::int32_t>();
  gauge.top = ar.read<std::int32_t>();
  gauge.width = ar.read<std::int32_t>();
  gauge.height = ar.read<std::int32_t>();
  gauge.textColor = ar.read<std::uint32_t>();
  gauge.backgroundColor = ar.read<std::uint32_t>();
  gauge.decimals = ar.read<std::int32_t>();
  gauge.displayUnit = ar.read<std::int32_t>();
}

void WriteFields(Archive& ar, const CalorinGauge& gauge) {
  ar.write<std::int32_t>(gauge.left);
  ar.write<std::int32_t>(gauge.top);
  ar.write<std::int32_t>(gauge.width);
  ar.write<std::int32_t>(gauge.height);
  ar.write<std::uint32_t>(gauge.textColor);
  ar.write<std::uint32_t>(gauge.backgroundColor);
  ar.write<std::int32_t>(gauge.decimals);
  ar.write<std::int32_t>(gauge.displayUnit);
}

}  // namespace

namespace {

const korvane::GaugeFileFrame::Kind& CalorinKind() {
  static const korvane::GaugeFileFrame::Kind kind{TemperatureGaugeFile::kMagic,
                                                  "It is not a calorin gauge file!"};
  return kind;
}

}  // namespace

TemperatureGaugeFile::ReadResult TemperatureGaugeFile::Read(const std::string& path, CalorinGauge& gauge) {
  // Works on a copy, so a read that fails halfway leaves the caller's gauge as it was.
  CalorinGauge read = gauge;
  const auto result = korvane::GaugeFileFrame::Read(path, CalorinKind(), read.name,
                                                    [&read](Archive& ar) { ReadFields(ar, read); });
  if (result == korvane::GaugeFileFrame::ReadResult::Read) {
    gauge = read;
  }
  return result;
}

bool TemperatureGaugeFile::Write(const std::string& path, const CalorinGauge& gauge) {
  return korvane::GaugeFileFrame::Write(path, CalorinKind(),
                                        [&gauge](Archive& ar) { WriteFields(ar, gauge); });
}

}  // namespace calorin
