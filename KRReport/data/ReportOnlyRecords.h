#pragma once
// The sample records that only the report program reads (no suite program
// writes them), packed as their files hold them. As with the logger's records
// (shared/records/PackedSampleRecords.h), never bind a reference to a field.

#include <cstddef>
#include <cstdint>

#include "shared/records/PackedSampleRecords.h"

namespace krreport {

using korvane::SampleHead;

#pragma pack(push, 4)
// Tag "EU^5".
struct RAW_KORVANEFLOW_SAMPLE {
  SampleHead head;
  float fFlowRate, fVolume, fPressure, fPressure2, fTemperature;
  float fAnalog[4];
  double dRate[4];
  std::uint8_t carried[16];
};
// Tag "EU^E".
struct RAW_KORVANEFLOW_VER2_SAMPLE {
  SampleHead head;
  float fFlowRate, fFlowRate2, fVolume, fVolume2, fPressure, fPressure2, fTemperature;
};
// Tag "EU^6".
struct RAW_KORVANETORQUE_SAMPLE {
  SampleHead head;
  double dTorque, dTorque2, dRpm, dRpm2;
  float fAnalog[4];
  double dRate[4];
  std::uint8_t carried[16];
};
// The Alberta Instruments ECM flow device, tag bytes F5 51 55 38.
struct ABINST_ECM_SAMPLE {
  SampleHead head;
  float fDepth, fSpeed, fTension, fPressure, fTemperature, fFlowRate, fVolume;
};
#pragma pack(pop)

// Records that graph files carry in an always-empty array: only skipped, no field is read.
struct RAW_KORVANEADVANCETEST1_SAMPLE {
  std::uint8_t bytes[160];
};

static_assert(sizeof(RAW_KORVANEFLOW_SAMPLE) == 96);
static_assert(offsetof(RAW_KORVANEFLOW_SAMPLE, dRate) == 48);
static_assert(sizeof(RAW_KORVANEFLOW_VER2_SAMPLE) == 40);
static_assert(sizeof(RAW_KORVANETORQUE_SAMPLE) == 108);
static_assert(offsetof(RAW_KORVANETORQUE_SAMPLE, fAnalog) == 44);
static_assert(offsetof(RAW_KORVANETORQUE_SAMPLE, dRate) == 60);
static_assert(sizeof(ABINST_ECM_SAMPLE) == 40);
static_assert(sizeof(RAW_KORVANEADVANCETEST1_SAMPLE) == 160);

}  // namespace krreport
