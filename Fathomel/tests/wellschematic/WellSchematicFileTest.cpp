// The well schematic's list in .wsm files and in the settings store, and the
// document's file commands on it.
#include <gtest/gtest.h>

#include <filesystem>

#include "Fathomel/tests/wellschematic/WellItemFixture.h"
#include "Fathomel/wellschematic/WellItemList.h"
#include "Fathomel/wellschematic/WellItemRows.h"
#include "Fathomel/wellschematic/WellSchematicCommands.h"
#include "Fathomel/wellschematic/WellSchematicFile.h"
#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "platform/registry/RegistryStore.h"
#include "testsupport/ByteBuilder.h"
#include "testsupport/WorldTest.h"

namespace fathomel {
namespace {

using korvane::test::ByteBuilder;
using korvane::test::Bytes;

constexpr char kKey[] = "SOFTWARE\\Palstrom\\Korvane\\Fathomel\\Settings";

// Casing from 0 ft, 1000 ft long; Perf at 500 ft, 10 ft long; in metres.
Bytes TwoItemsFile() {
  // The count takes bytes 0 to 3, and each record takes 20 bytes: depth and length as 8-byte
  // doubles, then a 4-byte type. Records therefore span bytes 4 to 23 and 24 to 43, the ranges the
  // tests below cut out. At 0.3048 m to the foot, 1000 ft is 304.8, 500 ft is 152.4 and 10 ft is
  // 3.048.
  return ByteBuilder().u32(2).f64(0.0).f64(304.8).i32(2).f64(152.4).f64(3.048).i32(8).bytes;
}

using test::Item;

// Turns an item into bytes so that one EXPECT_EQ covers depth, length and type together.
Bytes Record(const WELLITEM_T& item) {
  const auto bytes = WellItemBytes(item);
  return Bytes(bytes.begin(), bytes.end());
}

// Each test in a world of its own: the settings store starts empty.
class WellSchematicStore : public korvane::test::WorldTest {
 protected:
  // The folder lives as long as one test, so a file written by one test cannot satisfy or disturb
  // the next.
  WellSchematicStore() { std::filesystem::create_directories(platform::nativePath("C:\\Wells")); }
  ~WellSchematicStore() override { std::filesystem::remove_all(platform::nativePath("C:\\Wells")); }

  static void WriteStored(const std::string& path, const Bytes& bytes) {
    korvane::test::writeBytes(platform::nativePath(path), bytes);
  }
  static Bytes ReadStored(const std::string& path) {
    return korvane::test::readBytes(platform::nativePath(path));
  }

  // Writes through a list that is gone when this returns. Tests then build a new WellItemList on
  // the same key, so what they check has come back from the store.
  static void Save(std::vector<WELLITEM_T> items) {
    WellItemList list(kKey);
    list.SetItems(std::move(items));
    list.SaveToRegistry();
  }

  // The raw value below the settings key (`sub` a sub-key or empty).
  static std::optional<std::pair<std::uint32_t, Bytes>> Value(const std::string& sub,
                                                              const std::string& name) {
    platform::RegKey key;
    const std::string path = sub.empty() ? std::string(kKey) : std::string(kKey) + "\\" + sub;
    // A missing key and a missing value both give nullopt, so a failed expectation on Value() does
    // not tell which of the two was absent.
    if (platform::regOpenKey(platform::HKEY_CURRENT_USER, path, platform::KEY_READ, &key) != 0)
      return std::nullopt;
    std::uint32_t type = 0;
    Bytes data;
    const int rc = platform::regQueryValue(key, name, &type, &data);
    // Closed before the result is looked at, so that both returns below leave no key open.
    platform::regCloseKey(key);
    if (rc != 0) return std::nullopt;
    return std::pair{type, data};
  }

