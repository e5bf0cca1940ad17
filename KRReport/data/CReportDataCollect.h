#pragma once
// A list of report data holders with one further word. Nothing creates one;
// its record is kept so a file holding one reads: u32 1, the word, the count,
// then per slot 1 and the holder's (empty) record, or 0 for an empty slot.

#include <cstdint>
#include <memory>
#include <vector>

#include "KRReport/data/CReportData.h"

namespace krreport {

class CReportDataCollect {
 public:
  void Serialize(platform::Archive& ar);

  std::int32_t m_nWord = 0;
  std::vector<std::unique_ptr<CReportData>> m_aryData;
};

}  // namespace krreport
