#pragma once
// A data set over one fixed-size sample record, described by a table: which
// field answers which channel selector (and column), how channel indexes map
// to fields, and how live samples are coded. The thirteen record sets are this
// class with their own tables (RecordSets.h).
//
// Samples are held packed, back to back, exactly as the file holds them, so a
// set takes no more memory than its records.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "KRReport/data/CKorvaneData.h"
#include "KRReport/data/LiveReaders.h"

namespace krreport {

// How the channel index of a selector picks among a kind's fields.
enum class IndexRule : std::uint8_t {
  Single,          // one field: every index answers it
  Pair,            // values: any nonzero index is the second; columns: only index 1 is
  Strict,          // only the listed indexes; others are absent
  ColumnFallback,  // values: only the listed indexes; columns: others give index 0's column
  FirstFallback,   // indexes 1 and 2 are the second and third; any other the first
};

struct ChannelRow {
  int kind;
  int index;
  std::uint16_t offset;
  std::uint8_t width;  // 4: f32, 8: f64
  int column;          // for a channel set: the channel number
  IndexRule rule;
};

// Which raw acquisition channels a live sample copies.
enum class RawChannels : std::uint8_t { None, Voltages, VoltagesAndRates };

struct SetLayout {
  std::size_t recordSize;
  std::uint32_t liveCode;
  std::span<const ChannelRow> rows;
  bool hasColumns;   // false: GetColumn answers 0 for every selector
  bool channelSet;   // answers by channel number, not by selector
  int liveChannels;  // channel sets: channels that live samples set
  bool gainRule;     // GetValue applies the temporary gain
  RawChannels raw;
  LivePlan live;
};

class CRecordDataSet : public CKorvaneData {
 public:
  static constexpr std::size_t kLargestRecord = 108;

  explicit CRecordDataSet(const SetLayout& layout);

  std::unique_ptr<CKorvaneData> CreateEmpty() const override;
  void AdoptData(CKorvaneData&& loaded) override;
  void Serialize(platform::Archive& ar) override;

  int GetSampleCount() const override;
  FileTime64 GetSampleTime(int i, FileTime64& out) const override;
  FileTime64 GetSampleTime(int i) const override;
  double GetValue(int i, int kind, int index) const override;
  double GetMinimum(int kind, int index) const override;
  double GetMaximum(int kind, int index) const override;
  FileTime64 GetFirstTime(FileTime64& out) const override;
  FileTime64 GetLastTime(FileTime64& out) const override;
  int GetColumn(int kind, int index) const override;
  double GetChannelValue(int i, int channel) const override;
  double GetChannelMinimum(int channel) const override;
  double GetChannelMaximum(int channel) const override;
  void ResetMinMax() override;
  void SetDefaultMinMax() override;
  void ScanMinMax() override;
  bool ReadRawFile(platform::Archive& ar) override;
  // Appends the source's whole records and scans them; the source's progress
  // hears from the scan too, so a cancel stops it.
  bool ReadRawRecords(RecordSource& source) override;
  bool OpenLive() override;
  void CloseLive() override;
  void TakeLiveSample(FileTime64 time) override;
  void RemoveAll() override;
  int FindSampleAtTime(FileTime64 time, int from, int to) const override;
  void SetCurrentTime(FileTime64 time) override;
  void SetCurrentRawChannels(const korvane::RawAcquisitionRecord& raw) override;
  void AppendCurrentSample() override;
  void SetCurrentValue(int kind, int index, double value) override;
  void SetCurrentChannelValue(int channel, double value) override;
  int GetFieldOffset(int kind, int index, bool& isFloat) const override;

  std::size_t RecordSize() const { return m_layout.recordSize; }
  // Sample i's bytes as the file holds them.
  std::span<const std::uint8_t> SampleBytes(int i) const;
  // Bytes the samples take in memory (their array's capacity).
  std::size_t SampleMemoryBytes() const { return m_arySamples.capacity(); }
  std::span<const std::uint8_t> CurrentRecord() const { return {m_recCurrent.data(), RecordSize()}; }

 protected:
  const SetLayout& Layout() const { return m_layout; }
  // Runs after a live sample's channels are set and before it is appended.
  virtual void AfterLiveChannels(const LiveReaders& live) { (void)live; }

 private:
  using Record = std::array<std::uint8_t, kLargestRecord>;

  const ChannelRow* ValueRow(int kind, int index) const;
  const ChannelRow* ColumnRow(int kind, int index) const;
  const ChannelRow* ChannelRowOf(int channel) const;
  const ChannelRow* Row(int kind, int index) const;
  std::size_t CheckedIndex(int i) const;
  static double Field(const std::uint8_t* record, const ChannelRow& row);
  static void SetField(std::uint8_t* record, const ChannelRow& row, double value);
  void SetCurrentField(const ChannelRow& row, double value);
  void SetExtremes(double maximum, double minimum);
  // The min/max scan; `pulse` (may be null) hears from it every so many records.
  void ScanExtremes(RecordSource* pulse);

  const SetLayout& m_layout;
  std::vector<std::uint8_t> m_arySamples;
  Record m_recMax{};
  Record m_recMin{};
  Record m_recCurrent{};
  LiveReaders m_live;
};

}  // namespace krreport
