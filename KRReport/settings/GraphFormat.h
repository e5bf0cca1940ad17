#pragma once
// The current graph format: the layout defaults every new graph starts from
// and the trace presets (one per trace code). It lives only while the program
// runs; every run starts from these defaults.

#include <string>
#include <vector>

#include "KRReport/settings/SYAxisDef.h"

namespace krreport {

class GraphFormat {
 public:
  // Side 0 left, 1 right.
  static constexpr int kLeft = 0;
  static constexpr int kRight = 1;

  // The preset of a trace code; false (out untouched) when there is none.
  bool GetTracePreset(std::uint32_t code, GRAPHAXIS_T& out) const;
  // The preset of a side's first trace (slot other than 1) or second (slot 1).
  // Without a preset only the axis type of `out` is set, to the code.
  bool GetTracePresetFor(int side, int slot, GRAPHAXIS_T& out) const;
  bool GetTracePresetLimits(std::uint32_t code, double& lower, double& upper, std::uint32_t& units) const;
  // Replaces the first preset of the same axis type, else appends "YAxis<position>".
  void SaveTracePreset(const GRAPHAXIS_T& def);
  const std::vector<SYAxisDef>& TracePresets() const { return m_aryPresets; }

  // The trace code of a side's first (slot other than 1) or second trace.
  std::uint32_t TraceType(int side, int slot) const;
  int YAutoScale(int side) const { return (m_nYAutoScale & SideBit(side)) != 0 ? 1 : 0; }
  int IncludeUnits(int side) const { return side == kRight ? m_bRightIncludeUnits : m_bLeftIncludeUnits; }
  static int SideBit(int side) { return side == kRight ? 2 : 1; }

  std::u16string m_strDefaultTitle;
  std::u16string m_strDefaultRemark;
  std::vector<std::u16string> m_aryHeadings;
  std::vector<std::u16string> m_aryDetails;
  int m_nYDivisions = 10;
  int m_nXDivisions = 10;
  int m_bElapsedTime = 0;
  int m_nElapsedUnits = 1;
  int m_nElapsedStart = 0;
  int m_nElapsedStop = 60;
  int m_nYAutoScale = 1;
  int m_bXAutoScale = 1;
  int m_nYUseMinMax = 1;
  int m_nYContinuousUpdate = 1;
  int m_bXContinuousUpdate = 0;
  std::uint32_t m_dwLeftTraceType = 0;
  std::uint32_t m_dwRightTraceType = 0;
  std::uint32_t m_dwLeftTraceType2 = 0;
  std::uint32_t m_dwRightTraceType2 = 0;
  int m_bLeftIncludeUnits = 1;
  int m_bRightIncludeUnits = 1;
  int m_bShowLegend = 0;
  int m_nFileVersionToSave = 0;  // 0 new format (events), 1 original, -1 none
  int m_nRealTimeFormat = 0;     // 0 "Jan 31, 13:00", 1 "Jan 31, 12:00 PM"
  int m_bUseLeftLabel = 0;
  int m_bUseRightLabel = 0;
  std::u16string m_strLeftLabel;
  std::u16string m_strRightLabel;

 private:
  const SYAxisDef* FindPreset(std::uint32_t code) const;

  std::vector<SYAxisDef> m_aryPresets;
};

}  // namespace krreport
