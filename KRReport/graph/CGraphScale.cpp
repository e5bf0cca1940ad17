// A graph's scale choices: the limits of a trace the axis pages edit, and the
// scales kept covering the data while recording.
#include <algorithm>
#include <array>

#include "KRReport/data/CKorvaneData.h"
#include "KRReport/graph/CGraph.h"
#include "KRReport/graph/GraphFormat.h"
#include "KRReport/scale/AxisScale.h"
#include "KRReport/units/CGraphData.h"

namespace krreport {

namespace {

constexpr std::int32_t kAutoScaleFlag = 8;
// UpdateAutoScale gives a slot a new step once keeping its old one would take more than 20
// divisions.
constexpr std::int32_t kMostDivisions = 20;
constexpr std::uint32_t kFlowRateId = 7;
constexpr std::int32_t kFlowRatePresetUnit = 15;

}  // namespace

void CGraph::CalcScale(std::uint32_t flags, double& min, double& max, std::int32_t& count,
                       double& step) const {
  CalcAxisScale(flags, m_nMaxYDivisions, min, max, count, step);
}

// The range starts at 0 to 500 and is replaced by the data's extremes or by the format's preset,
// then rounded if the side's autoscale bit is set. divisions and units are in-out: they keep the
// caller's values where no branch sets them.
void CGraph::AutoScaleTrace(int side, std::uint32_t code, std::int32_t& divisions, double& min, double& max,
                            std::int32_t& units) const {
  const GraphFormatSettings& format = CurrentGraphFormat();
  // Side 0 tests bit 1 and side 1 tests bit 2 of the format's masks.
  const auto sideBit = static_cast<std::uint32_t>(side + 1);
  if (side == m_nDivLinkSide) divisions = format.YDivisions;
  min = 0.0;
  max = 500.0;
  if ((format.YUseMinMax & sideBit) != 0) {
    CKorvaneData* set = nullptr;
    int kind = 0, channel = 0;
    // A side set to follow the data but without a channel stays at 0 to 500; the preset is not
    // asked.
    if (SelectTraceChannel(code, set, kind, channel)) {
      min = set->GetMinimum(kind, channel);
      max = set->GetMaximum(kind, channel);
    }
    if ((code & 0xFFu) == kFlowRateId) units = kFlowRatePresetUnit;
  } else if (format.TracePresetLimits) {
    // The callback fills copies, so a preset that returns false leaves the outputs untouched.
    double presetMin = 0.0, presetMax = 500.0;
    std::int32_t presetUnits = units;
    if (format.TracePresetLimits(code, presetMin, presetMax, presetUnits)) {
      min = presetMin;
      max = presetMax;
      units = presetUnits;
    }
  }
  if ((format.YAutoScale & sideBit) != 0) {
    double step = 0.0;
    if (side == m_nDivLinkSide)
      AutoScaleMaxDivisions(min, max, divisions, step);
    else
      AutoScaleFixed(min, max, divisions, step);
  }
}

// Works in two passes because the slots share one division count: the first finds the largest
// count needed, the second fits each slot's limits to it. Slot 0's flag decides for all of them.
void CGraph::UpdateAutoScale() {
  if ((m_nScaleFlags[0] & kAutoScaleFlag) == 0) return;
  std::int32_t count = m_nYDivisions;
  std::array<double, kSlotCount> lo{}, hi{}, st{};
  for (int s = 0; s < kSlotCount; ++s) {
    GRAPHAXIS_T& axis = m_axis[s];
    CKorvaneData* set = nullptr;
    int kind = 0, channel = 0;
    if (SelectTraceChannel(axis.AxisType, set, kind, channel)) {
      hi[s] = set->GetMaximum(kind, channel);
      lo[s] = set->GetMinimum(kind, channel);
      // The limits are in the axis's unit, so the data's extremes are converted before they are
      // compared with them.
      if (const auto unit = CreateUnitsForDataType(axis.AxisType)) {
        hi[s] = unit->FromBase(hi[s], static_cast<int>(axis.Units));
        lo[s] = unit->FromBase(lo[s], static_cast<int>(axis.Units));
      }
      hi[s] = std::max(hi[s], axis.UpperLimit);
      lo[s] = axis.LowerLimit;  // the bottom never follows the data
    }
    // Every slot keeps its step, so a slot without data of its own (no trace,
    // or a computed one) is snapped to the division count with its range.
    st[s] = (axis.UpperLimit - axis.LowerLimit) / std::max(m_nYDivisions, 1);
    // An all-zero range has no say in the count but still goes through the second pass.
    if (hi[s] == 0.0 && lo[s] == 0.0) continue;
    std::int32_t n = m_nYDivisions;
    // Snapping works on copies, so a result above the cap can be dropped and the unsnapped limits
    // refitted.
    double snapStep = st[s], snapLo = lo[s], snapHi = hi[s];
    SnapRangeToStep(n, snapStep, snapLo, snapHi);
    if (n > kMostDivisions) {
      AutoScaleFixed(lo[s], hi[s], kMostDivisions, st[s]);
    } else {
      count = std::max(count, n);
      lo[s] = snapLo;
      hi[s] = snapHi;
    }
  }
  for (int s = 0; s < kSlotCount; ++s) {
    // Thirteen divisions of 10 span 130: a range of 0 to 120 keeps its step, while 0 to 250 gets a
    // new one.
    if (count * st[s] >= hi[s] - lo[s])
      SnapMinFixedCount(count, st[s], lo[s], hi[s]);
    else
      AutoScaleFixed(lo[s], hi[s], count, st[s]);
    m_axis[s].UpperLimit = hi[s];
    m_axis[s].LowerLimit = lo[s];
  }
  if (count > 0) m_nYDivisions = count;
}

// Scales the value by 10^max and drops digits until the last one is not zero. For 0.25 and max 3,
// 250 ends in 0, then 25 ends in 5, which gives 2 decimals.
int CGraph::CountDecimals(double value, int max) {
  if (max < 1) return 0;
  std::int64_t p = 1;
  for (int k = 0; k < max; ++k) p *= 10;
  for (int k = 0; k < max; ++k) {
    if (static_cast<std::int64_t>(static_cast<double>(p) * value) % 10 > 0) return max - k;
    p /= 10;
  }
  return 0;
}

}  // namespace krreport
