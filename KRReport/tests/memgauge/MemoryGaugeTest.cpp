// The memory-gauge download: a synthetic file spelled from the download's
// tables (big-endian, 512-byte blocks behind sync bytes), its runs, time marks
// and units, and its "KRD-0012" form inside graph files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "KRReport/data/CKRMemVer1Data.h"
#include "KRReport/data/CReportData.h"
#include "platform/time/Clock.h"
#include "testsupport/ByteBuilder.h"

namespace krreport {
namespace {

using korvane::test::Bytes;

// A download spelled byte by byte: blocks of 512 bytes, big-endian numbers.
class Download {
 public:
  explicit Download(std::vector<std::uint8_t> channelTypes) : channels_(std::move(channelTypes)) {
    Sync();
    // The 64 agrees with the padding at the end of the constructor: four sync bytes, these two
    // bytes and 64 more make offset 70 of the block.
    u8(7).u8(64);  // header bytes A and L: the first packet is 70 bytes after the sync
    for (int i = 0; i < 5; ++i) f32(1.5f);
    u8(8);
    for (int i = 0; i < 5; ++i) f32(2.5f);
    u8(9).u8(static_cast<std::uint8_t>(channels_.size()));
    for (std::uint8_t type : channels_) u8(type);
    u8(10).u8(11);
    // With these floats the header is 67 bytes plus one per channel type, and filler brings it to
    // 70: three channels need none, one channel needs two bytes. More than three would push the
    // first packet past offset 70.
    for (int i = 0; i < 4; ++i) f32(3.5f);
    while (block_.size() < 70) u8(0xEE);
  }
  Download& u8(std::uint8_t v) {
    block_.push_back(v);
    return *this;
  }
  // Each shift is cut to its low byte by the parameter of u8, which puts the highest byte first.
  Download& u32(std::uint32_t v) { return u8(v >> 24).u8(v >> 16).u8(v >> 8).u8(v); }
  Download& f32(float v) {
    std::uint32_t w;
    std::memcpy(&w, &v, 4);
    return u32(w);
  }
  Download& Sync() { return u8(0x55).u8(0x55).u8(0x55).u8(0x55); }
  Download& Time(std::uint8_t kind, int year, int month, int day, int hour, int minute, int second) {
    // Ten bytes, the day before the month and the year counted from 2000, so 2026 is stored as 26.
    return u8(kind).u8(0).u8(0).u8(day).u8(month).u8(year - 2000).u8(0).u8(hour).u8(minute).u8(second);
  }
  Download& Sample(std::uint32_t tick, float value) {
    // Four words come before the channel words, and word w holds value + w, so an expected number
    // tells both sample and word: 26 is word 6 of the sample that starts at 20. With three
    // channels a packet is 6 + 7 * 4 = 34 bytes.
    u8(0x01).u8(0).u32(tick);
    for (std::size_t w = 0; w < channels_.size() + 4; ++w) f32(value + static_cast<float>(w));
    return *this;
  }
  Download& Event(std::uint8_t kind, float a, float b) { return u8(kind).u8(0x42).f32(a).f32(b); }
  // Ends the block (padding to 512 bytes) and opens the next, `skip` bytes before its sync.
  Download& NextBlock(std::size_t skip = 0) {
    // Resizing also cuts, so the packets of one block must fit in 512 bytes.
    block_.resize(CKRMemVer1Data::kBlockSize, 0x00);
    file_.insert(file_.end(), block_.begin(), block_.end());
    // The filler moves the sync off the block's first byte, so a reader has to look for it.
    block_.assign(skip, 0x33);
    return Sync();
  }
  Bytes Bytes_() {
    // The open block is added without padding, so the file may end in a short block. Nothing is
    // changed, and the download can be continued afterwards.
    Bytes all = file_;
    all.insert(all.end(), block_.begin(), block_.end());
    return all;
  }

