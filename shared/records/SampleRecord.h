#pragma once
// The per-data-type sample records: each opens with a u32 record code and the
// sample's FILETIME, followed by the values of its data type, and is written
// to the raw data file exactly as it stands here. SampleRecord holds the bytes
// of one record with offset-based access; the data type's layout
// (DataTypeLayout.h) says where each field lies, the packed structs
// (PackedSampleRecords.h) name them.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "shared/records/DataTypeLayout.h"
#include "shared/records/PackedSampleRecords.h"

namespace korvane {
inline namespace records {

constexpr std::size_t kLargestSampleRecord = std::max(
    {sizeof(RAW_KORVANEADVANCE_SAMPLE), sizeof(RAW_FOURTEMPERATURE_SAMPLE), sizeof(RAW_KORVANEADV4_SAMPLE),
     sizeof(RAW_TWOPRESSTWOTEMP_SAMPLE), sizeof(RAW_KORVANEADV2_SAMPLE), sizeof(RAW_KORVANEFLOW_VER3_SAMPLE),
     sizeof(RAW_KORVANEADV5_SAMPLE), sizeof(RAW_TWOTEMPPRESSTACH_SAMPLE), sizeof(RAW_THREEPRESSURE_SAMPLE),
     sizeof(RAW_TWOTENSION_SAMPLE), sizeof(RAW_TWOPRESSTWOTEMPTACH_SAMPLE)});

class SampleRecord {
 public:
  explicit SampleRecord(int dataType = 0);

  int DataType() const { return m_nDataType; }
  std::size_t Size() const { return DataTypeLayoutOf(m_nDataType).size; }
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
  // A field of the data type's layout: an f32 field is widened on reading and
  // rounded to single precision on storing.
  double Value(const FieldLayout& field) const {
    return field.IsDouble() ? F64(field.offset) : static_cast<double>(F32(field.offset));
  }
  void SetValue(const FieldLayout& field, double value) {
    if (field.IsDouble()) {
      SetF64(field.offset, value);
    } else {
      SetF32(field.offset, static_cast<float>(value));
    }
  }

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

}  // namespace records
}  // namespace korvane
