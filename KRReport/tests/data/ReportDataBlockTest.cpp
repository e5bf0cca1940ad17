// The report-data block of graph files: versions by the sets present,
// byte-exact round trips, the older tags, and damaged blocks.
#include <gtest/gtest.h>

#include <string_view>

#include "KRReport/data/CReportData.h"
#include "KRReport/data/RecordSets.h"
#include "testsupport/ByteBuilder.h"

namespace krreport {
namespace {

using korvane::test::ByteBuilder;
using korvane::test::Bytes;

// A raw data file of one record of `size` bytes with time `time`; value fields hold 2.0.
Bytes RawFile(std::string_view tag, std::size_t size, std::uint64_t time) {
  // `size` leaves out the four tag bytes, which is why the fill loop runs to 4 + size. Of a
  // 100-byte record the head takes 12, which leaves room for 22 floats.
  ByteBuilder b;
  b.raw({static_cast<std::uint8_t>(tag[0]), static_cast<std::uint8_t>(tag[1]),
         static_cast<std::uint8_t>(tag[2]), static_cast<std::uint8_t>(tag[3])});
  b.u32(0).u32(static_cast<std::uint32_t>(time)).u32(static_cast<std::uint32_t>(time >> 32));
  while (b.bytes.size() < 4 + size) b.f32(2.0f);
  return b.bytes;
}

void Import(CReportData& holder, const Bytes& file) {
  platform::Archive ar = platform::Archive::forLoading(file);
  ASSERT_TRUE(holder.ReadRawFile(ar));
}

Bytes Store(CReportData& holder) {
  platform::Archive ar = platform::Archive::forStoring();
  // One method serves both directions: the storing archive makes it write here, and the loading
  // one in LoadBlock makes it read.
  holder.SerializeByVersion(ar, "PRNG");
  return ar.bytes();
}

void LoadBlock(CReportData& holder, const Bytes& block, const char* tag = "PRNG") {
  platform::Archive ar = platform::Archive::forLoading(block);
  holder.SerializeByVersion(ar, tag);
}

TEST(ReportDataBlock, AnAdvanceOnlyHolderStoresVersion9AsSpelledOut) {
  CReportData holder;
  const Bytes file = RawFile("KRN2", 100, 1234);
  Import(holder, file);
  ByteBuilder expected;
  // Version and active kind come first, then the entries, each an id and a flag. Only a filled
  // entry goes on, with a 16-bit record count and the records. The raw file's tag is not stored,
  // hence the begin() + 4.
  expected.u32(9).i32(kAdvance).u32(1).i32(1).u16(1).raw(Bytes(file.begin() + 4, file.end()));
  // These eleven empty entries and the filled one make the twelve of version 9. Their order is
  // fixed, with 0xFF000001 between 3 and 4.
  for (std::uint32_t id : {2u, 3u, 0xFF000001u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u}) expected.u32(id).u32(0);
  EXPECT_EQ(Store(holder), expected.bytes);
}

TEST(ReportDataBlock, TheVersionFollowsTheSetsAndEachVersionRoundTripsByteExact) {
  struct Case {
    const char* tag;
    std::size_t size;
    std::uint32_t version;
    std::size_t entries;
  };
  // Each row gives the file tag, the record size, the block version that set calls for and the
  // number of entries in that version.
  const Case cases[] = {{"KRN3", 108, 9, 12},
                        {"@RNJ", 24, 10, 13},
                        {"KRNH", 40, 11, 16},
                        {"@RNK", 48, 11, 16},
                        {"KRNG", 28, 11, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    CReportData holder;
    // The flow record goes in first with the earlier time, so that the reloaded block has two sets
    // and a time span of 50 to 60 across them.
    Import(holder, RawFile("EU^5", 96, 50));
    Import(holder, RawFile(c.tag, c.size, 60));
    const Bytes block = Store(holder);
    std::uint32_t version;
    std::memcpy(&version, block.data(), 4);
    EXPECT_EQ(version, c.version);
    // Two non-empty entries: the flow set's (96-byte) and the imported one.
    EXPECT_EQ(block.size(), 8 + 8 * c.entries + 2 * 2 + 96 + c.size);

    CReportData reloaded;
    LoadBlock(reloaded, block);
    EXPECT_EQ(reloaded.m_nDataKind, holder.m_nDataKind);
    EXPECT_EQ(reloaded.m_ftFirst, 50u);
    EXPECT_EQ(reloaded.m_ftLast, 60u);
    // Two sets hold a record each, but the count covers the active set only.
    EXPECT_EQ(reloaded.GetSampleCount(), 1);
    EXPECT_EQ(Store(reloaded), block);
  }
}

TEST(ReportDataBlock, OlderBlocksLoad) {
  const Bytes record = [] {
    // Blocks hold bare records, so the tag is cut off once here for all the cases below.
    Bytes file = RawFile("KRN2", 100, 7);
    return Bytes(file.begin() + 4, file.end());
  }();
  {
    CReportData holder;  // "MRNG": the Advance and Flow sets, the kind detected
    // No kind is stored in this form; it is worked out from the one set that has samples.
    LoadBlock(holder, ByteBuilder().u32(1).u16(1).raw(record).u16(0).bytes, "MRNG");
    EXPECT_EQ(holder.m_nDataKind, kAdvance);
    EXPECT_EQ(holder.m_ftFirst, 7u);
  }
  {
    CReportData holder;  // "ORNG" version 1: one word and nothing else
    platform::Archive ar = platform::Archive::forLoading(ByteBuilder().u32(1).u32(0xABCD).bytes);
    holder.SerializeByVersion(ar, "ORNG");
    // Reading stops after the version word, and the word behind it is left in the archive.
    EXPECT_EQ(ar.position(), 4u);
    EXPECT_EQ(holder.m_nDataKind, kNoData);
  }
  {
    CReportData holder;  // "ORNG" version 3: the kind, then three sets
    // Here the stored kind wins over what the sets hold: it stays kAbinst although only the
    // Advance set has a record.
    LoadBlock(holder, ByteBuilder().u32(3).i32(kAbinst).u16(1).raw(record).u16(0).u16(0).bytes, "ORNG");
    EXPECT_EQ(holder.m_nDataKind, kAbinst);
    EXPECT_EQ(holder.Set(kAdvance)->GetSampleCount(), 1);
  }
  {
    CReportData holder;  // "PRNG" version 4: entries 1 to 4 only; a non-empty entry 4 is skipped
    ByteBuilder b;
    b.u32(4).i32(0).u32(1).i32(1).u16(1).raw(record).u32(2).u32(0).u32(3).u32(0);
    // The skipped entry still has its count and 160 bytes of data.
    b.u32(0xFF000001).u32(1).u16(1).raw(Bytes(160, 0x11));
    LoadBlock(holder, b.bytes);
    EXPECT_EQ(holder.m_nDataKind, kAdvance);
  }
  {
    CReportData holder;  // a graph file of data version 0: the Advance set alone
    // There is neither version nor kind in front, just the record count and the records.
    platform::Archive ar = platform::Archive::forLoading(ByteBuilder().u16(1).raw(record).bytes);
    holder.SerializeAdvanceOnly(ar);
    EXPECT_EQ(holder.m_nDataKind, kAdvance);
    EXPECT_EQ(holder.GetSampleCount(), 1);
  }
}

TEST(ReportDataBlock, ADamagedBlockKeepsWhatTheHolderHeld) {
  CReportData holder;
  Import(holder, RawFile("KRN2", 100, 1));
  Import(holder, RawFile("KRND", 52, 2));
  CReportData other;
  Import(other, RawFile("KRN2", 100, 5));
  // The second Advance record makes this block differ from the holder, so a half-finished load
  // would show as a count of 2 where 1 is expected.
  Import(other, RawFile("KRN2", 100, 6));
  Import(other, RawFile("KRND", 52, 9));
  const Bytes good = Store(other);
  // The cuts lose the last byte, half of the block, and all but 30 bytes. The first record starts
  // at byte 18, so the last cut falls inside it.
  for (std::size_t cut : {good.size() - 1, good.size() / 2, std::size_t{30}}) {
    SCOPED_TRACE(cut);
    EXPECT_THROW(LoadBlock(holder, Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut))),
                 platform::ArchiveError);
    EXPECT_EQ(holder.Set(kAdvance)->GetSampleCount(), 1);
    EXPECT_EQ(holder.Set(kAdv4)->GetSampleCount(), 1);
    EXPECT_EQ(holder.m_nDataKind, kAdv4);
  }
  // A count that the bytes left cannot hold is refused before anything is allocated.
  EXPECT_THROW(LoadBlock(holder, ByteBuilder().u32(9).i32(1).u32(1).i32(1).u16(0xFFFF).u32(0x7FFFFFFF).bytes),
               platform::ArchiveError);
}

TEST(ReportData, RemoveAllAndClearSetRedetectTheKindAndTimes) {
  CReportData holder;
  Import(holder, RawFile("KRN2", 100, 10));
  Import(holder, RawFile("EUnE", 44, 20));
  EXPECT_EQ(holder.m_nDataKind, kFlowVer3);
  EXPECT_EQ(holder.m_ftFirst, 10u);
  holder.ClearAdvanceData();
  EXPECT_EQ(holder.m_nDataKind, kFlowVer3);
  // With the Advance record gone, the flow record's 20 is the earliest time left.
  EXPECT_EQ(holder.m_ftFirst, 20u);
  holder.RemoveAll();
  EXPECT_EQ(holder.m_nDataKind, kNoData);
  EXPECT_EQ(holder.m_ftLast, 1u);
  // RemoveAll puts the last time back to 1, as in a new holder, but working it out again from
  // empty sets gives 0.
  holder.UpdateFirstTime();
  holder.UpdateLastTime();
  EXPECT_EQ(holder.m_ftLast, 0u);
}

}  // namespace
}  // namespace krreport

#include "KRReport/data/CReportDataCollect.h"

namespace krreport {
namespace {

TEST(ReportDataCollect, TheRecordKeepsItsSlots) {
  // The 3 is the number of slots, and each slot is one word, 1 for filled or 0 for empty. The
  // samples of a filled slot are not part of this record.
  const Bytes record = ByteBuilder().u32(1).i32(4).u32(3).u32(1).u32(0).u32(1).bytes;
  CReportDataCollect list;
  platform::Archive in = platform::Archive::forLoading(record);
  list.Serialize(in);
  ASSERT_EQ(list.m_aryData.size(), 3u);
  EXPECT_EQ(list.m_aryData[1], nullptr);
  platform::Archive out = platform::Archive::forStoring();
  list.Serialize(out);
  EXPECT_EQ(out.bytes(), record);
}

}  // namespace
}  // namespace krreport
