/*
 * Converts between list positions and data kinds through one table, kKindAt, which also sets the
 * order of the names, so a change to the table moves all three together.
 */
#include "KRReport/settings/DataSource.h"

#include <array>

#include "KRReport/data/DataKind.h"

namespace krreport {
namespace {

// The list's order is not the kinds' order: four temperatures come before
// the fourth advance kind.
constexpr std::array<int, kDataSourceCount> kKindAt{
    kAdvance,         kFlow, kAbinst,   kTorqueKind, kAdv2, kFlowVer2,     kMemVer1,
    kFourTemperature, kAdv4, kFlowVer3, k3Press,     kAdv5, kDepthTension, k2Pres2Temp,
};

}  // namespace

// "Unknown" at position 14 is out of range here and so becomes kAdvance.
int DataKindFromSourceIndex(int index) {
  return index >= 0 && index < kDataSourceCount ? kKindAt[static_cast<std::size_t>(index)] : kAdvance;
}

// The fallback 0 is also the position of kAdvance, so a caller cannot tell the two apart.
int SourceIndexFromDataKind(int kind) {
  for (int index = 0; index < kDataSourceCount; ++index) {
    if (kKindAt[static_cast<std::size_t>(index)] == kind) return index;
  }
  return 0;
}

std::vector<std::string> DataSourceNames(bool withUnknown) {
  std::vector<std::string> names;
  names.reserve(kKindAt.size() + 1);
  for (const int kind : kKindAt) names.emplace_back(DataSourceName(kind));
  if (withUnknown) names.emplace_back("Unknown");
  return names;
}

}  // namespace krreport
