#pragma once
// What an export takes from the first view's graph: its columns (one per
// shown trace, with the unit object that converts and names it) and its time
// axis (elapsed or clock time, elapsed unit, origin and window).

#include <memory>
#include <string>
#include <vector>

#include "KRReport/data/CKorvaneData.h"
#include "KRReport/units/CGraphData.h"

namespace krreport {

struct ExportColumn {
  int m_nValueKind = kNoValue;
  int m_nChannel = 0;
  std::unique_ptr<units::CGraphData> m_pUnits;
  int m_nUnit = 0;

  // The sample's value in the column's unit, appended in the column's precision.
  void AppendValue(std::string& out, const CKorvaneData& set, int sample) const;
};

struct ExportTimeAxis {
  bool m_bElapsed = false;
  int m_nTimeUnit = 0;  // 0 seconds, 1 minutes, 2 hours, 3 days
  FileTime64 m_ftOrigin = 0;
  FileTime64 m_ftStart = 0;  // the graph's window
  FileTime64 m_ftEnd = 0;

  // Elapsed time of `time` from the origin in the elapsed unit.
  double Elapsed(FileTime64 time) const;
};

struct ExportLayout {
  ExportTimeAxis m_time;
  std::vector<ExportColumn> m_columns;
};

}  // namespace krreport
