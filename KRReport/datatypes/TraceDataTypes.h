#pragma once
// The trace data types a graph offers, one list per group of data kinds. The
// application builds them once at start from the report settings' default
// channel names; the trace dialogs, the graph's captions and the Preferences
// dialog read them.

#include <array>
#include <string>

#include "KRReport/datatypes/CUserDataType.h"
#include "shared/calibration/CCalibrationTemplate.h"

namespace krreport {

// The report settings' default channel names the lists are named with.
struct TraceChannelNames {
  std::array<std::u16string, 3> pressure{u"Pressure", u"Seconday Pressure", u"Auxilary Pressure"};
  std::array<std::u16string, 4> temperature{u"Temperature 1", u"Temperature 2", u"Temperature 3",
                                            u"Temperature 4"};
};

// Channel types of the calibration template's names.
enum class TemplateChannel { Pressure, SecondPressure, Temperature, Tension, Depth, SecondaryDepth };

// The label the calibration template gives a channel, else its default name
// ("Main Pressure", "Secondary Pressure", "Tension" ...).
std::u16string TemplateChannelName(const korvane::calibration::CCalibrationTemplate& calibrationTemplate,
                                   TemplateChannel type, int instance);

class CTraceDataTypeLists {
 public:
  // Every list emptied and built again; `calibrationTemplate` names three
  // entries of the two-pressures-with-depth list.
  void Build(const TraceChannelNames& names,
             const korvane::calibration::CCalibrationTemplate& calibrationTemplate);
  void RemoveAll();
  // The list of a data kind; kinds without a list of their own get the default list.
  const CUserDataTypeCollect& GetDataTypes(int kind) const;

 private:
  enum List : int {
    kDefaultList,
    kFlowList,
    kTorqueList,
    kAdv2List,
    kFlowVer2List,
    kMemVer1List,
    kAdv4List,
    kFourTemperatureList,
    kFlowVer3List,
    k3PressList,
    kAdv5List,
    kDepthTensionList,
    k2Pres2TempList,
    kListCount
  };
  static List ListOfKind(int kind);

  std::array<CUserDataTypeCollect, kListCount> m_lists;
};

// The application's lists (built at start by the application).
CTraceDataTypeLists& TraceDataTypeLists();

}  // namespace krreport
