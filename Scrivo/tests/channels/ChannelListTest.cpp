// The channel list of every data type: its size, kinds, places, keys and
// devices; the flags of the entries without a device; rebuilding and deleting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeDevice.h"
#include "Scrivo/channels/ChannelSettings.h"
#include "Scrivo/devices/OCalorinDevice.h"
#include "Scrivo/devices/OFlowDevice.h"
#include "Scrivo/devices/OLineThickDevice.h"
#include "Scrivo/devices/OPressureDevice.h"
#include "Scrivo/devices/OTachDevice.h"
#include "Scrivo/devices/OWeightDevice.h"
#include "testsupport/EventLines.h"

namespace scrivo::test {
namespace {

// W weight, P pressure, C temperature, F flow, L line thickness, T tach, - none.
std::string DeviceLetter(const ODevice* device) {
  // Null is tested first because each cast below would also give null for it and the result would
  // be "?", a letter that no expected row uses.
  if (device == nullptr) return "-";
  if (dynamic_cast<const OWeightDevice*>(device)) return "W";
  if (dynamic_cast<const OPressureDevice*>(device)) return "P";
  if (dynamic_cast<const OCalorinDevice*>(device)) return "C";
  if (dynamic_cast<const OFlowDevice*>(device)) return "F";
  if (dynamic_cast<const OLineThickDevice*>(device)) return "L";
  if (dynamic_cast<const OTachDevice*>(device)) return "T";
  return "?";
}

// A row with a key but "-" as its device is a channel that goes with another one's device, as Rate
// does with the Rivulon of Volume.
struct Row {
  std::string label;
  std::string key;
  std::string device;
  unsigned colour;
};

struct ListCase {
  int dataType;
  std::vector<Row> rows;  // after Date and Time
};

// Order matters: a row's position is its expected nSlot, and position plus 2 is its index in the
// list. Colours belong to the list rather than to the channel: Temperature is 0x0000FF in type 1
// and 0x800080 in type 2.
const std::vector<ListCase> kLists = {
    {0,
     {{"Depth", "", "-", 0x0000FF},
      {"Speed", "", "-", 0x005F00},
      {"Tension", "Heftor", "W", 0xFF0000},
      {"Pressure", "Baromix", "P", 0xFF8000},
      {"Temperature", "Calorin", "C", 0x800080}}},
    {1,
     {{"Temperature", "Calorin", "C", 0x0000FF},
      {"Temperature2", "Calorin2", "C", 0x00FF00},
      {"Temperature3", "Calorin3", "C", 0xFF0000},
      {"Temperature4", "Calorin4", "C", 0x800080},
      {"Pressure", "Baromix", "P", 0xFFFF00}}},
    {2,
     {{"Depth", "", "-", 0x0000FF},
      {"Speed", "", "-", 0x00FF00},
      {"Tension", "Heftor", "W", 0xFF0000},
      {"Pressure", "Baromix", "P", 0xFFFF00},
      {"Pressure2", "Baromix2", "P", 0x800000},
      {"Temperature", "Calorin", "C", 0x800080},
      {"Temperature2", "Calorin2", "C", 0xFF00FF},
      {"Volume", "Rivulon", "F", 0x004080},
      {"Rate", "Rivulon", "-", 0xFF8080}}},
    {3,
     {{"Temperature", "Calorin", "C", 0x0000FF},
      {"Temperature2", "Calorin2", "C", 0x00FF00},
      {"Pressure", "Baromix", "P", 0xFFFF00},
      {"Pressure2", "Baromix2", "P", 0x800000}}},
    {4,
     {{"Depth", "", "-", 0x0000FF},
      {"Speed", "", "-", 0x00FF00},
      {"Tension", "Heftor", "W", 0xFF0000},
      {"Temperature", "Calorin", "C", 0x800080},
      {"Pressure", "Baromix", "P", 0xFFFF00},
      {"Pressure2", "Baromix2", "P", 0x800000}}},
    {5,
     {{"Temperature", "Calorin", "C", 0x800080},
      {"Temperature2", "Calorin2", "C", 0xFF00FF},
      {"Pressure", "Baromix", "P", 0xFFFF00},
      {"Pressure2", "Baromix2", "P", 0x800000},
      {"Volume", "Rivulon", "F", 0x004080},
      {"Rate", "Rivulon", "-", 0xFF8080},
      {"Volume2", "Rivulon2", "F", 0x0080FF},
      {"Rate2", "Rivulon2", "-", 0xC080FF}}},
    {6,
     {{"Depth", "", "-", 0x0000FF},
      {"Speed", "", "-", 0x00FF00},
      {"Pressure", "Baromix", "P", 0xFFFF00},
      {"Pressure2", "Baromix2", "P", 0x800000},
      {"Tension", "Heftor", "W", 0xFF0000},
      {"Filumet", "Filumet", "L", 0x004080}}},
    {7,
     {{"Temperature", "Calorin", "C", 0x800080},
      {"Temperature2", "Calorin2", "C", 0xFF00FF},
      {"Pressure", "Baromix", "P", 0xFFFF00},
      {"Tach", "Rotondo", "T", 0x004080}}},
    {8,
     {{"Pressure", "Baromix", "P", 0x0000FF},
      {"Pressure2", "Baromix2", "P", 0xFFFF00},
      {"Pressure3", "Baromix3", "P", 0x800000}}},
    {9,
     {{"Depth", "", "-", 0x0000FF},
      {"Speed", "", "-", 0x00FF00},
      {"Tension", "Heftor", "W", 0xFF0000},
      {"Tension2", "Heftor2", "W", 0xFFFF00}}},
    {10,
     {{"Pressure", "Baromix", "P", 0xFFFF00},
      {"Pressure2", "Baromix2", "P", 0x800000},
      {"Temperature", "Calorin", "C", 0x800080},
      {"Temperature2", "Calorin2", "C", 0xFF00FF},
      {"Tach", "Rotondo", "T", 0x004080}}},
};

TEST(ChannelList, EveryDataTypeBuildsItsRowsWithTheirPlacesKeysAndDevices) {
  // Indexed by data type and written out apart from kLists, so a row dropped from both the list
  // and the table above still fails. Type 2 has nine rows, and with Date and Time that makes 11.
  const std::vector<int> sizes = {7, 7, 11, 6, 8, 10, 8, 6, 5, 6, 7};
  for (const ListCase& list : kLists) {
    SCOPED_TRACE("data type " + std::to_string(list.dataType));
    // Built without a factory so that the entries get the real device classes, which DeviceLetter
    // can tell apart; fakes would come out as "?".
    ChannelSettings settings;  // the logger's own devices
    settings.SetDataType(list.dataType);
    settings.BuildDevices();
    const std::vector<DATASETTINGS_T>& entries = settings.m_aryDataSettings;
    // Has to stop the test on a mismatch, because the loops below index the entries by the
    // expected row count.
    ASSERT_EQ(entries.size(), list.rows.size() + 2);
    EXPECT_EQ(static_cast<int>(entries.size()), sizes[list.dataType]);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(entries[i].nKind, i);
      EXPECT_EQ(entries[i].nSlot, -1);
      EXPECT_EQ(entries[i].strLabel, "");
      EXPECT_EQ(entries[i].pDevice, nullptr);
      EXPECT_EQ(entries[i].bGraph, 0);
      EXPECT_EQ(entries[i].crColour, 0u);
    }
    for (std::size_t r = 0; r < list.rows.size(); ++r) {
      const DATASETTINGS_T& entry = entries[r + 2];
      const Row& row = list.rows[r];
      SCOPED_TRACE(row.label);
      EXPECT_EQ(entry.strLabel, row.label);
      // Places count from the first entry after Date and Time: in type 0, Depth is entry 2 with
      // place 0 and Tension is entry 4 with place 2.
      EXPECT_EQ(entry.nSlot, static_cast<int>(r));
      EXPECT_EQ(entry.strKey, row.key);
      EXPECT_EQ(DeviceLetter(entry.pDevice), row.device);
      EXPECT_EQ(entry.crColour, row.colour);
      EXPECT_EQ(entry.bGraph, 1);
      EXPECT_EQ(entry.nTrace, -1);
      // The key decides here, not the device. Depth and Speed have no key, so they are disabled
      // and have no calibration file; Rate has no device but carries a key, so it is enabled and
      // has a file.
      EXPECT_EQ(entry.bEnabled, row.key.empty() ? 0 : 1);
      EXPECT_EQ(entry.strCalFile.empty(), row.key.empty());
    }
  }
}

TEST(ChannelList, DataTypeZeroAndAnUnknownTypeLogTheSizeLineOthersDoNot) {
  // The types run from 0 to 10, so 11 and -1 lie just outside on either side and get the list of
  // type 0, including its size line.
  for (const auto& [dataType, lines] :
       std::vector<std::pair<int, std::vector<std::string>>>{{0, {"m_aryDataSettings size: 7"}},
                                                             {11, {"m_aryDataSettings size: 7"}},
                                                             {-1, {"m_aryDataSettings size: 7"}},
                                                             {5, {}}}) {
    // Declared before settings so that the sink and the device log outlive it; the fakes still
    // write to the log while they are being destroyed.
    korvane::test::EventLines events;
    DeviceLog log;
    ChannelSettings settings(events.sink(), fakeDevices(log));
    settings.SetDataType(dataType);
    settings.BuildDevices();
    EXPECT_EQ(events.lines(), lines) << dataType;
    // Seven entries alone prove little, since types 1 and 10 have seven too. Entry 4 settles it:
    // Tension in type 0, Temperature3 in type 1, Temperature in type 10.
    if (dataType == 11) {
      ASSERT_EQ(settings.m_aryDataSettings.size(), 7u);
      EXPECT_EQ(settings.m_aryDataSettings[4].strLabel, "Tension");
    }
  }
}

TEST(ChannelList, EntriesWithoutADeviceCarryTheirFlagsAndTheVolumesKey) {
  DeviceLog log;
  ChannelSettings settings({}, fakeDevices(log));
  settings.SetDataType(2);
  settings.BuildDevices();
  const std::vector<DATASETTINGS_T>& e = settings.m_aryDataSettings;
  const DATASETTINGS_T& depth = e[2];
  EXPECT_EQ(depth.bHasGauge, 1);  // the depth panel's button
  EXPECT_EQ(depth.bGaugeOpen, 1);
  EXPECT_EQ(depth.strKey, "");
  const DATASETTINGS_T& speed = e[3];
  EXPECT_EQ(speed.bHasGauge, 0);
  EXPECT_EQ(speed.bGaugeOpen, 0);
  // Rate is the ninth row, so it sits at 8 + 2 = 10, right after Volume. It repeats the file path
  // of the Rivulon although it has no device of its own.
  const DATASETTINGS_T& rate = e[10];
  ASSERT_EQ(rate.nKind, kKindRate);
  EXPECT_EQ(rate.pDevice, nullptr);
  EXPECT_EQ(rate.bEnabled, 1);
  EXPECT_EQ(rate.bHasGauge, 0);
  EXPECT_EQ(rate.bGaugeOpen, 1);
  EXPECT_EQ(rate.strCalFile, "C:\\Vessikon\\Korvane\\Calibration\\Flow Meter\\Rivulon.cal");
  for (const DATASETTINGS_T& entry : {e[0], e[1]}) {
    EXPECT_EQ(entry.bHasGauge, 0);
    EXPECT_EQ(entry.bGaugeOpen, 0);
    EXPECT_EQ(entry.bEnabled, 0);
  }
  // Nine rows less Depth, Speed and Rate, which get no device, leave six.
  EXPECT_EQ(log.created, 6);
  EXPECT_TRUE(log.loaded.empty());  // built unloaded
}

TEST(ChannelList, UnitsComeFromTheMainDialogsSelections) {
  DeviceLog log;
  ChannelSettings settings({}, fakeDevices(log));
  // The selections are made before the build, and the entries carry them afterwards. Tension 2 and
  // volume 4 are easy to tell apart, while depth and flowRateTime are both 1 and are told apart by
  // position. Speed stays 0 although depth is 1.
  settings.m_units.tension = 2;
  settings.m_units.volume = 4;
  settings.m_units.flowRateTime = 1;
  settings.m_units.depth = 1;
  settings.SetDataType(2);
  settings.BuildDevices();
  std::vector<int> units;
  for (const DATASETTINGS_T& entry : settings.m_aryDataSettings) units.push_back(entry.nUnit);
  // Date Time Depth Speed Tension Pressure Pressure2 Temp Temp2 Volume Rate
  EXPECT_EQ(units, (std::vector<int>{0, 0, 1, 0, 2, 0, 0, 0, 0, 4, 1}));
}

TEST(ChannelList, RebuildingLeavesOneSetOfDevicesAndDeletingClearsEveryPointer) {
  DeviceLog log;
  ChannelSettings settings({}, fakeDevices(log));
  settings.SetDataType(1);
  settings.BuildDevices();
  // Type 1 has five devices. The second build makes five more and closes and destroys the first
  // five, hence 10 created but 5 closed and 5 destroyed.
  settings.BuildDevices();
  EXPECT_EQ(log.created, 10);
  EXPECT_EQ(log.closed, 5);
  EXPECT_EQ(log.destroyed, 5);
  // Takes the remaining five, which brings both totals to 10, so each device is closed and
  // destroyed once.
  settings.DeleteDevices();
  EXPECT_EQ(log.closed, 10);
  EXPECT_EQ(log.destroyed, 10);
  ASSERT_EQ(settings.m_aryDataSettings.size(), 7u);  // the entries stay
  for (const DATASETTINGS_T& entry : settings.m_aryDataSettings) EXPECT_EQ(entry.pDevice, nullptr);
}

TEST(ChannelList, ACopiedEntryKeepsItsValuesAndNeverOwnsTheDevice) {
  // The log stays outside the block because the fakes count their destruction in it when settings
  // goes.
  DeviceLog log;
  {
    ChannelSettings settings({}, fakeDevices(log));
    settings.SetDataType(8);
    settings.BuildDevices();
    // Entry 2 is the first one with a device, the Pressure of type 8.
    settings.m_aryDataSettings[2].dValue = 12.5;
    settings.m_aryDataSettings[2].ftTime = std::uint64_t{0x01DA000000000001};
    // The copy shares the device pointer and is destroyed before settings. If it owned the device,
    // the count below would not stay at the list's three devices.
    const DATASETTINGS_T copy = settings.m_aryDataSettings[2];
    EXPECT_EQ(copy.dValue.load(), 12.5);
    EXPECT_EQ(copy.ftTime.load(), 0x01DA000000000001u);
    EXPECT_EQ(copy.pDevice, settings.m_aryDataSettings[2].pDevice);
  }
  EXPECT_EQ(log.destroyed, 3);  // by the list alone
}

}  // namespace
}  // namespace scrivo::test
