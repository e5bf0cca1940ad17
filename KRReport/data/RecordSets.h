#pragma once
// The thirteen record data sets, one per recorded data kind read from a tagged
// raw data file (the memory-gauge set is CKRMemVer1Data). Each is the record
// set with its own channel table (RecordSets.cpp).

#include "KRReport/data/RecordDataSet.h"

namespace krreport {

#define KRREPORT_RECORD_SET(Name)     \
  class Name : public CRecordDataSet { \
   public:                             \
    Name();                            \
  }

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
KRREPORT_RECORD_SET(CKRFlowVer3Data);
KRREPORT_RECORD_SET(CKRFlowData_ABINST);
KRREPORT_RECORD_SET(CKRTorqueData);

#undef KRREPORT_RECORD_SET

}  // namespace krreport
