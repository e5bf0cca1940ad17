/*
 * Stores samples as packed bytes and finds each field through the rows of a SetLayout, so one
 * class serves many record formats. Lookups go from a selector or channel number to a ChannelRow,
 * then through Field or SetField to the bytes. A live sample is built in m_recCurrent, which
 * persists between samples, and appended once its channels are set; setting a channel also widens
 * the extremes in m_recMin and m_recMax. Loaded samples get their extremes from a scan instead.
 */
#include "KRReport/data/RecordDataSet.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace krreport {
namespace {

// The starting range is inverted so that the first ordinary value replaces both ends: 12.5 is
// above -99999 and below 99999, so it becomes maximum and minimum at once.
constexpr double kResetMaximum = -99999.0;
constexpr double kResetMinimum = 99999.0;
// The time follows the four-byte record code directly. That place need not suit the alignment of
// the time type, which is why times are moved with memcpy.
constexpr std::size_t kTimeOffset = 4;
// Records between two pulses of the min/max scan: a few milliseconds' work.
constexpr std::size_t kRecordsPerPulse = std::size_t{1} << 16;
// Bytes of records read into storage at a time.
constexpr std::size_t kReadStep = std::size_t{8} << 20;

}  // namespace

// The layout is held by reference and must outlive the set. Only the code is written here; the
// rest of the current record starts as zeros.
CRecordDataSet::CRecordDataSet(const SetLayout& layout) : m_layout(layout) {
  std::memcpy(m_recCurrent.data(), &layout.liveCode, sizeof layout.liveCode);
}

std::unique_ptr<CKorvaneData> CRecordDataSet::CreateEmpty() const {
  // The new set refers to the same layout object, which is what AdoptData compares. It is a plain
  // CRecordDataSet, even when called on a derived set.
  return std::make_unique<CRecordDataSet>(m_layout);
}

// Takes over samples and extremes only; the current record and the live readers stay this set's
// own. An argument of another class makes the cast throw std::bad_cast.
void CRecordDataSet::AdoptData(CKorvaneData&& loaded) {
  auto& other = dynamic_cast<CRecordDataSet&>(loaded);
  // Layouts are compared by address, so two tables with equal contents still count as different
  // kinds. The check comes before the first move, leaving both sets intact on failure.
  if (&other.m_layout != &m_layout) throw std::invalid_argument("data set of another kind");
  m_arySamples = std::move(other.m_arySamples);
  m_recMax = other.m_recMax;
  m_recMin = other.m_recMin;
}

// The stored form is a record count followed by the packed records. Extremes are not part of it
// and are not recomputed on loading, so ScanMinMax is a separate step.
void CRecordDataSet::Serialize(platform::Archive& ar) {
  const std::size_t size = RecordSize();
  if (ar.isStoring()) {
    ar.writeCount(m_arySamples.size() / size);
    ar.writeBytes(m_arySamples.data(), m_arySamples.size());
    return;
  }
  std::uint64_t count = ar.readCount();
  // The count comes from the archive, so it passes this check before it sizes an allocation.
  ar.requireItems(count, size);
  std::vector<std::uint8_t> samples(count * size);
  ar.readBytes(samples.data(), samples.size());
  // Replaced only after the read has finished; an exception on the way leaves the old samples in
  // place.
  m_arySamples = std::move(samples);
}

int CRecordDataSet::GetSampleCount() const { return static_cast<int>(m_arySamples.size() / RecordSize()); }

std::size_t CRecordDataSet::CheckedIndex(int i) const {
  if (i < 0 || i >= GetSampleCount()) throw std::out_of_range("sample index outside the data set");
  return static_cast<std::size_t>(i);
}

// The span points into the sample storage, so appending, loading or removing samples can
// invalidate it.
std::span<const std::uint8_t> CRecordDataSet::SampleBytes(int i) const {
  return {m_arySamples.data() + CheckedIndex(i) * RecordSize(), RecordSize()};
}

FileTime64 CRecordDataSet::GetSampleTime(int i, FileTime64& out) const {
  out = GetSampleTime(i);
  return out;
}

FileTime64 CRecordDataSet::GetSampleTime(int i) const {
  FileTime64 time;
  std::memcpy(&time, SampleBytes(i).data() + kTimeOffset, sizeof time);
  return time;
}

const ChannelRow* CRecordDataSet::Row(int kind, int index) const {
  for (const ChannelRow& row : m_layout.rows) {
    if (row.kind == kind && row.index == index) return &row;
  }
  return nullptr;
}

