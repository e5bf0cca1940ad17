/*
 * Reads a memory gauge's raw download, or its stored form, into one packed byte store of samples
 * plus lists of runs and events. ReadRawFile takes the header first, since packet sizes depend on
 * its channel count, then walks the file block by block and hands each packet to ParsePacket.
 * CompleteRunsAndEvents, BuildChannelTable and ScanMinMax then derive times, table and ranges, in
 * that order. LoadForm restores the store and repeats the same derivation. The getters for times
 * and values work on the selected run and decode samples from the store on demand.
 */
#include "KRReport/data/CKRMemVer1Data.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <stdexcept>

#include "platform/time/Clock.h"

namespace krreport {
namespace {

constexpr std::uint8_t kSync = 0x55;
constexpr std::uint8_t kEndOfBlock = 0xFF;
constexpr std::uint8_t kEndOfData = 0x0F;
constexpr std::uint8_t kSamplePacket = 0x01;
constexpr std::uint8_t kTimePacket = 0x08;
constexpr std::uint8_t kTimeMark = 0x02;
// The length in bytes of a packet of any kind but a sample.
constexpr std::size_t kShortPacket = 10;
constexpr double kNewtonsPerPoundForce = 4.44822161525;
constexpr double kKilopascalsPerPsi = 6.89475729;
constexpr char kFormTag[] = "KRD-0012";

std::uint32_t BigEndian32(const std::uint8_t* at) {
  return static_cast<std::uint32_t>(at[0]) << 24 | static_cast<std::uint32_t>(at[1]) << 16 |
         static_cast<std::uint32_t>(at[2]) << 8 | at[3];
}

float BigEndianFloat(const std::uint8_t* at) {
  std::uint32_t word = BigEndian32(at);
  float value;
  // Copies the bits; a numeric cast would convert the integer's value instead.
  std::memcpy(&value, &word, sizeof value);
  return value;
}

// Seconds since 1970 of a local calendar time; false when a field is out of range.
bool LocalSeconds(const TIME_PACKET_STRUCT& run, std::int64_t& seconds) {
  // The year counts from 2000. A packet's year is one byte and cannot exceed 255, but a stored
  // form holds 32-bit fields, so the limit matters there. Fields are checked one by one: 31
  // February passes, and mktime rolls it into March.
  if (run.month < 1 || run.month > 12 || run.day < 1 || run.day > 31 || run.hour > 23 || run.minute > 59 ||
      run.second > 59 || run.year > 255) {
    return false;
  }
  std::tm fields{};
  fields.tm_year = static_cast<int>(2000 + run.year) - 1900;
  fields.tm_mon = static_cast<int>(run.month) - 1;
  fields.tm_mday = static_cast<int>(run.day);
  fields.tm_hour = static_cast<int>(run.hour);
  fields.tm_min = static_cast<int>(run.minute);
  fields.tm_sec = static_cast<int>(run.second);
  // -1 lets mktime decide whether daylight saving time applied on that date.
  fields.tm_isdst = -1;
  seconds = static_cast<std::int64_t>(std::mktime(&fields));
  return true;
}

// The date and time fields of a time packet or time mark.
TIME_PACKET_STRUCT CalendarOf(std::span<const std::uint8_t> packet) {
  // The packet must have at least 10 bytes, which ParseBlock ensures; byte 6 is passed over.
  TIME_PACKET_STRUCT run;
  run.day = packet[3];
  run.month = packet[4];
  run.year = packet[5];
  run.hour = packet[7];
  run.minute = packet[8];
  run.second = packet[9];
  return run;
}

[[noreturn]] void BadForm(const char* what) {
  throw platform::ArchiveError(platform::ArchiveError::Cause::BadFormat,
                               std::string("memory gauge: ") + what);
}

}  // namespace

CKRMemVer1Data::CKRMemVer1Data() {
  TIME_PACKET_STRUCT reference;
  // LocalSeconds refuses a month or day of 0, so both are set here. Run edges are later given as
  // seconds from this reference.
  reference.month = reference.day = 1;
  LocalSeconds(reference, m_referenceTime);
}

bool CKRMemVer1Data::IsMemoryGaugeFile(const platform::Archive& ar) {
  if (ar.remaining() < 4) return false;
  // Looks at the bytes without moving the archive's position, so a reader that follows still
  // starts at the sync.
  const std::uint8_t* at = ar.bytes().data() + ar.position();
  return at[0] == kSync && at[1] == kSync && at[2] == kSync && at[3] == kSync;
}

bool CKRMemVer1Data::IsMemoryGaugeTag(std::uint32_t firstWord) {
  // 0x01010101 times 0x55 is 0x55555555, which reads the same in either byte order.
  constexpr std::uint32_t kSyncWord = 0x01010101u * kSync;
  return firstWord == kSyncWord;
}

std::unique_ptr<CKorvaneData> CKRMemVer1Data::CreateEmpty() const {
  return std::make_unique<CKRMemVer1Data>();
}

void CKRMemVer1Data::AdoptData(CKorvaneData&& loaded) {
  // A loaded object of another class makes this cast throw std::bad_cast before any member has
  // changed.
  auto& other = dynamic_cast<CKRMemVer1Data&>(loaded);
  const int gainKind = m_nGainKind, gainIndex = m_nGainIndex;
  const double gain = m_dGain, shift = m_dShift;
  // Every member but the gain is the download's.
  m_header = other.m_header;
  m_nChannels = other.m_nChannels;
  m_nSampleCount = other.m_nSampleCount;
  m_samples = std::move(other.m_samples);
  m_nSampleSize = other.m_nSampleSize;
  m_nValuesPerSample = other.m_nValuesPerSample;
  m_nSelectedRun = other.m_nSelectedRun;
  m_channelTypes = std::move(other.m_channelTypes);
  m_events = std::move(other.m_events);
  m_runs = std::move(other.m_runs);
  m_tickOffset = other.m_tickOffset;
  m_nPacketSize = other.m_nPacketSize;
  m_nHeaderLength = other.m_nHeaderLength;
  m_channelTable = std::move(other.m_channelTable);
  m_nGainKind = gainKind;
  m_nGainIndex = gainIndex;
  m_dGain = gain;
  m_dShift = shift;
}

// nullptr stands for no run, and callers treat it as no data. The pointer reaches into m_runs and
// holds only until that vector changes.
const TIME_PACKET_STRUCT* CKRMemVer1Data::Selected() const {
  if (m_nSelectedRun < 0 || static_cast<std::size_t>(m_nSelectedRun) >= m_runs.size()) return nullptr;
  return &m_runs[static_cast<std::size_t>(m_nSelectedRun)];
}

// Each stored sample opens with its tick count, 20 to the second, followed by its 4-byte values,
// all big-endian.
std::uint32_t CKRMemVer1Data::TickCount(int i) const {
  if (!InStore(i)) throw std::out_of_range("memory gauge sample outside the store");
  return BigEndian32(m_samples.data() +
                     static_cast<std::size_t>(i) * static_cast<std::size_t>(m_nSampleSize));
}

// There is no bounds check, so callers test InStore first. With 3 channels a sample takes 32
// bytes, and word 5 of sample 2 lies at 2 * 32 + 4 + 20 = 88.
float CKRMemVer1Data::Word(int sample, int word) const {
  std::size_t at = static_cast<std::size_t>(sample) * static_cast<std::size_t>(m_nSampleSize) + 4 +
                   4 * static_cast<std::size_t>(word);
  return BigEndianFloat(m_samples.data() + at);
}

// A row's position in this table is also its word number within a sample, which GetValue gets by
// subtracting pointers.
const SKRMEMDataTypeID* CKRMemVer1Data::FindRow(int kind, int index) const {
  for (const SKRMEMDataTypeID& row : m_channelTable) {
    if (row.valueKind == kind && row.index == index) return &row;
  }
  return nullptr;
}

double CKRMemVer1Data::ToBaseUnit(const SKRMEMDataTypeID& row, double value) {
  // The gauge records newtons and kilopascals; the report's base units are lbf and psi.
  if (row.valueKind == kTension) return value / kNewtonsPerPoundForce;
  if (row.valueKind == kPressure) return value / kKilopascalsPerPsi;
  return value;
}

int CKRMemVer1Data::GetSampleCount() const {
  const TIME_PACKET_STRUCT* run = Selected();
  return run == nullptr || m_samples.empty() ? 0 : run->sampleCount;
}

// `i` counts from the start of the selected run. A failed lookup returns 0 and leaves `out` alone.
FileTime64 CKRMemVer1Data::GetSampleTime(int i, FileTime64& out) const {
  const TIME_PACKET_STRUCT* run = Selected();
  if (run == nullptr || i < 0) return 0;
  const int sample = run->firstSample + i;
  if (sample >= run->lastSample || !InStore(sample)) return 0;
  FileTime64 first = 0;
  GetFirstTime(first);
  // Tick 50 is 2.5 s, or 25,000,000 units of 100 ns after the run's start.
  const float seconds = static_cast<float>(TickCount(sample)) / 20.0f;
  out = first + static_cast<FileTime64>(static_cast<std::int64_t>(seconds * 10000000.0f));
  return out;
}

FileTime64 CKRMemVer1Data::GetSampleTime(int i) const {
  FileTime64 time = 0;
  return GetSampleTime(i, time);
}

double CKRMemVer1Data::GetValue(int i, int kind, int index) const {
  const SKRMEMDataTypeID* row = FindRow(kind, index);
  const TIME_PACKET_STRUCT* run = Selected();
  if (row == nullptr || run == nullptr) return 0.0;
  const int sample = run->firstSample + i;
  // The first test catches a negative `i`. The run's last sample is accepted here, while
  // GetSampleTime stops before it.
  if (sample < run->firstSample || sample > run->lastSample || !InStore(sample)) return 0.0;
  return ToBaseUnit(*row, Word(sample, static_cast<int>(row - m_channelTable.data())));
}

double CKRMemVer1Data::GetMinimum(int kind, int index) const {
  const SKRMEMDataTypeID* row = FindRow(kind, index);
  return row == nullptr ? 0.0 : row->minimum;
}

double CKRMemVer1Data::GetMaximum(int kind, int index) const {
  const SKRMEMDataTypeID* row = FindRow(kind, index);
  return row == nullptr ? 0.0 : row->maximum;
}

// Returns 0 with `out` untouched when no run is selected or the fields cannot be converted.
FileTime64 CKRMemVer1Data::GetFirstTime(FileTime64& out) const {
  const TIME_PACKET_STRUCT* run = Selected();
  if (run == nullptr) return 0;
  // The gauge's local calendar fields, encoded without a time-zone change.
  platform::SystemTime fields;
  fields.wYear = static_cast<std::uint16_t>(2000 + run->year);
  fields.wMonth = static_cast<std::uint16_t>(run->month);
  fields.wDay = static_cast<std::uint16_t>(run->day);
  fields.wHour = static_cast<std::uint16_t>(run->hour);
  fields.wMinute = static_cast<std::uint16_t>(run->minute);
  fields.wSecond = static_cast<std::uint16_t>(run->second);
  FileTime64 time = 0;
  if (!platform::systemTimeToFileTime(fields, time)) return 0;
  out = time;
  return time;
}

FileTime64 CKRMemVer1Data::GetLastTime(FileTime64& out) const {
  const TIME_PACKET_STRUCT* run = Selected();
  if (run == nullptr) return 0;
  FileTime64 first = 0;
  GetFirstTime(first);
  // The duration is in seconds, so 90.5 s adds 905,000,000 units.
  out = first + static_cast<FileTime64>(static_cast<std::int64_t>(run->duration * 10000000.0));
  return out;
}

void CKRMemVer1Data::SetDefaultMinMax() {
  for (SKRMEMDataTypeID& row : m_channelTable) {
    row.minimum = 0.0f;
    row.maximum = 1.0f;
  }
}

void CKRMemVer1Data::ScanMinMax() {
  // The reset matters when there is no sample to scan: a second call would otherwise convert
  // ranges that are already converted.
  SetDefaultMinMax();
  const TIME_PACKET_STRUCT* run = Selected();
  if (run != nullptr && InStore(run->firstSample)) {
    for (std::size_t r = 0; r < m_channelTable.size(); ++r) {
      const int word = static_cast<int>(r);
      // Starting from the run's first value keeps 0 out of the range of a channel that stays far
      // from it. A later NaN fails both comparisons and changes nothing.
      float minimum = Word(run->firstSample, word), maximum = minimum;
      for (int s = run->firstSample + 1; s < run->lastSample && InStore(s); ++s) {
        float value = Word(s, word);
        if (value < minimum) minimum = value;
        if (value > maximum) maximum = value;
      }
      m_channelTable[r].minimum = minimum;
      m_channelTable[r].maximum = maximum;
    }
  }
  // The scan compares values in recorded units; they are converted once, at the end.
  for (SKRMEMDataTypeID& row : m_channelTable) {
    row.minimum = static_cast<float>(ToBaseUnit(row, row.minimum));
    row.maximum = static_cast<float>(ToBaseUnit(row, row.maximum));
  }
}

// The header, channel count, sample sizes and selected run stay as they were; LoadForm overwrites
// them afterwards.
void CKRMemVer1Data::RemoveAll() {
  m_samples = {};
  m_nSampleCount = 0;
  m_events.clear();
  m_runs.clear();
  m_channelTable.clear();
  m_channelTypes.clear();
}

// Gives the first index from `from` to `to` whose time is not before `time`, or to + 1 when there
// is none. The plain walk does not need times to rise, which a time mark can upset. An index
// without a sample has time 0 and so counts as early.
int CKRMemVer1Data::FindSampleAtTime(FileTime64 time, int from, int to) const {
  if (Selected() == nullptr) return 0;
  if (from > to) return from;
  for (int i = from; i <= to; ++i) {
    if (GetSampleTime(i) >= time) return i;
  }
  return to + 1;
}

bool CKRMemVer1Data::ParseHeader(std::span<const std::uint8_t> block) {
  // Offsets from the sync bytes, which open the file.
  if (block.size() < 49) return false;
  const std::uint8_t* h = block.data();
  m_header.a = h[4];
  m_header.l = h[5];
  for (std::size_t i = 0; i < 5; ++i) m_header.group1[i] = BigEndianFloat(h + 6 + 4 * i);
  m_header.b = h[26];
  for (std::size_t i = 0; i < 5; ++i) m_header.group2[i] = BigEndianFloat(h + 27 + 4 * i);
  m_header.c = h[47];
  m_nChannels = h[48];
  const std::size_t n = static_cast<std::size_t>(m_nChannels);
  // With n known, the rest can be checked: n type bytes, two single bytes and four floats follow
  // the first 49 bytes, and 49 + n + 2 + 16 = 67 + n.
  if (block.size() < 67 + n) return false;
  m_channelTypes.assign(h + 49, h + 49 + n);
  m_header.d = h[49 + n];
  m_header.e = h[50 + n];
  for (std::size_t i = 0; i < 4; ++i) m_header.group3[i] = BigEndianFloat(h + 51 + n + 4 * i);
  m_nHeaderLength = static_cast<std::int32_t>(m_header.l) + 2;
  // The 4 extra values are two depths and two speeds. Three channels give 7 values: a packet of 34
  // bytes (kind, second byte, tick, values) and a stored sample of 32, without the first two
  // bytes.
  m_nValuesPerSample = m_nChannels + 4;
  m_nPacketSize = m_nValuesPerSample * 4 + 6;
  m_nSampleSize = m_nValuesPerSample * 4 + 4;
  return true;
}

// A time packet opens a run at the next sample to come and closes the one before it: after 120
// samples the old run ends at 119 and the new one starts at 120. The offset is cleared because it
// was measured from the old run's start.
bool CKRMemVer1Data::StartRun(std::span<const std::uint8_t> packet) {
  TIME_PACKET_STRUCT run = CalendarOf(packet);
  if (!LocalSeconds(run, run.startTime)) return false;
  run.firstSample = m_nSampleCount;
  if (!m_runs.empty()) m_runs.back().lastSample = m_nSampleCount - 1;
  m_runs.push_back(run);
  m_tickOffset = 0;
  return true;
}

bool CKRMemVer1Data::MarkTime(std::span<const std::uint8_t> packet) {
  TIME_PACKET_STRUCT mark = CalendarOf(packet);
  std::int64_t seconds = 0;
  // A mark needs a run to measure from; false here ends the whole read.
  if (m_runs.empty() || !LocalSeconds(mark, seconds)) return false;
  // A mark 60 s after the run's start adds 1200 to the ticks that follow. A mark before the start
  // wraps as unsigned, and the 32-bit addition in ParsePacket wraps it back: an offset of -20
  // turns tick 100 into 80.
  m_tickOffset = static_cast<std::uint32_t>(20 * (seconds - m_runs.back().startTime));
  return true;
}

bool CKRMemVer1Data::ParsePacket(std::span<const std::uint8_t> packet, std::uint32_t& positionInBlock) {
  if (packet[0] == kSamplePacket) {
    std::uint32_t tick = BigEndian32(packet.data() + 2) + m_tickOffset;
    // The corrected tick goes back in big-endian order because TickCount reads it so. From byte 6
    // on the values are kept as received.
    const std::uint8_t tickBytes[4] = {static_cast<std::uint8_t>(tick >> 24),
                                       static_cast<std::uint8_t>(tick >> 16),
                                       static_cast<std::uint8_t>(tick >> 8), static_cast<std::uint8_t>(tick)};
    m_samples.insert(m_samples.end(), tickBytes, tickBytes + 4);
    m_samples.insert(m_samples.end(), packet.begin() + 6, packet.end());
    ++m_nSampleCount;
    return true;
  }
  // Time packets and time marks take effect first and are then listed as events like the other
  // kinds.
  if (packet[0] == kTimePacket && !StartRun(packet)) return false;
  if (packet[0] == kTimeMark && !MarkTime(packet)) return false;
  EVENT_PAKET_STRUCT event;
  event.kind = packet[0];
  event.secondByte = packet[1];
  event.valueA = BigEndianFloat(packet.data() + 2);
  event.valueB = BigEndianFloat(packet.data() + 6);
  // Counts the block's events from 1; samples are left out.
  event.positionInBlock = ++positionInBlock;
  // The index of the next sample to arrive, which does not exist if the data ends here.
  event.sampleIndex = m_nSampleCount;
  m_events.push_back(event);
  return true;
}

// False means that a time packet or time mark was refused. A block without a sync, or with a
// packet cut short, is not an error.
bool CKRMemVer1Data::ParseBlock(std::span<const std::uint8_t> block) {
  std::size_t sync = 0;
  while (sync + 4 <= block.size() && !(block[sync] == kSync && block[sync + 1] == kSync &&
                                       block[sync + 2] == kSync && block[sync + 3] == kSync)) {
    ++sync;
  }
  if (sync + 4 > block.size()) return true;  // no sync: nothing in this block
  std::size_t at = sync + 4;
  if (m_firstBlock) {
    // In the first block the header follows the sync. Its length byte, at offset 5, counts the
    // bytes after itself, so packets start at 6 plus that count. In later blocks they start right
    // after the sync.
    at = sync + 6 + m_header.l;
    m_firstBlock = false;
  }
  std::uint32_t positionInBlock = 0;
  while (at < block.size()) {
    const std::uint8_t kind = block[at];
    // Ends this block alone, while kEndOfData also stops the loop in ReadRawFile.
    if (kind == kEndOfBlock) break;
    if (kind == kEndOfData) {
      m_endOfData = true;
      break;
    }
    const std::size_t size = kind == kSamplePacket ? static_cast<std::size_t>(m_nPacketSize) : kShortPacket;
    // A packet that the block cuts off is dropped; it is not continued from the next block.
    if (at + size > block.size()) break;
    if (!ParsePacket(block.subspan(at, size), positionInBlock)) return false;
    at += size;
  }
  return true;
}

// Falls back to the first run, so m_runs must not be empty; CompleteRunsAndEvents returns early in
// that case.
const TIME_PACKET_STRUCT& CKRMemVer1Data::RunHolding(int sample) const {
  for (const TIME_PACKET_STRUCT& run : m_runs) {
    if (run.firstSample <= sample && sample <= run.lastSample) return run;
  }
  return m_runs.front();
}

// Needs the lastSample of each run, so the final run must be closed before this is called.
void CKRMemVer1Data::CompleteRunsAndEvents() {
  if (m_runs.empty()) return;
  // An event or run edge that no sample backs takes tick 0: nothing is read outside the store.
  auto tickOf = [this](int sample) { return InStore(sample) ? TickCount(sample) : 0u; };
  for (EVENT_PAKET_STRUCT& event : m_events) {
    // Integer division keeps whole seconds: tick 130 adds 6.
    event.time = RunHolding(event.sampleIndex).startTime + tickOf(event.sampleIndex) / 20;
  }
  auto secondsOf = [&](int sample) {
    // The distance to the reference stays a double, because a float holds each whole second only
    // up to 2^24, about 194 days.
    return static_cast<double>(static_cast<float>(tickOf(sample)) / 20.0f) +
           static_cast<double>(RunHolding(sample).startTime - m_referenceTime);
  };
  for (TIME_PACKET_STRUCT& run : m_runs) {
    // The last sample is not counted, just as GetSampleTime and ScanMinMax stop before it: samples
    // 10 through 19 count 9.
    run.sampleCount = run.lastSample - run.firstSample;
    run.startSeconds = secondsOf(run.firstSample);
    run.endSeconds = secondsOf(run.lastSample);
    run.duration = run.endSeconds - run.startSeconds;
  }
}

void CKRMemVer1Data::BuildChannelTable() {
  // Rows must stand in the order of a sample's words: two depths, two speeds, then one row per
  // channel.
  m_channelTable = {{kDepth, 0, 0.0f, 1.0f, "Depth"},
                    {kDepth, 1, 0.0f, 1.0f, "Secondary Depth"},
                    {kSpeed, 0, 0.0f, 1.0f, "Primary Speed"},
                    {kSpeed, 1, 0.0f, 1.0f, "Secondary Speed"}};
  static constexpr const char* kNames[] = {"Tension", "Pressure", "Temperature"};
  int seen[3] = {0, 0, 0};
  for (std::int32_t type : m_channelTypes) {
    if (type < 0 || type > 2) {
      // A type outside 0 to 2 still takes a row; without it the rows that follow would point at
      // the wrong word.
      m_channelTable.push_back({kNoValue, 0, 0.0f, 1.0f, "None"});
      continue;
    }
    // Types 0, 1, 0 become Tension, Pressure and Tension 1, with indexes 0, 0 and 1.
    const int index = seen[type]++;
    std::string name = kNames[type];
    if (index > 0) name += " " + std::to_string(index);
    // Relies on the value kinds for tension, pressure and temperature having consecutive numbers
    // in this order.
    m_channelTable.push_back({kTension + type, index, 0.0f, 1.0f, name});
  }
}

// On false the object may be left holding part of the file.
bool CKRMemVer1Data::ReadRawFile(platform::Archive& ar) {
  m_nSampleCount = 0;
  m_events.clear();
  m_runs.clear();
  m_samples.clear();
  m_endOfData = false;
  m_firstBlock = true;
  m_tickOffset = 0;
  const std::size_t firstSize = std::min(kBlockSize, ar.remaining());
  std::vector<std::uint8_t> block = ar.readBytes(firstSize);
  if (!ParseHeader(block)) return false;
  while (true) {
    if (!ParseBlock(block)) return false;
    // A block shorter than kBlockSize can only be the last one.
    if (block.size() < kBlockSize || m_endOfData || ar.remaining() == 0) break;
    block = ar.readBytes(std::min(kBlockSize, ar.remaining()));
  }
  if (m_runs.empty()) return false;  // no time packet: no run
  // No later time packet closes the final run, so it is closed here, before anything is derived
  // from run edges.
  m_runs.back().lastSample = m_nSampleCount - 1;
  CompleteRunsAndEvents();
  if (GetSampleCount() == 0) return false;
  // ScanMinMax fills in the rows made here, so it has to come second.
  BuildChannelTable();
  ScanMinMax();
  return true;
}

void CKRMemVer1Data::Serialize(platform::Archive& ar) {
  if (ar.isStoring()) {
    StoreForm(ar);
  } else {
    LoadForm(ar);
  }
}

// LoadForm reads these fields in the same order. Start times, event times, durations, channel
// names and ranges are not stored, since loading derives them again.
void CKRMemVer1Data::StoreForm(platform::Archive& ar) const {
  ar.write<std::uint32_t>(0);
  // Eight characters, without the terminating zero.
  ar.writeBytes(kFormTag, 8);
  ar.write<std::uint32_t>(m_header.a);
  ar.write<std::uint32_t>(m_header.l);
  for (float value : m_header.group1) ar.write<float>(value);
  ar.write<std::uint32_t>(m_header.b);
  for (float value : m_header.group2) ar.write<float>(value);
  ar.write<std::uint32_t>(m_header.c);
  ar.write<std::uint32_t>(static_cast<std::uint32_t>(m_channelTypes.size()));
  for (std::int32_t type : m_channelTypes) ar.write<std::int32_t>(type);
  ar.write<std::uint32_t>(m_header.d);
  ar.write<std::uint32_t>(m_header.e);
  for (float value : m_header.group3) ar.write<float>(value);
  ar.write<std::uint32_t>(static_cast<std::uint32_t>(m_runs.size()));
  for (const TIME_PACKET_STRUCT& run : m_runs) {
    for (std::uint32_t field : {run.year, run.month, run.day, run.hour, run.minute, run.second}) {
      ar.write<std::uint32_t>(field);
    }
    ar.write<std::int32_t>(run.firstSample);
    ar.write<std::int32_t>(run.lastSample);
    // A run of two time packets in a row counts -1; stored as 0 (recomputed on loading).
    ar.write<std::int32_t>(std::max(run.sampleCount, 0));
  }
  ar.write<std::uint32_t>(static_cast<std::uint32_t>(m_events.size()));
  for (const EVENT_PAKET_STRUCT& event : m_events) {
    ar.write<std::uint32_t>(event.kind);
    ar.write<std::uint32_t>(event.secondByte);
    ar.write<float>(event.valueA);
    ar.write<float>(event.valueB);
    ar.write<std::uint32_t>(event.positionInBlock);
    ar.write<std::int32_t>(event.sampleIndex);
  }
  ar.write<std::int32_t>(m_nValuesPerSample);
  ar.write<std::int32_t>(m_nSelectedRun);
  ar.write<std::int32_t>(m_nSampleCount);
  ar.write<std::int32_t>(m_nSampleSize);
  // The samples go out as the raw bytes of the store, so their words stay big-endian.
  ar.writeBytes(m_samples.data(), m_samples.size());
}

void CKRMemVer1Data::LoadForm(platform::Archive& ar) {
  RemoveAll();
  ar.read<std::uint32_t>();
  ar.readBytes(8);  // the form's tag, not compared
  m_header.a = ar.read<std::uint32_t>();
  m_header.l = ar.read<std::uint32_t>();
  for (float& value : m_header.group1) value = ar.read<float>();
  m_header.b = ar.read<std::uint32_t>();
  for (float& value : m_header.group2) value = ar.read<float>();
  m_header.c = ar.read<std::uint32_t>();
  const std::uint32_t channels = ar.read<std::uint32_t>();
  // Each count is put to requireItems before its loop runs; 4 is the size of one type in bytes.
  ar.requireItems(channels, 4);
  m_nChannels = static_cast<std::int32_t>(channels);
  for (std::uint32_t i = 0; i < channels; ++i) m_channelTypes.push_back(ar.read<std::int32_t>());
  m_header.d = ar.read<std::uint32_t>();
  m_header.e = ar.read<std::uint32_t>();
  for (float& value : m_header.group3) value = ar.read<float>();
  const std::uint32_t runs = ar.read<std::uint32_t>();
  // Nine 4-byte fields per run: six for the date and time, three for the sample numbers.
  ar.requireItems(runs, 9 * 4);
  for (std::uint32_t i = 0; i < runs; ++i) {
    TIME_PACKET_STRUCT run;
    for (std::uint32_t* field : {&run.year, &run.month, &run.day, &run.hour, &run.minute, &run.second}) {
      *field = ar.read<std::uint32_t>();
    }
    run.firstSample = ar.read<std::int32_t>();
    run.lastSample = ar.read<std::int32_t>();
    ar.read<std::int32_t>();  // the count, recomputed below
    if (!LocalSeconds(run, run.startTime)) BadForm("a run with an invalid date");
    m_runs.push_back(run);
  }
  const std::uint32_t events = ar.read<std::uint32_t>();
  ar.requireItems(events, 6 * 4);
  for (std::uint32_t i = 0; i < events; ++i) {
    EVENT_PAKET_STRUCT event;
    event.kind = ar.read<std::uint32_t>();
    event.secondByte = ar.read<std::uint32_t>();
    event.valueA = ar.read<float>();
    event.valueB = ar.read<float>();
    event.positionInBlock = ar.read<std::uint32_t>();
    event.sampleIndex = ar.read<std::int32_t>();
    m_events.push_back(event);
  }
  m_nValuesPerSample = ar.read<std::int32_t>();
  // Not checked here, because Selected() treats an index outside the runs as no run.
  m_nSelectedRun = ar.read<std::int32_t>();
  m_nSampleCount = ar.read<std::int32_t>();
  m_nSampleSize = ar.read<std::int32_t>();
  // The sample size follows from the channel count; a form that says otherwise is damaged.
  if (m_nValuesPerSample != m_nChannels + 4 || m_nSampleSize != (m_nChannels + 4) * 4 + 4 ||
      m_nSampleCount < 0) {
    BadForm("sample size does not match the channel count");
  }
  ar.requireItems(static_cast<std::uint64_t>(m_nSampleCount), static_cast<std::size_t>(m_nSampleSize));
  m_samples =
      ar.readBytes(static_cast<std::size_t>(m_nSampleCount) * static_cast<std::size_t>(m_nSampleSize));
  // Neither this size nor the header length is in the form, so both are worked out again as
  // ParseHeader does.
  m_nPacketSize = m_nValuesPerSample * 4 + 6;
  m_nHeaderLength = static_cast<std::int32_t>(m_header.l) + 2;
  CompleteRunsAndEvents();
  // Without samples the channel table stays empty, so GetValue and the range getters return 0.
  if (GetSampleCount() != 0) {
    BuildChannelTable();
    ScanMinMax();
  }
}

}  // namespace krreport
