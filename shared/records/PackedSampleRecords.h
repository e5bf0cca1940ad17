#pragma once
// The per-data-type sample records as packed structs, field for field as the
// raw data file holds them. Never bind a reference or pointer to one of their
// f64 or u64 fields (they lie on 4-byte boundaries): copy the value out.

#include <cstddef>
#include <cstdint>

namespace korvane {
inline namespace records {

#pragma pack(push, 4)
struct SampleHead {
  std::uint32_t nCode;
  std::uint64_t ftTime;
};

// Data type 0, "KRN2", code 6.
struct RAW_KORVANEADVANCE_SAMPLE {
  SampleHead head;
  double dDepth;
  double dDepth2;
  float fSpeed;
  double dTension;
  double dPressure;
  float fTemperature;
  float fAnalog[4];
  double dRate[4];
};
// Data type 1, "KRNE", code 34.
struct RAW_FOURTEMPERATURE_SAMPLE {
  SampleHead head;
  float fTemperature[4];
  float fPressure;
};
// Data type 2, "KRND", code 33.
struct RAW_KORVANEADV4_SAMPLE {
  SampleHead head;
  float fDepth, fDepth2, fSpeed, fTension, fPressure, fPressure2, fTemperature, fTemperature2;
  float fFlowRate, fVolume;
};
// Data type 3, "KRNG", code 41.
struct RAW_TWOPRESSTWOTEMP_SAMPLE {
  SampleHead head;
  float fTemperature, fTemperature2, fPressure, fPressure2;
};
// Data type 4, "KRN3", code 40: data type 0 followed by pressure 2.
struct RAW_KORVANEADV2_SAMPLE {
  RAW_KORVANEADVANCE_SAMPLE regular;
  double dPressure2;
};
// Data type 5, "EUnE", code 20.
struct RAW_KORVANEFLOW_VER3_SAMPLE {
  SampleHead head;
  float fFlowRate, fFlowRate2, fVolume, fVolume2, fPressure, fPressure2, fTemperature, fTemperature2;
};
// Data type 6, "KRNH", code 35.
struct RAW_KORVANEADV5_SAMPLE {
  SampleHead head;
  float fDepth, fDepth2, fSpeed, fTension, fPressure, fPressure2, fLineThickness;
};
// Data type 7, "KRNI", code 36.
struct RAW_TWOTEMPPRESSTACH_SAMPLE {
  SampleHead head;
  float fTemperature, fTemperature2, fPressure, fTach;
};
// Data type 8, "@RNJ", code 37.
struct RAW_THREEPRESSURE_SAMPLE {
  SampleHead head;
  float fPressure, fPressure2, fPressure3;
};
// Data type 9, "@RNK", code 39.
struct RAW_TWOTENSION_SAMPLE {
  SampleHead head;
  float fDepth, fDepth2, fSpeed, fTension, fTension2;
  float fAnalog[4];
};
// Data type 10, "@RNL", code 36.
struct RAW_TWOPRESSTWOTEMPTACH_SAMPLE {
  SampleHead head;
  float fTemperature, fTemperature2, fPressure, fPressure2, fTach;
};
#pragma pack(pop)

static_assert(sizeof(SampleHead) == 12);
static_assert(sizeof(RAW_KORVANEADVANCE_SAMPLE) == 100);
static_assert(offsetof(RAW_KORVANEADVANCE_SAMPLE, fSpeed) == 28);
static_assert(offsetof(RAW_KORVANEADVANCE_SAMPLE, fAnalog) == 52);
static_assert(offsetof(RAW_KORVANEADVANCE_SAMPLE, dRate) == 68);
static_assert(sizeof(RAW_FOURTEMPERATURE_SAMPLE) == 32);
static_assert(sizeof(RAW_KORVANEADV4_SAMPLE) == 52);
static_assert(sizeof(RAW_TWOPRESSTWOTEMP_SAMPLE) == 28);
static_assert(sizeof(RAW_KORVANEADV2_SAMPLE) == 108);
static_assert(sizeof(RAW_KORVANEFLOW_VER3_SAMPLE) == 44);
static_assert(sizeof(RAW_KORVANEADV5_SAMPLE) == 40);
static_assert(sizeof(RAW_TWOTEMPPRESSTACH_SAMPLE) == 28);
static_assert(sizeof(RAW_THREEPRESSURE_SAMPLE) == 24);
static_assert(sizeof(RAW_TWOTENSION_SAMPLE) == 48);
static_assert(offsetof(RAW_TWOTENSION_SAMPLE, fAnalog) == 32);
static_assert(sizeof(RAW_TWOPRESSTWOTEMPTACH_SAMPLE) == 32);

}  // namespace records
}  // namespace korvane