// The rule is taken from the kind's row for index 0, and a kind without that row is matched
// exactly. With Pair, index 5 gives the second field here, whereas ColumnRow gives the first.
const ChannelRow* CRecordDataSet::ValueRow(int kind, int index) const {
  const ChannelRow* first = Row(kind, 0);
  if (first == nullptr) return Row(kind, index);
  switch (first->rule) {
    case IndexRule::Single:
      return first;
    case IndexRule::Pair:
      return Row(kind, index != 0 ? 1 : 0);
    case IndexRule::FirstFallback: {
      const ChannelRow* row = Row(kind, index);
      return row != nullptr ? row : first;
    }
    case IndexRule::Strict:
    case IndexRule::ColumnFallback:
      break;
  }
  return Row(kind, index);
}

// Kept apart from ValueRow because the fallbacks differ: under ColumnFallback with four fields,
// index 7 has no value but still reports the column of index 0.
const ChannelRow* CRecordDataSet::ColumnRow(int kind, int index) const {
  const ChannelRow* first = Row(kind, 0);
  if (first == nullptr) return Row(kind, index);
  switch (first->rule) {
    case IndexRule::Pair:
      return Row(kind, index == 1 ? 1 : 0);
    case IndexRule::ColumnFallback:
    case IndexRule::FirstFallback: {
      const ChannelRow* row = Row(kind, index);
      return row != nullptr ? row : first;
    }
    case IndexRule::Single:
      return first;
    case IndexRule::Strict:
      break;
  }
  return Row(kind, index);
}

const ChannelRow* CRecordDataSet::ChannelRowOf(int channel) const {
  // Sets addressed by selector have no channel numbers, so the channel getters answer 0.0 for
  // them.
  if (!m_layout.channelSet) return nullptr;
  for (const ChannelRow& row : m_layout.rows) {
    if (row.column == channel) return &row;
  }
  return nullptr;
}

double CRecordDataSet::Field(const std::uint8_t* record, const ChannelRow& row) {
  // Width 8 is read as a double and any other width as a float. Records are packed, so the copy
  // avoids an unaligned access.
  if (row.width == 8) {
    double value;
    std::memcpy(&value, record + row.offset, sizeof value);
    return value;
  }
  float value;
  std::memcpy(&value, record + row.offset, sizeof value);
  return value;
}

void CRecordDataSet::SetField(std::uint8_t* record, const ChannelRow& row, double value) {
  if (row.width == 8) {
    std::memcpy(record + row.offset, &value, sizeof value);
  } else {
    float narrow = static_cast<float>(value);
    std::memcpy(record + row.offset, &narrow, sizeof narrow);
  }
}

// Without a matching row the answer is 0.0 and the sample index is not checked; with one, a bad
// index throws.
double CRecordDataSet::GetValue(int i, int kind, int index) const {
  const ChannelRow* row = m_layout.channelSet ? nullptr : ValueRow(kind, index);
  if (row == nullptr) return 0.0;
  double value = Field(SampleBytes(i).data(), *row);
  // The gain is matched against the index asked for, not the row it resolved to, so another index
  // that falls back to the same field stays unscaled. A stored 10 with gain 2 and shift 1 reads as
  // 21. Stored bytes and extremes are not touched.
  if (m_layout.gainRule && kind == m_nGainKind && index == m_nGainIndex) value = value * m_dGain + m_dShift;
  return value;
}

double CRecordDataSet::GetMinimum(int kind, int index) const {
  const ChannelRow* row = m_layout.channelSet ? nullptr : ValueRow(kind, index);
  return row == nullptr ? 0.0 : Field(m_recMin.data(), *row);
}

double CRecordDataSet::GetMaximum(int kind, int index) const {
  const ChannelRow* row = m_layout.channelSet ? nullptr : ValueRow(kind, index);
  return row == nullptr ? 0.0 : Field(m_recMax.data(), *row);
}

FileTime64 CRecordDataSet::GetFirstTime(FileTime64& out) const {
  out = GetSampleCount() > 0 ? GetSampleTime(0) : 0;
  return out;
}

FileTime64 CRecordDataSet::GetLastTime(FileTime64& out) const {
  out = GetSampleCount() > 0 ? GetSampleTime(GetSampleCount() - 1) : 0;
  return out;
}

int CRecordDataSet::GetColumn(int kind, int index) const {
  // Zero here means the set has no columns at all, while -1 below means this selector has none.
  if (!m_layout.hasColumns) return 0;
  const ChannelRow* row = ColumnRow(kind, index);
  return row == nullptr ? -1 : row->column;
}

double CRecordDataSet::GetChannelValue(int i, int channel) const {
  const ChannelRow* row = ChannelRowOf(channel);
  return row == nullptr ? 0.0 : Field(SampleBytes(i).data(), *row);
}

