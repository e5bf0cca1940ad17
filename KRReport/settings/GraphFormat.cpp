/*
 * Keeps the trace presets in a plain vector searched from the front by trace code. The getters go
 * through FindPreset and copy the values out; SaveTracePreset overwrites a match or appends, which
 * keeps one preset per code.
 */
#include "KRReport/settings/GraphFormat.h"

#include <string>

namespace krreport {
namespace {

// The preset array grows in steps of ten, as the stored list did.
constexpr std::size_t kPresetGrowth = 10;

std::u16string PresetName(std::size_t position) {
  const std::string digits = "YAxis" + std::to_string(position);
  return {digits.begin(), digits.end()};
}

}  // namespace

// The pointer goes into the vector and dies when SaveTracePreset makes it grow, so callers copy
// from it at once.
const SYAxisDef* GraphFormat::FindPreset(std::uint32_t code) const {
  for (const SYAxisDef& preset : m_aryPresets) {
    if (preset.AxisType() == code) return &preset;
  }
  return nullptr;
}

bool GraphFormat::GetTracePreset(std::uint32_t code, GRAPHAXIS_T& out) const {
  const SYAxisDef* preset = FindPreset(code);
  if (preset == nullptr) return false;
  preset->Get(out);
  return true;
}

// A side other than kRight counts as left.
std::uint32_t GraphFormat::TraceType(int side, int slot) const {
  if (side == kRight) return slot == 1 ? m_dwRightTraceType2 : m_dwRightTraceType;
  return slot == 1 ? m_dwLeftTraceType2 : m_dwLeftTraceType;
}

bool GraphFormat::GetTracePresetFor(int side, int slot, GRAPHAXIS_T& out) const {
  const std::uint32_t code = TraceType(side, slot);
  if (GetTracePreset(code, out)) return true;
  out.AxisType = code;
  return false;
}

// The three outputs are written only when a preset exists.
bool GraphFormat::GetTracePresetLimits(std::uint32_t code, double& lower, double& upper,
                                       std::uint32_t& units) const {
  GRAPHAXIS_T def;
  if (!GetTracePreset(code, def)) return false;
  lower = def.LowerLimit;
  upper = def.UpperLimit;
  units = def.Units;
  return true;
}

void GraphFormat::SaveTracePreset(const GRAPHAXIS_T& def) {
  for (SYAxisDef& preset : m_aryPresets) {
    if (preset.AxisType() == def.AxisType) {
      preset.Set(def);
      return;
    }
  }
  if (m_aryPresets.size() == m_aryPresets.capacity())
    m_aryPresets.reserve(m_aryPresets.size() + kPresetGrowth);
  // The size is read before the append, so the name carries the new preset's own index, starting
  // at "YAxis0".
  m_aryPresets.emplace_back(PresetName(m_aryPresets.size()), def);
}

}  // namespace krreport
