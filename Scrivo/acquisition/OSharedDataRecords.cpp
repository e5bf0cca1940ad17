// The per-data-type sample readers and publishers: one table row per data
// type says what the reader fills and which blocks the publisher writes.

#include <cmath>
#include <span>
#include <stdexcept>

#include "Scrivo/acquisition/OSharedData.h"

namespace scrivo {
namespace {

using korvane::SampleRecord;

// Where a reader puts the depth panel's primary depth, secondary depth and
// primary speed.
enum class DepthLayout {
  // Read skips the depth block altogether for this layout.
  None,
  Double,         // f64 at 12 and 20, f32 speed at 28
  RoundedDouble,  // the same, the depths rounded to single precision first
  Single,         // f32 at 12, 16 and 20
};

// Offsets are byte positions in the sample record. Zero can mean "none" because the fields these
// tables place start at byte 12 or later.
struct ReaderRow {
  DepthLayout depth;
  std::size_t analogAt;  // the box's four analog volts (f32); 0: none
  std::size_t ratesAt;   // the box's four counter rates (f64); 0: none
};

// Read indexes this table with the normalised data type, so the row order is the data type number.
// The offsets must fit round those in kPublishers: in row 0 the analog volts take bytes 52 to 67
// (four f32) and the rates bytes 68 to 99 (four f64).
constexpr ReaderRow kReaders[korvane::kDataTypeCount] = {
    {DepthLayout::Double, 52, 68},         // 0 Regular
    {DepthLayout::None, 0, 0},             // 1 FourTemp
    {DepthLayout::Single, 0, 0},           // 2 DepthFlowPressTensionTemp
    {DepthLayout::None, 0, 0},             // 3 PressTemp
    {DepthLayout::RoundedDouble, 52, 68},  // 4 DepthPressTensionTemp
    {DepthLayout::None, 0, 0},             // 5 PressTempFlow
    {DepthLayout::Single, 0, 0},           // 6 DepthPressTensionLineThick
    {DepthLayout::None, 0, 0},             // 7 TempPressTach
    {DepthLayout::None, 0, 0},             // 8 ThreePress
    {DepthLayout::Single, 32, 0},          // 9 DepthTension
    {DepthLayout::None, 0, 0},             // 10 PressTempTach
};

// Writes only the depth panel's three fields and leaves the rest of the record alone. The speed is
// f32 in each layout that stores it; only the width, rounding and place of the depths differ.
void storeDepth(SampleRecord& record, DepthLayout layout, const korvane::SharedDepthBlock& depth) {
  switch (layout) {
    case DepthLayout::None:
      return;
    case DepthLayout::Double:
      record.SetF64(12, depth.primaryDepth);
      record.SetF64(20, depth.secondaryDepth);
      record.SetF32(28, static_cast<float>(depth.primarySpeed));
      return;
    case DepthLayout::RoundedDouble:
      // The cast rounds to f32 and the value is widened again for the f64 field, so the lost
      // digits stay lost: 16777217.0 is stored as 16777216.0.
      record.SetF64(12, static_cast<float>(depth.primaryDepth));
      record.SetF64(20, static_cast<float>(depth.secondaryDepth));
      record.SetF32(28, static_cast<float>(depth.primarySpeed));
      return;
    case DepthLayout::Single:
      record.SetF32(12, static_cast<float>(depth.primaryDepth));
      record.SetF32(16, static_cast<float>(depth.secondaryDepth));
      record.SetF32(20, static_cast<float>(depth.primarySpeed));
      return;
  }
}

// The blocks up to Tach hold {f64 value, FILETIME}.
enum class Block {
  // The order counts: PublishRowOf uses the enumerators from Weight0 (0) to Tach (9) as indexes
  // into its array of value blocks. A new value block goes before Flow0 and at the same position
  // in that array.
  Weight0, Weight2,
  Pressure0, Pressure2, Pressure3,
  Temperature0, Temperature2, Temperature3, Temperature4,
  Tach,
  Flow0, Flow2,
  LineThick,
};

// Says where a value lies in the record and how wide it is. The default, an f32 at offset 0, only
// fills the volume of rows that have none, and it is not read there.
struct Field {
  std::uint16_t offset = 0;
  bool f64 = false;
};
constexpr Field F32(std::uint16_t offset) { return {offset, false}; }
constexpr Field F64(std::uint16_t offset) { return {offset, true}; }

// Widening an f32 to double is exact, so NaN and infinity survive for the finite checks in
// PublishRowOf.
double valueOf(const SampleRecord& record, Field field) {
  return field.f64 ? record.F64(field.offset) : static_cast<double>(record.F32(field.offset));
}

}  // namespace

// One step of publishing: which block to write and which record fields feed it. A row without a
// volume leaves that member at its default.
struct OSharedData::PublishRow {
  Block block;
  Field value;   // the flow blocks: the rate
  Field volume;  // the flow blocks only
};

namespace {

using Row = OSharedData::PublishRow;
using enum Block;

// The weight at 32 follows directly on the f32 speed that storeDepth puts at 28.
constexpr Row kRegular[] = {{Weight0, F64(32)}, {Pressure0, F64(40)}, {Temperature0, F32(48)}};
constexpr Row kFourTemp[] = {{Temperature0, F32(12)}, {Temperature2, F32(16)}, {Temperature3, F32(20)},
                             {Temperature4, F32(24)}, {Pressure0, F32(28)}};
constexpr Row kDepthFlowPressTensionTemp[] = {{Weight0, F32(24)},      {Pressure0, F32(28)},
                                              {Pressure2, F32(32)},    {Temperature0, F32(36)},
                                              {Temperature2, F32(40)}, {Flow0, F32(44), F32(48)}};
constexpr Row kPressTemp[] = {{Temperature0, F32(12)}, {Temperature2, F32(16)}, {Pressure0, F32(20)},
                              {Pressure2, F32(24)}};
// Pressure2 lies at 100 because the reader's four f64 rates start at 68 and end there: 68 + 4 * 8
// = 100.
constexpr Row kDepthPressTensionTemp[] = {{Weight0, F64(32)}, {Pressure0, F64(40)}, {Pressure2, F64(100)},
                                          {Temperature0, F32(48)}};
// Both rates come first and then both volumes, so a flow's pair is 8 bytes apart: Flow0 takes 12
// and 20, Flow2 takes 16 and 24.
constexpr Row kPressTempFlow[] = {{Flow0, F32(12), F32(20)}, {Flow2, F32(16), F32(24)},
                                  {Pressure0, F32(28)},      {Pressure2, F32(32)},
                                  {Temperature0, F32(36)},   {Temperature2, F32(40)}};
constexpr Row kDepthPressTensionLineThick[] = {{Weight0, F32(24)}, {Pressure0, F32(28)}, {Pressure2, F32(32)},
                                               {LineThick, F32(36)}};
constexpr Row kTempPressTach[] = {{Temperature0, F32(12)}, {Temperature2, F32(16)}, {Pressure0, F32(20)},
                                  {Tach, F32(24)}};
constexpr Row kThreePress[] = {{Pressure0, F32(12)}, {Pressure2, F32(16)}, {Pressure3, F32(20)}};
// The weights end at byte 31, just before the analog volts that the reader puts at 32.
constexpr Row kDepthTension[] = {{Weight0, F32(24)}, {Weight2, F32(28)}};
constexpr Row kPressTempTach[] = {{Temperature0, F32(12)}, {Temperature2, F32(16)}, {Pressure0, F32(20)},
                                  {Pressure2, F32(24)}, {Tach, F32(28)}};

// Indexed by the normalised data type like kReaders, so both tables must keep the same order. The
// spans only point at the constant arrays above, which last as long as the program.
const std::span<const Row> kPublishers[korvane::kDataTypeCount] = {
    kRegular,       kFourTemp,      kDepthFlowPressTensionTemp, kPressTemp,
    kDepthPressTensionTemp, kPressTempFlow, kDepthPressTensionLineThick, kTempPressTach,
    kThreePress,    kDepthTension,  kPressTempTach,
};

}  // namespace

// Fills the code, the stamp and the fields that come from the depth panel and the box, as the
// kReaders row says. Other fields, such as the pressures that Publish later takes from the record,
// are not touched here.
void OSharedData::Read(int dataType, SampleRecord& record) {
  dataType = korvane::NormaliseDataType(dataType);
  // Only a record of another type is replaced by a fresh one; a record of the right type keeps the
  // values it already holds in fields this reader does not fill.
  if (record.DataType() != dataType) record = SampleRecord(dataType);
  const ReaderRow& row = kReaders[dataType];
  record.SetCode(korvane::SampleRecordTypeOf(dataType).code);
  // Data type 0 keeps the counter frequency fresh for every stamp.
  if (dataType == 0) m_timeBase.RefreshFrequencyIfDue();
  StampRecord(record);
  if (row.depth != DepthLayout::None) {
    korvane::SharedDepthBlock depth;  // zeros when no depth panel made the block
    m_depth.Read(depth);
    storeDepth(record, row.depth, depth);
  }
  // Data types without box fields stop here and do not copy the raw record.
  if (row.analogAt == 0 && row.ratesAt == 0) return;
  korvane::RawAcquisitionRecord raw;
  GetRawRecord(raw);
  // Analog values step by 4 bytes and rates by 8. For data type 0 the last channel, i = 3, lands
  // at 52 + 12 = 64 and 68 + 24 = 92.
  for (std::size_t i = 0; i < 4; ++i) {
    if (row.analogAt != 0) record.SetF32(row.analogAt + 4 * i, raw.analog[i]);
    if (row.ratesAt != 0) record.SetF64(row.ratesAt + 8 * i, raw.rate[i]);
  }
}

// Writes the blocks in table order, each on its own. The type check comes before the first write,
// so a record of the wrong type throws with no block changed; its bytes would otherwise be read at
// another layout's offsets.
void OSharedData::Publish(int dataType, const SampleRecord& record) {
  dataType = korvane::NormaliseDataType(dataType);
  if (record.DataType() != dataType) throw std::invalid_argument("sample record of another data type");
  for (const PublishRow& row : kPublishers[dataType]) PublishRowOf(row, record);
}

// Each block gets the record's own stamp, taken when the record was read, not the time of
// publishing.
void OSharedData::PublishRowOf(const PublishRow& row, const SampleRecord& record) {
  const std::uint64_t stamp = record.Stamp();
  const double value = valueOf(record, row.value);
  if (!std::isfinite(value)) return;  // the block keeps its last finite value
  switch (row.block) {
    case Flow0:
    case Flow2: {
      // Rate and volume go out together or not at all: a finite rate with a non-finite volume
      // leaves the whole flow block as it was.
      const double volume = valueOf(record, row.volume);
      if (std::isfinite(volume)) {
        (row.block == Flow0 ? m_flow0 : m_flow2).Write(korvane::SharedFlowBlock{value, volume, stamp});
      }
      return;
    }
    case LineThick:
      m_lineThick.Write(korvane::SharedLineThickBlock{static_cast<float>(value), stamp});
      return;
    default: {
      // Must list the blocks in the order of the Block enumerators, since the enumerator is the
      // index: Pressure0 is 2 and Tach is 9. The flow blocks and LineThick have higher numbers and
      // are handled in the cases above.
      korvane::SharedBlock<korvane::SharedValueBlock>* const valueBlocks[] = {
          &m_weight0,      &m_weight2,      &m_pressure0,    &m_pressure2,    &m_pressure3,
          &m_temperature0, &m_temperature2, &m_temperature3, &m_temperature4, &m_tach};
      valueBlocks[static_cast<int>(row.block)]->Write(korvane::SharedValueBlock{value, stamp});
      return;
    }
  }
}

}  // namespace scrivo