double CRecordDataSet::GetChannelMinimum(int channel) const {
  const ChannelRow* row = ChannelRowOf(channel);
  return row == nullptr ? 0.0 : Field(m_recMin.data(), *row);
}

double CRecordDataSet::GetChannelMaximum(int channel) const {
  const ChannelRow* row = ChannelRowOf(channel);
  return row == nullptr ? 0.0 : Field(m_recMax.data(), *row);
}

// Touches only fields listed in the table; each value is narrowed to its field's width on the way
// in.
void CRecordDataSet::SetExtremes(double maximum, double minimum) {
  for (const ChannelRow& row : m_layout.rows) {
    SetField(m_recMax.data(), row, maximum);
    SetField(m_recMin.data(), row, minimum);
  }
}

void CRecordDataSet::ResetMinMax() { SetExtremes(kResetMaximum, kResetMinimum); }

void CRecordDataSet::SetDefaultMinMax() { SetExtremes(1.0, 0.0); }

void CRecordDataSet::ScanMinMax() { ScanExtremes(nullptr); }

// Extremes are gathered in local vectors and stored after the loop, so an exception from Pulse
// leaves the old ones unchanged. NaN fails both comparisons and is passed over. With no samples
// the inverted starting range is what gets stored.
void CRecordDataSet::ScanExtremes(RecordSource* pulse) {
  // One pass over the samples (they may be hundreds of megabytes), every field per record.
  const std::span<const ChannelRow> rows = m_layout.rows;
  std::vector<double> maxima(rows.size(), kResetMaximum);
  std::vector<double> minima(rows.size(), kResetMinimum);
  const std::size_t size = RecordSize();
  const std::size_t pulseEvery = size * kRecordsPerPulse;
  for (std::size_t at = 0; at < m_arySamples.size(); at += size) {
    // Offsets are multiples of the record size, so this holds at record 0, 65536, 131072 and so
    // on.
    if (pulse != nullptr && at % pulseEvery == 0) pulse->Pulse();
    const std::uint8_t* record = m_arySamples.data() + at;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      double value = Field(record, rows[r]);
      if (value > maxima[r]) maxima[r] = value;
      if (value < minima[r]) minima[r] = value;
    }
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    SetField(m_recMax.data(), rows[r], maxima[r]);
    SetField(m_recMin.data(), rows[r], minima[r]);
  }
}

bool CRecordDataSet::ReadRawFile(platform::Archive& ar) {
  ArchiveRecordSource source(ar);
  return ReadRawRecords(source);
}

bool CRecordDataSet::ReadRawRecords(RecordSource& source) {
  // A trailing partial record ends the data; the record codes are not examined.
  // The records go straight into storage of exactly their size.
  const std::size_t size = RecordSize();
  // Dividing before multiplying rounds down to whole records: 1010 bytes of 40-byte records give
  // 1000, and the last 10 are not read.
  const auto whole = static_cast<std::size_t>(source.Remaining() / size * size);
  if (whole > 0) {
    const std::size_t held = m_arySamples.size();
    std::vector<std::uint8_t> grown;
    // Reserving the final size first keeps the growth below from reallocating. Old and new storage
    // exist side by side until the move.
    grown.reserve(held + whole);
    grown.assign(m_arySamples.begin(), m_arySamples.end());
    // Step by step, so the storage is touched as it is read and a cancel
    // never waits for gigabytes to be cleared first.
    while (grown.size() < held + whole) {
      const std::size_t at = grown.size();
      // The last step is cut to what remains, so the size ends at exactly held + whole.
      grown.resize(at + std::min(kReadStep, held + whole - at));
      source.Read(grown.data() + at, grown.size() - at);
    }
    // The set changes only here, so a read that throws leaves the earlier samples as they were.
    m_arySamples = std::move(grown);
  }
  // Counts samples held before the call too: an empty source still gives true for a set that had
  // some. The scan then covers old and new samples together.
  if (GetSampleCount() == 0) return false;
  ScanExtremes(&source);
  return true;
}

void CRecordDataSet::RemoveAll() { m_arySamples = {}; }

bool CRecordDataSet::OpenLive() { return m_live.Open(m_layout.live.readers); }

void CRecordDataSet::CloseLive() { m_live.Close(); }

