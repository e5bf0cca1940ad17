/*
 * Tests ORegistry on top of the platform's file-backed registry: typed values, limits on reads,
 * choice of root, sub-keys, backup files and error boxes. Each test starts from an empty registry
 * folder and often uses a second ORegistry on the same key, or the platform calls directly, to see
 * what was really stored. An object has a root and an open key, and opening a sub-key moves both
 * down, so the order of calls decides where later names are looked up. Policies stand for the
 * programs' differing builds, which differ in root handling, enumeration and which failures they
 * show.
 */
#include <gtest/gtest.h>
#include <cerrno>
#include <fstream>
#include <functional>

#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "shared/registry/ORegistry.h"

namespace korvane {
namespace {

using platform::HKEY_CURRENT_USER;
using platform::HKEY_LOCAL_MACHINE;
using platform::RegKey;
using Bytes = std::vector<std::uint8_t>;

constexpr const char* kSettings = "SOFTWARE\\Vessikon\\Korvane\\Heftor\\Settings";

class ORegistryTest : public ::testing::Test {
 protected:
  // Removes the stored roots, so no test sees keys or values from an earlier one.
  void SetUp() override { std::filesystem::remove_all(platform::registryFolder()); }

  // A machine root that cannot be used (a folder where its file should be).
  void damageMachineRoot() {
    // The file has to go first: a folder cannot be created under a name that a file holds.
    std::filesystem::remove(platform::registryFile(HKEY_LOCAL_MACHINE));
    std::filesystem::create_directories(platform::registryFile(HKEY_LOCAL_MACHINE));
  }

