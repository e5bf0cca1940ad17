/*
 * Checks a registry kept in files: keys are opened as handles, the calls return 0 or an errno
 * value, and each root has its own file. The fixture deletes the registry folder before a test, so
 * it starts with empty roots. Tests write through handles and then look at the outcome through a
 * second handle, through dump, or in the raw bytes of the file. Further groups cover saving a key
 * to a separate file and restoring it, damaged input, file permissions, and several processes
 * writing at once.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QProcess>
#include <QStringList>
#include <cerrno>
#include <fstream>

#include "platform/messagebox/Prompter.h"
#include "platform/registry/RegistryStore.h"
#include "platform/registry/RegistryTree.h"
#include "platform/tests/ModeWatcher.h"
#include "testsupport/TestEnvironment.h"

namespace platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeBytes(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

unsigned modeOf(const std::filesystem::path& path) {
  // Zeroed, so a file that does not exist gives mode 0 and fails the comparison.
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 0777;
}

// Little-endian pieces for hand-made files.
void put16(Bytes& b, std::uint16_t v) { b.insert(b.end(), {std::uint8_t(v), std::uint8_t(v >> 8)}); }
// The low byte goes first: 7 is written as 7, 0, 0, 0.
void put32(Bytes& b, std::uint32_t v) {
  b.insert(b.end(), {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)});
}
// The length counts bytes, and no terminating zero follows the name.
void putName(Bytes& b, const std::string& name) {
  put16(b, static_cast<std::uint16_t>(name.size()));
  b.insert(b.end(), name.begin(), name.end());
}

// The key and everything below it as text: values "name=type:bytes", sub-keys indented.
std::string dump(RegKey key, const std::string& indent = "") {
  std::string out;
  std::string name;
  std::uint32_t type = 0;
  Bytes data;
  // Enumeration has no count to ask for, so it runs until an index is refused.
  for (std::uint32_t i = 0; regEnumValue(key, i, &name, &type, &data) == 0; ++i) {
    out += indent + name + "=" + std::to_string(type) + ":";
    for (std::uint8_t byte : data) out += std::to_string(byte) + ",";
    out += "\n";
  }
  for (std::uint32_t i = 0; regEnumKey(key, i, &name) == 0; ++i) {
    RegKey sub;
    // The sub-key is opened relative to its parent and closed again after the recursion, so one
    // handle is open for each level on the way down.
    EXPECT_EQ(regOpenKey(key, name, KEY_READ, &sub), 0);
    out += indent + "[" + name + "]\n" + dump(sub, indent + "  ");
    regCloseKey(sub);
  }
  return out;
}

class RegistryStore : public ::testing::Test {
 protected:
  // Removing a folder that does not exist is no error, so this also works for the first test.
  void SetUp() override { std::filesystem::remove_all(registryFolder()); }

  // The caller owns the returned handle and has to close it. The check is an EXPECT because fatal
  // assertions only work in functions that return void.
  RegKey create(RegKey parent, const std::string& path, std::uint32_t access = KEY_ALL_ACCESS) {
    RegKey key;
    EXPECT_EQ(regCreateKey(parent, path, access, &key), 0) << path;
    return key;
  }
};

TEST_F(RegistryStore, TypedValuesRoundTripThroughTheFile) {
  struct Case {
    const char* name;
    std::uint32_t type;
    Bytes data;
  };
  // Data is plain bytes with an explicit length: no terminating zero is added to text, zeros
  // inside a blob survive, and an empty value differs from a missing one.
  const Case cases[] = {
      {"Text", REG_SZ, {'C', ':', '\\', 0xB0}},
      {"Expand", REG_EXPAND_SZ, {'%', 'H', '%'}},
      {"Number", REG_DWORD, {0x78, 0x56, 0x34, 0x12}},
      {"Blob", REG_BINARY, {0x00, 0xFF, 0x00, 0x7F}},
      {"Empty", REG_SZ, {}},
      {"", REG_BINARY, {1}},  // the key's default value
  };
  RegKey key = create(HKEY_CURRENT_USER, "SOFTWARE\\Vessikon\\Test");
  for (const Case& c : cases) {
    ASSERT_EQ(regSetValue(key, c.name, c.type, c.data.data(), c.data.size()), 0) << c.name;
  }
  ASSERT_EQ(regCloseKey(key), 0);

  RegKey again;
  // Opened afresh for reading, so the values are looked up through another handle than the one
  // that wrote them.
  ASSERT_EQ(regOpenKey(HKEY_CURRENT_USER, "SOFTWARE\\Vessikon\\Test", KEY_READ, &again), 0);
  for (std::uint32_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    std::uint32_t type = 0;
    // Filled beforehand, so the "Empty" value passes only if the query clears the buffer.
    Bytes data{9, 9};
    ASSERT_EQ(regQueryValue(again, c.name, &type, &data), 0) << c.name;
    EXPECT_EQ(type, c.type) << c.name;
    EXPECT_EQ(data, c.data) << c.name;
    std::string name;
    ASSERT_EQ(regEnumValue(again, i, &name, nullptr, nullptr), 0);
    EXPECT_EQ(name, c.name) << "values enumerate in the order first set";
  }
  regCloseKey(again);
}

TEST_F(RegistryStore, NamesMatchWithoutCaseAndKeepTheirFirstSpelling) {
  std::uint32_t disposition = 0;
  RegKey first;
  ASSERT_EQ(regCreateKey(HKEY_CURRENT_USER, "Software\\Vessikon", KEY_ALL_ACCESS, &first, &disposition), 0);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  RegKey second;
  // The path differs only in case, so the existing key is opened and no second one is made.
  ASSERT_EQ(regCreateKey(HKEY_CURRENT_USER, "SOFTWARE\\vessikon", KEY_ALL_ACCESS, &second, &disposition), 0);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);

  std::uint32_t value = 1;
  ASSERT_EQ(regSetValue(first, "Data File", REG_DWORD, &value, 4), 0);
  value = 2;
  // Written through the other handle and in another spelling, this must replace the value set
  // above: the dump below shows one "Data File" holding 2.
  ASSERT_EQ(regSetValue(second, "DATA FILE", REG_DWORD, &value, 4), 0);
  // Windows-1252 letters beyond ASCII fold too.
  ASSERT_EQ(regSetValue(second, "\xC9t\xE9", REG_DWORD, &value, 4), 0);
  Bytes data;
  // The query swaps the case of both accented letters, so folding is tested in both directions.
  EXPECT_EQ(regQueryValue(first, "\xE9T\xC9", nullptr, &data), 0);

  EXPECT_EQ(dump(HKEY_CURRENT_USER),
            "[Software]\n  [Vessikon]\n    Data File=4:2,0,0,0,\n    \xC9t\xE9=4:2,0,0,0,\n");
  regCloseKey(first);
  regCloseKey(second);
}

TEST_F(RegistryStore, SubKeysEnumerateInNameOrder) {
  RegKey key = create(HKEY_CURRENT_USER, "K");
  for (const char* name : {"beta", "Alpha", "gamma", "ALPHA2"}) regCloseKey(create(key, name));
  std::vector<std::string> names;
  std::string name;
  int rc = 0;
  // The code that ends the loop is kept, so the check below can tell the end of the list from a
  // failure.
  for (std::uint32_t i = 0; (rc = regEnumKey(key, i, &name)) == 0; ++i) names.push_back(name);
  EXPECT_EQ(rc, ENODATA);
  // Names are compared without case, so "Alpha" precedes "ALPHA2" as its prefix. Plain byte order
  // would put "ALPHA2" first, because 'L' is below 'l'.
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "ALPHA2", "beta", "gamma"}));
  regCloseKey(key);
}

TEST_F(RegistryStore, DeletingValuesAndKeys) {
  // Creating a path also creates the missing keys on the way, here A and B.
  RegKey key = create(HKEY_CURRENT_USER, "A\\B\\C");
  RegKey a = create(HKEY_CURRENT_USER, "A");
  std::uint32_t one = 1;
  ASSERT_EQ(regSetValue(key, "V", REG_DWORD, &one, 4), 0);
  EXPECT_EQ(regDeleteValue(key, "v"), 0);
  EXPECT_EQ(regDeleteValue(key, "v"), ENOENT);

  EXPECT_EQ(regDeleteKey(a, "B"), ENOTEMPTY) << "a key with sub-keys stays";
  // Only the last part of the path is deleted; the dump below still shows B.
  EXPECT_EQ(regDeleteKey(a, "b\\c"), 0);
  EXPECT_EQ(regDeleteKey(a, "B\\C"), ENOENT);
  // The handle outlives its key: using it gives ENOENT and not EBADF, and it still has to be
  // closed.
  EXPECT_EQ(regSetValue(key, "V", REG_DWORD, &one, 4), ENOENT) << "a handle of a deleted key";
  EXPECT_EQ(dump(HKEY_CURRENT_USER), "[A]\n  [B]\n");
  regCloseKey(key);
  regCloseKey(a);
}

TEST_F(RegistryStore, RefusedCalls) {
  RegKey readOnly = create(HKEY_CURRENT_USER, "R", KEY_READ);
  RegKey closed = create(HKEY_CURRENT_USER, "C");
  ASSERT_EQ(regCloseKey(closed), 0);
  std::uint32_t one = 1;
  RegKey out;
  struct Case {
    const char* what;
    int rc;
    int expected;
  };
  // The calls run in the order of the rows while the table is built, before any result is checked.
  // Both rows on the closed handle rely on the close above. A refused create also must not leave a
  // key behind that "missing value" or "missing key" would find.
  const Case cases[] = {
      {"set through a read-only handle", regSetValue(readOnly, "V", REG_DWORD, &one, 4), EACCES},
      {"new sub-key through a read-only handle", regCreateKey(readOnly, "S", KEY_ALL_ACCESS, &out), EACCES},
      {"closed handle", regSetValue(closed, "V", REG_DWORD, &one, 4), EBADF},
      {"closing twice", regCloseKey(closed), EBADF},
      {"null handle", regOpenKey(RegKey(), "R", KEY_READ, &out), EBADF},
      {"empty part", regCreateKey(HKEY_CURRENT_USER, "a\\\\b", KEY_ALL_ACCESS, &out), EINVAL},
      {"leading backslash", regCreateKey(HKEY_CURRENT_USER, "\\a", KEY_ALL_ACCESS, &out), EINVAL},
      {"name of 256", regCreateKey(HKEY_CURRENT_USER, std::string(256, 'n'), KEY_ALL_ACCESS, &out), EINVAL},
      {"missing key", regOpenKey(HKEY_CURRENT_USER, "Nowhere", KEY_READ, &out), ENOENT},
      {"missing value", regQueryValue(readOnly, "V", nullptr, nullptr), ENOENT},
      {"value index past the end", regEnumValue(readOnly, 0, nullptr, nullptr, nullptr), ENODATA},
  };
  for (const Case& c : cases) EXPECT_EQ(c.rc, c.expected) << c.what;
  // 255 bytes is the longest name allowed; the table above shows that 256 is refused.
  EXPECT_EQ(regCreateKey(HKEY_CURRENT_USER, std::string(255, 'n'), KEY_ALL_ACCESS, &out), 0);
  regCloseKey(out);
  regCloseKey(readOnly);
}

// A key deeper than a root file may hold is refused when it would be written,
// so the root never becomes a file that no later call can read.
TEST_F(RegistryStore, KeysNeverNestDeeperThanTheRootFileReads) {
  // Builds a path of the given number of parts: a depth of 3 gives "d\d\d".
  auto path = [](std::size_t depth) {
    std::string text = "d";
    for (std::size_t i = 1; i < depth; ++i) text += "\\d";
    return text;
  };
  RegKey out;
  ASSERT_EQ(regCreateKey(HKEY_CURRENT_USER, path(RegistryNode::kMaxDepth), KEY_ALL_ACCESS, &out), 0);
  regCloseKey(out);
  EXPECT_EQ(regCreateKey(HKEY_CURRENT_USER, path(RegistryNode::kMaxDepth + 1), KEY_ALL_ACCESS, &out), EINVAL);

  // The subtree below "d" is one level short of the limit; restored two levels down it is one too deep.
  std::filesystem::path file = korvane::test::makeTempDir("deep") / "Deep.Df1";
  RegKey top = create(HKEY_CURRENT_USER, "d");
  // The saved key is itself at depth 1, so kMaxDepth - 1 levels lie below it.
  ASSERT_EQ(regSaveKey(top, file), 0);
  RegKey twoDown = create(HKEY_CURRENT_USER, "x\\y");
  // The target is at depth 2, so the deepest restored key would be at 2 + (kMaxDepth - 1), one
  // over the limit. Below "z" at depth 1 the same content ends exactly at kMaxDepth.
  EXPECT_EQ(regRestoreKey(twoDown, file), EINVAL);
  RegKey oneDown = create(HKEY_CURRENT_USER, "z");
  EXPECT_EQ(regRestoreKey(oneDown, file), 0);

  EXPECT_EQ(regOpenKey(HKEY_CURRENT_USER, "x\\y", KEY_READ, &out), 0) << "the root still reads";
  std::string name;
  EXPECT_EQ(regEnumKey(out, 0, &name), ENODATA) << "nothing was restored there";
  // "out" was reused for the handle reopened just above, so it is closed here with the others.
  for (RegKey key : {out, top, twoDown, oneDown}) regCloseKey(key);
}

TEST_F(RegistryStore, EachRootIsOneFilePrivateToTheUser) {
  std::filesystem::create_directories(registryFolder());
  // The folder is opened up to everyone first, to show that the store also narrows a folder it did
  // not create.
  std::filesystem::permissions(registryFolder(), std::filesystem::perms::all);
  RegKey user = create(HKEY_CURRENT_USER, "Only\\User");
  RegKey out;
  // The key was made under the other root, so finding it here would mean that the roots share
  // content.
  EXPECT_EQ(regOpenKey(HKEY_LOCAL_MACHINE, "Only", KEY_READ, &out), ENOENT);
  regCloseKey(create(HKEY_LOCAL_MACHINE, "Machine"));

  EXPECT_EQ(registryFile(HKEY_CURRENT_USER), registryFolder() / "HKEY_CURRENT_USER.kreg");
  EXPECT_EQ(modeOf(registryFolder()), 0700u);
  EXPECT_EQ(modeOf(registryFile(HKEY_CURRENT_USER)), 0600u);
  EXPECT_EQ(modeOf(registryFile(HKEY_LOCAL_MACHINE)), 0600u);
  // The lock file lies beside the root file and needs the same protection.
  EXPECT_EQ(modeOf(registryFolder() / "HKEY_CURRENT_USER.lock"), 0600u);
  regCloseKey(user);
}

// A damaged root file (cut short, foreign, oversized) is kept aside under a
// new name, the user is told once where it went, and the root saves again.
TEST_F(RegistryStore, ADamagedRootFileIsKeptAsideToldOnceAndTheRootSavesAgain) {
  std::filesystem::create_directories(registryFolder());
  // A valid tag and version, followed by a single byte where the two-byte length of the root's
  // name should be, so the file ends in the middle of a field.
  const Bytes garbage{'K', 'R', 'E', 'G', 1, 0, 0, 0, 0x05};
  writeBytes(registryFile(HKEY_LOCAL_MACHINE), garbage);
  platform::ScopedRecordingPrompter prompter;
  RegKey out;
  EXPECT_EQ(regCreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE", KEY_ALL_ACCESS, &out), 0);
  // The literal contains zeros, so its length is passed and not measured.
  EXPECT_EQ(regSetValue(out, "Count", REG_DWORD, "\7\0\0\0", 4), 0);
  regCloseKey(out);
  EXPECT_EQ(regOpenKey(HKEY_LOCAL_MACHINE, "SOFTWARE", KEY_READ, &out), 0) << "saved in a fresh file";
  regCloseKey(out);

  std::vector<std::filesystem::path> kept;
  for (const auto& entry : std::filesystem::directory_iterator(registryFolder())) {
    if (entry.path().filename().string().starts_with("HKEY_LOCAL_MACHINE.damaged-"))
      kept.push_back(entry.path());
  }
  // Several calls were made on this root, but only the first met the damaged file; a second copy
  // would mean that a good file had been moved too.
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].extension(), ".kreg");
  EXPECT_EQ(fileBytes(kept[0]), garbage) << "the damaged bytes are kept as they were";
  ASSERT_EQ(prompter->texts().size(), 1u) << "told once";
  // The message has to name both the original path and the new one, so the user can find the kept
  // bytes.
  EXPECT_NE(prompter->texts()[0].find(registryFile(HKEY_LOCAL_MACHINE).string()), std::string::npos);
  EXPECT_NE(prompter->texts()[0].find(kept[0].string()), std::string::npos);
}

// A root that cannot be read for another reason than damage is left alone
// and refused.
TEST_F(RegistryStore, AnUnreadableRootIsRefusedAndLeftAlone) {
  // A folder in place of the root file makes reading fail without there being any damaged content
  // to set aside.
  std::filesystem::create_directories(registryFile(HKEY_LOCAL_MACHINE));
  platform::ScopedRecordingPrompter prompter;
  RegKey out;
  EXPECT_NE(regCreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE", KEY_ALL_ACCESS, &out), 0);
  EXPECT_TRUE(std::filesystem::is_directory(registryFile(HKEY_LOCAL_MACHINE)));
  EXPECT_TRUE(prompter->texts().empty());
  EXPECT_EQ(regCreateKey(HKEY_CURRENT_USER, "SOFTWARE", KEY_ALL_ACCESS, &out), 0) << "the other root works";
  regCloseKey(out);
}

// The documented layout: "KREG", u32 version 1, then the key record
// (u16 name length, name, u32 value count, values {u16 name length, name,
// u32 type, u32 data length, data}, u32 sub-key count, sub-keys).
Bytes handMadeUserFile() {
  Bytes b{'K', 'R', 'E', 'G'};
  put32(b, 1);
  // The outermost record carries the name of the root itself; it has no values and one sub-key.
  putName(b, "HKEY_CURRENT_USER");
  put32(b, 0);
  put32(b, 1);
  putName(b, "Software");
  put32(b, 2);
  putName(b, "Count");
  put32(b, REG_DWORD);
  put32(b, 4);
  // The four data bytes of the number, in the same low-byte-first order as the lengths.
  put32(b, 7);
  putName(b, "Path");
  put32(b, REG_SZ);
  put32(b, 2);
  b.insert(b.end(), {'a', 'b'});
  put32(b, 1);
  putName(b, "Sub");
  // "Sub" ends with two zero counts: no values and no sub-keys.
  put32(b, 0);
  put32(b, 0);
  return b;
}

TEST_F(RegistryStore, ReadsAndWritesTheDocumentedFileLayout) {
  std::filesystem::create_directories(registryFolder());
  writeBytes(registryFile(HKEY_CURRENT_USER), handMadeUserFile());
  EXPECT_EQ(dump(HKEY_CURRENT_USER), "[Software]\n  Count=4:7,0,0,0,\n  Path=1:97,98,\n  [Sub]\n");

  std::filesystem::remove_all(registryFolder());
  RegKey key = create(HKEY_CURRENT_USER, "Software\\Sub");
  RegKey software = create(HKEY_CURRENT_USER, "Software");
  std::uint32_t seven = 7;
  ASSERT_EQ(regSetValue(software, "Count", REG_DWORD, &seven, 4), 0);
  ASSERT_EQ(regSetValue(software, "Path", REG_SZ, "ab", 2), 0);
  // Comparing with the hand-made bytes is stricter than a round trip, where a mistake made alike
  // in reading and writing would cancel out.
  EXPECT_EQ(fileBytes(registryFile(HKEY_CURRENT_USER)), handMadeUserFile());
  regCloseKey(key);
  regCloseKey(software);
}

class RegistrySaveRestore : public RegistryStore {
 protected:
  void SetUp() override {
    // Has to run first: it deletes the registry folder and with it any key created before.
    RegistryStore::SetUp();
    dir_ = korvane::test::makeTempDir("hive");
    source_ = create(HKEY_CURRENT_USER, "SOFTWARE\\Vessikon\\Korvane\\Heftor\\Settings");
    RegKey winch = create(source_, "WinchControl");
    std::uint32_t one = 1;
    regSetValue(winch, "SingleWinchFlag", REG_DWORD, &one, 4);
    // Five bytes: four ASCII characters and the degree sign, without a terminating zero.
    regSetValue(source_, "Label", REG_SZ, "Rig \xB0", 5);
    regSetValue(source_, "Raw", REG_BINARY, "\0\1", 2);
    regCloseKey(create(source_, "Empty"));
    regCloseKey(winch);
    // The target gets a value and nested keys of its own, so a restore that merged instead of
    // replacing would leave them visible.
    target_ = create(HKEY_CURRENT_USER, "Restored");
    regSetValue(target_, "Old", REG_DWORD, &one, 4);
    regCloseKey(create(target_, "OldKey\\Deep"));
  }
  void TearDown() override {
    regCloseKey(source_);
    regCloseKey(target_);
  }

  std::filesystem::path dir_;
  RegKey source_;
  RegKey target_;
};

TEST_F(RegistrySaveRestore, ASavedKeyRestoresToTheSameContent) {
  std::filesystem::path file = dir_ / "Factory.Df1";
  ASSERT_EQ(regSaveKey(source_, file), 0);
  EXPECT_EQ(modeOf(file), 0600u);
  ASSERT_EQ(regRestoreKey(target_, file), 0);
  // Equality also proves that the target's old value and keys are gone.
  EXPECT_EQ(dump(target_), dump(source_));
  // Guards against two empty dumps counting as equal.
  EXPECT_NE(dump(target_).find("SingleWinchFlag"), std::string::npos);
  RegKey stillThere;
  EXPECT_EQ(regOpenKey(HKEY_CURRENT_USER, "Restored", KEY_READ, &stillThere), 0) << "the key keeps its name";
  regCloseKey(stillThere);
}

// Saved keys go to folders others may read: no file on the way to them (the
// temporary files included) is ever readable by group or others.
TEST_F(RegistrySaveRestore, SavedKeysAreNeverReadableByOthersOnTheWay) {
  // With this mask an ordinary new file would be readable by others, so an unprotected step would
  // show. The mask belongs to the whole process and is put back afterwards.
  mode_t old = ::umask(022);
  std::set<std::string> exposed;
  {
    test::ModeWatcher watcher(dir_);
    ASSERT_TRUE(watcher.isWatching());
    // A temporary file exists only briefly, so the save is repeated to give the watcher more
    // chances to see one.
    for (int i = 0; i < 20; ++i) {
      EXPECT_EQ(regSaveKey(source_, dir_ / ("Factory" + std::to_string(i) + ".Df1")), 0);
    }
    exposed = watcher.stop();
    // An empty set of exposed files means something only if files were looked at.
    EXPECT_GT(watcher.checked(), 0);
  }
  ::umask(old);
  EXPECT_EQ(exposed, std::set<std::string>{});
}

TEST_F(RegistrySaveRestore, SavingOverAnExistingFileFailsAndKeepsIt) {
  std::filesystem::path file = dir_ / "Factory.Df1";
  writeBytes(file, {'o', 'l', 'd'});
  EXPECT_EQ(regSaveKey(source_, file), EEXIST);
  EXPECT_EQ(fileBytes(file), (Bytes{'o', 'l', 'd'}));
  // Only the old file may remain, so a refused save must clean up after itself.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1) << "no temporary file left";
}

TEST_F(RegistrySaveRestore, ADamagedFileIsRefusedAndNothingChanges) {
  // The later cases patch this record by offset: tag at 0, version at 4, the name's length at 8
  // and "k" at 10, value count at 11, the value's name length at 15 and "v" at 17, type at 18,
  // data length at 22, data at 26, and the sub-key count at 30, for 34 bytes in all.
  Bytes good{'K', 'R', 'E', 'G'};
  put32(good, 1);
  putName(good, "k");
  put32(good, 1);
  putName(good, "v");
  put32(good, REG_DWORD);
  put32(good, 4);
  put32(good, 5);
  put32(good, 0);
  auto changed = [&](std::size_t at, std::uint8_t byte) {
    Bytes b = good;
    b[at] = byte;
    return b;
  };
  auto plus = [&](Bytes extra) {
    Bytes b = good;
    b.insert(b.end(), extra.begin(), extra.end());
    return b;
  };
  struct Case {
    const char* what;
    Bytes bytes;
  };
  // The counts and lengths are raised beyond what the file can hold: a data length of 0x40 claims
  // 64 bytes where 8 remain. The reader has to check them against the bytes left. A trailing byte
  // is refused as well, so the record must end exactly with the file.
  const Case cases[] = {
      {"empty file", {}},
      {"foreign tag", changed(0, 'X')},
      {"unknown version", changed(4, 2)},
      {"cut short", Bytes(good.begin(), good.end() - 3)},
      {"value count beyond the bytes", changed(11, 0xFF)},
      {"data length beyond the bytes", changed(22, 0x40)},
      {"byte after the last key", plus({0})},
      {"value named twice",
       [&] {
         // Cuts off the final sub-key count, raises the value count to 2 and appends a value "V"
         // without data, followed by a new sub-key count. The layout is valid, but "V" and "v" are
         // the same name without case.
         Bytes b(good.begin(), good.end() - 4);
         b[11] = 2;
         putName(b, "V");
         put32(b, REG_DWORD);
         put32(b, 0);
         put32(b, 0);
         return b;
       }()},
  };
  const std::string before = dump(target_);
  writeBytes(dir_ / "handmade", good);
  // If the unpatched bytes were refused, the refusals below would prove nothing about the patches.
  ASSERT_EQ(regRestoreKey(source_, dir_ / "handmade"), 0) << "the unmodified fixture reads";
  EXPECT_EQ(dump(source_), "v=4:5,0,0,0,\n");
  for (const Case& c : cases) {
    std::filesystem::path file = dir_ / "damaged";
    writeBytes(file, c.bytes);
    EXPECT_EQ(regRestoreKey(target_, file), EBADMSG) << c.what;
    // The whole file must be checked before the target is touched, or a late error would leave it
    // half replaced.
    EXPECT_EQ(dump(target_), before) << c.what;
  }
  // A missing file is reported differently from a damaged one.
  EXPECT_EQ(regRestoreKey(target_, dir_ / "missing"), ENOENT);
}

// Each writer process sets its own 25 values in one key.
constexpr int kValuesPerWriter = 25;

// The exit code tells which step failed: 1 for opening the key, 2 for setting a value, otherwise
// the result of closing.
KORVANE_CHILD_ROLE(registry_writer) {
  std::string id = argc > 1 ? argv[1] : "x";
  RegKey key;
  if (regCreateKey(HKEY_CURRENT_USER, "Shared", KEY_ALL_ACCESS, &key) != 0) return 1;
  for (int i = 0; i < kValuesPerWriter; ++i) {
    std::uint32_t value = static_cast<std::uint32_t>(i);
    // The writer's id is part of the value name, so no two processes write the same value and a
    // lost update shows as a missing name.
    if (regSetValue(key, id + "-" + std::to_string(i), REG_DWORD, &value, 4) != 0) return 2;
  }
  return regCloseKey(key);
}

TEST_F(RegistryStore, SeveralProcessesWritingAtOnceLoseNothing) {
  constexpr int kWriters = 4;
  std::vector<std::unique_ptr<QProcess>> writers;
  // All writers are started before any is awaited, so that their writes can overlap in the same
  // root file.
  for (int w = 0; w < kWriters; ++w) {
    auto process = std::make_unique<QProcess>();
    process->start(QString::fromStdString(korvane::test::selfExecutable().string()),
                   {"--child=registry_writer", QString::number(w)});
    writers.push_back(std::move(process));
  }
  for (auto& process : writers) {
    ASSERT_TRUE(process->waitForFinished(30000));
    EXPECT_EQ(process->exitCode(), 0);
  }
  RegKey key;
  ASSERT_EQ(regOpenKey(HKEY_CURRENT_USER, "Shared", KEY_READ, &key), 0);
  for (int w = 0; w < kWriters; ++w) {
    for (int i = 0; i < kValuesPerWriter; ++i) {
      Bytes data;
      EXPECT_EQ(regQueryValue(key, std::to_string(w) + "-" + std::to_string(i), nullptr, &data), 0);
    }
  }
  // Four writers with 25 values each fill the indexes 0 to 99, so index 100 must lie past the end;
  // a duplicate or stray value would be found there.
  EXPECT_EQ(regEnumValue(key, kWriters * kValuesPerWriter, nullptr, nullptr, nullptr), ENODATA);
  regCloseKey(key);
}

}  // namespace
}  // namespace platform
