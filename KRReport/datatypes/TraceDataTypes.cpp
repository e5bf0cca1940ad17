/*
 * Builds the lists of trace types a graph can show, one for each group of data kinds, and picks
 * the list that belongs to a kind. Build empties the lists, then Fill and the group helpers append
 * entries in the order given. Labels come from the settings' channel names, from the calibration
 * template through TemplateChannelName, or are fixed here. Each list starts with the None entry,
 * because position 0 is also what FindIndex and GetName fall back to for a code they do not find.
 * The lists are empty until Build has run on the shared instance.
 */
#include "KRReport/datatypes/TraceDataTypes.h"

#include <initializer_list>
#include <string>

#include "KRReport/data/DataKind.h"
#include "KRReport/data/ValueKind.h"
#include "platform/text/Windows1252.h"
#include "shared/calibration/CCalibrationTemplate.h"

namespace krreport {
namespace {

// One list entry: channel index, data-type id, name.
struct Entry {
  std::int32_t index;
  std::int32_t id;
  std::u16string name;
};

// Appends and clears nothing, so one list can be put together by several calls, and an entry's
// position depends on the calls before it.
void Fill(CUserDataTypeCollect& list, std::initializer_list<Entry> entries) {
  for (const Entry& e : entries) list.Add(e.index, e.id, e.name);
}

// The array behind an initializer_list lives as long as the list object it initialised. Being
// static, both last to the end of the program, so a reference can be returned; with a plain local
// the caller would read a dead array. The four inputs differ by type id and all keep index 0.
const std::initializer_list<Entry>& Voltages() {
  static const std::initializer_list<Entry> entries{{0, kTraceVoltage1, u"Voltage Chn 1"},
                                                    {0, kTraceVoltage2, u"Voltage Chn 2"},
                                                    {0, kTraceVoltage3, u"Voltage Chn 3"},
                                                    {0, kTraceVoltage4, u"Voltage Chn 4"}};
  return entries;
}

const std::initializer_list<Entry>& Frequencies() {
  static const std::initializer_list<Entry> entries{{0, kTraceFrequency1, u"Frequency Chn 1"},
                                                    {0, kTraceFrequency2, u"Frequency Chn 2"},
                                                    {0, kTraceFrequency3, u"Frequency Chn 3"},
                                                    {0, kTraceFrequency4, u"Frequency Chn 4"}};
  return entries;
}

// Depth, speed, secondary depth, temperature and CCL, in the lists' order.
void FillDepthGroup(CUserDataTypeCollect& list) {
  Fill(list, {{0, kTraceDepth, u"Depth"},
              {0, kTraceSpeed, u"Speed"},
              {0, kTraceSecondaryDepth, u"Secondary Depth"},
              {0, kTraceTemperature, u"Temperature"},
              {0, kTraceCcl, u"CCL"}});
}

// Adds eight entries, the voltages ahead of the frequencies. The depth and tension list calls Fill
// with Voltages alone instead.
void FillAnalog(CUserDataTypeCollect& list) {
  Fill(list, Voltages());
  Fill(list, Frequencies());
}

// What to ask the calibration template for, before any instance number is added. The program name
// points at a string literal, so nobody has to free it.
struct TemplateKey {
  const char* program;
  bool numberedName;  // the instance number follows the default name too
};

// Returns the lookup key and sets the name to use when the template has no title. Pressure and
// Depth leave the switch because their default name depends on the instance: 0 gives "Main
// Pressure", 1 "Secondary Pressure" and 2 "Pressure3". Their number is already in the name, so
// numberedName is false for them.
TemplateKey KeyOf(TemplateChannel type, int instance, std::u16string& defaultName) {
  switch (type) {
    case TemplateChannel::Temperature:
      defaultName = u"Temperature";
      return {"Calorin", true};
    case TemplateChannel::Tension:
      defaultName = u"Tension";
      return {"Heftor", true};
    case TemplateChannel::SecondPressure:
      defaultName = u"Secondary Pressure";
      return {"Baromix", false};
    case TemplateChannel::SecondaryDepth:
      defaultName = u"Secondary Depth";
      return {"Fathomel", false};
    case TemplateChannel::Pressure:
    case TemplateChannel::Depth:
      break;
  }
  const bool pressure = type == TemplateChannel::Pressure;
  if (instance == 0) {
    defaultName = pressure ? u"Main Pressure" : u"Primary Depth";
  } else if (instance == 1) {
    defaultName = pressure ? u"Secondary Pressure" : u"Secondary Depth";
  } else {
    const std::string number = std::to_string(instance + 1);
    // Decimal digits are ASCII, so widening them char by char gives valid UTF-16.
    defaultName = (pressure ? u"Pressure" : u"Depth") + std::u16string(number.begin(), number.end());
  }
  return {pressure ? "Baromix" : "Fathomel", false};
}

}  // namespace

// Instances count from 0, but the number in a key counts from 1 and is left out for the first.
// Tension with instance 0 looks up "Heftor"; with instance 1 it looks up "Heftor2" and falls back
// to "Tension2".
std::u16string TemplateChannelName(const korvane::calibration::CCalibrationTemplate& calibrationTemplate,
                                   TemplateChannel type, int instance) {
  std::u16string name;
  const TemplateKey key = KeyOf(type, instance, name);
  std::string program = key.program;
  if (instance > 0) {
    const std::string number = std::to_string(instance + 1);
    program += number;
    if (key.numberedName) name += std::u16string(number.begin(), number.end());
  }
  std::string calFile;
  std::string title;
  calibrationTemplate.Lookup(program, calFile, title);
  // An empty title means the default name stands. A title is Windows-1252 text and must be
  // converted, not widened, or its characters from 0x80 to 0x9F would come out wrong.
  return title.empty() ? name : platform::windows1252ToUtf16(title);
}

// A new kind that needs its own list takes a List value before kListCount, a case here and a Fill
// in Build. Without the case it silently gets the default list.
CTraceDataTypeLists::List CTraceDataTypeLists::ListOfKind(int kind) {
  switch (kind) {
    case kFlow:
      return kFlowList;
    case kTorqueKind:
      return kTorqueList;
    case kAdv2:
      return kAdv2List;
    case kFlowVer2:
      return kFlowVer2List;
    case kMemVer1:
      return kMemVer1List;
    case kAdv4:
      return kAdv4List;
    case kFourTemperature:
      return kFourTemperatureList;
    case kFlowVer3:
      return kFlowVer3List;
    case k3Press:
      return k3PressList;
    case kAdv5:
      return kAdv5List;
    case kDepthTension:
      return kDepthTensionList;
    case k2Pres2Temp:
      return k2Pres2TempList;
    default:
      return kDefaultList;
  }
}

// ListOfKind maps any number to one of the lists, so the index is always in range. The reference
// stays valid across a rebuild, but entries taken from it do not outlast the next Build or
// RemoveAll.
const CUserDataTypeCollect& CTraceDataTypeLists::GetDataTypes(int kind) const {
  return m_lists[ListOfKind(kind)];
}

void CTraceDataTypeLists::RemoveAll() {
  for (CUserDataTypeCollect& list : m_lists) list.RemoveAll();
}

void CTraceDataTypeLists::Build(const TraceChannelNames& names,
                                const korvane::calibration::CCalibrationTemplate& calibrationTemplate) {
  // Fill only appends, so without this a second Build would leave every entry in twice.
  RemoveAll();
  // These bind to the arrays in `names` by position, so their count must equal the array sizes, 3
  // and 4.
  const auto& [p1, p2, p3] = names.pressure;
  const auto& [t1, t2, t3, t4] = names.temperature;

  CUserDataTypeCollect& byDefault = m_lists[kDefaultList];
  Fill(byDefault, {{0, kTraceNone, u"None"}, {0, kTracePressure, p1}, {0, kTraceTension, u"Tension"}});
  FillDepthGroup(byDefault);
  FillAnalog(byDefault);

  // The second pressure has a type id of its own here, while other lists give it as channel 1 of
  // the pressure type. The two forms make different trace codes, so a code is to be looked up in
  // the list of its own data kind.
  Fill(m_lists[kFlowList], {{0, kTraceNone, u"None"},
                            {0, kTracePressure, p1},
                            {0, kTraceSecondPressure, p2},
                            {0, kTraceTemperature, u"Temperature"},
                            {0, kTraceFlowRate, u"Flow Rate"},
                            {0, kTraceVolume, u"Volume"}});
  FillAnalog(m_lists[kFlowList]);

  // Torque and RPM carry their channel in the second byte, so that every
  // entry decodes to the channel it names.
  Fill(m_lists[kTorqueList], {{0, kTraceNone, u"None"},
                              {0, kTraceTorque, u"Torque ONE"},
                              {1, kTraceTorque, u"Torque TWO"},
                              {0, kTraceRpm, u"RPM ONE"},
                              {1, kTraceRpm, u"RPM TWO"}});

  // Both pressures ask for TemplateChannel::Pressure, with instances 0 and 1, and so look up
  // "Baromix" and "Baromix2". SecondPressure with instance 0 would ask for "Baromix" again and
  // show the first channel's title.
  Fill(m_lists[kAdv2List],
       {{0, kTraceNone, u"None"},
        {0, kTracePressure, TemplateChannelName(calibrationTemplate, TemplateChannel::Pressure, 0)},
        {0, kTraceSecondPressure, TemplateChannelName(calibrationTemplate, TemplateChannel::Pressure, 1)},
        {0, kTraceTension, TemplateChannelName(calibrationTemplate, TemplateChannel::Tension, 0)}});
  FillDepthGroup(m_lists[kAdv2List]);
  FillAnalog(m_lists[kAdv2List]);

  // The plain "Flow Rate" and "Volume" are the summed types; the numbered entries are the single
  // channels, told apart by index. "Flow Rate 2" thus has the code 256 + kTraceFlowRate.
  Fill(m_lists[kFlowVer2List], {{0, kTraceNone, u"None"},
                                {0, kTracePressure, p1},
                                {0, kTraceSecondPressure, p2},
                                {0, kTraceTemperature, u"Temperature"},
                                {0, kTraceSummedFlowRate, u"Flow Rate"},
                                {0, kTraceSummedVolume, u"Volume"},
                                {0, kTraceBottomHolePressure, u"Bottom Hole Pressure"},
                                {0, kTraceFlowRate, u"Flow Rate 1"},
                                {1, kTraceFlowRate, u"Flow Rate 2"},
                                {0, kTraceVolume, u"Volume 1"},
                                {1, kTraceVolume, u"Volume 2"}});

  // These names are fixed, so the settings' channel names do not reach this list.
  Fill(m_lists[kMemVer1List], {{0, kTraceNone, u"None"},
                               {0, kTraceTemperature, u"Temperature"},
                               {0, kTracePressure, u"Pressure"},
                               {0, kTraceTension, u"Tension"}});

  // Spelled out rather than taken from FillDepthGroup, which would add CCL and leave no place for
  // the second temperature right after the first.
  Fill(m_lists[kAdv4List], {{0, kTraceNone, u"None"},
                            {0, kTracePressure, p1},
                            {1, kTracePressure, p2},
                            {0, kTraceTension, u"Tension"},
                            {0, kTraceDepth, u"Depth"},
                            {0, kTraceSpeed, u"Speed"},
                            {0, kTraceSecondaryDepth, u"Secondary Depth"},
                            {0, kTraceTemperature, u"Temperature"},
                            {1, kTraceTemperature, u"Secondary Temperature"},
                            {0, kTraceFlowRate, u"Flow Rate"},
                            {0, kTraceVolume, u"Flow Volume"}});

  // The index is the temperature channel, counted from 0: t4 has index 3 and so the code 768 +
  // kTraceTemperature.
  Fill(m_lists[kFourTemperatureList], {{0, kTraceNone, u"None"},
                                       {0, kTraceTemperature, t1},
                                       {1, kTraceTemperature, t2},
                                       {2, kTraceTemperature, t3},
                                       {3, kTraceTemperature, t4},
                                       {0, kTracePressure, p1}});

  Fill(m_lists[kFlowVer3List], {{0, kTraceNone, u"None"},
                                {0, kTracePressure, p1},
                                {0, kTraceSecondPressure, p2},
                                {0, kTraceTemperature, t1},
                                {1, kTraceTemperature, t2},
                                {0, kTraceFlowRate, u"Flow Rate"},
                                {1, kTraceFlowRate, u"Flow Rate 2"},
                                {0, kTraceVolume, u"Volume"},
                                {1, kTraceVolume, u"Volume 2"}});

  // All three pressures share one type id, so only the index separates them; p3 has the code 512 +
  // kTracePressure.
  Fill(m_lists[k3PressList],
       {{0, kTraceNone, u"None"}, {0, kTracePressure, p1}, {1, kTracePressure, p2}, {2, kTracePressure, p3}});

  Fill(m_lists[kAdv5List], {{0, kTraceNone, u"None"},
                            {0, kTracePressure, p1},
                            {1, kTracePressure, p2},
                            {0, kTraceTension, u"Tension"},
                            {0, kTraceDepth, u"Depth"},
                            {0, kTraceSpeed, u"Speed"},
                            {0, kTraceSecondaryDepth, u"Secondary Depth"}});

  Fill(m_lists[kDepthTensionList], {{0, kTraceNone, u"None"},
                                    {0, kTraceTension, u"Tension"},
                                    {1, kTraceTension, u"Tension2"},
                                    {0, kTraceDepth, u"Depth"},
                                    {0, kTraceSpeed, u"Speed"},
                                    {0, kTraceSecondaryDepth, u"Secondary Depth"}});
  Fill(m_lists[kDepthTensionList], Voltages());

  Fill(m_lists[k2Pres2TempList], {{0, kTraceNone, u"None"},
                                  {0, kTracePressure, p1},
                                  {0, kTraceSecondPressure, p2},
                                  {0, kTraceTemperature, t1},
                                  {1, kTraceTemperature, t2}});
}

// Constructed on the first call and shared by all callers afterwards. This only creates empty
// lists; Build has to be called on the result before they offer anything.
CTraceDataTypeLists& TraceDataTypeLists() {
  static CTraceDataTypeLists lists;
  return lists;
}

}  // namespace krreport