void CRecordDataSet::TakeLiveSample(FileTime64 time) {
  // Makes the readers exist even if OpenLive was not called, since the fills below address them by
  // position.
  m_live.Prepare(m_layout.live.readers);
  m_live.ReadAll();
  SetCurrentTime(time);
  for (const LiveFill& fill : m_layout.live.fills) {
    const double value = m_live.Value(fill.reader, fill.value);
    if (fill.kind == LiveFill::kChannelNumber) {
      SetCurrentChannelValue(fill.index, value);
    } else {
      SetCurrentValue(fill.kind, fill.index, value);
    }
  }
  // The hook sees the filled channels and may overwrite them; it has to run before the append,
  // which copies the record as it stands.
  AfterLiveChannels(m_live);
  if (const korvane::RawAcquisitionRecord* raw = m_live.Raw()) SetCurrentRawChannels(*raw);
  AppendCurrentSample();
}

// Linear search for the first sample at or after the time. With times 10, 20, 30 over 0 to 2,
// asking for 20 gives 1, 25 gives 2 and 31 gives 3, one past the range. Unless from > to, the
// bounds must be valid sample indexes or GetSampleTime may throw.
int CRecordDataSet::FindSampleAtTime(FileTime64 time, int from, int to) const {
  if (from > to) return from;
  for (int i = from; i <= to; ++i) {
    if (GetSampleTime(i) >= time) return i;
  }
  return to + 1;
}

void CRecordDataSet::SetCurrentTime(FileTime64 time) {
  std::memcpy(m_recCurrent.data(), &m_layout.liveCode, sizeof m_layout.liveCode);
  std::memcpy(m_recCurrent.data() + kTimeOffset, &time, sizeof time);
}

// The row's index picks the array element: channel 2 lies 8 bytes into the voltages and 16 into
// the rates. SetField is used directly, so these channels do not widen the extremes.
void CRecordDataSet::SetCurrentRawChannels(const korvane::RawAcquisitionRecord& raw) {
  if (m_layout.raw == RawChannels::None) return;
  // Copied by value: the raw record is packed.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&raw);
  for (const ChannelRow& row : m_layout.rows) {
    const auto channel = static_cast<std::size_t>(row.index);
    if (row.kind == kVoltage) {
      float volts;
      std::memcpy(&volts, bytes + offsetof(korvane::RawAcquisitionRecord, analog) + 4 * channel,
                  sizeof volts);
      SetField(m_recCurrent.data(), row, volts);
    } else if (row.kind == kFrequency && m_layout.raw == RawChannels::VoltagesAndRates) {
      double rate;
      std::memcpy(&rate, bytes + offsetof(korvane::RawAcquisitionRecord, rate) + 8 * channel, sizeof rate);
      SetField(m_recCurrent.data(), row, rate);
    }
  }
}

void CRecordDataSet::AppendCurrentSample() {
  // The buffer is sized for the largest record, so only this layout's part of it is appended.
  m_arySamples.insert(m_arySamples.end(), m_recCurrent.begin(), m_recCurrent.begin() + RecordSize());
}

// Can only widen the range, so ResetMinMax is needed first if the first sample is to define it.
// Comparing the value read back keeps an extreme equal to what a later read returns, for instance
// 0.1 after rounding to float.
void CRecordDataSet::SetCurrentField(const ChannelRow& row, double value) {
  SetField(m_recCurrent.data(), row, value);
  // The stored (possibly narrowed) value widens the extremes; NaN never does.
  double stored = Field(m_recCurrent.data(), row);
  if (stored < Field(m_recMin.data(), row)) SetField(m_recMin.data(), row, stored);
  if (stored > Field(m_recMax.data(), row)) SetField(m_recMax.data(), row, stored);
}

void CRecordDataSet::SetCurrentValue(int kind, int index, double value) {
  // Voltages and rates are refused here because they arrive through SetCurrentRawChannels.
  if (m_layout.channelSet || kind == kVoltage || kind == kFrequency) return;
  if (const ChannelRow* row = ValueRow(kind, index)) SetCurrentField(*row, value);
}

void CRecordDataSet::SetCurrentChannelValue(int channel, double value) {
  // Channels from liveChannels upward are not settable here even if they have a row; with a limit
  // of 4, channel 4 is ignored.
  if (channel < 0 || channel >= m_layout.liveChannels) return;
  if (const ChannelRow* row = ChannelRowOf(channel)) SetCurrentField(*row, value);
}

int CRecordDataSet::GetFieldOffset(int kind, int index, bool& isFloat) const {
  // In a channel set, index is the channel number and kind is ignored. When no row matches,
  // isFloat keeps the caller's value.
  const ChannelRow* row = m_layout.channelSet ? ChannelRowOf(index) : ValueRow(kind, index);
  if (row == nullptr) return -1;
  isFloat = row->width == 4;
  return row->offset;
}

}  // namespace krreport
