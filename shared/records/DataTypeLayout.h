#pragma once
// The layout of each data type's sample record: one table per data type lists
// its fields (name, offset and width in the packed record, unit, where the
// value comes from, the shared block it is published to). The sample records,
// the logger's readers and publishers, the processing step, the text output,
// the live graphs and the report program all read these tables, so a field's
// place is written down once, from `offsetof` on the packed record.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace korvane {
inline namespace records {

constexpr int kDataTypeCount = 11;

// The units the records hold (the shared blocks' units; never display units).
enum class Unit : std::uint8_t {
  Metre,
  MetrePerMinute,
  PoundForce,
  Psi,
  DegreeCelsius,
  CubicMetrePerSecond,
  CubicMetre,
  Millimetre,
  Tach,  // as the tach channel computes it
  Volt,
  CountPerSecond,
};

// Who fills a field.
enum class FieldSource : std::uint8_t {
  PrimaryDepth,    // the reader, from the depth block
  SecondaryDepth,  // the reader, from the depth block
  PrimarySpeed,    // the reader, from the depth block
  Analog,          // the reader, from the raw acquisition record: analog input `index`
  CounterRate,     // the reader, from the raw acquisition record: counter `index`
  Channel,         // the processing step: the configured channel of kind `index`
};

// The typed block a publisher writes a field to. A flow block takes two
// fields of a record: its rate (unit CubicMetrePerSecond) and its volume.
enum class SharedBlockId : std::uint8_t {
  None,
  Weight0,
  Weight2,
  Pressure0,
  Pressure2,
  Pressure3,
  Temperature0,
  Temperature2,
  Temperature3,
  Temperature4,
  Tach,
  Flow0,
  Flow2,
  LineThick,
};

struct FieldLayout {
  const char* name;
  std::uint16_t offset;  // bytes from the start of the record
  std::uint8_t width;    // 4: f32, 8: f64
  Unit unit;
  FieldSource source;
  std::uint8_t index;  // the analog input or counter (0..3), or the channel kind
  SharedBlockId block;

  constexpr bool IsDouble() const { return width == 8; }

  // The field in the bytes of a record of its data type (unaligned: memcpy;
  // an f32 is widened on loading and rounded on storing). Unchecked: the
  // caller holds a whole record of the layout's data type.
  double LoadFrom(const std::uint8_t* record) const {
    if (IsDouble()) return Copied<double>(record + offset);
    return static_cast<double>(Copied<float>(record + offset));
  }
  void StoreIn(std::uint8_t* record, double value) const {
    if (IsDouble()) {
      std::memcpy(record + offset, &value, sizeof value);
    } else {
      const float single = static_cast<float>(value);
      std::memcpy(record + offset, &single, sizeof single);
    }
  }

 private:
  template <typename T>
  static T Copied(const std::uint8_t* at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
  }
};

struct DataTypeLayout {
  int dataType;
  const char* tag;       // the raw data file's four characters
  const char* typeName;  // the record type's name
  std::uint32_t code;    // the record code at offset 0
  std::size_t size;      // bytes
  const char* label;     // the data type's label in the logger
  // The depths go through single precision before they are stored, even
  // where their fields are f64.
  bool depthsInSinglePrecision;
  std::span<const FieldLayout> fields;  // in record order, after the 12-byte head
};

// A data type above 10 (or below 0) is treated as data type 0.
int NormaliseDataType(int dataType);
const DataTypeLayout& DataTypeLayoutOf(int dataType);
// The data type whose raw file carries `tag`, or -1.
int DataTypeOfTag(std::string_view tag);

// The field of `layout` that publishes `unit` to `block`, or nullptr (finds a
// flow block's volume beside its rate).
const FieldLayout* FindField(const DataTypeLayout& layout, SharedBlockId block, Unit unit);

}  // namespace records
}  // namespace korvane
