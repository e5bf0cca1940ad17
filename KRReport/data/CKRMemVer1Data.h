#pragma once
// The memory-gauge download (.krm, MemoryGaugeDumpFile): a gauge's own recording read out after the
// job, in 512-byte big-endian blocks that each begin after the sync bytes
// 55 55 55 55. It is a sequence of runs, each started by a time packet; the
// set shows one run at a time and stores itself in graph files as "KRD-0012".

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "KRReport/data/CKorvaneData.h"

namespace krreport {

// One run: a time packet and the samples up to the next one.
struct TIME_PACKET_STRUCT {
  std::uint32_t year = 0;  // year - 2000, as the packet gives it
  std::uint32_t month = 0, day = 0, hour = 0, minute = 0, second = 0;
  std::int64_t startTime = 0;  // seconds since 1970, the fields read as local time
  std::int32_t firstSample = 0;
  std::int32_t lastSample = 0;   // inclusive
  std::int32_t sampleCount = 0;  // last - first: the last sample is not shown
  double duration = 0.0;
  double startSeconds = 0.0;  // since the reference time
  double endSeconds = 0.0;
};

// One event, time or time-mark packet.
struct EVENT_PAKET_STRUCT {
  std::uint32_t kind = 0;
  std::uint32_t secondByte = 0;
  float valueA = 0.0f;
  float valueB = 0.0f;
  std::uint32_t positionInBlock = 0;
  std::int32_t sampleIndex = 0;
  std::int64_t time = 0;  // seconds since 1970
};

// One value word of every sample: which channel it answers, and its range over the selected run.
struct SKRMEMDataTypeID {
  int valueKind = 0;
  int index = 0;
  float minimum = 0.0f;
  float maximum = 1.0f;
  std::string name;
};

class CKRMemVer1Data : public CKorvaneData {
 public:
  static constexpr std::size_t kBlockSize = 512;
  // The open dialog's file type of downloads.
  static constexpr const char* kFileTypeName = "QMR files";
  static constexpr const char* kFilePattern = "*.krm";

  CKRMemVer1Data();

  // True when the archive's next four bytes are the sync bytes; the position is kept.
  static bool IsMemoryGaugeFile(const platform::Archive& ar);
  // Whether a file beginning with this little-endian word is a download.
  static bool IsMemoryGaugeTag(std::uint32_t firstWord);

  std::unique_ptr<CKorvaneData> CreateEmpty() const override;
  void AdoptData(CKorvaneData&& loaded) override;
  // The "KRD-0012" form.
  void Serialize(platform::Archive& ar) override;

  int GetSampleCount() const override;
  FileTime64 GetSampleTime(int i, FileTime64& out) const override;
  FileTime64 GetSampleTime(int i) const override;
  double GetValue(int i, int kind, int index) const override;
  double GetMinimum(int kind, int index) const override;
  double GetMaximum(int kind, int index) const override;
  FileTime64 GetFirstTime(FileTime64& out) const override;
  FileTime64 GetLastTime(FileTime64& out) const override;
  void SetDefaultMinMax() override;
  void ScanMinMax() override;
  bool ReadRawFile(platform::Archive& ar) override;
  void RemoveAll() override;
  int FindSampleAtTime(FileTime64 time, int from, int to) const override;

  int SelectedRun() const { return m_nSelectedRun; }
  void SelectRun(int run) { m_nSelectedRun = run; }
  const std::vector<TIME_PACKET_STRUCT>& Runs() const { return m_runs; }
  const std::vector<EVENT_PAKET_STRUCT>& Events() const { return m_events; }
  const std::vector<SKRMEMDataTypeID>& ChannelTable() const { return m_channelTable; }
  const std::vector<std::int32_t>& ChannelTypes() const { return m_channelTypes; }
  int TotalSampleCount() const { return m_nSampleCount; }
  // The tick count (twentieths of a second since the run's start) of stored sample i.
  std::uint32_t TickCount(int i) const;

 private:
  struct Header {
    std::uint32_t a = 0, l = 0;
    std::array<float, 5> group1{};
    std::uint32_t b = 0;
    std::array<float, 5> group2{};
    std::uint32_t c = 0;
    std::uint32_t d = 0, e = 0;
    std::array<float, 4> group3{};
  };

  const TIME_PACKET_STRUCT* Selected() const;
  bool InStore(int i) const { return i >= 0 && i < m_nSampleCount; }
  float Word(int sample, int word) const;
  const SKRMEMDataTypeID* FindRow(int kind, int index) const;
  static double ToBaseUnit(const SKRMEMDataTypeID& row, double value);

  bool ParseHeader(std::span<const std::uint8_t> block);
  bool ParseBlock(std::span<const std::uint8_t> block);
  bool ParsePacket(std::span<const std::uint8_t> packet, std::uint32_t& positionInBlock);
  bool StartRun(std::span<const std::uint8_t> packet);
  bool MarkTime(std::span<const std::uint8_t> packet);
  void CompleteRunsAndEvents();
  const TIME_PACKET_STRUCT& RunHolding(int sample) const;
  void BuildChannelTable();
  void StoreForm(platform::Archive& ar) const;
  void LoadForm(platform::Archive& ar);

  std::int64_t m_referenceTime;
  Header m_header;
  std::int32_t m_nChannels = 0;
  std::int32_t m_nSampleCount = 0;
  std::vector<std::uint8_t> m_samples;  // big-endian, as read
  std::int32_t m_nSampleSize = 4;
  std::int32_t m_nValuesPerSample = 4;
  std::int32_t m_nSelectedRun = 0;
  std::vector<std::int32_t> m_channelTypes;
  std::vector<EVENT_PAKET_STRUCT> m_events;
  std::vector<TIME_PACKET_STRUCT> m_runs;
  std::uint32_t m_tickOffset = 0;
  std::int32_t m_nPacketSize = 6;
  std::int32_t m_nHeaderLength = 2;
  bool m_firstBlock = true;
  bool m_endOfData = false;
  std::vector<SKRMEMDataTypeID> m_channelTable;
};

}  // namespace krreport