 private:
  std::vector<std::uint8_t> channels_;
  std::vector<std::uint8_t> block_;
  Bytes file_;
};

// Run one has four samples and a time mark before the last; run two begins in a new block whose
// sync is three bytes in. Ticks run at 20 a second, so the samples at 0, 20 and 40 are one second
// apart.
Bytes TwoRuns() {
  Download d({0, 1, 1});
  d.Time(0x08, 2026, 3, 5, 10, 0, 0).Sample(0, 10.0f).Sample(20, 20.0f).Sample(40, 30.0f);
  d.Time(0x02, 2026, 3, 5, 10, 0, 30).Sample(60, 40.0f).u8(0xFF);
  d.NextBlock(3)
      .Time(0x08, 2026, 3, 5, 11, 0, 0)
      .Event(0x05, 1.25f, -2.0f)
      .Sample(0, 50.0f)
      .Sample(20, 60.0f);
  d.u8(0x0F).NextBlock().Sample(0, 99.0f).Sample(1, 99.0f);  // after the end of data: not read
  return d.Bytes_();
}

platform::FileTime Utc(int year, int month, int day, int hour, int minute, int second) {
  platform::SystemTime t;
  t.wYear = static_cast<std::uint16_t>(year);
  t.wMonth = static_cast<std::uint16_t>(month);
  t.wDay = static_cast<std::uint16_t>(day);
  t.wHour = static_cast<std::uint16_t>(hour);
  t.wMinute = static_cast<std::uint16_t>(minute);
  t.wSecond = static_cast<std::uint16_t>(second);
  platform::FileTime ft = 0;
  platform::systemTimeToFileTime(t, ft);
  return ft;
}

TEST(MemoryGauge, ADownloadGivesItsRunsTimeMarksAndUnits) {
  CReportData holder;
  platform::Archive ar = platform::Archive::forLoading(TwoRuns());
  ASSERT_TRUE(holder.ReadRawFile(ar));
  EXPECT_EQ(holder.m_nDataKind, kMemVer1);
  const CKRMemVer1Data& set = holder.MemoryGauge();
  EXPECT_EQ(set.TotalSampleCount(), 6);
  ASSERT_EQ(set.Runs().size(), 2u);
  EXPECT_EQ(set.Runs()[0].firstSample, 0);
  EXPECT_EQ(set.Runs()[0].lastSample, 3);
  EXPECT_EQ(set.Runs()[1].firstSample, 4);
  EXPECT_EQ(set.Runs()[1].lastSample, 5);
  EXPECT_EQ(set.GetSampleCount(), 3);       // the run's last sample is not shown
  // The mark at 10:00:30 moves the samples after it: tick 60 becomes 660, which is 33 s at 20
  // ticks a second. The end time checked below, 10:00:33, is that of this last sample, though it
  // is not among those shown.
  EXPECT_EQ(set.TickCount(3), 60u + 600u);  // 30 s after the run's start: 600 ticks added
  ASSERT_EQ(set.Events().size(), 4u);
  EXPECT_EQ(set.Events()[1].kind, 0x02u);
  // An event holds the index of the sample that follows it; three samples came before this mark.
  EXPECT_EQ(set.Events()[1].sampleIndex, 3);
  // Positions count events from 1 and pass over samples: the run's start is 1, this mark 2, with
  // three samples between them.
  EXPECT_EQ(set.Events()[1].positionInBlock, 2u);
  EXPECT_EQ(set.Events()[3].positionInBlock, 2u);  // numbering starts again in every block
  EXPECT_FLOAT_EQ(set.Events()[3].valueB, -2.0f);
  // This event packet carries no time of its own and takes that of the time packet before it.
  EXPECT_EQ(set.Events()[3].time - set.Events()[2].time, 0);

  // Word 4 is the tension (newtons), 5 and 6 pressures (kilopascals).
  EXPECT_DOUBLE_EQ(set.GetValue(1, kTension, 0), 24.0 / 4.44822161525);
  EXPECT_DOUBLE_EQ(set.GetValue(1, kPressure, 1), 26.0 / 6.89475729);
  EXPECT_DOUBLE_EQ(set.GetValue(2, kDepth, 1), 31.0);
  EXPECT_DOUBLE_EQ(set.GetValue(3, kDepth, 0), 40.0);  // the last sample is still read by value
  // Sample 4 belongs to the second run, and an index beyond the current run reads as 0.
  EXPECT_DOUBLE_EQ(set.GetValue(4, kDepth, 0), 0.0);
  EXPECT_EQ(set.ChannelTable()[6].name, "Pressure 1");
  // Word 3 is 33 in the third sample and 43 in the last, so a scan that took in the last would
  // give 43.
  EXPECT_FLOAT_EQ(static_cast<float>(set.GetMaximum(kSpeed, 1)), 33.0f);  // the last sample is not scanned
  EXPECT_FLOAT_EQ(static_cast<float>(set.GetMinimum(kTension, 0)), static_cast<float>(14.0 / 4.44822161525));

  EXPECT_EQ(holder.m_ftFirst, Utc(2026, 3, 5, 10, 0, 0));
  EXPECT_EQ(set.GetSampleTime(1), Utc(2026, 3, 5, 10, 0, 1));
  EXPECT_EQ(set.GetSampleTime(3), 0u);
  EXPECT_EQ(holder.m_ftLast, Utc(2026, 3, 5, 10, 0, 33));
}

TEST(MemoryGauge, TheArchiveFormRoundTripsByteExactAndRereadsTheRuns) {
  CKRMemVer1Data set;
  platform::Archive file = platform::Archive::forLoading(TwoRuns());
  ASSERT_TRUE(set.ReadRawFile(file));
  platform::Archive stored = platform::Archive::forStoring();
  set.Serialize(stored);
  const Bytes& form = stored.bytes();
  EXPECT_EQ(std::string(form.begin() + 4, form.begin() + 12), "KRD-0012");
  // The 14 floats of the header, 3 channel types, 2 runs of 36 bytes, 4 events of 24 and 6 samples
  // of 32 are the parts that grow with the content; here the form is 492 bytes. A sample is its
  // tick and seven words, 4 + 7 * 4 = 32.
  EXPECT_EQ(form.size(), 4 + 8 + 14 * 4 + 4 + 3 * 4 + 6 * 4 + 4 + 2 * 36 + 4 + 4 * 24 + 16 + 6 * 32u);

  CKRMemVer1Data reloaded;
  platform::Archive load = platform::Archive::forLoading(form);
  reloaded.Serialize(load);
  EXPECT_EQ(reloaded.GetSampleCount(), 3);
  // A run's count is one less than its samples: run two has two, so 1.
  EXPECT_EQ(reloaded.Runs()[1].sampleCount, 1);
  EXPECT_DOUBLE_EQ(reloaded.GetValue(1, kTension, 0), set.GetValue(1, kTension, 0));
  platform::Archive again = platform::Archive::forStoring();
  reloaded.Serialize(again);
  EXPECT_EQ(again.bytes(), form);
}

TEST(MemoryGauge, AFormWhoseSampleSizeDisagreesWithItsChannelsIsRefused) {
  CKRMemVer1Data set;
  platform::Archive file = platform::Archive::forLoading(TwoRuns());
  ASSERT_TRUE(set.ReadRawFile(file));
  platform::Archive stored = platform::Archive::forStoring();
  set.Serialize(stored);
  Bytes form = stored.bytes();
  // The sample size is the last four-byte number before the samples, at 492 - 192 - 4 = 296 in
  // this form.
  const std::size_t sampleSizeAt = form.size() - 6 * 32 - 4;
  form[sampleSizeAt] = 8;  // 8-byte samples would read past the channel words
  CKRMemVer1Data reloaded;
  platform::Archive load = platform::Archive::forLoading(form);
  EXPECT_THROW(reloaded.Serialize(load), platform::ArchiveError);
}

// The second time packet starts a new run before the first has a sample. As a count is one less
// than the samples, the empty run gets 0 - 1 = -1.
TEST(MemoryGauge, TwoTimePacketsInARowStoreACountOfZeroSoTheGraphFileReloads) {
  Download d({2});
  d.Time(0x08, 2026, 1, 2, 3, 4, 5).Time(0x08, 2026, 1, 2, 4, 0, 0).Sample(0, 1.0f).Sample(20, 2.0f);
  CReportData graph;
  platform::Archive ar = platform::Archive::forLoading(d.Bytes_());
  ASSERT_TRUE(graph.ReadRawFile(ar));  // a count of -1 is not 0: imported
  EXPECT_EQ(graph.GetSampleCount(), -1);
  EXPECT_EQ(graph.MemoryGauge().Runs()[0].sampleCount, -1);
  // Stored in a graph file, the -1 run is an empty entry and the block reads back.
  platform::Archive block = platform::Archive::forStoring();
  graph.SerializeByVersion(block, "PRNG");
  CReportData reloaded;
  platform::Archive load = platform::Archive::forLoading(block.bytes());
  EXPECT_NO_THROW(reloaded.SerializeByVersion(load, "PRNG"));
  // Nothing left over shows that the reader took exactly the bytes the writer stored, which
  // matters where more data follows in a graph file.
  EXPECT_EQ(load.remaining(), 0u);
  EXPECT_EQ(reloaded.m_nDataKind, kMemVer1);
}

TEST(MemoryGauge, DamagedDownloadsAreNotImported) {
  struct Case {
    const char* what;
    Bytes bytes;
  };
  std::vector<Case> cases;
  // The calls chain on a temporary, which lives until the end of the statement; Bytes_ returns a
  // copy, so the case keeps its own bytes. Two samples are given, so the missing time packet is
  // the only thing wrong.
  cases.push_back({"no time packet", Download({0}).Sample(0, 1.0f).Sample(1, 1.0f).Bytes_()});
  cases.push_back(
      {"month 13", Download({0}).Time(0x08, 2026, 13, 1, 0, 0, 0).Sample(0, 1).Sample(1, 1).Bytes_()});
  cases.push_back({"mark before a run", Download({0}).Time(0x02, 2026, 1, 1, 0, 0, 0).Bytes_()});
  // Forty sync bytes are found as a sync, but the file ends before the 70 bytes of header are
  // complete.
  cases.push_back({"header cut short", Bytes(40, 0x55)});
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    CReportData holder;
    platform::Archive ar = platform::Archive::forLoading(c.bytes);
    EXPECT_FALSE(holder.ReadRawFile(ar));
    // A refused file must leave the holder without a data kind, as it was before the call.
    EXPECT_EQ(holder.m_nDataKind, kNoData);
  }
}

}  // namespace
}  // namespace krreport