  // Reads the stored bytes past ORegistry, so a test sees the value before any conversion. The
  // checks are EXPECT because ASSERT cannot be used in a function that returns a value.
  static Bytes rawValue(RegKey root, const std::string& key, const std::string& name) {
    RegKey handle;
    Bytes data;
    EXPECT_EQ(platform::regOpenKey(root, key, platform::KEY_READ, &handle), 0);
    EXPECT_EQ(platform::regQueryValue(handle, name, nullptr, &data), 0);
    platform::regCloseKey(handle);
    return data;
  }
};

TEST_F(ORegistryTest, TypedValuesRoundTrip) {
  {
    // The writer lives only in this block, so the reader below gets its values from the store and
    // not from the same object.
    ORegistry reg(HKEY_CURRENT_USER, kSettings);
    const std::uint8_t blob[] = {0, 1, 0xFE, 0xFF};
    ASSERT_TRUE(reg.SetDWord("Count", 0xCAFE0001));
    // The text is split because F is a hex digit: written in one piece, the escape would run on
    // and take it in.
    ASSERT_TRUE(reg.SetString("Label",
                              "Rig 7 \xB0"
                              "F"));
    ASSERT_TRUE(reg.SetExpandString("Path", "%HOME%\\x"));
    ASSERT_TRUE(reg.SetBinary("Blob", blob, sizeof blob));
    ASSERT_TRUE(reg.SetDouble("Factor", 2.5));
    ASSERT_TRUE(reg.SetString("Empty", ""));
  }
  ORegistry reg(HKEY_CURRENT_USER, kSettings, true);
  std::uint32_t count = 0;
  // "empty" starts as "x" so that reading an empty value has to change it.
  std::string label, path, factorText, empty = "x";
  std::uint8_t blob[4] = {};
  double factor = 0;
  // Stored as "Count": value names are found whatever their case.
  EXPECT_TRUE(reg.QueryDWord("count", count));
  EXPECT_EQ(count, 0xCAFE0001u);
  EXPECT_TRUE(reg.QueryString("Label", label));
  EXPECT_EQ(label,
            "Rig 7 \xB0"
            "F");
  EXPECT_TRUE(reg.QueryExpandString("Path", path));
  EXPECT_EQ(path, "%HOME%\\x");
  EXPECT_TRUE(reg.QueryBinary("Blob", blob, sizeof blob));
  EXPECT_EQ(Bytes(blob, blob + 4), (Bytes{0, 1, 0xFE, 0xFF}));
  EXPECT_TRUE(reg.QueryDouble("Factor", factor));
  EXPECT_EQ(factor, 2.5);
  // A double is kept as text with six decimals, so it can be read as a string too.
  EXPECT_TRUE(reg.QueryString("Factor", factorText));
  EXPECT_EQ(factorText, "2.500000");
  EXPECT_TRUE(reg.QueryString("Empty", empty));
  EXPECT_EQ(empty, "");
  EXPECT_TRUE(rawValue(HKEY_CURRENT_USER, kSettings, "Empty").empty()) << "an empty string is zero bytes";
  // Six characters up to the second space, the 0xB0 byte and the F make 8.
  EXPECT_EQ(rawValue(HKEY_CURRENT_USER, kSettings, "Label").size(), 8u) << "no terminator stored";
}

TEST_F(ORegistryTest, ReadsTakeWhatFitsWhateverTheType) {
  ORegistry reg(HKEY_CURRENT_USER, kSettings);
  const std::uint8_t two[] = {0x34, 0x12};
  const std::uint8_t eight[8] = {};
  reg.SetBinary("Two", two, 2);
  reg.SetBinary("Eight", eight, 8);
  reg.SetString("Long", std::string(200, 'L'));
  reg.SetString("Longest", std::string(199, 'L'));
  reg.SetString("Text", "12.75 m");

  // A pattern in each byte, so it shows which ones a short value leaves alone: 0x34 0x12 replaces
  // the low two and gives 0xAAAA1234.
  std::uint32_t dword = 0xAAAAAAAA;
  int error = 0;
  EXPECT_TRUE(reg.QueryDWord("Two", dword));
  EXPECT_EQ(dword, 0xAAAA1234u) << "a shorter value fills the low bytes";
  // Eight bytes do not fit in four. The read fails with EOVERFLOW instead of handing over the
  // first half.
  EXPECT_FALSE(reg.QueryDWord("Eight", dword, &error));
  EXPECT_EQ(error, EOVERFLOW);
  std::uint8_t small[4];
  EXPECT_FALSE(reg.QueryBinary("Eight", small, sizeof small));

  // The limit lies between the two long strings: 200 characters fail and leave the caller's text
  // as it was, 199 are read.
  std::string text = "unchanged";
  EXPECT_FALSE(reg.QueryString("Long", text, &error));
  EXPECT_EQ(error, EOVERFLOW);
  EXPECT_EQ(text, "unchanged");
  EXPECT_TRUE(reg.QueryString("Longest", text));
  EXPECT_EQ(text.size(), 199u);
  EXPECT_FALSE(reg.QueryString("Missing", text, &error));
  EXPECT_EQ(error, ENOENT);

  double number = 0;
  // The number at the start counts and the unit behind it is ignored.
  EXPECT_TRUE(reg.QueryDouble("Text", number));
  EXPECT_EQ(number, 12.75);
  EXPECT_TRUE(reg.QueryDouble("Longest", number));
  EXPECT_EQ(number, 0.0) << "text that is no number reads as 0";
}

TEST_F(ORegistryTest, TheMachineRootFallsBackToTheUserRoot) {
  {
    // Checked in a block of its own, so the object is gone before the machine root is damaged.
    ORegistry healthy;
    EXPECT_EQ(healthy.GetRootKey(), HKEY_LOCAL_MACHINE) << "the local machine when it can be had";
  }
  damageMachineRoot();
  struct Case {
    const char* form;
    std::function<std::unique_ptr<ORegistry>()> make;
    RegKey root;
  };
  // Three groups. The forms that may choose take the user's root instead; the two marked "exact
  // root" end up with none; the older form keeps the root it was given, because it does not try it
  // yet.
  const Case cases[] = {
      {"()", [] { return std::make_unique<ORegistry>(); }, HKEY_CURRENT_USER},
      {"(writable)", [] { return std::make_unique<ORegistry>(false); }, HKEY_CURRENT_USER},
      {"(local machine)", [] { return std::make_unique<ORegistry>(HKEY_LOCAL_MACHINE); }, HKEY_CURRENT_USER},
      {"(local machine, 0)", [] { return std::make_unique<ORegistry>(HKEY_LOCAL_MACHINE, 0); },
       HKEY_CURRENT_USER},
      {"(null root, sub-key)", [] { return std::make_unique<ORegistry>(RegKey(), std::string(kSettings)); },
       HKEY_CURRENT_USER},
      {"(local machine, 0, display): exact root",
       [] { return std::make_unique<ORegistry>(HKEY_LOCAL_MACHINE, 0, false); }, RegKey()},
      {"(local machine, sub-key): exact root",
       [] { return std::make_unique<ORegistry>(HKEY_LOCAL_MACHINE, std::string(kSettings)); }, RegKey()},
      {"older form: the root as given",
       [] { return std::make_unique<ORegistry>(HKEY_LOCAL_MACHINE, ORegistryPolicy::DepthPanel()); },
       HKEY_LOCAL_MACHINE},
  };
  for (const Case& c : cases) {
    std::unique_ptr<ORegistry> reg = c.make();
    EXPECT_EQ(reg->GetRootKey(), c.root) << c.form;
  }

  // The fallen-back object keeps working, in the user's file.
  ORegistry reg;
  ASSERT_TRUE(reg.CreateKey("Korvane\\Fathomel\\Settings"));
  ASSERT_TRUE(reg.SetDWord("Units", 1));
  // Read straight from the user's root, to prove where the value went. A DWORD is stored lowest
  // byte first, so 1 is 1, 0, 0, 0.
  EXPECT_EQ(rawValue(HKEY_CURRENT_USER, "Korvane\\Fathomel\\Settings", "Units"), (Bytes{1, 0, 0, 0}));

  int error = 0;
  // Construction opens nothing in this form, so the unusable root first shows when a key is
  // created.
  ORegistry older(HKEY_LOCAL_MACHINE, ORegistryPolicy::DepthPanel());
  EXPECT_FALSE(older.CreateKey("SOFTWARE", nullptr, &error));
  EXPECT_NE(error, 0) << "the older form never falls back";
}

TEST_F(ORegistryTest, TheReadOnlyFormProbesBothRoots) {
  // The three checks build up: no base key at all, then one for the user, then one in both roots,
  // where the local machine comes first.
  EXPECT_EQ(ORegistry(true).GetRootKey(), RegKey()) << "no base key anywhere";
  { ORegistry(HKEY_CURRENT_USER, 0); }  // creates SOFTWARE\Vessikon for the user only
  EXPECT_EQ(ORegistry(true).GetRootKey(), HKEY_CURRENT_USER);
  { ORegistry(HKEY_LOCAL_MACHINE, 0, false); }
  EXPECT_EQ(ORegistry(true).GetRootKey(), HKEY_LOCAL_MACHINE);

  ORegistry reader(HKEY_CURRENT_USER, "SOFTWARE\\Vessikon", true);
  int error = 0;
  EXPECT_FALSE(reader.SetString("X", "y", &error));
  EXPECT_EQ(error, EACCES);
  // Starts at 99, so the 0 below shows that the failed call wrote it.
  std::uint32_t disposition = 99;
  EXPECT_FALSE(reader.OpenSubKey("Missing", &disposition, &error)) << "read-only objects do not create";
  EXPECT_EQ(disposition, 0u);
}

TEST_F(ORegistryTest, SubKeysAndEnumeration) {
  ORegistry reg(HKEY_CURRENT_USER, "SOFTWARE\\Vessikon\\Korvane\\Fathomel\\Settings");
  std::uint32_t disposition = 0;
  // Creates the sub-key when it is missing and moves the object to it, so the values set next land
  // in WellItems.
  ASSERT_TRUE(reg.OpenSubKey("WellItems", &disposition));
  EXPECT_EQ(disposition, platform::REG_CREATED_NEW_KEY);
  const std::uint8_t item[] = {1, 2, 3};
  reg.SetBinary("Item0", item, sizeof item);
  reg.SetString("Note", "casing");
  ASSERT_TRUE(reg.OpenSubKey("Deeper"));
  ASSERT_TRUE(reg.CreateKey("Other"));  // relative to WellItems, now the root

  // A second object, because reg has moved on to a deeper key.
  ORegistry items(HKEY_CURRENT_USER, "SOFTWARE\\Vessikon\\Korvane\\Fathomel\\Settings\\WellItems");
  std::string name;
  Bytes data;
  // Item0 is binary, so this build says no, yet the name has been filled in all the same.
  EXPECT_FALSE(items.EnumValue(0, name, 100, data, 100)) << "the report program's build counts strings only";
  EXPECT_EQ(name, "Item0");
  EXPECT_TRUE(items.EnumValue(1, name, 100, data, 100));
  EXPECT_EQ(data, Bytes({'c', 'a', 's', 'i', 'n', 'g'}));
  // "casing" has six bytes and the buffer is given as three.
  EXPECT_FALSE(items.EnumValue(1, name, 100, data, 3)) << "data above the buffer";
  EXPECT_TRUE(items.EnumKey(0, name, 100));
  EXPECT_EQ(name, "Deeper");
  EXPECT_TRUE(items.EnumKey(1, name, 100));
  EXPECT_EQ(name, "Other");
  // "Other" has five characters, and a buffer of five leaves no room for the terminator.
  EXPECT_FALSE(items.EnumKey(1, name, 5)) << "a name as long as the buffer";
  EXPECT_FALSE(items.EnumKey(2, name, 100));

  ORegistry panel(HKEY_CURRENT_USER, ORegistryPolicy::DepthPanel());
  ASSERT_TRUE(panel.CreateKey("SOFTWARE\\Vessikon\\Korvane\\Fathomel\\Settings\\WellItems"));
  EXPECT_TRUE(panel.EnumValue(0, name, 100, data, 100)) << "the depth panel's build counts any type";
  EXPECT_TRUE(panel.DeleteValue("Item0"));
  EXPECT_FALSE(panel.DeleteValue("Item0"));
  ASSERT_TRUE(panel.CreateSubKey("Child"));
  // Made last but found at index 0: sub-keys are listed by name, and Child comes before Deeper.
  EXPECT_TRUE(items.EnumKey(0, name, 100));
  EXPECT_EQ(name, "Child") << "created below the key that was open";
}

TEST_F(ORegistryTest, ASubKeyNeedsAnOpenKeyToGoBelow) {
  { ORegistry(HKEY_CURRENT_USER, 0); }  // SOFTWARE\Vessikon for the read-only form to find
  using Make = std::function<std::unique_ptr<ORegistry>()>;
  using SubKey = std::function<bool(ORegistry&, std::uint32_t*, int*)>;
  // OpenSubKey and CreateSubKey are wrapped to one signature, so the table can name either of
  // them.
  SubKey openSubKey = [](ORegistry& r, std::uint32_t* how, int* error) {
    return r.OpenSubKey("Orphan", how, error);
  };
  SubKey createSubKey = [](ORegistry& r, std::uint32_t* how, int* error) {
    return r.CreateSubKey("Orphan", how, error);
  };
  // An object in a state with no open key, and the call that must then fail.
  struct Case {
    const char* what;
    Make make;
    SubKey call;
    std::uint32_t disposition;  // what a failed call leaves there (99 untouched)
  };
  // The read-only object resets the disposition to 0 before it fails; the other cases leave it at
  // 99.
  const Case cases[] = {
      {"full form, key closed after construction",
       [] { return std::make_unique<ORegistry>(HKEY_CURRENT_USER, 0); }, openSubKey, 99},
      {"full form, read-only", [] { return std::make_unique<ORegistry>(true); }, openSubKey, 0},
      {"full form, key closed by the caller",
       [] {
         // This form keeps its key open after construction, so the caller has to close it to reach
         // the state under test.
         auto reg = std::make_unique<ORegistry>(HKEY_CURRENT_USER, std::string(kSettings));
         reg->Close();
         return reg;
       },
       createSubKey, 99},
      {"older form, nothing opened yet",
       [] { return std::make_unique<ORegistry>(HKEY_CURRENT_USER, ORegistryPolicy::DepthPanel()); },
       createSubKey, 99},
  };
  for (const Case& c : cases) {
    std::unique_ptr<ORegistry> reg = c.make();
    // Taken before the call, to check afterwards that the failure has not moved the object.
    const RegKey root = reg->GetRootKey();
    std::uint32_t disposition = 99;
    int error = 0;
    EXPECT_FALSE(c.call(*reg, &disposition, &error)) << c.what;
    EXPECT_EQ(error, EBADF) << c.what;
    EXPECT_EQ(disposition, c.disposition) << c.what;
    EXPECT_FALSE(reg->GetKey()) << c.what;
    EXPECT_EQ(reg->GetRootKey(), root) << c.what << ": the root stays";
    RegKey orphan;
    // ENOENT shows that the failed call did not fall back to making the sub-key directly under the
    // root.
    EXPECT_EQ(platform::regOpenKey(root, "Orphan", platform::KEY_READ, &orphan), ENOENT)
        << c.what << ": nothing made under the old root";
  }

  // The object stays usable: a key opened afterwards takes the sub-key below it.
  ORegistry reg(HKEY_CURRENT_USER, ORegistryPolicy::DepthPanel());
  // Fails first on purpose: the same object must then work as soon as CreateKey has given it an
  // open key.
  EXPECT_FALSE(reg.CreateSubKey("Orphan"));
  ASSERT_TRUE(reg.CreateKey(kSettings));
  ASSERT_TRUE(reg.CreateSubKey("Child"));
  RegKey child;
  EXPECT_EQ(
      platform::regOpenKey(HKEY_CURRENT_USER, std::string(kSettings) + "\\Child", platform::KEY_READ, &child),
      0);
  platform::regCloseKey(child);
}

TEST_F(ORegistryTest, AKeySavedToAFileRestoresTheSame) {
  const std::string backup = "C:\\Program Files\\Korvane\\Calibration\\Weight Indicator\\Factory.Df1";
  // The Windows path is mapped to a native one, and its folder is made here so that the backup has
  // somewhere to go.
  std::filesystem::create_directories(platform::nativePath(backup).parent_path());
  ORegistry reg(HKEY_CURRENT_USER, kSettings);
  reg.SetString("Transducer", "Load pin 10k");
  reg.SetDWord("Kind", 2);
  // Moves reg into the sub-key, so the flag below is stored there. It shows later that a backup
  // includes sub-keys.
  ASSERT_TRUE(reg.OpenSubKey("WinchControl"));
  reg.SetDWord("SingleWinchFlag", 1);
  // A new object on Settings, because saving through reg would now cover just WinchControl.
  ORegistry settings(HKEY_CURRENT_USER, kSettings);
  ASSERT_TRUE(ORegistry::SaveKey(backup, settings.GetKey()));
  // An existing backup is not overwritten: a second save fails, so the first saved state is kept.
  EXPECT_FALSE(ORegistry::SaveKey(backup, settings.GetKey())) << "the first backup stays";

  // Change everything, then restore the saved state.
  settings.SetString("Transducer", "changed");
  settings.DeleteValue("Kind");
  settings.SetDWord("Extra", 9);
  ASSERT_TRUE(ORegistry::RestoreKey(backup, settings.GetKey()));

  std::string transducer;
  std::uint32_t kind = 0, flag = 0, extra = 0;
  EXPECT_TRUE(settings.QueryString("Transducer", transducer));
  EXPECT_EQ(transducer, "Load pin 10k");
  EXPECT_TRUE(settings.QueryDWord("Kind", kind));
  EXPECT_EQ(kind, 2u);
  // Restoring replaces the key instead of merging into it: a value added after the backup is gone.
  EXPECT_FALSE(settings.QueryDWord("Extra", extra));
  ASSERT_TRUE(settings.OpenSubKey("WinchControl"));
  EXPECT_TRUE(settings.QueryDWord("SingleWinchFlag", flag));
  EXPECT_EQ(flag, 1u);
  EXPECT_FALSE(ORegistry::RestoreKey("C:\\Program Files\\Korvane\\Missing.Dft", settings.GetKey()));
}

TEST_F(ORegistryTest, EachProgramReportsItsOwnFailures) {
  // Records the boxes, so a case can compare exactly what the operator would have been shown.
  platform::ScopedRecordingPrompter prompter;
  { ORegistry(HKEY_CURRENT_USER, std::string("Locked")); }
  const std::string missing = SystemErrorText(ENOENT);
  const std::string denied = SystemErrorText(EACCES);
  const std::string invalid = SystemErrorText(EINVAL);
  const std::string badHandle = SystemErrorText(EBADF);

  // Each object has "Locked" open read-only, so every write fails with EACCES.
  auto readOnly = [](ORegistryPolicy policy) {
    // Built anew for each case, because a call such as Close changes the object.
    auto reg = std::make_unique<ORegistry>(HKEY_CURRENT_USER, policy);
    EXPECT_TRUE(reg->OpenKeyReadOnly("Locked"));
    return reg;
  };
  using Call = std::function<void(ORegistry&)>;
  // The query lambdas write into these by reference, so both must outlive the table.
  std::uint32_t dword = 0;
  std::string text;
  // Locked holds no values, so the two queries fail with ENOENT.
  Call queryDWord = [&](ORegistry& r) { r.QueryDWord("Flag", dword); };
  Call queryString = [&](ORegistry& r) { r.QueryString("Name", text); };
  Call setDWord = [](ORegistry& r) { r.SetDWord("Flag", 1); };
  Call setBinary = [](ORegistry& r) { r.SetBinary("Blob", "x", 1); };
  Call deleteKey = [](ORegistry& r) { r.DeleteKey("Gone"); };
  // The path has an empty name between its two backslashes, which makes it invalid: EINVAL.
  Call badCreate = [](ORegistry& r) { r.CreateKey("a\\\\b"); };
  // Closed first, so the failure is the missing open key, EBADF, and not the read-only access.
  Call subKeyWithoutKey = [](ORegistry& r) {
    r.Close();
    r.CreateSubKey("Orphan");
  };
  struct Case {
    const char* what;
    ORegistryPolicy policy;
    Call call;
    std::vector<std::string> shown;
  };
  // The last column lists the boxes expected: an empty list means the failure stays silent. The
  // same call is run under several policies, and the programs differ both in what they show and in
  // whether the value's name stands above the system text.
  const Case cases[] = {
      {"report program, display off", ORegistryPolicy::ReportProgram(), queryDWord, {}},
      {"logger: reads are silent", ORegistryPolicy::Logger(), queryString, {}},
      {"logger: creation is silent", ORegistryPolicy::Logger(), badCreate, {}},
      {"logger: delete, installed box", ORegistryPolicy::Logger(), deleteKey, {missing}},
      {"weight: DWORD read", ORegistryPolicy::WeightProgram(), queryDWord, {"Flag\n" + missing}},
      {"weight: string read is silent", ORegistryPolicy::WeightProgram(), queryString, {}},
      {"weight: create", ORegistryPolicy::WeightProgram(), badCreate, {"a\\\\b\n" + invalid}},
      {"weight: binary write names its value",
       ORegistryPolicy::WeightProgram(),
       setBinary,
       {"Blob\n" + denied}},
      {"weight: sub-key without an open key",
       ORegistryPolicy::WeightProgram(),
       subKeyWithoutKey,
       {"Orphan\n" + badHandle}},
      {"pressure: reads are silent", ORegistryPolicy::PressureProgram(), queryDWord, {}},
      {"pressure: context line even when empty",
       ORegistryPolicy::PressureProgram(),
       setBinary,
       {"\n" + denied}},
      {"pressure: write", ORegistryPolicy::PressureProgram(), setDWord, {"Flag\n" + denied}},
      {"depth panel: never", ORegistryPolicy::DepthPanel(), deleteKey, {}},
      {"flow meter: write, installed box", ORegistryPolicy::FlowMeter(), setDWord, {denied}},
      {"temperature: string read", ORegistryPolicy::TemperatureDisplay(), queryString, {missing}},
      {"temperature: DWORD read is silent", ORegistryPolicy::TemperatureDisplay(), queryDWord, {}},
  };
  for (const Case& c : cases) {
    // Emptied before each case, so its boxes are not mixed with those of the one before.
    prompter->clear();
    // The temporary object lives until the end of this statement, long enough for the call.
    c.call(*readOnly(c.policy));
    EXPECT_EQ(prompter->texts(), c.shown) << c.what;
  }

  prompter->clear();
  // The last two arguments open the key read-only and turn the error display on; the table's first
  // case has it off and shows nothing.
  ORegistry shown(HKEY_CURRENT_USER, "Locked", true, true);
  queryDWord(shown);
  setBinary(shown);
  // The read names its value above the text, the binary write does not. The number after the
  // source name is part of the expected text, so these strings must change with it.
  EXPECT_EQ(prompter->texts(), (std::vector<std::string>{"Flag\n" + missing + "\nORegistry : 561",
                                                         denied + "\nORegistry : 480"}))
      << "report program with its error display on";
}

}  // namespace
}  // namespace korvane
