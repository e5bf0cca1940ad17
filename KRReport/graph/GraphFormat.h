#pragma once
// What a graph reads of the application's current graph format and
// preferences while it scales and draws. The application sets it whenever its
// settings change; until then the defaults below hold.

#include <cstdint>
#include <functional>

namespace krreport {

struct GraphFormatSettings {
  std::int32_t YDivisions = 10;
  std::uint32_t YUseMinMax = 0;        // bit 1 left, bit 2 right: scale from the data
  std::uint32_t YAutoScale = 0;        // bit 1 left, bit 2 right: choose a nice step
  std::int32_t RealTimeFormat = 0;     // 1: 12-hour clock labels
  std::int32_t IncludeJobSummary = 0;  // 0: the company line stands under the title
  // The format's preset for a trace code: limits and unit; false without one.
  std::function<bool(std::uint32_t code, double& min, double& max, std::int32_t& units)> TracePresetLimits;
};

const GraphFormatSettings& CurrentGraphFormat();
void SetCurrentGraphFormat(GraphFormatSettings settings);

}  // namespace krreport
