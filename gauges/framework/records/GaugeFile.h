#pragma once
// The gauge file: everything the gauge window shows apart from the live
// value (layouts, configurations, styles, the gauge list and the sub gauge),
// in sections whose end positions stand in six slots after the header.
//
// Reading never trusts the file: a file that is missing gives the built-in
// records; a foreign file gives the suite's message and the built-in
// records; a damaged one (cut short, a count or index out of range) gives a
// message naming the file, keeps every section read whole and takes the
// built-in records for the rest. The file itself is left alone until the
// next save, and saves are atomic.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "gauges/framework/records/GaugeVariant.h"
#include "gauges/framework/records/OGauge.h"
#include "gauges/framework/records/OGaugeConfig.h"
#include "gauges/framework/records/OGaugeStyle.h"
#include "gauges/framework/records/OLayoutEntryArray.h"
#include "platform/files/Archive.h"

namespace gauges {
inline namespace records {

// A window rectangle with GDI's exclusive right and bottom edges.
struct WindowRect {
  std::int32_t left = 256, top = 256, right = 768, bottom = 768;
  bool operator==(const WindowRect&) const = default;
};

struct GaugeFileContents {
  std::string fileName;
  std::vector<OLayoutEntryArray> layouts;    // never empty; layouts[0] holds the current entry
  std::vector<OGaugeConfig> configurations;  // never empty
  std::vector<OGaugeStyle> styles;           // holds the main and the sub style
  std::vector<OGauge> gauges;                // never empty
  OGauge subGauge;

  // What the window takes from the file.
  WindowRect windowRect;
  bool alwaysOnTop = false;
  std::size_t configIndex = 0;
  std::size_t mainStyleIndex = 0;
  std::size_t subStyleIndex = 1;
  std::size_t gaugeIndex = 0;
  std::uint32_t reserved3 = 0;

  OLayoutEntry& currentEntry() { return layouts.front().GetAt(0); }
  OGaugeConfig& currentConfiguration() { return configurations.at(configIndex); }
  GAUGESTYLE_T& mainStyle() { return styles.at(mainStyleIndex).style; }
  GAUGESTYLE_T& subStyle() { return styles.at(subStyleIndex).style; }
  const GAUGESTYLE_T& mainStyle() const { return styles.at(mainStyleIndex).style; }
  const GAUGESTYLE_T& subStyle() const { return styles.at(subStyleIndex).style; }
  OGauge& currentGauge() { return gauges.at(gaugeIndex); }
};

class GaugeFile {
 public:
  enum class Outcome { Read, Missing, Foreign, Damaged };

  struct Result {
    GaugeFileContents contents;
    Outcome outcome = Outcome::Missing;
  };

  static constexpr const char* kMagic = "KORVANE_GAUGE";
  static constexpr const char* kFactoryName = "Factory gauge";
  static constexpr const char* kForeignMessage = "It is not the korvane gauge file!";
  static constexpr std::uint32_t kVersion = 1;
  static constexpr int kSlots = 6;

  // Reads the file at a native path; the messages go through the prompter.
  static Result Read(const std::filesystem::path& path, const GaugeVariant& variant);
  // Reads from bytes already in memory (`name` names the file in messages).
  static Result ReadBytes(platform::Archive::Bytes bytes, const std::string& name,
                          const GaugeVariant& variant);

  // Writes the whole file atomically (creating its folder, one level, when
  // missing); the contents' file name becomes "Factory gauge". False when
  // nothing could be written; the previous file then stays as it was.
  static bool Write(const std::filesystem::path& path, GaugeFileContents& contents,
                    const GaugeVariant& variant);
  static platform::Archive::Bytes Store(GaugeFileContents& contents, const GaugeVariant& variant);

  // The built-in records of a start without a gauge file.
  static GaugeFileContents NoFileDefaults(const GaugeVariant& variant);
};

}  // namespace records
}  // namespace gauges
