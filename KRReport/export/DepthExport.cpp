/*
 * Writes one tab-separated line per sample with time, date, depth and speed, and reads the
 * preference that picks the units. The header and the rows take their unit numbers from the same
 * two helpers, so a caption cannot disagree with the values below it. The caller reads the
 * preference once and passes it in as a flag.
 */
#include "KRReport/export/DepthExport.h"

#include "KRReport/export/ExportText.h"
#include "KRReport/units/CGraphData.h"
#include "shared/registry/ORegistry.h"
#include "shared/registry/SettingsKeys.h"

namespace krreport {
namespace {

// Unit numbers differ between the two quantities: feet is 1 for depth, but the matching speed is
// 2. Both use 0 when feet are not chosen.
constexpr int kFeet = 1, kFeetPerMinute = 2;

int DepthUnit(bool feet) { return feet ? kFeet : 0; }
int SpeedUnit(bool feet) { return feet ? kFeetPerMinute : 0; }

}  // namespace

bool DepthExportInFeet() {
  korvane::ORegistry registry(korvane::ORegistry::RegKey(), korvane::SettingsKey("Fathomel"), false);
  std::uint32_t unit = 0;
  // The value is queried only once the key is open; a failure at either step gives false.
  return registry.GetKey() && registry.QueryDWord("DepthUnit", unit) && unit == 1;
}

std::string BuildDepthExportHeader(bool feet) {
  std::string out = "TIME\tDATE\t";
  out += Narrow(units::CDepth().GetCaption(DepthUnit(feet)));
  out += '\t';
  out += Narrow(units::CSpeed().GetCaption(SpeedUnit(feet)));
  out += '\t';
  out += kLineEnd;
  return out;
}

void WriteDepthExport(ExportOutput& output, const CKorvaneData& set, bool feet) {
  std::string& out = output.Text();
  out += BuildDepthExportHeader(feet);
  units::CDepth depth;
  units::CSpeed speed;
  // The tab is part of each format, so a formatted field brings its own. When Format fails it
  // appends nothing, and the placeholder has to add the tab itself to keep the columns in step.
  LocalTimeText clock("%H:%M:%S\t"), date("%Y-%m-%d\t");
  const int count = set.GetSampleCount();
  for (int i = 0; i < count; ++i) {
    const FileTime64 time = set.GetSampleTime(i);
    if (!clock.Format(time, out)) (out += kInvalidDateTime) += '\t';
    if (!date.Format(time, out)) (out += kInvalidDateTime) += '\t';
    AppendFixed(out, depth.FromBase(set.GetValue(i, kDepth, 0), DepthUnit(feet)), 2);
    out += '\t';
    AppendFixed(out, speed.FromBase(set.GetValue(i, kSpeed, 0), SpeedUnit(feet)), 2);
    // The last field is followed by a tab too, as in the header.
    out += '\t';
    out += kLineEnd;
    output.EndRow();
  }
}

std::string BuildDepthExport(const CKorvaneData& set, bool feet) {
  return ExportToText([&](ExportOutput& out) { WriteDepthExport(out, set, feet); });
}

}  // namespace krreport
