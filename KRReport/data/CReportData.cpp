/*
 * Routes raw data files, clearing and live sampling into an array of data sets indexed by kind,
 * and keeps the active kind and the overall time span beside them. A tagged import goes from the
 * first four bytes to a kind and then to that kind's set, after which the times are recomputed; a
 * memory-gauge download is read into a fresh set and adopted. Calls on the active set fall back to
 * the Advance set when the kind has none. Live recording needs StartLive before TakeLiveSample,
 * since later times are offsets from the start it stores.
 */
#include "KRReport/data/CReportData.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "KRReport/data/CKRMemVer1Data.h"
#include "KRReport/data/RecordSets.h"
#include "platform/time/Clock.h"

namespace krreport {
namespace {

// The order in which DetectKind looks for the first set that holds samples.
constexpr std::array kDetectOrder{kAdvance,         kAdv2,     kDepthTension, kFlow,   kFlowVer2,
                                  k2Pres2Temp,      kFlowVer3, kMemVer1,      kAbinst, kTorqueKind,
                                  kFourTemperature, kAdv4,     kAdv5,         k3Press};

}  // namespace

// The kNoData and kReservedKind slots stay null, so loops over the sets test the pointer and Set
// can return nullptr for a kind within range.
CReportData::CReportData() {
  m_sets[kAdvance] = std::make_unique<CKRAdvanceData>();
  m_sets[kFlow] = std::make_unique<CKRFlowData>();
  m_sets[kAbinst] = std::make_unique<CKRFlowData_ABINST>();
  m_sets[kTorqueKind] = std::make_unique<CKRTorqueData>();
  m_sets[kAdv2] = std::make_unique<CKRAdv2Data>();
  m_sets[kFlowVer2] = std::make_unique<CKRFlowVer2Data>();
  m_sets[kMemVer1] = std::make_unique<CKRMemVer1Data>();
  m_sets[kAdv4] = std::make_unique<CKRAdv4Data>();
  m_sets[kFourTemperature] = std::make_unique<CKRFourTemperatureData>();
  m_sets[kFlowVer3] = std::make_unique<CKRFlowVer3Data>();
  m_sets[k3Press] = std::make_unique<CKR3PressData>();
  m_sets[kAdv5] = std::make_unique<CKRAdv5Data>();
  m_sets[kDepthTension] = std::make_unique<CKRDepthTensionData>();
  m_sets[k2Pres2Temp] = std::make_unique<CKR2Pres2TempData>();
}

CReportData::~CReportData() = default;

// The copy's current time and value scale start at their defaults, 0 and 1.0, rather than at this
// holder's values.
std::unique_ptr<CReportData> CReportData::Copy() const {
  auto copy = std::make_unique<CReportData>();
  copy->m_nDataKind = m_nDataKind;
  copy->m_ftFirst = m_ftFirst;
  copy->m_ftLast = m_ftLast;
  copy->m_liStart = m_liStart;
  copy->m_dTickFactor = m_dTickFactor;
  return copy;
}

CKorvaneData* CReportData::Set(int kind) const {
  if (kind < 0 || kind >= kDataKindCount) return nullptr;
  return m_sets[static_cast<std::size_t>(kind)].get();
}

CKorvaneData& CReportData::GetActiveSet() const {
  CKorvaneData* set = Set(m_nDataKind);
  return set != nullptr ? *set : *m_sets[kAdvance];
}

CKorvaneData& CReportData::SelectChannel(int kind, int index) {
  CKorvaneData& set = GetActiveSet();
  set.SelectChannel(kind, index);
  return set;
}

// The downcast holds because the constructor puts this type in the slot, and swapping whole arrays
// or adopting data leaves it there.
CKRMemVer1Data& CReportData::MemoryGauge() const { return static_cast<CKRMemVer1Data&>(*m_sets[kMemVer1]); }

void CReportData::SwapContents(CReportData& other) noexcept {
  std::swap(m_nDataKind, other.m_nDataKind);
  std::swap(m_ftFirst, other.m_ftFirst);
  std::swap(m_ftLast, other.m_ftLast);
  std::swap(m_liStart, other.m_liStart);
  std::swap(m_dTickFactor, other.m_dTickFactor);
  std::swap(m_ftCurrent, other.m_ftCurrent);
  std::swap(m_dValueScale, other.m_dValueScale);
  m_sets.swap(other.m_sets);
}

void CReportData::RemoveAll() {
  m_nDataKind = kNoData;
  m_ftFirst = 0;
  m_ftLast = 1;
  for (auto& set : m_sets) {
    if (set) set->RemoveAll();
  }
  for (auto& set : m_sets) {
    if (set) set->ResetMinMax();
  }
}

void CReportData::ClearSet(int kind) {
  CKorvaneData* set = Set(kind);
  if (set == nullptr) return;
  set->RemoveAll();
  set->ResetMinMax();
  // Runs after the emptying, so the cleared set no longer counts. When no set holds samples the
  // kind stays as it was, while both times become 0.
  DetectKind();
  UpdateFirstTime();
  UpdateLastTime();
}

bool CReportData::HoldsSamples(int kind) const {
  const CKorvaneData* set = Set(kind);
  if (set == nullptr) return false;
  // A memory-gauge run of two time packets in a row counts -1, and holds samples here.
  return kind == kMemVer1 ? set->GetSampleCount() != 0 : set->GetSampleCount() > 0;
}

// The first match in kDetectOrder wins, not the lowest number: with samples in both kFlow (2) and
// kAdv2 (5), the kind becomes kAdv2.
void CReportData::DetectKind() {
  for (DataKind kind : kDetectOrder) {
    if (HoldsSamples(kind)) {
      m_nDataKind = kind;
      return;
    }
  }
}

FileTime64 CReportData::ExtremeTime(bool latest) const {
  // Times compare as signed 64-bit values here; no set with samples gives 0.
  bool any = false;
  std::int64_t extreme = 0;
  for (const auto& set : m_sets) {
    if (!set || set->GetSampleCount() <= 0) continue;
    FileTime64 time = 0;
    auto value = static_cast<std::int64_t>(latest ? set->GetLastTime(time) : set->GetFirstTime(time));
    // The first time found is taken whatever its value; compared with the initial 0, a positive
    // time could never become the earliest. For times 500 and 300 the earliest goes 500, then 300.
    if (!any || (latest ? value > extreme : value < extreme)) extreme = value;
    any = true;
  }
  return static_cast<FileTime64>(extreme);
}

void CReportData::UpdateFirstTime() { m_ftFirst = ExtremeTime(false); }

void CReportData::UpdateLastTime() { m_ftLast = ExtremeTime(true); }

bool CReportData::ReadMemoryGauge(platform::Archive& ar) {
  CKRMemVer1Data& held = MemoryGauge();
  auto fresh = std::make_unique<CKRMemVer1Data>();
  // The run choice is passed on before reading, so it is in place while the fresh set parses the
  // download.
  fresh->SelectRun(held.SelectedRun());
  if (!fresh->ReadRawFile(ar)) return false;
  held.AdoptData(std::move(*fresh));
  m_nDataKind = kMemVer1;
  return true;
}

// The set pointer needs no null test, because the kinds in the tag table all get a set in the
// constructor.
bool CReportData::ReadTagged(std::uint32_t tag, RecordSource& source) {
  DataKind kind = DataKindOfTag(tag);
  if (kind == kNoData) return false;
  // A set's import appends whole records only, so a refused file changes nothing.
  if (!Set(kind)->ReadRawRecords(source)) return false;
  m_nDataKind = kind;
  UpdateFirstTime();
  UpdateLastTime();
  return true;
}

bool CReportData::ReadRawFile(platform::Archive& ar) {
  if (CKRMemVer1Data::IsMemoryGaugeFile(ar)) {
    if (!ReadMemoryGauge(ar)) return false;
    UpdateFirstTime();
    UpdateLastTime();
    return true;
  }
  // The sync test kept the position, so this read consumes the tag and leaves the source at the
  // first record.
  const auto tag = ar.read<std::uint32_t>();
  ArchiveRecordSource source(ar);
  return ReadTagged(tag, source);
}

bool CReportData::ImportRawFile(const std::filesystem::path& path, const ReadProgress& progress) {
  FileRecordSource file(path, progress);
  std::array<std::uint8_t, 4> tagBytes{};
  file.Read(tagBytes.data(), tagBytes.size());
  // The first byte is the lowest: 01 02 03 04 gives 0x04030201. The last byte is widened to
  // unsigned first, because shifting 0x80 or more by 24 as an int would reach the sign bit.
  const std::uint32_t tag = tagBytes[0] | (tagBytes[1] << 8) | (tagBytes[2] << 16) |
                            (static_cast<std::uint32_t>(tagBytes[3]) << 24);
  if (CKRMemVer1Data::IsMemoryGaugeTag(tag)) {
    // ReadRawFile repeats the sync test, so this archive has to begin with the four bytes already
    // read above.
    platform::Archive ar = file.LoadWhole();
    return ReadRawFile(ar);
  }
  return ReadTagged(tag, file);
}

// Moves data set by set, so this holder's set objects and their gain members stay, unlike in
// SwapContents. The live time base, current time and value scale are not taken over.
void CReportData::AdoptAll(CReportData& loaded) {
  for (std::size_t kind = 0; kind < m_sets.size(); ++kind) {
    if (!m_sets[kind] || !loaded.m_sets[kind]) continue;
    m_sets[kind]->AdoptData(std::move(*loaded.m_sets[kind]));
    if (m_sets[kind]->GetSampleCount() == 0) m_sets[kind]->ResetMinMax();
  }
  m_nDataKind = loaded.m_nDataKind;
  m_ftFirst = loaded.m_ftFirst;
  m_ftLast = loaded.m_ftLast;
}

void CReportData::SampleActiveSet() {
  // Without the kNoData test, GetActiveSet would fall back and send the sample to the Advance set.
  if (m_nDataKind == kNoData || m_nDataKind == kMemVer1 || m_nDataKind == kReservedKind) return;
  GetActiveSet().TakeLiveSample(m_ftCurrent);
}

void CReportData::StartLive() {
  if (m_nDataKind != kMemVer1 && m_nDataKind != kReservedKind && Set(m_nDataKind) != nullptr) {
    Set(m_nDataKind)->OpenLive();
  }
  platform::Clock& clock = platform::clock();
  FileTime64 now = clock.systemTimeAsFileTime();
  m_liStart = clock.performanceCounter();
  m_ftFirst = m_ftCurrent = now;
  // One unit past the start keeps the span from being empty until the next sample.
  m_ftLast = now + 1;
  SampleActiveSet();
  m_dTickFactor = 1.0;
  std::int64_t frequency = clock.performanceFrequency();
  // File times count 100 ns units, 10,000,000 a second. A counter running at 2,500,000 a second
  // gives a factor of 4.0; a frequency of 0 leaves 1.0.
  if (frequency > 0) m_dTickFactor = 10000000.0 / static_cast<double>(frequency);
}

void CReportData::TakeLiveSample() {
  std::int64_t counter = platform::clock().performanceCounter();
  double elapsed = static_cast<double>(counter - m_liStart) * m_dTickFactor;
  // Measured from the start each time, so rounding does not build up; m_ftFirst must still be the
  // time taken with m_liStart. With factor 4.0, 2,500,000 counts add 10,000,000, one second.
  m_ftCurrent = m_ftFirst + static_cast<FileTime64>(static_cast<std::int64_t>(std::trunc(elapsed)));
  SampleActiveSet();
  m_ftLast = m_ftCurrent;
}

}  // namespace krreport
