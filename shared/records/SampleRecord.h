#pragma once
// The per-data-type sample records: each opens with a u32 record code and the
// sample's FILETIME, followed by the values of its data type, and is written
// to the raw data file exactly as it stands here. SampleRecord holds the bytes
// of one record with offset-based access (the readers, processors and
// publishers work by offset tables); the typed structs name the fields.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace korvane {

constexpr int kDataTypeCount = 11;
constexpr std::size_t kLargestSampleRecord = 108;

struct SampleRecordType {
  int dataType;
  const char* tag;        // the raw data file's four characters
  const char* typeName;   // the record type's name
  std::uint32_t code;     // the record code at offset 0
  std::size_t size;       // bytes
  const char* label;      // the data type's label in the logger
};

// A data type above 10 (or below 0) is treated as data type 0.
int NormaliseDataType(int dataType);
const SampleRecordType& SampleRecordTypeOf(int dataType);
// The data type whose raw file carries `tag`, or -1.
int DataTypeOfTag(std::string_view tag);

class SampleRecord {
 public:
  explicit SampleRecord(int dataType = 0);

  int DataType() const { return m_nDataType; }
  std::size_t Size() const { return SampleRecordTypeOf(m_nDataType).size; }
  const std::uint8_t* Data() const { return m_bytes.data(); }
  std::uint8_t* Data() { return m_bytes.data(); }
  void Clear() { m_bytes.fill(0); }

  std::uint32_t Code() const { return Get<std::uint32_t>(0); }
  void SetCode(std::uint32_t code) { Set<std::uint32_t>(0, code); }
  std::uint64_t Stamp() const { return Get<std::uint64_t>(4); }
  void SetStamp(std::uint64_t stamp) { Set<std::uint64_t>(4, stamp); }

  float F32(std::size_t offset) const { return Get<float>(offset); }
  void SetF32(std::size_t offset, float value) { Set<float>(offset, value); }
  double F64(std::size_t offset) const { return Get<double>(offset); }
  void SetF64(std::size_t offset, double value) { Set<double>(offset, value); }

  template <typename T>
  T Get(std::size_t offset) const {
    Check(offset, sizeof(T));
    T value;
    std::memcpy(&value, m_bytes.data() + offset, sizeof(T));
    return value;
  }
  template <typename T>
  void Set(std::size_t offset, T value) {
    Check(offset, sizeof(T));
    std::memcpy(m_bytes.data() + offset, &value, sizeof(T));
  }
  // A copy as the typed record (its size must be this data type's).
  template <typename Record>
  Record As() const {
    if (sizeof(Record) != Size()) throw std::invalid_argument("sample record of another data type");
    Record r;
    std::memcpy(&r, m_bytes.data(), sizeof(Record));
    return r;
  }

 private:
  void Check(std::size_t offset, std::size_t width) const {
    if (offset + width > Size()) throw std::out_of_range("sample record field past its end");
  }

  int m_nDataType;
  std::array<std::uint8_t, kLargestSampleRecord> m_bytes{};
};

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

}  // namespace korvane
