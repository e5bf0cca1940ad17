// The trace data-type lists per data kind.
#include <gtest/gtest.h>

#include "KRReport/datatypes/TraceDataTypes.h"
#include "shared/calibration/CCalibrationTemplate.h"

namespace krreport {
namespace {

using korvane::calibration::CCalibrationTemplate;

// Builds the trace data-type lists from channel names and a calibration template, then checks
// which list a data kind gets, in what order its entries stand and what a trace code finds in it.
// A list is empty of meaning until Build has run, so the tests call it before they read, and Names
// turns one list into its texts to compare them in one step. In a trace code the low byte is the
// type and the next byte the channel, counted from 0.
std::vector<std::u16string> Names(const CUserDataTypeCollect& list) {
  std::vector<std::u16string> names;
  for (int i = 0; i < list.GetCount(); ++i) names.push_back(list.GetAt(i)->m_strName);
  return names;
}

TEST(TraceDataTypes, KindsWithoutAListOfTheirOwnOfferTheDefaultList) {
  CTraceDataTypeLists lists;
  lists.Build(TraceChannelNames{}, CCalibrationTemplate{});
  const CUserDataTypeCollect& byDefault = lists.GetDataTypes(1);
  // Comparing addresses shows that these kinds share one list object; an equal copy would fail.
  EXPECT_EQ(&lists.GetDataTypes(3), &byDefault);
  EXPECT_EQ(&lists.GetDataTypes(8), &byDefault);
  EXPECT_EQ(&lists.GetDataTypes(99), &byDefault);
  EXPECT_EQ(byDefault.GetCount(), 16);
  EXPECT_EQ(byDefault.GetName(12), u"CCL");  // "Voltage Chn 3" shares the code
  EXPECT_EQ(byDefault.GetName(1), u"Pressure");
  // A code the list lacks gives index 0, the "None" entry, so GetName answers "None" for it too.
  EXPECT_EQ(byDefault.FindIndex(0x0207), 0);
  EXPECT_EQ(byDefault.GetName(0x0207), u"None");

  lists.Build(TraceChannelNames{}, CCalibrationTemplate{});  // building again gives the same lists
  // The list is fetched again after the second Build; entries added without clearing the first
  // ones would make 32.
  EXPECT_EQ(lists.GetDataTypes(1).GetCount(), 16);
}

TEST(TraceDataTypes, ListsCarryTheirEntriesInOrder) {
  TraceChannelNames names;
  names.pressure = {u"P1", u"P2", u"P3"};
  names.temperature = {u"T1", u"T2", u"T3", u"T4"};
  CTraceDataTypeLists lists;
  lists.Build(names, CCalibrationTemplate{});
  EXPECT_EQ(Names(lists.GetDataTypes(12)), (std::vector<std::u16string>{u"None", u"P1", u"P2", u"P3"}));
  EXPECT_EQ(Names(lists.GetDataTypes(10)),
            (std::vector<std::u16string>{u"None", u"T1", u"T2", u"T3", u"T4", u"P1"}));
  // Type 3 with channel byte 3 is the fourth temperature, T4, at index 4 because "None" takes
  // index 0.
  EXPECT_EQ(lists.GetDataTypes(10).FindIndex(0x0303), 4);
  EXPECT_EQ(lists.GetDataTypes(6).FindIndex(0x0107), 8);
  EXPECT_EQ(lists.GetDataTypes(14).GetCount(), 10);
  EXPECT_EQ(lists.GetDataTypes(7).GetName(1), u"Pressure");
  // Torque and RPM name their channel in the second byte.
  const CUserDataTypeCollect& torque = lists.GetDataTypes(4);
  EXPECT_EQ(torque.FindIndex(0x0014), 1);
  EXPECT_EQ(torque.FindIndex(0x0114), 2);
  // Both channels of 0x14 stand before those of 0x15: the order is by type first, then by channel.
  EXPECT_EQ(torque.FindIndex(0x0015), 3);
  EXPECT_EQ(torque.FindIndex(0x0115), 4);
}

TEST(TraceDataTypes, TheTwoPressureDepthListIsNamedByTheCalibrationTemplate) {
  CTraceDataTypeLists lists;
  lists.Build(TraceChannelNames{}, CCalibrationTemplate{});
  EXPECT_EQ(lists.GetDataTypes(5).GetName(1), u"Main Pressure");
  EXPECT_EQ(lists.GetDataTypes(5).GetName(2), u"Secondary Pressure");
  EXPECT_EQ(lists.GetDataTypes(5).GetName(4), u"Tension");

  CCalibrationTemplate named;
  named.AddEntry("Baromix", "a.cal", "Casing");
  // An empty third text leaves the built-in name, so index 2 stays "Secondary Pressure".
  named.AddEntry("Baromix2", "b.cal", "");
  named.AddEntry("Heftor", "", "Line Pull");
  lists.Build(TraceChannelNames{}, named);
  EXPECT_EQ(lists.GetDataTypes(5).GetName(1), u"Casing");
  EXPECT_EQ(lists.GetDataTypes(5).GetName(2), u"Secondary Pressure");
  EXPECT_EQ(lists.GetDataTypes(5).GetName(4), u"Line Pull");

  // The index counts from 0 and the fallback name from 1, so index 2 without an entry gives
  // "Pressure3".
  EXPECT_EQ(TemplateChannelName(named, TemplateChannel::Pressure, 2), u"Pressure3");
  EXPECT_EQ(TemplateChannelName(named, TemplateChannel::Temperature, 1), u"Temperature2");
  EXPECT_EQ(TemplateChannelName(named, TemplateChannel::Depth, 0), u"Primary Depth");
}

}  // namespace
}  // namespace krreport
