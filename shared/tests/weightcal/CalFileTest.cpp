/*
 * Exercises CalFile against files whose bytes are built separately by the fixture, comparing both
 * the loaded fields and the bytes on disk. A read ends as Read, Created or Unusable, and the tests
 * tie each result to what is held in memory, which message is prompted and whether the file
 * changed. Transducer records are sorted into four lists by kind, and the current one is named by
 * a kind plus an index within that list. A recording prompter has to be in place before a read
 * whose messages are to be checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "shared/calibration/CalFile.h"
#include "shared/tests/weightcal/CalFixture.h"
#include "testsupport/TestEnvironment.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::CalFileRows;
using test::LoadCellRow;
using test::readBytes;

// The temporary stream is destroyed at the end of its statement, so the bytes are flushed and the
// file is closed before the path is handed to a reader.
std::string writeFixture(const Bytes& bytes, const std::string& name = "Heftor.cal") {
  fs::path path = test::makeTempDir("weightcal") / name;
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path.string();
}

std::vector<std::string> names(const LoadCellList& list) {
  std::vector<std::string> out;
  for (const auto& cell : list) out.emplace_back(cell->m_settings.szName);
  return out;
}

// What any reader holds when it had to fall back: the default transducer,
// current, with its two points, and the built-in line tables.
void expectDefaults(const CalFile& file) {
  EXPECT_EQ(file.m_nCurrentKind, 0u);
  EXPECT_EQ(file.m_nCurrentIndex, 0);
  // ASSERT leaves only this helper, not the calling test. It is needed here because the lines
  // below dereference the first entry of the list, and the later size checks guard their indexing
  // in the same way.
  ASSERT_EQ(names(file.List(0)), std::vector<std::string>{"Analog"});
  for (std::uint32_t kind = 1; kind < 4; ++kind) EXPECT_TRUE(file.List(kind).empty());
  const OLoadCell& cell = *file.List(0)[0];
  EXPECT_EQ(cell.m_settings.dFullScaleTension, 2828.0);
  EXPECT_EQ(cell.m_settings.dFullScaleVoltage, 2.25);
  EXPECT_EQ(cell.m_settings.dZeroVoltage, 0.517);
  EXPECT_EQ(cell.m_settings.nDamping, 4u);
  EXPECT_EQ(cell.m_settings.nChannel, 1u);
  EXPECT_EQ(cell.m_settings.dSheaveAngle, 90.0);
  EXPECT_EQ(cell.m_settings.nInline, 1u);
  ASSERT_EQ(cell.m_aryPoints.size(), 2u);
  EXPECT_EQ(cell.m_aryPoints[0], (MULTIPOINTS_T{0, 0.517, 0, ""}));
  EXPECT_EQ(cell.m_aryPoints[1], (MULTIPOINTS_T{2828, 2.25, 2828, ""}));
  ASSERT_EQ(file.m_aryInlineTenCal.size(), 6u);
  EXPECT_EQ(std::string(file.m_aryInlineTenCal[5]->m_szLabel), "Open Hole 7/16");
  ASSERT_EQ(file.m_arySlickCoeff.size(), 2u);
  EXPECT_EQ(file.m_arySlickCoeff[1]->m_dFullScaleTension, 6631.0);
}

TEST(WeightCalFile, FactoryFileIsWrittenWhereNoneExistsWithTheLayoutsBytes) {
  Bytes expected = test::factoryCalFile();
  ASSERT_EQ(expected.size(), 868u);
  // Every end word the layout implies: header, transducer, two slickline, six line sizes.
  const std::pair<std::size_t, std::uint32_t> ends[] = {{25, 45},   {65, 202},  {212, 276}, {282, 346},
                                                        {355, 435}, {440, 520}, {524, 604}, {609, 689},
                                                        {693, 773}, {788, 868}};
  test::ByteBuilder view{expected};
  for (auto [at, end] : ends) EXPECT_EQ(view.wordAt(at), end) << at;

  // Only the parent folder is made here; the read has to add "Weight Indicator" itself before it
  // can write the file. The path stays in Windows form for CalFile, and nativePath finds the same
  // file for the comparison.
  fs::create_directories(platform::driveCRoot() / "Vessikon/Korvane/Calibration");
  const std::string stored = "C:\\Vessikon\\Korvane\\Calibration\\Weight Indicator\\Heftor2.cal";
  platform::ScopedRecordingPrompter prompter;
  CalFile file;
  EXPECT_EQ(file.ReadCalFile(stored), CalFile::ReadResult::Created);
  EXPECT_EQ(readBytes(platform::nativePath(stored)), expected);
  EXPECT_TRUE(prompter->texts().empty());
  expectDefaults(file);
  EXPECT_EQ(file.m_strName, "Factory cals");
}

TEST(WeightCalFile, FactoryFileReadsBackFieldByFieldAndStaysAsItIs) {
  std::string path = writeFixture(test::factoryCalFile());
  CalFile file;
  EXPECT_EQ(file.ReadCalFile(path), CalFile::ReadResult::Read);
  expectDefaults(file);
  EXPECT_EQ(file.m_strName, "Factory cals");
  for (std::size_t i = 0; i < 6; ++i) {
    const auto& [label, values] = test::defaultInlineRows()[i];
    EXPECT_EQ(std::string(file.m_aryInlineTenCal[i]->m_szLabel), label);
    // Position 6 of the nine stored doubles is the ratio.
    EXPECT_EQ(file.m_aryInlineTenCal[i]->m_dRatio, values[6]);
  }
  EXPECT_EQ(readBytes(path), test::factoryCalFile());
}

// Derives channel, voltage and tension from the kind so that records of different kinds cannot be
// mistaken for each other. Kind 2 gives channel 3, a zero point near 0.3 V and a second point at
// 3000.
LoadCellRow cell(const std::string& name, std::uint32_t kind, std::uint32_t lineEntry = 0) {
  LoadCellRow row;
  row.name = name;
  row.kind = kind;
  row.lineEntry = lineEntry;
  row.channel = 1 + kind;
  row.points = {{0, 0.1 * (kind + 1), 0, "z"}, {1000.0 * (kind + 1), 2.5, 1000.0 * (kind + 1), ""}};
  return row;
}

// The kinds are interleaved on purpose, so that sorting into lists and writing back in kind order
// both change the sequence. The index counts within the kind's list: kind 2, index 1 is "Pin B",
// although that record is last of six in the file.
CalFileRows mixedRows() {
  CalFileRows rows;
  rows.name = "Rig 7 \xB0";
  rows.kind = 2;
  rows.index = 1;
  rows.cells = {cell("Slick A", 3, 1), cell("Cell A", 0),  cell("Pin A", 2, 4),
                cell("Cell B", 0),     cell("Pulse A", 1), cell("Pin B", 2, 2)};
  rows.slick.push_back({"0.108", {1, 2, 3, 4, 5, 0.8, 15}});
  rows.inlineRows = {{"1/2", {0.5, 900, 6, 0.69, 6.5, 200, 4.5, 3.1, 0}}};
  return rows;
}

TEST(WeightCalFile, ReadsEveryKindIntoItsListAndWritesThemBackInKindOrder) {
  std::string path = writeFixture(test::calFile(mixedRows()));
  CalFile file;
  ASSERT_EQ(file.ReadCalFile(path), CalFile::ReadResult::Read);
  EXPECT_EQ(file.m_strName, "Rig 7 \xB0");
  EXPECT_EQ(file.m_nCurrentKind, 2u);
  EXPECT_EQ(file.m_nCurrentIndex, 1);
  EXPECT_EQ(names(file.List(0)), (std::vector<std::string>{"Cell A", "Cell B"}));
  EXPECT_EQ(names(file.List(1)), (std::vector<std::string>{"Pulse A"}));
  EXPECT_EQ(names(file.List(2)), (std::vector<std::string>{"Pin A", "Pin B"}));
  EXPECT_EQ(names(file.List(3)), (std::vector<std::string>{"Slick A"}));
  EXPECT_EQ(file.List(2)[0]->m_settings.nLineEntry, 4u);
  EXPECT_EQ(file.List(3)[0]->m_aryPoints[0].strComment, "z");
  ASSERT_EQ(file.m_arySlickCoeff.size(), 3u);
  EXPECT_EQ(std::string(file.m_arySlickCoeff[2]->m_szDiameter), "0.108");
  ASSERT_EQ(file.m_aryInlineTenCal.size(), 1u);
  EXPECT_EQ(file.m_aryInlineTenCal[0]->m_dFullScaleVoltage, 3.1);

  // The written file differs from the one read in two ways: the name becomes "Factory cals",
  // whatever was loaded, and the records are grouped by kind. Within a kind the file order is
  // kept, so Cell A still precedes Cell B.
  CalFileRows expected = mixedRows();
  expected.name = "Factory cals";
  const std::vector<LoadCellRow> c = expected.cells;
  expected.cells = {c[1], c[3], c[4], c[2], c[5], c[0]};
  std::string copy = (fs::path(path).parent_path() / "copy.cal").string();
  ASSERT_TRUE(file.WriteCalFile(copy, false));
  EXPECT_EQ(readBytes(copy), test::calFile(expected));

  // With true as second argument, only records whose m_bSelected is nonzero are written. Clearing
  // four of the six leaves Cell B and Pin A.
  file.List(0)[0]->m_bSelected = 0;
  file.List(1)[0]->m_bSelected = 0;
  file.List(2)[1]->m_bSelected = 0;
  file.List(3)[0]->m_bSelected = 0;
  ASSERT_TRUE(file.WriteCalFile(copy, true));
  expected.cells = {c[3], c[2]};  // the header still names kind 2, index 1
  EXPECT_EQ(readBytes(copy), test::calFile(expected));
}

// Bad header values are corrected in memory without a message, and the result is still Read. An
// index outside its list becomes 0 but keeps the kind. A kind above 3 resets both: index 1 would
// have fitted list 0, yet 0 is expected.
TEST(WeightCalFile, HeaderAndListsAreValidatedAndCompleted) {
  struct Case {
    const char* what;
    CalFileRows rows;
    std::uint32_t kind;
    std::int32_t index;
    // Expected number of entries in each list, indexed by kind.
    std::vector<std::size_t> listSizes;
  };
  // Returns the mixed rows with one change applied, so every case differs from a valid file in a
  // single respect.
  auto with = [](auto change) {
    CalFileRows rows = mixedRows();
    change(rows);
    return rows;
  };
  // A version 0 header carries no kind or index, so both come out as 0 instead of 2 and 1. With no
  // transducers at all, list 0 receives the default one and the selection moves to it.
  const Case cases[] = {
      {"index past its list", with([](CalFileRows& r) { r.index = 5; }), 2, 0, {2, 1, 2, 1}},
      {"negative index", with([](CalFileRows& r) { r.index = -1; }), 2, 0, {2, 1, 2, 1}},
      {"kind above 3", with([](CalFileRows& r) { r.kind = 7; }), 0, 0, {2, 1, 2, 1}},
      {"header version 0 keeps kind and index",
       with([](CalFileRows& r) { r.headerVersion = 0; }),
       0,
       0,
       {2, 1, 2, 1}},
      {"newer header skipped to its end",
       with([](CalFileRows& r) {
         // The 12 extra bytes lie before the header's end word target. A reader that did not jump
         // to that offset would take them for the transducer count.
         r.headerVersion = 2, r.kind = 3, r.index = 0, r.headerExtra = Bytes(12, 9);
       }),
       3,
       0,
       {2, 1, 2, 1}},
      {"record of an unknown kind dropped",
       with([](CalFileRows& r) { r.cells.push_back(cell("Alien", 9)); }),
       2,
       1,
       {2, 1, 2, 1}},
      {"no transducers", with([](CalFileRows& r) { r.cells.clear(); }), 0, 0, {1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes bytes = test::calFile(c.rows);
    std::string path = writeFixture(bytes);
    platform::ScopedRecordingPrompter prompter;
    CalFile file;
    EXPECT_EQ(file.ReadCalFile(path), CalFile::ReadResult::Read);
    EXPECT_EQ(file.m_nCurrentKind, c.kind);
    EXPECT_EQ(file.m_nCurrentIndex, c.index);
    for (std::uint32_t kind = 0; kind < 4; ++kind) EXPECT_EQ(file.List(kind).size(), c.listSizes[kind]);
    EXPECT_EQ(file.m_arySlickCoeff.size(), 3u);
    EXPECT_TRUE(prompter->texts().empty());
    EXPECT_EQ(readBytes(path), bytes);  // an existing file is never rewritten by a read
  }
}

// The built-in rows replace a table only when it is empty. The mixed file's own tables, with three
// slickline rows and one inline row, are kept as read in the tests above.
TEST(WeightCalFile, EmptyLineTablesGetTheBuiltInOnes) {
  CalFileRows rows = mixedRows();
  rows.slick.clear();
  rows.inlineRows.clear();
  CalFile file;
  ASSERT_EQ(file.ReadCalFile(writeFixture(test::calFile(rows))), CalFile::ReadResult::Read);
  ASSERT_EQ(file.m_arySlickCoeff.size(), 2u);
  EXPECT_EQ(std::string(file.m_arySlickCoeff[0]->m_szDiameter), "0.092");
  ASSERT_EQ(file.m_aryInlineTenCal.size(), 6u);
  EXPECT_EQ(std::string(file.m_aryInlineTenCal[0]->m_szLabel), "7/32");
}

TEST(WeightCalFile, StringsInEitherFormAreRead) {
  test::ByteBuilder f;
  f.wide(u"KORVANE_CAL").wide(u"Liste \u00B0");
  std::size_t end = f.placeholder();
  f.u32(1).u32(1).u32(0).i32(0);
  f.patchEnd(end);
  f.u32(1);
  f.u32(0).i32(-1).u32(0).u32(0);
  std::size_t cellEnd = f.placeholder();
  f.wide(u"W\u00E4gezelle").u32(0).u32(0).u32(0).u32(2);
  f.u32(2).u32(0).u32(0).u32(1).f64(0).u32(4).f64(1).f64(90).u32(1).u32(0).u32(2);
  f.f64(0).f64(0.5).f64(0).wide(u"null \u00B0");
  f.f64(100).f64(2.5).f64(100).str("");
  f.u32(0);
  f.patchEnd(cellEnd);
  // Zero counts for both line tables complete the file; without these two words it would end too
  // early to be read.
  f.u32(0).u32(0);
  CalFile file;
  ASSERT_EQ(file.ReadCalFile(writeFixture(f.bytes)), CalFile::ReadResult::Read);
  EXPECT_EQ(file.m_strName, "Liste \xB0");
  ASSERT_EQ(names(file.List(0)), std::vector<std::string>{"W\xE4gezelle"});
  EXPECT_EQ(file.List(0)[0]->m_aryPoints[0].strComment, "null \xB0");
}

TEST(WeightCalFile, UnusableFilesGiveAMessageAndDefaultsAndAreLeftAlone) {
  const Bytes good = test::calFile(mixedRows());
  // Overwrites one word in a copy of the good file, leaving its length and all other bytes as they
  // were.
  auto patched = [&](std::size_t at, std::uint32_t value) {
    test::ByteBuilder f{good};
    f.patch(at, value);
    return f.bytes;
  };
  CalFileRows flowRows;
  flowRows.magic = "KORVANE_FLOW_CAL";
  const std::size_t headerEnd = 1 + 11 + 1 + 7;  // after the magic and "Rig 7 \xB0"
  // The end word, version, a further word, kind and index take five words, so the count is at 20 +
  // 20 = 40.
  const std::size_t transducerCount = headerEnd + 20;
  struct Case {
    const char* what;
    Bytes bytes;
    bool wrongMagic;
  };
  // The first byte of a short string is its length. In the second case 2 is followed by two
  // characters, so a string is read and found to be the wrong magic. In the third, 'M' is 77 but
  // only three bytes follow, so no string can be read at all. Cutting 140 bytes removes the
  // 88-byte inline table and 52 of the 70 bytes of the last slickline record.
  const Case cases[] = {
      {"another kind of file", test::calFile(flowRows), true},
      {"a short foreign file", Bytes{2, 'M', 'Z', 0x90, 0}, true},
      {"bytes that are no string", Bytes{'M', 'Z', 0x90, 0}, false},
      {"empty file", Bytes{}, false},
      {"cut in the header", Bytes(good.begin(), good.begin() + 30), false},
      {"cut in a transducer", Bytes(good.begin(), good.begin() + 120), false},
      {"cut in the line tables", Bytes(good.begin(), good.end() - 140), false},
      {"cut before the last line size", Bytes(good.begin(), good.end() - 10), false},
      {"transducer count beyond the bytes left", patched(transducerCount, 0xFFFFFFFF), false},
      {"header end past the file", patched(headerEnd, 100000), false},
      {"header end inside the header", patched(headerEnd, 8), false},
  };
  // Confirms that the offset worked out by hand really lands on the count of six records;
  // otherwise the patched case would damage some other field.
  ASSERT_EQ(test::ByteBuilder{good}.wordAt(transducerCount), 6u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path = writeFixture(c.bytes);
    platform::ScopedRecordingPrompter prompter;
    CalFile file;
    EXPECT_EQ(file.ReadCalFile(path), CalFile::ReadResult::Unusable);
    ASSERT_EQ(prompter->texts().size(), 1u);
    if (c.wrongMagic) {
      // Only the wrong magic has a fixed message. For other damage the text may vary, but it has
      // to name the path.
      EXPECT_EQ(prompter->texts()[0], path + " file format is invalid!");
    } else {
      EXPECT_NE(prompter->texts()[0].find(path), std::string::npos) << prompter->texts()[0];
    }
    expectDefaults(file);
    EXPECT_EQ(readBytes(path), c.bytes);
  }
}

// A folder stands where the file should be, so the path exists but cannot be opened as a file.
// That must count as Unusable, not as a missing file to be created.
TEST(WeightCalFile, AFileThatCannotBeOpenedIsLeftAlone) {
  fs::path folder = test::makeTempDir("weightcal") / "Heftor.cal";
  fs::create_directory(folder);
  platform::ScopedRecordingPrompter prompter;
  CalFile file;
  EXPECT_EQ(file.ReadCalFile(folder.string()), CalFile::ReadResult::Unusable);
  ASSERT_EQ(prompter->texts().size(), 1u);
  EXPECT_NE(prompter->texts()[0].find(folder.string()), std::string::npos);
  expectDefaults(file);
  EXPECT_TRUE(fs::is_directory(folder));
}

TEST(WeightCalFile, AnImportNeverWritesAndAFailedWriteSaysSo) {
  fs::path dir = test::makeTempDir("weightcal");
  CalFile file;
  // An import of a missing file still reports Created and loads the defaults, but nothing appears
  // on disk.
  EXPECT_EQ(file.ReadCalFile((dir / "Other.cal").string(), CalFile::Purpose::Import),
            CalFile::ReadResult::Created);
  expectDefaults(file);
  EXPECT_FALSE(fs::exists(dir / "Other.cal"));

  // A plain file used as a folder makes the first write fail. Of the other two, the write creates
  // one missing folder level but not two.
  std::ofstream(dir / "plain") << "x";
  EXPECT_FALSE(file.WriteCalFile((dir / "plain" / "Heftor.cal").string(), false));
  EXPECT_FALSE(file.WriteCalFile((dir / "two" / "levels" / "Heftor.cal").string(), false));
  EXPECT_TRUE(file.WriteCalFile((dir / "one" / "Heftor.cal").string(), false));
}

}  // namespace
}  // namespace korvane
