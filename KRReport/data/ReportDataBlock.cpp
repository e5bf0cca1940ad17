// The report-data block of graph files: a data-model version, and for "PRNG"
// the active kind and one entry per set (set id, sample count, the set's
// archive form when the count is above 0). Which entries a block holds
// follows its version; the three older tags hold fixed subsets.

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "KRReport/data/CKRMemVer1Data.h"
#include "KRReport/data/CReportData.h"
#include "KRReport/data/ReportOnlyRecords.h"

namespace krreport {
namespace {

constexpr std::uint32_t kTestArrayId = 0xFF000001;
constexpr int kTestArray = -1;

struct Entry {
  std::uint32_t setId;
  int kind;          // kTestArray for the always-empty 160-byte array
  int presentAbove;  // the entry is in blocks whose version is above this
};

constexpr Entry kEntries[] = {
    {1, kAdvance, INT_MIN},    {2, kFlow, INT_MIN},
    {3, kAbinst, INT_MIN},     {kTestArrayId, kTestArray, INT_MIN},
    {4, kTorqueKind, 4},       {5, kAdv2, 5},
    {6, kFlowVer2, 6},         {7, kMemVer1, 6},
    {8, kReservedKind, 7},     {9, kAdv4, 7},
    {10, kFourTemperature, 7}, {11, kFlowVer3, 8},
    {12, k3Press, 9},          {13, kAdv5, 10},
    {14, kDepthTension, 10},   {15, k2Pres2Temp, 10},
};

// Sets rescanned after their entry is stored.
bool RescannedAfterStoring(int kind) {
  switch (kind) {
    case kAdvance:
    case kFlow:
    case kAbinst:
    case kTorqueKind:
    case kAdv2:
    case kFlowVer2:
    case kFlowVer3:
    case k3Press:
      return true;
    default:
      return false;
  }
}

void SkipTestArray(platform::Archive& ar) {
  std::uint64_t count = ar.readCount();
  ar.requireItems(count, sizeof(RAW_KORVANEADVANCETEST1_SAMPLE));
  ar.seek(ar.position() + count * sizeof(RAW_KORVANEADVANCETEST1_SAMPLE));
}

}  // namespace

// Sets read from a block, adopted only when the whole block has been read.
struct CReportData::Staged {
  std::vector<std::pair<int, std::unique_ptr<CKorvaneData>>> sets;
  int kind = INT_MIN;  // INT_MIN: the block names no kind

  void Load(const CReportData& holder, platform::Archive& ar, int kind) {
    std::unique_ptr<CKorvaneData> fresh = holder.Set(kind)->CreateEmpty();
    fresh->Serialize(ar);
    sets.emplace_back(kind, std::move(fresh));
  }
};

void CReportData::SerializeByVersion(platform::Archive& ar, std::string_view tag) {
  if (ar.isStoring()) {
    StoreBlock(ar);
  } else {
    LoadBlock(ar, tag);
  }
  AfterBlock();
}

void CReportData::AfterBlock() {
  if (m_nDataKind == kNoData) DetectKind();
  UpdateFirstTime();
  UpdateLastTime();
}

void CReportData::StoreBlock(platform::Archive& ar) {
  std::uint32_t version = 9;
  if (HoldsSamples(k3Press)) version = 10;
  if (HoldsSamples(kAdv5) || HoldsSamples(kDepthTension) || HoldsSamples(k2Pres2Temp)) version = 11;
  ar.write<std::uint32_t>(version);
  ar.write<std::int32_t>(m_nDataKind);
  for (const Entry& entry : kEntries) {
    if (static_cast<int>(version) <= entry.presentAbove) continue;
    ar.write<std::uint32_t>(entry.setId);
    CKorvaneData* set = entry.kind == kTestArray ? nullptr : Set(entry.kind);
    // A memory-gauge run of two time packets in a row counts -1: stored as 0,
    // since a reader would otherwise look for a download that is not there.
    int count = set != nullptr ? std::max(set->GetSampleCount(), 0) : 0;
    ar.write<std::int32_t>(count);
    if (count == 0) continue;
    set->Serialize(ar);
    if (RescannedAfterStoring(entry.kind)) set->ScanMinMax();
  }
}

void CReportData::LoadBlock(platform::Archive& ar, std::string_view tag) {
  const auto version = static_cast<std::int32_t>(ar.read<std::uint32_t>());
  Staged staged;
  if (tag == "MRNG") {
    staged.Load(*this, ar, kAdvance);
    staged.Load(*this, ar, kFlow);
  } else if (tag == "NRNG") {
    staged.Load(*this, ar, kAdvance);
    staged.Load(*this, ar, kAbinst);
  } else if (tag == "ORNG") {
    if (version >= 3) staged.kind = ar.read<std::int32_t>();
    if (version >= 2) {
      for (int kind : {kAdvance, kFlow, kAbinst}) staged.Load(*this, ar, kind);
    }
  } else if (tag == "PRNG") {
    staged.kind = ar.read<std::int32_t>();
    for (const Entry& entry : kEntries) {
      if (version <= entry.presentAbove) continue;
      ar.read<std::uint32_t>();  // the set id: the entry's place says which set it is
      if (ar.read<std::int32_t>() <= 0) continue;
      if (entry.kind == kTestArray) {
        SkipTestArray(ar);
      } else if (entry.kind == kReservedKind) {
        throw platform::ArchiveError(platform::ArchiveError::Cause::BadFormat,
                                     "report data: samples for the reserved data kind");
      } else {
        staged.Load(*this, ar, entry.kind);
      }
    }
  }
  for (auto& [kind, fresh] : staged.sets) {
    CKorvaneData* set = Set(kind);
    set->AdoptData(std::move(*fresh));
    if (kind != kMemVer1) set->ScanMinMax();
  }
  if (staged.kind != INT_MIN) m_nDataKind = staged.kind;
}

void CReportData::SerializeAdvanceOnly(platform::Archive& ar) {
  Staged staged;
  staged.Load(*this, ar, kAdvance);
  CKorvaneData& advance = *Set(kAdvance);
  advance.RemoveAll();
  advance.AdoptData(std::move(*staged.sets.front().second));
  advance.ScanMinMax();
  m_nDataKind = kAdvance;
  UpdateFirstTime();
  UpdateLastTime();
}

}  // namespace krreport
