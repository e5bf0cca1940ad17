/*
 * Reads and writes the window settings as a run of 32-bit integers inside the common gauge file
 * frame. Both directions walk the same field table, which keeps them in step.
 */
#include "Flow/FlowGaugeFile.h"

namespace rivulon {
namespace {

using platform::Archive;

const korvane::GaugeFileFrame::Kind& FlowKind() {
  static const korvane::GaugeFileFrame::Kind kind{
      FlowGaugeFile::kMagic, "It is not a korvane flow meter gauge file!", Archive::StringWidth::Wide};
  return kind;
}

// The array order is the file layout, so moving or inserting an entry changes how existing files
// are read. The null past the end stops both loops.
std::int32_t* Fields(FlowGauge& g, std::size_t i) {
  std::int32_t* const fields[] = {&g.left,        &g.top,           &g.width,          &g.height,
                                  &g.alwaysOnTop, &g.flowDecimals,  &g.volumeDecimals, &g.volumeUnit,
                                  &g.timeUnit,    &g.rateVolumeUnit};
  return i < std::size(fields) ? fields[i] : nullptr;
}

}  // namespace

FlowGaugeFile::ReadResult FlowGaugeFile::Read(const std::string& path, FlowGauge& gauge) {
  // Reading goes into a copy, so a failure halfway leaves the caller's settings untouched.
  FlowGauge read = gauge;
  const ReadResult result = korvane::GaugeFileFrame::Read(path, FlowKind(), read.name, [&read](Archive& ar) {
    for (std::size_t i = 0; std::int32_t* field = Fields(read, i); ++i) {
      *field = ar.read<std::int32_t>();
    }
  });
  if (result == ReadResult::Read) {
    gauge = read;
  }
  return result;
}

bool FlowGaugeFile::Write(const std::string& path, const FlowGauge& gauge) {
  // Fields needs a non-const gauge, hence the copy.
  FlowGauge copy = gauge;
  return korvane::GaugeFileFrame::Write(path, FlowKind(), [&copy](Archive& ar) {
    for (std::size_t i = 0; const std::int32_t* field = Fields(copy, i); ++i) {
      ar.write<std::int32_t>(*field);
    }
  });
}

}  // namespace rivulon
