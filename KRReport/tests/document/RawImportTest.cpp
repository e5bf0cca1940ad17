// Importing raw data files into a document's report data: which paths are raw
// data, the old data kept when a load fails and why it failed, the
// straight-from-file read equal to the in-memory read, and the title rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "KRReport/data/RecordSets.h"
#include "KRReport/document/RawImport.h"
#include "shared/files/FileSizeLimits.h"
#include "testsupport/ByteBuilder.h"
#include "testsupport/TestEnvironment.h"

namespace krreport {
namespace {

using korvane::test::ByteBuilder;

// Returns the path so that a call can stand directly as an argument or array element. Binary mode
// keeps bytes that look like line ends unchanged, and the temporary stream has closed the file
// before the path is handed back.
std::filesystem::path Write(const std::filesystem::path& path, const korvane::test::Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

// "KRN2" and `count` whole Advance records stamped first, first + 1 ...; `cut` bytes of one more.
korvane::test::Bytes AdvanceFile(int count, std::uint64_t first, std::size_t cut = 0) {
  const std::size_t size = CKRAdvanceData().RecordSize();
  ByteBuilder b;
  b.raw({'K', 'R', 'N', '2'});
  // Runs once more than `count`: the extra round builds the record that is cut short.
  // AdvanceFile(3, 100, 17) gives records stamped 100, 101 and 102, then 17 bytes of one stamped
  // 103; with `cut` 0 the extra round adds nothing.
  for (int i = 0; i <= count; ++i) {
    ByteBuilder record;
    // The stamp is written as its low 32 bits and a zero word, so `first` plus `count` has to fit
    // in 32 bits.
    record.u32(6).u32(static_cast<std::uint32_t>(first + static_cast<std::uint64_t>(i))).u32(0);
    // Pads the record with zeros to its full size; `cut` must not exceed that size, or the copy
    // below would run past the end.
    record.bytes.resize(size, 0);
    b.raw(i < count ? record.bytes : korvane::test::Bytes(record.bytes.begin(), record.bytes.begin() + cut));
  }
  return b;
}

TEST(RawDataPath, TheFiveExtensionsInAnyCaseAreRawData) {
  struct Case {
    const char* path;
    bool raw;
  };
  // The last extension of the file name decides: "a.krr.bak" fails, a dot in a directory name as
  // in "/d.krr/noext" does not count, and a bare "krr" has no extension.
  for (const Case& c : {Case{"/d/a.krr", true}, Case{"/d/A.KRS", true}, Case{"b.Krf", true},
                        Case{"c.krT", true}, Case{"/x.y/d.krm", true}, Case{"/d/a.krr.bak", false},
                        Case{"/d/a.krg", false}, Case{"/d.krr/noext", false}, Case{"krr", false}}) {
    EXPECT_EQ(IsRawDataPath(QString::fromUtf8(c.path)), c.raw) << c.path;
  }
}

TEST(RawDataLoad, AFailedLoadKeepsTheDataAndASecondImportReplacesIt) {
  const std::filesystem::path dir = korvane::test::makeTempDir("raw");
  CReportData data;
  data.RemoveAll();
  ASSERT_TRUE(LoadRawData(data, Write(dir / "a.krr", AdvanceFile(3, 100, 17))));  // a partial record ends it
  ASSERT_EQ(data.m_nDataKind, kAdvance);
  ASSERT_EQ(data.GetSampleCount(), 3);
  EXPECT_EQ(data.m_ftFirst, 100u);
  // The last time is that of the last whole record, 102, not the 103 of the cut one.
  EXPECT_EQ(data.m_ftLast, 102u);

  const std::filesystem::path failing[] = {
      dir / "missing.krr",
      Write(dir / "short.krr", {'K', 'R'}),
      Write(dir / "tag-only.krr", {'K', 'R', 'N', '2', 1, 2, 3}),
      Write(dir / "foreign.krr", {'A', 'B', 'C', 'D', 0, 0, 0, 0}),
      dir,
  };
  // The same data object goes through the whole list, and its count and last time are checked
  // after each path, so a load that damages it is traced to its file. The tag-only file has a good
  // tag but no whole record.
  for (const std::filesystem::path& path : failing) {
    EXPECT_FALSE(LoadRawData(data, path)) << path;
    EXPECT_EQ(data.GetSampleCount(), 3) << path;
    EXPECT_EQ(data.m_ftLast, 102u) << path;
  }

  std::uint64_t lastDone = 0, total = 0;
  ASSERT_TRUE(LoadRawData(data, Write(dir / "b.krr", AdvanceFile(2, 500)),
                          [&](std::uint64_t done, std::uint64_t all) {
                            // Progress may repeat a value but not go back. It ends with done equal
                            // to total, and total is the file's size in bytes, not a number of
                            // records.
                            EXPECT_GE(done, lastDone);
                            lastDone = done;
                            total = all;
                          }));
  // Two samples, not five: the import replaces the earlier three instead of adding to them.
  EXPECT_EQ(data.GetSampleCount(), 2);
  EXPECT_EQ(data.GetActiveSet().GetSampleTime(0), 500u);
  EXPECT_EQ(lastDone, total);
  EXPECT_EQ(total, std::filesystem::file_size(dir / "b.krr"));
}

// A file of `size` bytes that starts as a recording and takes no disk beyond its first block.
std::filesystem::path Sparse(const std::filesystem::path& path, std::uint64_t size) {
  // A valid tag and two records come first, so a refusal cannot be put down to a foreign or
  // damaged start.
  Write(path, AdvanceFile(2, 100));
  std::filesystem::resize_file(path, size);
  return path;
}

TEST(RawDataLoad, AFileAboveTheCapIsRefusedBeforeAnythingIsRead) {
  const std::filesystem::path dir = korvane::test::makeTempDir("huge");
  CReportData data;
  ASSERT_TRUE(LoadRawData(data, Write(dir / "a.krr", AdvanceFile(3, 100))));
  // One byte over the limit tests the boundary, 64 GiB a size far beyond it. The braced 64-bit
  // type matters, as 64 << 30 would overflow an int.
  for (const std::uint64_t size :
       {std::uint64_t{korvane::kRecordingFileLimit} + 1, std::uint64_t{64} << 30}) {
    const std::filesystem::path file = Sparse(dir / ("big-" + std::to_string(size) + ".krm"), size);
    int reports = 0;
    CReportData fresh;
    std::string reason;
    EXPECT_EQ(ReadRawData(
                  fresh, file, [&](std::uint64_t, std::uint64_t) { ++reports; }, &reason),
              RawLoad::TooLarge);
    EXPECT_EQ(reports, 0) << "read before the refusal";
    EXPECT_EQ(reason, "It is too large: " + std::to_string(size) + " bytes, at most 2147483648.");
    // ReadRawData tells TooLarge apart from other failures, while LoadRawData gives just false;
    // here it must also leave the three samples held in `data`.
    EXPECT_FALSE(LoadRawData(data, file));
    EXPECT_EQ(data.GetSampleCount(), 3);
  }
}

// A read that fails says why when the reader knows it, in the words of every
// open failure: where a file too short for its tag ends, what is no file.
TEST(RawDataLoad, AFailedReadLeavesItsReason) {
  const std::filesystem::path dir = korvane::test::makeTempDir("reasons");
  struct Case {
    std::filesystem::path path;
    const char* reason;
  };
  const Case cases[] = {
      {dir / "missing.krr", "The file does not exist."},
      {dir, "It is not a regular file."},
      {Write(dir / "short.krr", {'K', 'R', 'N'}), "It is damaged at byte 0."},
      {Write(dir / "foreign.krr", {'A', 'B', 'C', 'D', 0, 0, 0, 0}), ""},  // no reader: nothing to say
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    CReportData fresh;
    // Starts with a text so that the expected empty reason of the foreign file proves the reader
    // cleared it, not that it left the string alone.
    std::string reason = "unset";
    EXPECT_EQ(ReadRawData(fresh, c.path, {}, &reason), RawLoad::Failed);
    EXPECT_EQ(reason, c.reason);
  }
}

// The progress throws ReadCancelled as the operator's Cancel makes it: while
// the records are read, or once they are all in (the min/max scan).
TEST(RawDataLoad, ACancelAnywhereInTheReadKeepsTheDataAsTheyWere) {
  const std::filesystem::path dir = korvane::test::makeTempDir("cancel");
  CReportData data;
  ASSERT_TRUE(LoadRawData(data, Write(dir / "a.krr", AdvanceFile(3, 100))));
  // Nine records stamped from 500 against three from 100, so a partly applied read would change
  // the count or the times checked below.
  const std::filesystem::path longer = Write(dir / "b.krr", AdvanceFile(9, 500));
  struct Case {
    const char* when;
    std::function<bool(std::uint64_t done, std::uint64_t total, int call)> cancels;
  };
  const Case cases[] = {
      {"at the first report", [](std::uint64_t, std::uint64_t, int) { return true; }},
      {"in the scan",
       [](std::uint64_t done, std::uint64_t total, int call) { return done == total && call > 2; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    int calls = 0;
    bool cancelled = false;
    const ReadProgress progress = [&](std::uint64_t done, std::uint64_t total) {
      // The counter is raised before the test sees it, so the first report is call 1. The scan
      // case waits for done == total after at least two earlier reports.
      if (!c.cancels(done, total, ++calls)) return;
      cancelled = true;
      throw ReadCancelled();
    };
    CReportData fresh;
    EXPECT_EQ(ReadRawData(fresh, longer, progress), RawLoad::Cancelled);
    EXPECT_TRUE(cancelled);
    // `progress` holds the counter by reference. Without the reset, call > 2 would already be true
    // when the second read begins.
    calls = 0;
    EXPECT_FALSE(LoadRawData(data, longer, progress));
    EXPECT_EQ(data.GetSampleCount(), 3);
    EXPECT_EQ(data.m_ftFirst, 100u);
    EXPECT_EQ(data.m_ftLast, 102u);
  }
  // The same file loads once nothing cancels, so the failures above came from the cancel and not
  // from the file.
  EXPECT_TRUE(LoadRawData(data, longer));
  EXPECT_EQ(data.GetSampleCount(), 9);
}

TEST(RawDataLoad, ReadingStraightFromTheFileEqualsReadingItInMemory) {
  const std::filesystem::path corpus =
      std::filesystem::path(KORVANE_SOURCE_DIR) / "KRReport/fuzz/krr_import_corpus";
  int imported = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    SCOPED_TRACE(entry.path().filename().string());
    CReportData inMemory, fromFile;
    platform::Archive ar = platform::Archive::loadFile(entry.path(), korvane::kRecordingFileLimit);
    bool expected = false;
    // A throwing in-memory read leaves `expected` false, so the file read has to refuse the same
    // input by returning false.
    try {
      expected = inMemory.ReadRawFile(ar);
    } catch (const platform::ArchiveError&) {
    }
    ASSERT_EQ(LoadRawData(fromFile, entry.path()), expected);
    if (!expected) continue;
    ++imported;
    EXPECT_EQ(fromFile.m_nDataKind, inMemory.m_nDataKind);
    EXPECT_EQ(fromFile.GetSampleCount(), inMemory.GetSampleCount());
    EXPECT_EQ(fromFile.m_ftFirst, inMemory.m_ftFirst);
    EXPECT_EQ(fromFile.m_ftLast, inMemory.m_ftLast);
    if (auto* set = dynamic_cast<CRecordDataSet*>(&fromFile.GetActiveSet())) {
      // The reference cast throws if the in-memory set is of another kind, so the two reads must
      // also agree on the type of set.
      auto& other = dynamic_cast<CRecordDataSet&>(inMemory.GetActiveSet());
      for (int i = 0; i < set->GetSampleCount(); ++i) {
        ASSERT_TRUE(std::ranges::equal(set->SampleBytes(i), other.SampleBytes(i)));
      }
    }
  }
  // Keeps the test from passing when the corpus is empty or its files are refused by both reads.
  EXPECT_GE(imported, 5);
}

TEST(RawImportTitle, TheUntitledCaptionWithThePathAndOneModifiedMark) {
  QString title = RawImportTitle("Untitled", "/data/KRData-0001.krr");
  EXPECT_EQ(title, "Untitled - /data/KRData-0001.krr");
  title = TitleWithModifiedMark(title, true);
  // Marking twice must still leave a single asterisk, and clearing a title without one, as at the
  // end, must leave it unchanged.
  title = TitleWithModifiedMark(title, true);
  EXPECT_EQ(title, "Untitled - /data/KRData-0001.krr*");
  title = TitleWithModifiedMark(title, false);
  EXPECT_EQ(title, "Untitled - /data/KRData-0001.krr");
  EXPECT_EQ(TitleWithModifiedMark(title, false), title);
}

}  // namespace
}  // namespace krreport
