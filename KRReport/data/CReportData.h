#pragma once
// The report data holder: one data set of every recorded data kind, the
// active kind, the first and last sample time over all sets, and the time base
// of live recording. It imports raw data files by their tag and stores its
// sets in the report-data block of graph files (ReportDataBlock.cpp).
//
// A failed load keeps what was held: import and block loads fill fresh sets
// and adopt them only when the whole read succeeded.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "KRReport/data/CKorvaneData.h"
#include "KRReport/data/DataKind.h"

namespace krreport {

class CKRMemVer1Data;

class CReportData {
 public:
  CReportData();
  ~CReportData();
  CReportData(const CReportData&) = delete;
  CReportData& operator=(const CReportData&) = delete;

  // A new holder with this one's kind, times, start counter and tick factor, every set empty.
  std::unique_ptr<CReportData> Copy() const;

  void RemoveAll();
  // Exchanges everything held with another holder: a file load reads into a
  // fresh holder and adopts it only when the whole file was read.
  void SwapContents(CReportData& other) noexcept;
  // Empties one set, then re-detects the kind and the times.
  void ClearSet(int kind);
  void ClearAdvanceData() { ClearSet(kAdvance); }
  // Imports a raw data file or memory-gauge download; false (holder unchanged)
  // for a tag without a set or a file without one whole record. A file shorter
  // than four bytes throws platform::ArchiveError.
  bool ReadRawFile(platform::Archive& ar);
  void DetectKind();
  void UpdateFirstTime();
  void UpdateLastTime();

  void StartLive();
  void TakeLiveSample();
  void SampleActiveSet();

  // The report-data block of a graph file under its document tag ("MRNG",
  // "NRNG", "ORNG", "PRNG"; stored always as "PRNG"). Throws ArchiveError on a
  // damaged block, with the holder unchanged.
  void SerializeByVersion(platform::Archive& ar, std::string_view tag);
  void SerializeAdvanceOnly(platform::Archive& ar);

  // The set of a kind; nullptr for kinds without one (0, 8, out of range).
  CKorvaneData* Set(int kind) const;
  // The active set (kinds without a set use the Advance set).
  CKorvaneData& GetActiveSet() const;
  CKorvaneData& SelectChannel(int kind, int index);
  int GetSampleCount() const { return GetActiveSet().GetSampleCount(); }
  int GetColumn(int kind, int index) const { return GetActiveSet().GetColumn(kind, index); }
  CKRMemVer1Data& MemoryGauge() const;

  int m_nDataKind = kNoData;
  FileTime64 m_ftFirst = 0;
  FileTime64 m_ftLast = 1;
  std::int64_t m_liStart = 0;
  double m_dTickFactor = 0.0;
  FileTime64 m_ftCurrent = 0;
  double m_dValueScale = 1.0;

 private:
  struct Staged;
  bool HoldsSamples(int kind) const;
  FileTime64 ExtremeTime(bool latest) const;
  bool ReadMemoryGauge(platform::Archive& ar);
  void StoreBlock(platform::Archive& ar);
  void LoadBlock(platform::Archive& ar, std::string_view tag);
  void AfterBlock();

  std::array<std::unique_ptr<CKorvaneData>, kDataKindCount> m_sets;
};

}  // namespace krreport
