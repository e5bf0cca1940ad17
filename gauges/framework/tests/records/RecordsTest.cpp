/*
 * Checks the unit tables and each record class alone, without the file around them. A record is
 * stored and compared with hand-written bytes, then the same bytes are loaded and compared with
 * the object. Further tests load older versions, longer records from newer writers and cut or
 * contradictory data. Loading must leave the archive at the record's end position, because the
 * next record is read from there.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "RecordFixtures.h"
#include "gauges/framework/records/GaugeUnits.h"
#include "gauges/framework/records/OGauge.h"
#include "gauges/framework/records/OGaugeConfig.h"
#include "gauges/framework/records/OGaugeStyle.h"
#include "gauges/framework/records/OLayoutEntryArray.h"
#include "testsupport/TestEnvironment.h"

namespace gauges {
namespace {

using platform::Archive;
using test::ByteBuilder;

const GaugeUnits& lbf = GaugeUnits::Weight();

Archive loading(const ByteBuilder& f) { return Archive::forLoading(f.bytes); }

// An index outside the table has no name and leaves the value unchanged. Weights convert through
// lbf and pressures through psi: 1000 lbf is 4.448 kN at index 3, and 4.448 N at index 1 is 1 lbf
// again.
TEST(GaugeUnits, NamesAndConversions) {
  EXPECT_EQ(OGauge::GetUnitName(lbf, 2), "daN");
  EXPECT_EQ(OGauge::GetUnitName(lbf, 5), "");
  EXPECT_EQ(OGauge::GetUnitName(lbf, -1), "");
  EXPECT_EQ(OGauge::UnitToLbf(lbf, 100, 7), 100);
  EXPECT_EQ(OGauge::LbfToUnit(lbf, 100, -1), 100);
  EXPECT_DOUBLE_EQ(OGauge::LbfToUnit(lbf, 1000, 3), 4.44822161525);
  EXPECT_DOUBLE_EQ(OGauge::UnitToLbf(lbf, 4.44822161525, 1), 1.0);
  EXPECT_DOUBLE_EQ(OGauge::UnitToLbf(lbf, 1, 4), 224808.94310024116);
  const GaugeUnits& psi = GaugeUnits::Pressure();
  EXPECT_EQ(psi.GetUnitName(3), "MPa");
  EXPECT_EQ(psi.GetUnitName(4), "");
  EXPECT_DOUBLE_EQ(psi.UnitToBase(6.89475729, 1), 1.0);
  EXPECT_DOUBLE_EQ(psi.BaseToUnit(100, 2), 6.89475729);
}

TEST(OGaugeRecord, StoresTheLayoutOfTheTable) {
  ByteBuilder f;
  test::gaugeRecord(f, {.name = "500 kN",
                        .lower = -5,
                        .upper = 500,
                        .unit = 3,
                        .alarm = 250.5f,
                        .alarmOn = 1,
                        .multiplier = 10});
  OGauge g = OGauge::BuiltIn(lbf, 500);
  g.name = "500 kN";
  g.lowerLimit = -5;
  g.unitIndex = 3;
  // 250.5 has an exact binary form, so the stored bytes and the loaded value can be compared for
  // equality.
  g.alarmValue = 250.5f;
  g.alarmEnabled = 1;
  g.multiplier = 10;
  Archive out = Archive::forStoring();
  g.Serialize(out, lbf);
  EXPECT_EQ(out.bytes(), f.bytes);
  Archive in = loading(f);
  OGauge back;
  back.Serialize(in, lbf);
  EXPECT_EQ(back, g);
}

TEST(OGaugeRecord, OlderAndNewerRecords) {
  struct Case {
    const char* what;
    test::GaugeFields fields;
    std::int32_t unit;
    std::uint32_t multiplier;
    std::int32_t upper;
  };
  const Case cases[] = {
      {"unit word 9 reads as 0", {.unit = 9, .multiplier = 3}, 0, 3, 20000},
      {"version 1 has multiplier 1", {.version = 1, .upper = 700, .unit = 2}, 2, 1, 700},
      {"version 0 keeps the built-in values", {.version = 0}, 0, 1, 20000},
      {"a newer writer's bytes are skipped", {.upper = 9, .trailing = {1, 2, 3, 4, 5}}, 0, 1, 9},
  };
  for (const Case& c : cases) {
    ByteBuilder f;
    test::gaugeRecord(f, c.fields);
    // Reading this word back after the record proves that loading stopped exactly at its end, with
    // the five extra bytes of the newer writer skipped.
    f.u32(0xCAFEF00D);  // whatever follows the record
    Archive in = loading(f);
    OGauge g;
    g.Serialize(in, lbf);
    EXPECT_EQ(g.unitIndex, c.unit) << c.what;
    EXPECT_EQ(g.multiplier, c.multiplier) << c.what;
    EXPECT_EQ(g.upperLimit, c.upper) << c.what;
    EXPECT_EQ(in.read<std::uint32_t>(), 0xCAFEF00Du) << c.what;
  }
}

TEST(OGaugeRecord, NamesAreCutTo49Characters) {
  // 49 is the longest name kept whole, and 60 shows the cut.
  for (std::size_t length : {49u, 60u}) {
    ByteBuilder f;
    test::gaugeRecord(f, {.name = std::string(length, 'x')});
    Archive in = loading(f);
    OGauge g;
    g.Serialize(in, lbf);
    EXPECT_EQ(g.name, std::string(49, 'x'));
  }
}

TEST(OGaugeRecord, CutShortOrWrongDirectionThrows) {
  ByteBuilder f;
  test::gaugeRecord(f, {});
  // Tries every proper prefix, from no bytes at all to one byte short, so each field is cut at
  // least once.
  for (std::size_t cut = 0; cut < f.size(); ++cut) {
    ByteBuilder shorter = f;
    shorter.bytes.resize(cut);
    Archive in = loading(shorter);
    OGauge g;
    EXPECT_THROW(g.Serialize(in, lbf), platform::ArchiveError) << cut;
  }
  ByteBuilder backwards = f;
  backwards.patch(0, 2);  // an end before the fields read
  Archive in = loading(backwards);
  OGauge g;
  EXPECT_THROW(g.Serialize(in, lbf), platform::ArchiveError);
}

TEST(OGaugeConfigRecord, LayoutAndUpgrades) {
  ByteBuilder f;
  test::configRecord(f, "Heftor Configuration", 2, 3, 4, 5);
  OGaugeConfig c = OGaugeConfig::BuiltIn("Heftor Configuration");
  c.styleIndex = 3;
  c.gaugeIndex = 4;
  c.subStyleIndex = 5;
  Archive out = Archive::forStoring();
  c.Serialize(out);
  EXPECT_EQ(out.bytes(), f.bytes);

  ByteBuilder v1;
  // The sub style passed as 0 is not written for version 1. The loaded 1 is therefore the upgrade
  // value and not something read from the record.
  test::configRecord(v1, "old", 1, 2, 7, 0);
  Archive in = loading(v1);
  OGaugeConfig old;
  old.Serialize(in);
  EXPECT_EQ(old.styleIndex, 2u);
  EXPECT_EQ(old.gaugeIndex, 7u);
  EXPECT_EQ(old.subStyleIndex, 1u);

  ByteBuilder v0;
  test::configRecord(v0, "older", 0);
  Archive in0 = loading(v0);
  OGaugeConfig older;
  // Set to a wrong value on purpose: loading a version 0 record must put the built-in values back
  // and not keep what the object held before.
  older.styleIndex = 9;
  older.Serialize(in0);
  EXPECT_EQ(older, OGaugeConfig::BuiltIn("older"));
}

TEST(OGaugeStyleRecord, NewStyleWithLogoHasTheTableLayout) {
  std::vector<std::uint8_t> logo = {0x89, 'P', 'N', 'G', 0, 1, 2};
  for (const auto& bytes : {std::vector<std::uint8_t>{}, logo}) {
    ByteBuilder f;
    test::styleRecord(f, {.logo = bytes, .logoFile = "C:\\logo.png"});
    OGaugeStyle style(GAUGESTYLE_T::NewStyle());
    style.style.logoFile = "C:\\logo.png";
    // Without a logo the pointer stays null and logoSize() is 0. With one, the loaded style has
    // its own buffer, so the equality below has to go by the bytes and not by the pointer.
    if (!bytes.empty()) style.style.logoData = std::make_shared<const std::vector<std::uint8_t>>(bytes);
    Archive out = Archive::forStoring();
    style.Serialize(out);
    EXPECT_EQ(out.bytes(), f.bytes);
    Archive in = loading(f);
    OGaugeStyle back;
    back.Serialize(in);
    EXPECT_EQ(back.style, style.style);
    EXPECT_EQ(back.style.logoSize(), bytes.size());
  }
}

TEST(OGaugeStyleRecord, OlderRecordsTakeTheUpgradeValues) {
  struct Case {
    const char* what;
    test::StyleFields fields;
    double numberScale;
    double labelScale;
  };
  // Versions before 4 have no label scale and get 1.5, while version 4 keeps its stored 0. The
  // number scale is stored from version 3 on, but zero or a negative value is replaced by 1.5
  // whatever the version.
  const Case cases[] = {
      {"version 3 keeps its number scale", {.version = 3, .numberScale = 2.25}, 2.25, 1.5},
      {"version 3 with a negative number scale", {.version = 3, .numberScale = -2.0}, 1.5, 1.5},
      {"version 4 zero number scale", {.numberScale = 0.0}, 1.5, 0.0},
      {"version 1", {.version = 1}, 1.5, 1.5},
      {"a newer writer", {.numberScale = 3.0, .trailing = {9, 9, 9}}, 3.0, 0.0},
  };
  for (const Case& c : cases) {
    ByteBuilder f;
    test::StyleFields fields = c.fields;
    // styleRecord writes the label only from version 2 on, so this text never reaches the bytes of
    // version 1. The loaded label must be empty in all cases.
    fields.userLabel = fields.version >= 2 ? "" : "ignored";
    test::styleRecord(f, fields);
    f.u32(0x12345678);
    Archive in = loading(f);
    OGaugeStyle style;
    style.Serialize(in);
    EXPECT_EQ(style.style.numberScale, c.numberScale) << c.what;
    EXPECT_EQ(style.style.labelScale, c.labelScale) << c.what;
    EXPECT_EQ(style.style.showUserLabel, 0) << c.what;
    EXPECT_EQ(style.style.userLabel, "") << c.what;
    EXPECT_EQ(style.style.readOutScale, 3.5) << c.what;
    EXPECT_EQ(in.read<std::uint32_t>(), 0x12345678u) << c.what;
  }
}

TEST(OGaugeStyleRecord, LogoSizeIsBoundedByTheBytesLeft) {
  ByteBuilder f;
  test::styleRecord(f, {.logo = {1, 2, 3, 4}});
  // Claim a 2 GiB logo: the size word follows the company text.
  ByteBuilder big = f;
  // Adds up the leading word, end position, empty name, version, eight words, the 60-byte font,
  // two words, a double, the empty logo file, a word and the empty company text: 127 bytes. The
  // next line confirms the offset by finding the logo's size of 4 there.
  std::size_t sizeAt = 4 + 4 + 1 + 4 + 8 * 4 + 60 + 4 + 4 + 8 + 1 + 4 + 1;
  ASSERT_EQ(big.bytes[sizeAt], 4);
  big.patch(sizeAt, 0x80000000u);
  Archive in = loading(big);
  OGaugeStyle style;
  // The claimed size has to be checked against the bytes left before the logo is read, so the load
  // ends in an archive error.
  EXPECT_THROW(style.Serialize(in), platform::ArchiveError);
}

TEST(OGaugeStyleRecord, CopiesShareTheLogoBytesSafely) {
  auto dir = korvane::test::makeTempDir("logo");
  auto write = [&](const char* name, std::vector<char> bytes) {
    // The temporary stream closes with this statement, so the file is complete when LoadLogo opens
    // it.
    std::ofstream(dir / name, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
    return (dir / name).string();
  };
  OGaugeStyle style;
  style.LoadLogo(write("a.png", {'a', 'b'}));
  GAUGESTYLE_T copy = style.style;
  // Loading gives the style a new buffer and leaves the old one alone, which is why the earlier
  // copy still holds "ab".
  style.LoadLogo(write("b.png", {'c', 'd', 'e'}));
  ASSERT_TRUE(copy.logoData);
  EXPECT_EQ(*copy.logoData, (std::vector<std::uint8_t>{'a', 'b'}));
  EXPECT_EQ(style.style.logoSize(), 3u);
  // A file that cannot be read changes neither the logo bytes nor the stored path.
  style.LoadLogo((dir / "missing.png").string());
  EXPECT_EQ(style.style.logoSize(), 3u);
  EXPECT_EQ(style.style.logoFile, (dir / "b.png").string());
}

TEST(OLayoutEntryRecords, EntriesAndArrays) {
  OLayoutEntryArray array;
  array.name = "layouts";
  for (int i = 0; i < 3; ++i) {
    auto entry = std::make_unique<OLayoutEntry>(OLayoutEntry::BuiltIn("entry " + std::to_string(i)));
    entry->words[1] = 10 * i;
    entry->alwaysOnTop = i % 2;
    array.Add(std::move(entry));
  }
  ByteBuilder f;
  std::size_t at = f.size();
  f.u32(0).str("layouts").u32(1).u32(3);
  for (int i = 0; i < 3; ++i) {
    test::layoutEntryRecord(f, "entry " + std::to_string(i), 2,
                            {0, 10 * i, 256, 512, 512, 0, 256, 256, 512, 256, 1, 0}, i % 2);
  }
  f.patch(at, static_cast<std::uint32_t>(f.size()));
  Archive out = Archive::forStoring();
  array.Serialize(out);
  EXPECT_EQ(out.bytes(), f.bytes);
  Archive in = loading(f);
  OLayoutEntryArray back;
  // The array already holds an entry, so the comparison fails if loading appends to the old
  // contents instead of replacing them.
  back.Add(std::make_unique<OLayoutEntry>());
  back.Serialize(in);
  EXPECT_EQ(back, array);
  EXPECT_THROW(back.GetAt(-1), std::out_of_range);
  EXPECT_THROW(back.GetAt(3), std::out_of_range);
}

TEST(OLayoutEntryRecords, TheArrayNameIsReadWholeEntryNamesAreCut) {
  const std::string arrayName(60, 'a'), entryName(60, 'e');
  ByteBuilder f;
  // The record starts at offset 0, so its end position is patched there.
  f.u32(0).str(arrayName).u32(1).u32(1);
  test::layoutEntryRecord(f, entryName, 2, {0, 256, 256, 512, 512, 0, 256, 256, 512, 256, 1, 0}, 0);
  f.patch(0, static_cast<std::uint32_t>(f.size()));
  Archive in = loading(f);
  OLayoutEntryArray array;
  array.Serialize(in);
  EXPECT_EQ(array.name, arrayName);
  EXPECT_EQ(array.GetAt(0).name, std::string(49, 'e'));
}

TEST(OLayoutEntryRecords, OlderVersions) {
  ByteBuilder f;
  f.u32(0).str("empty").u32(0);
  // A version 0 array has no count, and its fields end at 4 + 6 + 4 = 14. The end position of 16
  // covers the two bytes added next, which loading must pass over to reach the entry.
  f.patch(0, static_cast<std::uint32_t>(f.size() + 2));
  f.u8(0xAA).u8(0xBB);  // skipped up to the end position
  // The 9s stand in words 5 to 9, which version 1 does not store, so they must come back as 0.
  test::layoutEntryRecord(f, "v1", 1, {3, 1, 2, 3, 4, 9, 9, 9, 9, 9, 7, 8}, 1);
  Archive in = loading(f);
  OLayoutEntryArray array;
  array.Serialize(in);
  EXPECT_EQ(array.GetSize(), 0);
  OLayoutEntry entry;
  entry.Serialize(in);
  EXPECT_EQ(entry.words, (std::array<std::int32_t, 12>{3, 1, 2, 3, 4, 0, 0, 0, 0, 0, 7, 8}));
  EXPECT_EQ(entry.alwaysOnTop, 1);
  EXPECT_EQ(in.remaining(), 0u);
}

TEST(OLayoutEntryRecords, CountLargerThanTheFile) {
  ByteBuilder f;
  // The count promises nearly 2^32 entries while no bytes follow. Loading must fail with an
  // archive error once the data runs out.
  f.u32(0).str("").u32(1).u32(0xFFFFFFF0u);
  f.patch(0, static_cast<std::uint32_t>(f.size()));
  Archive in = loading(f);
  OLayoutEntryArray array;
  EXPECT_THROW(array.Serialize(in), platform::ArchiveError);
}

}  // namespace
}  // namespace gauges
