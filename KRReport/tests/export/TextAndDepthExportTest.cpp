// The text export (tool header, names and units, a row per tenth of a second)
// and the depth export (units from the depth panel's setting).
#include <gtest/gtest.h>

#include "KRReport/export/DepthExport.h"
#include "KRReport/export/TextExport.h"
#include "KRReport/tests/export/ExportFixtures.h"
#include "platform/registry/RegistryStore.h"
#include "shared/registry/ORegistry.h"
#include "shared/registry/SettingsKeys.h"

namespace krreport {
namespace {

using namespace krreport::test;

// Checks two exports that build their text straight from a sample set. The text export is driven
// by an ExportLayout that carries the time settings and the columns, while the depth export takes
// just a flag for feet or metres. That flag comes from a registry value, which the DepthExport
// fixture sets, removes and probes. Clock times are compared as text, so those tests pin the time
// zone first.
const FileTime64 T = Utc(2024, 3, 5, 14, 3, 7);

TEST(TextExport, ClockRowsTakeTheFirstSampleOfEachTenthInsideTheWindow) {
  ScopedTimeZone zone("UTC0");
  FakeSet set;
  for (int i = 0; i < 6; ++i) set.times.push_back(T + static_cast<FileTime64>(i) * kSecond / 20);
  set.values[{kDepth, 0}] = {1, 2, 3, 4, 5, 6};
  CGraphCommentsCollect events;
  // The events fall at 0.03 s and 0.12 s, between rows. Each goes on the next row, at 0.1 s and
  // 0.2 s, and the tab in the second becomes a blank so that it cannot open a new column.
  events.InsertSorted(static_cast<std::int64_t>(T + kSecond * 3 / 100), 0, u"e", u"ev");
  events.InsertSorted(static_cast<std::int64_t>(T + kSecond * 12 / 100), 0, u"e", u"a\tb");
  ExportLayout layout;
  // Samples come every 0.05 s, so the tenths 0.0, 0.1 and 0.2 take samples 0, 2 and 4 (depths 1, 3
  // and 5). The window's end at 0.2 s is included, and the sample at 0.25 s is left out.
  layout.m_time = {false, 0, T, T, T + kSecond / 5};
  layout.m_columns.push_back(Column<units::CDepth>(kDepth, 0, 0));

  EXPECT_EQ(BuildTextExport(set, layout, Sorted(events)),
            "Serial Number of Tool:\tKORVANEDATA\r\n"
            "Start Date:\t03/05/2024\t(MM/dd/yyyy)\r\n"
            "Start Time:\t14:03:07\t(HH:mm:ss 24-hour)\r\n"
            "\r\n"
            "Date\tReal Time\tDEPTH\tEvents\r\n"
            "(MM/dd/yyyy)\t(HH:mm:ss)\t(m)\r\n"
            "03/05/2024\t14:03:07.0\t1.00\r\n"
            "03/05/2024\t14:03:07.1\t3.00\tev\r\n"
            "03/05/2024\t14:03:07.2\t5.00\ta b\r\n");
}

TEST(TextExport, ElapsedHoursNameTheUnitAndAnEmptySetGivesAnEmptyFile) {
  ScopedTimeZone zone("UTC0");
  FakeSet set;
  set.times = {T, T + 5400 * kSecond, T + 9000 * kSecond};
  set.values[{kVoltage, 0}] = {0.5, 0.25, 0};
  ExportLayout layout;
  // The window opens 1 s after the first sample and closes on the second, so one row remains: 5400
  // s / 3600 = 1.50 hours, with 0.25 V shown as 250 mV.
  layout.m_time = {true, 2, T, T + kSecond, T + 5400 * kSecond};
  layout.m_columns.push_back(Column<units::CVoltage>(kVoltage, 0, 1));
  // The set holds no tension values, so FakeSet returns 0.0. The column keeps its name and value,
  // but its place in the units line stays empty.
  layout.m_columns.push_back(Column<units::CTension>(kTension, 0, 99));  // a unit index the object lacks

  const std::string text = BuildTextExport(set, layout, {});
  const std::string tail = text.substr(text.find("Elapsed Time"));
  EXPECT_EQ(tail,
            "Elapsed Time\tVOLTAGE\tTENSION\tEvents\r\n"
            "(hours)\t(mV)\t\r\n"
            "1.50\t250.0000\t0.00\r\n");
  EXPECT_EQ(BuildTextExport(FakeSet(), layout, {}), "");
  layout.m_time.m_ftStart = T + 10000 * kSecond;  // no sample inside the window: lines 1 to 6 only
  const std::string headOnly = BuildTextExport(set, layout, {});
  EXPECT_EQ(headOnly.substr(headOnly.find("Elapsed Time")),
            "Elapsed Time\tVOLTAGE\tTENSION\tEvents\r\n(hours)\t(mV)\t\r\n");
}

// The setting lives in the registry and outlasts a single test, so a test that depends on it must
// first set or remove it.
class DepthExport : public ::testing::Test {
 protected:
  static std::string Key() { return korvane::SettingsKey("Fathomel"); }
  static void SetUnit(std::uint32_t unit) {
    korvane::ORegistry registry(korvane::ORegistry::RegKey(), Key(), false);
    ASSERT_TRUE(registry.SetDWord("DepthUnit", unit));
  }
  static bool KeyExists() {
    korvane::ORegistry registry(korvane::ORegistry::RegKey(), Key(), true);
    return static_cast<bool>(registry.GetKey());
  }
  // An export earlier in this process may have made the key.
  static void RemoveKey() {
    const std::string key = Key();
    // The path is split at its last backslash into parent and child, because the key is deleted
    // through its parent.
    const std::size_t last = key.rfind('\\');
    korvane::ORegistry parent(korvane::ORegistry::RegKey(), key.substr(0, last), false);
    parent.DeleteKey(key.substr(last + 1));
  }
};

TEST_F(DepthExport, TheDepthPanelsUnitIsReadAndItsMissingKeyCreated) {
  RemoveKey();
  ASSERT_FALSE(KeyExists());
  // The first read must both answer metres and create the key, so the absence check has to come
  // before it.
  EXPECT_FALSE(DepthExportInFeet());
  EXPECT_TRUE(KeyExists());
  SetUnit(1);
  EXPECT_TRUE(DepthExportInFeet());
  SetUnit(2);
  // A stored value of 2 also means metres; feet needs the value 1.
  EXPECT_FALSE(DepthExportInFeet());
}

TEST_F(DepthExport, EverySampleInFeetOrMetres) {
  ScopedTimeZone zone("UTC0");
  FakeSet set;
  set.times = {T, T + kSecond / 2};
  set.values[{kDepth, 0}] = {1, 2};
  set.values[{kSpeed, 0}] = {10, -20};
  // Both samples lie in the same second and still get a row each, since this export does not thin
  // by time. Speed is converted with depth and keeps its sign: -20 m/min becomes -65.62 ft/min.
  EXPECT_EQ(BuildDepthExport(set, true),
            "TIME\tDATE\tDEPTH (ft)\tSPEED (ft/min)\t\r\n"
            "14:03:07\t2024-03-05\t3.28\t32.81\t\r\n"
            "14:03:07\t2024-03-05\t6.56\t-65.62\t\r\n");
  EXPECT_EQ(BuildDepthExport(set, false),
            "TIME\tDATE\tDEPTH (m)\tSPEED (m/min)\t\r\n"
            "14:03:07\t2024-03-05\t1.00\t10.00\t\r\n"
            "14:03:07\t2024-03-05\t2.00\t-20.00\t\r\n");
  // Unlike the text export, which returns an empty string for an empty set, this one still writes
  // its column line.
  EXPECT_EQ(BuildDepthExport(FakeSet(), false), "TIME\tDATE\tDEPTH (m)\tSPEED (m/min)\t\r\n");
}

}  // namespace
}  // namespace krreport