  platform::ScopedRecordingPrompter prompter;
};

TEST_F(WellSchematicStore, TheEditorsFeetRowsWriteTheHandMadeFileByteForByte) {
  // Typed in feet, the deeper row first: sorted, converted, written.
  std::vector<WellItemRow> rows = {{"Perf", "500.00", "10.00"}, {"Casing", "0.00", "1000.00"}};
  // Puts Casing at 0.00 ahead of Perf at 500.00, which is the record order of TwoItemsFile().
  SortRowsByDepth(rows);
  WellItemList list(kKey);
  list.SetItems(ItemsFromRows(rows, 1));
  ASSERT_TRUE(list.WriteToFile("C:\\Wells\\two.wsm"));
  EXPECT_EQ(ReadStored("C:\\Wells\\two.wsm"), TwoItemsFile());
  EXPECT_EQ(WellSchematicBytes(list.Items()), TwoItemsFile());
  EXPECT_TRUE(list.CompareWithFile("C:\\Wells\\two.wsm"));
}

TEST_F(WellSchematicStore, ReadingTheHandMadeFileFillsAndSavesTheList) {
  WriteStored("C:\\Wells\\two.wsm", TwoItemsFile());
  // This list is a temporary, and the next line builds another. The items can only be seen there
  // if ReadFromFile also saved them to the store.
  ASSERT_TRUE(WellItemList(kKey).ReadFromFile("C:\\Wells\\two.wsm"));
  const std::vector<WELLITEM_T> items = WellItemList(kKey).CopyItems();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(double{items[1].depth}, 152.4);
  EXPECT_EQ(double{items[1].length}, 3.048);
  EXPECT_EQ(items[1].type, kItemPerf);
}

TEST_F(WellSchematicStore, TheStoreHoldsTheCountAndOneBinaryValuePerItem) {
  Save({Item(0, 304.8, kItemCasing), Item(152.4, 3.048, kItemPerf)});
  const Bytes file = TwoItemsFile();
  // The count sits in the settings key itself, while the items are in its WellItems sub-key. Each
  // item value holds the same 20 bytes as its record in the file, without the count.
  EXPECT_EQ(Value("", "NumWellItems"), (std::pair{platform::REG_DWORD, Bytes{2, 0, 0, 0}}));
  EXPECT_EQ(Value("WellItems", "Items0"),
            (std::pair{platform::REG_BINARY, Bytes(file.begin() + 4, file.begin() + 24)}));
  EXPECT_EQ(Value("WellItems", "Items1"),
            (std::pair{platform::REG_BINARY, Bytes(file.begin() + 24, file.end())}));

  Save({});  // an empty list leaves no item values behind
  // The count stays as an explicit zero instead of being deleted. Going from two items to none
  // also has to remove both old values, or they would linger beyond the count.
  EXPECT_EQ(Value("", "NumWellItems"), (std::pair{platform::REG_DWORD, Bytes{0, 0, 0, 0}}));
  EXPECT_FALSE(Value("WellItems", "Items0"));
  EXPECT_FALSE(Value("WellItems", "Items1"));
}

TEST_F(WellSchematicStore, AStoreWithoutTheCountGetsTheEmptyListSaved) {
  // Just reading the list of an empty store is enough to create both the zero count and the
  // WellItems key checked below.
  EXPECT_TRUE(WellItemList(kKey).Items().empty());
  EXPECT_EQ(Value("", "NumWellItems"), (std::pair{platform::REG_DWORD, Bytes{0, 0, 0, 0}}));
  platform::RegKey items;
  EXPECT_EQ(platform::regOpenKey(platform::HKEY_CURRENT_USER, std::string(kKey) + "\\WellItems",
                                 platform::KEY_READ, &items),
            0);
  platform::regCloseKey(items);
}

TEST_F(WellSchematicStore, LoadingEndsAtTheFirstItemThatCannotBeRead) {
  Save({Item(1, 2, kItemCasing), Item(3, 4, kItemLiner), Item(5, 6, kItemTubing)});
  platform::RegKey key;
  ASSERT_EQ(platform::regOpenKey(platform::HKEY_CURRENT_USER, std::string(kKey) + "\\WellItems",
                                 platform::KEY_ALL_ACCESS, &key),
            0);
  // Leaves a gap in the middle: the count still says 3, and Items0 and Items2 are intact.
  ASSERT_EQ(platform::regDeleteValue(key, "Items1"), 0);
  platform::regCloseKey(key);
  const std::vector<WELLITEM_T> items = WellItemList(kKey).CopyItems();
  // One item and not two: loading stops at the gap and does not skip over it to Items2.
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(Record(items[0]), Record(Item(1, 2, kItemCasing)));
}

TEST_F(WellSchematicStore, FilesThatComeShort) {
  const Bytes two = TwoItemsFile();
  struct Case {
    const char* what;
    Bytes bytes;
    WellSchematicContent::Result result;
    std::size_t items;
  };
  // Short still delivers the whole records before the cut: dropping one byte from the 44 leaves
  // the count, one full record and 19 of the 20 bytes of the second. A count of 0xFFFFFFFF over a
  // single record also yields one item, so the count is only an upper limit. Bytes beyond the
  // counted records are ignored, and only a file with fewer than four bytes has no count.
  const Case cases[] = {
      {"no bytes", {}, WellSchematicContent::Result::NoCount, 0},
      {"a count cut short", {2, 0, 0}, WellSchematicContent::Result::NoCount, 0},
      {"a zero count", {0, 0, 0, 0}, WellSchematicContent::Result::Complete, 0},
      {"the second record cut short", Bytes(two.begin(), two.end() - 1), WellSchematicContent::Result::Short,
       1},
      {"a count beyond the file", ByteBuilder().u32(0xFFFFFFFF).f64(1).f64(2).i32(3).bytes,
       WellSchematicContent::Result::Short, 1},
      {"bytes after the last record", ByteBuilder().u32(1).f64(1).f64(2).i32(3).u8(9).bytes,
       WellSchematicContent::Result::Complete, 1},
  };
  for (const Case& c : cases) {
    const WellSchematicContent content = ParseWellSchematic(c.bytes);
    EXPECT_EQ(content.result, c.result) << c.what;
    EXPECT_EQ(content.items.size(), c.items) << c.what;
  }
}

TEST_F(WellSchematicStore, AZeroCountFileClearsTheListAndAShortOneChangesNothingStored) {
  Save({Item(1, 2, kItemCasing)});
  WriteStored("C:\\Wells\\empty.wsm", {0, 0, 0, 0});
  // Zero items is a valid file, so this read succeeds and replaces the stored item with nothing.
  EXPECT_TRUE(WellItemList(kKey).ReadFromFile("C:\\Wells\\empty.wsm"));
  EXPECT_TRUE(WellItemList(kKey).Items().empty());

  Save({Item(1, 2, kItemCasing)});
  const Bytes two = TwoItemsFile();
  WriteStored("C:\\Wells\\short.wsm", Bytes(two.begin(), two.end() - 1));
  // Kept in a variable so that its contents can be compared with the store after the failed read.
  // The list in memory has taken the first record of the file (0, 304.8), while the store still
  // holds (1, 2). A caller must not go on using a list whose ReadFromFile returned false as if it
  // were unchanged.
  WellItemList list(kKey);
  EXPECT_FALSE(list.ReadFromFile("C:\\Wells\\short.wsm"));
  ASSERT_EQ(list.Items().size(), 1u);
  EXPECT_EQ(Record(list.Items()[0]), Bytes(two.begin() + 4, two.begin() + 24))
      << "the record before the short one";
  EXPECT_EQ(Record(WellItemList(kKey).Items().at(0)), Record(Item(1, 2, kItemCasing))) << "not saved";
}

TEST_F(WellSchematicStore, AFailedOpenIsReportedAndKeepsTheListAndThePath) {
  Save({Item(1, 2, kItemCasing)});
  DocumentSession session;
  // Starts from a known path, so that a failed open that overwrote or cleared it would show.
  session.m_strWellSchematicPath = "C:\\Wells\\old.wsm";
  const Bytes two = TwoItemsFile();
  WriteStored("C:\\Wells\\short.wsm", Bytes(two.begin(), two.end() - 1));
  // One file cannot be opened and the other breaks off in its second record; the operator gets the
  // same message for both, once per attempt.
  for (const char* path : {"C:\\Wells\\missing.wsm", "C:\\Wells\\short.wsm"}) {
    EXPECT_FALSE(OpenWellSchematic(path, session, kKey)) << path;
    EXPECT_EQ(session.m_strWellSchematicPath, "C:\\Wells\\old.wsm") << path;
  }
  EXPECT_EQ(prompter->texts(),
            (std::vector<std::string>{kWellSchematicReadFailed, kWellSchematicReadFailed}));
  EXPECT_EQ(WellItemList(kKey).Items().size(), 1u);

  WriteStored("C:\\Wells\\two.wsm", two);
  EXPECT_TRUE(OpenWellSchematic("C:\\Wells\\two.wsm", session, kKey));
  EXPECT_EQ(session.m_strWellSchematicPath, "C:\\Wells\\two.wsm");
  EXPECT_EQ(WellItemList(kKey).Items().size(), 2u);
  // Still the two messages from the failures: a successful open shows nothing.
  EXPECT_EQ(prompter->texts().size(), 2u);
}

TEST_F(WellSchematicStore, SavingTakesThePathOnlyWhenTheFileIsWritten) {
  Save({Item(0, 304.8, kItemCasing), Item(152.4, 3.048, kItemPerf)});
  DocumentSession session;
  // The parent folder does not exist, so the file cannot be created and the session keeps its
  // empty path.
  EXPECT_FALSE(SaveWellSchematic("C:\\Wells\\no folder\\x.wsm", session, kKey));
  EXPECT_EQ(session.m_strWellSchematicPath, "");
  EXPECT_TRUE(SaveWellSchematic("C:\\Wells\\x.wsm", session, kKey));
  EXPECT_EQ(session.m_strWellSchematicPath, "C:\\Wells\\x.wsm");
  EXPECT_EQ(ReadStored("C:\\Wells\\x.wsm"), TwoItemsFile());
}

TEST_F(WellSchematicStore, AtStartTheDocumentIsModifiedWhenTheStoreDiffersFromTheLastFile) {
  Save({Item(0, 304.8, kItemCasing), Item(152.4, 3.048, kItemPerf)});
  WriteStored("C:\\Wells\\two.wsm", TwoItemsFile());
  // The type is little-endian, so the last byte is its high byte and 8 becomes 0x09000008. The
  // file keeps its 44 bytes, which means only a comparison of contents can find the difference.
  Bytes changed = TwoItemsFile();
  changed.back() = 9;  // the last record's type
  WriteStored("C:\\Wells\\changed.wsm", changed);
  // A path that names no file, empty or ending in a backslash, has nothing to compare with and
  // counts as unmodified. A named file that is missing counts as modified, because the stored list
  // cannot be matched to it.
  const std::pair<const char*, bool> cases[] = {
      {"", false},
      {"C:\\Wells\\", false},
      {"C:\\Wells\\two.wsm", false},
      {"C:\\Wells\\changed.wsm", true},
      {"C:\\Wells\\missing.wsm", true},
  };
  for (const auto& [path, modified] : cases) {
    DocumentSession session;
    session.m_strWellSchematicPath = path;
    EXPECT_EQ(WellSchematicModifiedAtStart(session, kKey), modified) << path;
  }
}

}  // namespace
}  // namespace fathomel
