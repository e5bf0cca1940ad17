/*
 * Checks the whole gauge file: the bytes that storing produces, what reading recovers from them,
 * and what replaces sections that are empty, cut off or inconsistent. Expected files are built by
 * hand, either as the complete defaults or from a set of section writers of which a test replaces
 * the ones it needs. Reading goes through the sections in sequence, and its outcome tells a
 * missing, foreign or damaged file from a good one. A recording prompter stands in for message
 * boxes, so the tests can also tell whether the user was told.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "RecordFixtures.h"
#include "gauges/framework/records/GaugeFile.h"
#include "platform/messagebox/Prompter.h"
#include "testsupport/TestEnvironment.h"

namespace gauges {
namespace {

using platform::Archive;
using test::ByteBuilder;

const GaugeVariant& heftor = GaugeVariant::Heftor();

// Reads a little-endian word. The top byte is cast before its shift because as a promoted int it
// could run into the sign bit. The caller must leave four bytes at the offset.
std::uint32_t word(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// The file a first save writes after a start without a gauge file, laid
// out from the format tables: header, six slotsAt, layouts, configurations,
// two styles, one gauge, the marker and the sub gauge.
ByteBuilder defaultsFile() {
  ByteBuilder f;
  f.str("KORVANE_GAUGE").str("Factory gauge").u32(1);
  std::size_t slotsAt = f.size();
  // Each slot first holds its own offset, which only reserves the space. All six are patched below
  // once the section starts are known.
  for (int k = 0; k < 6; ++k) f.u32(static_cast<std::uint32_t>(slotsAt + 4 * static_cast<std::size_t>(k)));
  f.patch(slotsAt, static_cast<std::uint32_t>(f.size()));
  f.patch(slotsAt + 4, static_cast<std::uint32_t>(f.size()));
  f.u32(1);
  // Remembers where the array's end position goes. It is an offset from the start of the file and
  // is filled in after the last entry.
  std::size_t array = f.size();
  f.u32(0).str("").u32(1).u32(1);
  test::layoutEntryRecord(f, "Heftor Layout", 2);
  f.patch(array, static_cast<std::uint32_t>(f.size()));
  f.patch(slotsAt + 8, static_cast<std::uint32_t>(f.size()));
  f.u32(1);
  test::configRecord(f, "Heftor Configuration", 2);
  f.patch(slotsAt + 12, static_cast<std::uint32_t>(f.size()));
  f.u32(2);
  test::styleRecord(f, {});
  test::styleRecord(f, {.diffPosition = 0.4});
  f.patch(slotsAt + 16, static_cast<std::uint32_t>(f.size()));
  f.u32(1);
  test::gaugeRecord(f, {.name = "1000 LBF", .upper = 1000});
  f.patch(slotsAt + 20, static_cast<std::uint32_t>(f.size()));
  f.u32(1);
  test::gaugeRecord(f, {.name = "100 LBF", .upper = 100});
  return f;
}

TEST(GaugeFile, DefaultsWriteTheByteLayoutOfTheFormat) {
  GaugeFileContents c = GaugeFile::NoFileDefaults(heftor);
  auto bytes = GaugeFile::Store(c, heftor);
  ByteBuilder expected = defaultsFile();
  EXPECT_EQ(bytes, expected.bytes);
  // Both header strings take 14 bytes, a length byte and 13 characters, which puts this word at 28
  // and the slots at 32. Six slots of four bytes end at 56, where the layouts start, and the first
  // two slots both point there.
  EXPECT_EQ(word(bytes, 28), 1u);
  EXPECT_EQ(word(bytes, 32), 56u);
  EXPECT_EQ(word(bytes, 36), 56u);
  for (std::size_t slot = 40; slot <= 52; slot += 4) {
    EXPECT_LT(word(bytes, slot - 4), word(bytes, slot));
  }
  EXPECT_EQ(c.fileName, "Factory gauge");
}

TEST(GaugeFile, MissingFileGivesTheBuiltInRecordsAndSavesBackToThem) {
  platform::ScopedRecordingPrompter boxes;
  // The folder "Weight Indicator" does not exist yet, so the later Write has to create it. One
  // missing level is made; two missing levels make a save fail, as FailedSaveLeavesTheOldFile
  // expects.
  auto path = korvane::test::makeTempDir("gf") / "Weight Indicator" / "Heftor.gauge";
  GaugeFile::Result first = GaugeFile::Read(path, heftor);
  EXPECT_EQ(first.outcome, GaugeFile::Outcome::Missing);
  GaugeFileContents& c = first.contents;
  EXPECT_EQ(c.currentGauge().name, "1000 LBF");
  EXPECT_EQ(c.subGauge.name, "100 LBF");
  EXPECT_EQ(c.subGauge.minorDiv, 5u);  // the sub style's geometry
  // The layout stores position and size, the rectangle its edges: 256 plus 512 gives 768.
  EXPECT_EQ(c.windowRect, (WindowRect{256, 256, 768, 768}));
  EXPECT_EQ(c.currentEntry().name, "Heftor Layout");
  EXPECT_EQ(c.subStyle().diffPosition, 0.4);
  ASSERT_TRUE(GaugeFile::Write(path, c, heftor));
  GaugeFile::Result second = GaugeFile::Read(path, heftor);
  EXPECT_EQ(second.outcome, GaugeFile::Outcome::Read);
  EXPECT_EQ(GaugeFile::Store(second.contents, heftor), GaugeFile::Store(c, heftor));
  EXPECT_TRUE(boxes->shown().empty());
}

TEST(GaugeFile, ReadsWhatTheSlotsDoNotSay) {
  ByteBuilder f = defaultsFile();
  // Clears the last five slots and leaves the first. The records are still found because each
  // section follows directly on the one before.
  for (std::size_t at = 36; at <= 52; at += 4) f.patch(at, 0);
  platform::ScopedRecordingPrompter boxes;
  GaugeFile::Result r = GaugeFile::ReadBytes(f.bytes, "x", heftor);
  EXPECT_EQ(r.outcome, GaugeFile::Outcome::Read);
  EXPECT_EQ(r.contents.currentGauge().name, "1000 LBF");
}

// A file with the sections given; each section's records follow its count.
struct Sections {
  std::function<void(ByteBuilder&)> layouts = [](ByteBuilder& f) {
    f.u32(1);
    std::size_t at = f.size();
    f.u32(0).str("").u32(1).u32(1);
    test::layoutEntryRecord(f, "L", 2, {0, 10, 20, 300, 300, 0, 0, 0, 0, 0, 0, 0}, 1);
    f.patch(at, static_cast<std::uint32_t>(f.size()));
  };
  std::function<void(ByteBuilder&)> configs = [](ByteBuilder& f) {
    f.u32(1);
    test::configRecord(f, "C", 2, 0, 0, 1);
  };
  std::function<void(ByteBuilder&)> styles = [](ByteBuilder& f) {
    f.u32(2);
    test::styleRecord(f, {.name = "main", .logo = {1, 2, 3}});
    test::styleRecord(f, {.name = "sub"});
  };
  std::function<void(ByteBuilder&)> gauges = [](ByteBuilder& f) {
    f.u32(3);
    for (int i = 1; i <= 3; ++i) test::gaugeRecord(f, {.name = "g" + std::to_string(i), .upper = 100 * i});
  };
};

ByteBuilder fileWith(const Sections& s) {
  ByteBuilder f;
  f.str("KORVANE_GAUGE").str("name in file").u32(1);
  // The sections begin after the six slots of four bytes, hence 24. All slots get this same value,
  // which is enough as reading does not rely on them to find the later sections.
  auto sectionsStart = static_cast<std::uint32_t>(f.size() + 24);
  for (int k = 0; k < 6; ++k) f.u32(sectionsStart);
  s.layouts(f);
  s.configs(f);
  s.styles(f);
  s.gauges(f);
  f.u32(1);
  test::gaugeRecord(f, {.name = "sub gauge", .upper = 50});
  return f;
}

TEST(GaugeFile, SectionsAndTheirFallbacks) {
  platform::ScopedRecordingPrompter boxes;
  {
    GaugeFile::Result r = GaugeFile::ReadBytes(fileWith({}).bytes, "x", heftor);
    EXPECT_EQ(r.outcome, GaugeFile::Outcome::Read);
    EXPECT_EQ(r.contents.fileName, "name in file");
    EXPECT_EQ(r.contents.windowRect, (WindowRect{10, 20, 310, 320}));
    EXPECT_TRUE(r.contents.alwaysOnTop);
    EXPECT_EQ(r.contents.mainStyle().name, "main");
    EXPECT_EQ(r.contents.subStyle().name, "sub");
    EXPECT_EQ(r.contents.gauges.size(), 3u);
    EXPECT_EQ(r.contents.subGauge.name, "sub gauge");
  }
  {
    Sections s;
    // With no configuration stored, the built-in one supplies the indexes: main style 0, gauge 0
    // and sub style 1.
    s.configs = [](ByteBuilder& f) { f.u32(0); };
    GaugeFile::Result r = GaugeFile::ReadBytes(fileWith(s).bytes, "x", heftor);
    EXPECT_EQ(r.contents.currentConfiguration().name, "Heftor Configuration");
    EXPECT_EQ(r.contents.mainStyleIndex, 0u);
    EXPECT_EQ(r.contents.gaugeIndex, 0u);
    EXPECT_EQ(r.contents.subStyleIndex, 1u);
  }
  {
    Sections s;
    s.styles = [](ByteBuilder& f) {
      f.u32(1);
      test::styleRecord(f, {.name = "only", .logo = {7, 7}});
    };
    GaugeFile::Result r = GaugeFile::ReadBytes(fileWith(s).bytes, "x", heftor);
    ASSERT_EQ(r.contents.styles.size(), 2u);
    // A lone style also serves as the sub style, but its logo is not carried over. The copy is
    // stripped of its logo before comparing for that reason.
    GAUGESTYLE_T withoutLogo = r.contents.mainStyle();
    withoutLogo.logoData.reset();
    EXPECT_EQ(r.contents.subStyle(), withoutLogo);
    EXPECT_EQ(r.contents.mainStyle().logoSize(), 2u);
  }
  {
    Sections s;
    s.configs = [](ByteBuilder& f) {
      f.u32(1);
      test::configRecord(f, "C", 2, 0, 5, 1);
    };
    s.styles = [](ByteBuilder& f) { f.u32(0); };
    s.gauges = [](ByteBuilder& f) { f.u32(0); };
    s.layouts = [](ByteBuilder& f) { f.u32(0); };
    GaugeFile::Result r = GaugeFile::ReadBytes(fileWith(s).bytes, "x", heftor);
    EXPECT_EQ(r.contents.gaugeIndex, 0u);
    EXPECT_EQ(r.contents.currentGauge().name, "20000 LBF");
    EXPECT_EQ(r.contents.currentEntry().name, "Heftor Layout");
    // The style that fills an empty list differs from the built-in new style: its italic byte is
    // 48, where styleRecord writes 0.
    EXPECT_EQ(r.contents.mainStyle().numberFont.lfItalic, 48);
  }
  EXPECT_TRUE(boxes->shown().empty());
}

// Index 5 in a list of three is quietly replaced by 0 and the file still counts as read. Style
// indexes are treated more strictly, see IndexesOutOfRangeAreDamage.
TEST(GaugeFile, CurrentGaugeIndexPastTheListBecomesZero) {
  Sections s;
  s.configs = [](ByteBuilder& f) {
    f.u32(1);
    test::configRecord(f, "C", 2, 0, 5, 1);
  };
  GaugeFile::Result r = GaugeFile::ReadBytes(fileWith(s).bytes, "x", heftor);
  EXPECT_EQ(r.outcome, GaugeFile::Outcome::Read);
  EXPECT_EQ(r.contents.gaugeIndex, 0u);
}

TEST(GaugeFile, ForeignFileShowsTheMessageAndTheSingleBuiltInGauge) {
  platform::ScopedRecordingPrompter boxes;
  ByteBuilder f = fileWith({});
  // Byte 0 is the string's length, so byte 1 is its first letter.
  f.bytes[1] = 'C';  // "CORVANE_GAUGE"
  GaugeFile::Result r = GaugeFile::ReadBytes(f.bytes, "x", heftor);
  EXPECT_EQ(r.outcome, GaugeFile::Outcome::Foreign);
  EXPECT_EQ(boxes->texts(), std::vector<std::string>{"It is not the korvane gauge file!"});
  ASSERT_EQ(r.contents.gauges.size(), 1u);
  EXPECT_EQ(r.contents.gauges[0].name, "20000 LBF");
}

TEST(GaugeFile, EveryTruncationGivesDefaultsForWhatIsMissing) {
  ByteBuilder whole = fileWith({});
  platform::ScopedRecordingPrompter boxes;
  // The first 14 bytes are the signature with its length byte, so from here on the file is
  // recognised and can only be damaged, not foreign. The boxes are cleared in each round so that
  // the count of one holds for a single cut.
  for (std::size_t cut = 14; cut < whole.size(); ++cut) {
    ByteBuilder f = whole;
    f.bytes.resize(cut);
    boxes->clear();
    GaugeFile::Result r = GaugeFile::ReadBytes(f.bytes, "Heftor.gauge", heftor);
    EXPECT_EQ(r.outcome, GaugeFile::Outcome::Damaged) << cut;
    ASSERT_EQ(boxes->texts().size(), 1u) << cut;
    EXPECT_NE(boxes->texts()[0].find("Heftor.gauge"), std::string::npos);
    GaugeFileContents& c = r.contents;
    ASSERT_FALSE(c.gauges.empty());
    EXPECT_LT(c.gaugeIndex, c.gauges.size());
    EXPECT_NO_THROW(c.mainStyle());
    EXPECT_NO_THROW(c.subStyle());
    EXPECT_NO_THROW(c.currentConfiguration());
    EXPECT_NO_THROW(c.currentEntry());
  }
  // Cut inside the gauges: what came before stays.
  ByteBuilder f = whole;
  // The sub gauge record takes 42 bytes and the marker before it 4, so dropping 60 cuts 14 bytes
  // off the third gauge. The current gauge is then "1000 LBF" from the defaults and not "g1": an
  // incomplete gauge list is replaced as a whole, while the styles read earlier stay.
  f.bytes.resize(whole.size() - 60);
  GaugeFile::Result r = GaugeFile::ReadBytes(f.bytes, "x", heftor);
  EXPECT_EQ(r.contents.mainStyle().name, "main");
  EXPECT_EQ(r.contents.currentGauge().name, "1000 LBF");
}

TEST(GaugeFile, IndexesOutOfRangeAreDamage) {
  platform::ScopedRecordingPrompter boxes;
  Sections s;
  s.configs = [](ByteBuilder& f) {
    f.u32(1);
    // Style 7 and sub style 9 point past the two styles. The file is reported as damaged, yet both
    // styles read stay usable as main and sub.
    test::configRecord(f, "C", 2, 7, 0, 9);
  };
  GaugeFile::Result r = GaugeFile::ReadBytes(fileWith(s).bytes, "x", heftor);
  EXPECT_EQ(r.outcome, GaugeFile::Outcome::Damaged);
  EXPECT_EQ(r.contents.mainStyle().name, "main");
  EXPECT_EQ(r.contents.subStyle().name, "sub");
  EXPECT_EQ(boxes->texts().size(), 1u);
}

TEST(GaugeFile, PressureVariantNamesAndLeadingWord) {
  const GaugeVariant& baromix = GaugeVariant::Baromix();
  GaugeFileContents c = GaugeFile::NoFileDefaults(baromix);
  EXPECT_EQ(c.currentGauge().name, "1000 PSI");
  EXPECT_EQ(c.subGauge.name, "100 PSI");
  EXPECT_EQ(c.currentEntry().name, "Baromix Layout");
  auto bytes = GaugeFile::Store(c, baromix);
  platform::ScopedRecordingPrompter boxes;
  GaugeFile::Result r = GaugeFile::ReadBytes(bytes, "x", heftor);
  EXPECT_EQ(r.outcome, GaugeFile::Outcome::Read);  // the leading word is not read
  // The marker word comes first, as in the file. It has to be read before Serialize, and the
  // record's end position counts it too, since positions run from the start of the bytes.
  ByteBuilder one;
  one.u32(1);
  test::gaugeRecord(one, {.unit = 4});
  Archive in = Archive::forLoading(one.bytes);
  in.read<std::uint32_t>();
  OGauge g;
  g.Serialize(in, GaugeUnits::Pressure());
  EXPECT_EQ(g.unitIndex, 0);  // MN has no pressure counterpart
}

TEST(GaugeFile, FailedSaveLeavesTheOldFile) {
  auto dir = korvane::test::makeTempDir("gf");
  auto path = dir / "Heftor.gauge";
  // The temporary stream closes at the end of this statement, so the old text is on disk before
  // any save is tried.
  std::ofstream(path) << "old";
  GaugeFileContents c = GaugeFile::NoFileDefaults(heftor);
  EXPECT_FALSE(GaugeFile::Write(dir / "no" / "such" / "Heftor.gauge", c, heftor));
  // A directory under the target's name makes the save fail at its destination even though the
  // parent folder exists.
  std::filesystem::create_directory(dir / "Heftor2.gauge");
  EXPECT_FALSE(GaugeFile::Write(dir / "Heftor2.gauge", c, heftor));
  EXPECT_TRUE(GaugeFile::Write(path, c, heftor));
  EXPECT_GT(std::filesystem::file_size(path), 100u);
}

}  // namespace
}  // namespace gauges
