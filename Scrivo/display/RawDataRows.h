#pragma once
// The raw-data list's two layouts: the columns, the label cells and where
// each of the box's twelve raw values goes (vertical: one value column of
// fifteen rows; horizontal: three value columns of four rows). A mode other
// than 0 and 1 has no columns and no rows.

#include <string>
#include <vector>

#include "shared/records/RawAcquisitionRecord.h"

namespace scrivo {

struct RawListColumn {
  const char* title;
  int width;  // pixels
};

struct RawListCell {
  int row;
  int column;
  std::string text;
  bool operator==(const RawListCell&) const = default;
};

std::vector<RawListColumn> RawListColumns(int mode);
int RawListRowCount(int mode);
// The label cells ("Analog", "  Chn 1", ... or "Chn 1" ...).
std::vector<RawListCell> RawListLabels(int mode);
// The value cells of `raw`: analog "%.3f", counter rate "%.1f", accumulated count "%ld".
std::vector<RawListCell> RawListValues(int mode, const korvane::RawAcquisitionRecord& raw);

}  // namespace scrivo
