/*
 * Stores the list as a flag per slot, without sample data, and loads flagged slots as newly
 * constructed holders.
 */
#include "KRReport/data/CReportDataCollect.h"

namespace krreport {

void CReportDataCollect::Serialize(platform::Archive& ar) {
  if (ar.isStoring()) {
    ar.write<std::uint32_t>(1);
    ar.write<std::int32_t>(m_nWord);
    ar.write<std::uint32_t>(static_cast<std::uint32_t>(m_aryData.size()));
    for (const auto& holder : m_aryData) ar.write<std::uint32_t>(holder ? 1 : 0);
    return;
  }
  m_aryData.clear();
  ar.read<std::uint32_t>();
  m_nWord = ar.read<std::int32_t>();
  const std::uint32_t count = ar.read<std::uint32_t>();
  ar.requireItems(count, 4);
  for (std::uint32_t slot = 0; slot < count; ++slot) {
    // A flag other than 1 still adds a null entry, so later holders keep their slot positions.
    m_aryData.push_back(ar.read<std::uint32_t>() == 1 ? std::make_unique<CReportData>() : nullptr);
  }
}

}  // namespace krreport
