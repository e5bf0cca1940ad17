#pragma once
// The thirteen record data sets, one per recorded data kind read from a tagged
// raw data file (the memory-gauge set is CKRMemVer1Data). Each is the record
// set with its own channel table (RecordSets.cpp).

#include "KRReport/data/RecordDataSet.h"

namespace krreport {

// NOLINTBEGIN(bugprone-macro-parentheses): the argument is the class's name.
#define KRREPORT_RECORD_SET(Name)      \
  class Name : public CRecordDataSet { \
   public:                             \
    Name();                            \
  }
// NOLINTEND(bugprone-macro-parentheses)

KRREPORT_RECORD_SET(CKRAdvanceData);
KRREPORT_RECORD_SET(CKRAdv2Data);
KRREPORT_RECORD_SET(CKRAdv4Data);
KRREPORT_RECORD_SET(CKRAdv5Data);
KRREPORT_RECORD_SET(CKRDepthTensionData);
KRREPORT_RECORD_SET(CKRFourTemperatureData);
KRREPORT_RECORD_SET(CKR3PressData);
KRREPORT_RECORD_SET(CKR2Pres2TempData);
KRREPORT_RECORD_SET(CKRFlowData);
KRREPORT_RECORD_SET(CKRFlowVer2Data);
KRREPORT_RECORD_SET(CKRFlowData_ABINST);
KRREPORT_RECORD_SET(CKRTorqueData);

#undef KRREPORT_RECORD_SET

// Live samples of the third flow set repeat the last nonzero rate of flow block
// 0 once when it reads exactly 0, and then mark the second rate 999.9.
class CKRFlowVer3Data : public CRecordDataSet {
 public:
  CKRFlowVer3Data();

 protected:
  void AfterLiveChannels(const LiveReaders& live) override;

 private:
  double m_dHeldRate = 0.0;  // survives RemoveAll, like the set itself
};

}  // namespace krreport
