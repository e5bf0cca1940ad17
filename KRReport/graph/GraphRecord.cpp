// The graph's two stored forms: the graph record of graph files (version 6,
// reading every version back to 0) and the settings record of report templates.
#include <algorithm>

#include "KRReport/data/DataKind.h"
#include "KRReport/graph/CGraph.h"
#include "KRReport/graph/GraphTags.h"

namespace krreport {
namespace {

using platform::Archive;
using platform::ArchiveError;

// Division counts read from a file: 0 (or less) becomes 1; a count above the
// cap would make every draw loop for ages.
constexpr std::int32_t kMaxDivisions = 1000;

std::int32_t ClampDivisions(std::int32_t count) { return std::clamp(count, 1, kMaxDivisions); }

void WriteStrings(Archive& ar, const std::vector<std::u16string>& strings) {
  ar.writeCount(strings.size());
  for (const std::u16string& s : strings) ar.writeWideString(s);
}

std::vector<std::u16string> ReadStrings(Archive& ar) {
  const std::uint64_t count = ar.readCount();
  // The count comes from the file, so it is checked before reserve turns it into an allocation.
  ar.requireItems(count, 1);
  std::vector<std::u16string> strings;
  strings.reserve(count);
  for (std::uint64_t i = 0; i < count; ++i) strings.push_back(ar.readWideString());
  return strings;
}

// The two trace-code conversions of old records: index = old code.
constexpr std::uint32_t kOldestTable[] = {0, 5, 6, 9, 4, 1, 3, 10, 11, 12};
constexpr std::uint32_t kOldFlowTable[] = {0, 7, 8, 1, 2, 3, 5, 6, 9, 4};

// Old code 1 becomes 7 with the flow table and 5 with the oldest one; 12 becomes 15 with both; 15
// becomes 18 with the flow table and stays 15 otherwise. Old and new codes overlap, so a record
// must be converted once: a second flow pass would turn that 7 into 6.
std::uint32_t ConvertCode(std::uint32_t code, bool flowTable) {
  if (code >= 1 && code <= 9) return flowTable ? kOldFlowTable[code] : kOldestTable[code];
  if (code >= 10 && code <= 14) return code + 3;
  if (code >= 15 && code <= 17 && flowTable) return code + 3;
  return code;
}

// A torque graph's second RPM used the code the two-flow rate now has; it
// reads as the second RPM channel.
constexpr std::uint32_t kOldSecondRpm = 0x0016;
constexpr std::uint32_t kSecondRpm = 0x0115;

}  // namespace

void CGraph::SerializeRecord(Archive& ar, int dataVersion) {
  if (ar.isStoring()) {
    StoreRecord(ar);
  } else {
    LoadRecord(ar, dataVersion);
  }
}

// Storing can change the graph: zero division counts become 1, and the job text is copied back
// into the details before the const writer runs.
void CGraph::StoreRecord(Archive& ar) {
  if (m_nXDivisions == 0) m_nXDivisions = 1;
  if (m_nYDivisions == 0) m_nYDivisions = 1;
  const std::size_t jobs = m_aryDetails.size();
  // These are the list sizes for which LoadRecordTail takes the mirror from the same entry. A list
  // of ten uses kCompany there and is left alone here.
  if (jobs == 8 || jobs == 9 || jobs > 10) m_aryDetails[kSerialNumber] = m_strJobMirror;
  WriteRecordFields(ar);
}

// The order of the fields is the file format. LoadRecord and LoadRecordTail read them in this
// order for version 6, so a change here needs a new version and a branch there.
void CGraph::WriteRecordFields(Archive& ar) const {
  ar.write<std::uint32_t>(kRecordVersion);
  ar.writeWideString(m_strTitle);
  ar.writeWideString(m_strRemark);
  ar << m_nXDivisions << m_nYDivisions << m_bElapsed << m_nTimeUnit << m_nStartSec << m_nStopSec
     << m_nGraphFormat;
  WriteStrings(ar, m_aryHeadings);
  WriteStrings(ar, m_aryDetails);
  // Two filler words, which the loader reads and drops.
  ar << std::uint32_t{0} << std::uint32_t{0};
  ar << m_nStartTicks << m_nStopTicks << m_ftOrigin << m_ftEnd;
  m_font.write(ar);
  ar.write<std::uint32_t>(kSlotCount);
  for (const GRAPHAXIS_T& slot : m_axis) slot.Write(ar);
  StoreLabels(ar);
}

void CGraph::StoreLabels(Archive& ar) const {
  ar.writeWideString(m_strLabel[0]);
  ar.writeWideString(m_strLabel[1]);
  ar << m_bUseLabel[0] << m_bUseLabel[1] << m_bIncludeUnits[0] << m_bIncludeUnits[1] << m_bShowLegend;
}

void CGraph::LoadLabels(Archive& ar) {
  m_strLabel[0] = ar.readWideString();
  m_strLabel[1] = ar.readWideString();
  ar >> m_bUseLabel[0] >> m_bUseLabel[1] >> m_bIncludeUnits[0] >> m_bIncludeUnits[1] >> m_bShowLegend;
}

// Reads the fields common to all versions, then branches. Version 0 has no format word, string
// lists or tick offsets, and its font follows the slots.
void CGraph::LoadRecord(Archive& ar, int dataVersion) {
  const auto version = ar.read<std::uint32_t>();
  m_strTitle = ar.readWideString();
  m_strRemark = ar.readWideString();
  ar >> m_nXDivisions >> m_nYDivisions >> m_bElapsed >> m_nTimeUnit >> m_nStartSec >> m_nStopSec;
  // The interval unit is not stored in the record and starts out equal to the time unit.
  m_nIntervalUnit = m_nTimeUnit;

  if (version == 0) {
    ar >> m_ftOrigin >> m_ftEnd;
    // Needs the origin and end just read, as version 0 stores its window in seconds.
    DeriveWindow();
    LoadSlots(ar, 2);
    m_font = platform::LogFontW::read(ar);
    ConvertTraceCodes(false);
  } else {
    LoadRecordTail(ar, version, dataVersion);
  }
  FinishRecordLoad();
}

void CGraph::LoadRecordTail(Archive& ar, std::uint32_t version, int dataVersion) {
  ar >> m_nGraphFormat;
  m_aryHeadings = ReadStrings(ar);
  m_aryDetails = ReadStrings(ar);
  ar.read<std::uint32_t>();
  ar.read<std::uint32_t>();
  // Up to version 2 a single 64-bit value stands where the two tick offsets now are; it is skipped
  // to keep the reading position.
  if (version <= 2) {
    ar.read<std::uint64_t>();
  } else {
    ar >> m_nStartTicks >> m_nStopTicks;
  }
  ar >> m_ftOrigin >> m_ftEnd;
  // Equal offsets describe an empty window, so it is worked out from the seconds or from the
  // origin and end instead.
  if (m_nStartTicks == m_nStopTicks) DeriveWindow();

  // Version 6 has a wide font, versions 1 to 5 a narrow one. The slot count is stored from version
  // 4 on, with two slots before that, and labels from version 5 on.
  if (version >= 6) {
    m_font = platform::LogFontW::read(ar);
    LoadSlots(ar, ar.read<std::uint32_t>());
    LoadLabels(ar);
  } else if (version >= 4) {
    LoadNarrowFont(ar);
    LoadSlots(ar, ar.read<std::uint32_t>());
    if (version == 5) LoadLabels(ar);
  } else {
    LoadNarrowFont(ar);
    LoadSlots(ar, 2);
  }

  // Which code table applies depends on the file's tag as well as its data version, so m_nDocTag
  // must be set before the record is loaded.
  const bool earliest = m_nDocTag == kTagMRNG;
  if (version == 1) {
    if (dataVersion < 1) {
      ConvertTraceCodes(false);
    } else if (dataVersion <= 2 && (earliest || m_nDocTag == kTagORNG)) {
      ConvertTraceCodes(true);
    }
    // Version 1 ends here and leaves the job mirror as it was.
    return;
  }
  if (dataVersion < 1 && earliest) {
    ConvertTraceCodes(false);
    // In these files the job text follows the record, so it has to be read here even if the
    // details already hold one. The list is grown to eight entries so that the serial number's
    // place exists.
    m_strJobMirror = ar.readWideString();
    if (m_aryDetails.size() < 8) m_aryDetails.resize(8);
    m_aryDetails[kSerialNumber] = m_strJobMirror;
  } else if (m_aryDetails.size() == 10) {
    m_strJobMirror = m_aryDetails[kCompany];
  } else if (m_aryDetails.size() > 7) {
    m_strJobMirror = m_aryDetails[kSerialNumber];
  }
}

void CGraph::LoadNarrowFont(Archive& ar) { m_font.assignNarrow(platform::LogFont::read(ar)); }

void CGraph::LoadSlots(Archive& ar, std::uint32_t count) {
  // A larger count would write past the end of m_axis.
  if (count > kSlotCount) {
    throw ArchiveError(ArchiveError::Cause::BadFormat, "graph record with more than four trace slots");
  }
  ar.requireItems(count, GRAPHAXIS_T::kBytes);
  // With a smaller count the remaining slots keep what they held.
  for (std::uint32_t i = 0; i < count; ++i) m_axis[i] = GRAPHAXIS_T::Read(ar);
}

// Rebuilds the tick offsets of records that lack them, from the stored seconds or from the origin
// and end.
void CGraph::DeriveWindow() {
  // Wrapping arithmetic: the offsets of a damaged record are nonsense, never undefined.
  if (m_bElapsed) {
    // The stored seconds count from the first data time, while the offsets count from the origin.
    // With data starting 5 seconds after the origin, a start of 10 seconds becomes 15.
    const FileTime64 shift = GetDataFirstTime() - m_ftOrigin;
    const auto start = static_cast<FileTime64>(std::int64_t{m_nStartSec} * kTicksPerSecond) + shift;
    const auto stop = static_cast<FileTime64>(std::int64_t{m_nStopSec} * kTicksPerSecond) + shift;
    m_nStartTicks = static_cast<std::int64_t>(start);
    m_nStopTicks = static_cast<std::int64_t>(stop);
    // The seconds are rewritten to match the shifted ticks, so a second run would shift them
    // again.
    m_nStartSec = static_cast<std::int32_t>(m_nStartTicks / kTicksPerSecond);
    m_nStopSec = static_cast<std::int32_t>(m_nStopTicks / kTicksPerSecond);
    return;
  }
  // A clock axis ignores the stored seconds and takes the whole span from origin to end.
  m_nStartTicks = 0;
  m_nStopTicks = static_cast<std::int64_t>(m_ftEnd - m_ftOrigin);
  m_nStartSec = 0;
  m_nStopSec = static_cast<std::int32_t>(m_nStopTicks / kTicksPerSecond);
}

void CGraph::ConvertTraceCodes(bool flowTable) {
  for (GRAPHAXIS_T& slot : m_axis) slot.AxisType = ConvertCode(slot.AxisType, flowTable);
}

// Last step for every version: brings the counts into range, then derives the fields the record
// does not store.
void CGraph::FinishRecordLoad() {
  m_nXDivisions = ClampDivisions(m_nXDivisions);
  m_nYDivisions = ClampDivisions(m_nYDivisions);
  for (int side = 0; side < 2; ++side) {
    // Relies on the clamp above for a divisor of at least 1. Limits 0 to 200 over 10 divisions
    // give a step of 20.
    m_dYStep[side] = (m_axis[side].UpperLimit - m_axis[side].LowerLimit) / m_nYDivisions;
  }
  const bool torque = GetDataKind() == kTorqueKind;
  for (int i = 0; i < kSlotCount; ++i) {
    if (torque && m_axis[i].AxisType == kOldSecondRpm) m_axis[i].AxisType = kSecondRpm;
    // The signed comparison hides the scale for code 0 and also for codes with the top bit set.
    m_bScaleHidden[i] = static_cast<std::int32_t>(m_axis[i].AxisType) < 1 ? 1 : 0;
  }
}

namespace {

// A side's label flags word: bit 0 = units left out, bit 1 = the label drawn.
std::uint32_t LabelFlags(std::int32_t includeUnits, std::int32_t useLabel) {
  // Bit 0 is inverted: a drawn label with units gives 2, and one without units gives 3.
  return (includeUnits == 0 ? 1u : 0u) | (useLabel != 0 ? 2u : 0u);
}

}  // namespace

// Both directions stand in one method and must keep the same order of fields. Constant words
// written in the first half are read and dropped in the second.
void CGraph::SerializeSettings(Archive& ar) {
  if (ar.isStoring()) {
    // Cleared first, so reserved bytes from a loaded template are not written on.
    m_templateReserved = {};
    ar << kSettingsVersion << m_nGraphFormat << std::uint32_t{0};
    m_font.write(ar);
    ar << std::uint32_t{0} << std::uint32_t{0} << m_nXDivisions << std::uint32_t{m_bElapsed != 0 ? 1u : 0u}
       << m_nTimeUnit << m_nTemplateSpare;
    ar.writeBytes(m_templateReserved.data(), m_templateReserved.size());
    ar << std::uint32_t{0} << std::uint32_t{0} << std::uint32_t{1}
       << std::uint32_t{m_bShowLegend != 0 ? 1u : 0u} << m_nYDivisions
       << static_cast<std::uint32_t>(kSlotCount);
    for (const GRAPHAXIS_T& slot : m_axis) slot.Write(ar);
    for (int side = 0; side < 2; ++side) {
      ar.write<std::uint32_t>(LabelFlags(m_bIncludeUnits[side], m_bUseLabel[side]));
      ar.writeWideString(m_strLabel[side]);
    }
    return;
  }
  // The version is dropped: one layout is read whatever it says.
  ar.read<std::uint32_t>();
  ar >> m_nGraphFormat;
  ar.read<std::uint32_t>();
  m_font = platform::LogFontW::read(ar);
  ar.read<std::uint32_t>();
  ar.read<std::uint32_t>();
  ar >> m_nXDivisions;
  // Bit 0 alone decides; other bits in the word are ignored.
  m_bElapsed = static_cast<std::int32_t>(ar.read<std::uint32_t>() & 1u);
  ar >> m_nTimeUnit >> m_nTemplateSpare;
  ar.readBytes(m_templateReserved.data(), m_templateReserved.size());
  for (int i = 0; i < 3; ++i) ar.read<std::uint32_t>();
  m_bShowLegend = static_cast<std::int32_t>(ar.read<std::uint32_t>() & 1u);
  ar >> m_nYDivisions;
  // The stored slot count is skipped, and kSlotCount slots are read regardless.
  ar.read<std::uint32_t>();
  ar.requireItems(kSlotCount, GRAPHAXIS_T::kBytes);
  for (GRAPHAXIS_T& slot : m_axis) slot = GRAPHAXIS_T::Read(ar);
  for (int side = 0; side < 2; ++side) {
    const auto flags = ar.read<std::uint32_t>();
    m_bIncludeUnits[side] = (flags & 1u) ? 0 : 1;
    m_bUseLabel[side] = (flags & 2u) ? 1 : 0;
    m_strLabel[side] = ar.readWideString();
  }
  m_nXDivisions = ClampDivisions(m_nXDivisions);
  m_nYDivisions = ClampDivisions(m_nYDivisions);
  // Visibility is not part of the template: scales without a trace code are hidden and all traces
  // are shown.
  for (int i = 0; i < kSlotCount; ++i) {
    m_bScaleHidden[i] = m_axis[i].AxisType == 0 ? 1 : 0;
    m_bTraceHidden[i] = 0;
  }
}

}  // namespace krreport
