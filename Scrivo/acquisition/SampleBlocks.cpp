/*
 * Moves samples between a sample record and the shared blocks, guided by the field layout of the
 * data type. Read sets the code and stamp and fills the fields that come from the depth block or
 * the raw acquisition record; processed fields are left for others to fill. Publish then goes
 * through the same layout and writes each field that names a block, with the record's stamp.
 * Non-finite values are not published, so one bad field does not hold back the others.
 */
#include "Scrivo/acquisition/SampleBlocks.h"

#include <cmath>
#include <optional>
#include <stdexcept>

namespace scrivo {
namespace {

using korvane::DataTypeLayout;
using korvane::FieldLayout;
using korvane::FieldSource;
using korvane::SampleRecord;
using korvane::SharedBlockId;

// What a reader stores: the depth block and the raw acquisition record, each
// read once, and only when the data type has a field of it.
class ReaderSources {
 public:
  // Made afresh for each Read: both caches start empty, so no value is carried over from an
  // earlier sample. It keeps references to the depth block and the steps, so it must not outlive
  // them.
  ReaderSources(const korvane::OSharedDepth& depthBlock, const AcquisitionSteps& steps, bool singleDepths)
      : m_depthBlock(depthBlock), m_steps(steps), m_bSingleDepths(singleDepths) {}

  // The value of a field the reader fills; nothing for a processed field.
  std::optional<double> ValueOf(const FieldLayout& field) {
    switch (field.source) {
      case FieldSource::PrimaryDepth:
        return DepthValue(Depth().primaryDepth);
      case FieldSource::SecondaryDepth:
        return DepthValue(Depth().secondaryDepth);
      case FieldSource::PrimarySpeed:
        // The speed bypasses DepthValue: the single precision setting applies to the two depths
        // only.
        return Depth().primarySpeed;
      case FieldSource::Analog:
        return ValueOf(Raw().analog[field.index]);
      case FieldSource::CounterRate:
        return ValueOf(Raw().rate[field.index]);
      // A processed field has no value here, and the empty result makes Read leave the record's
      // field as it is.
      case FieldSource::Channel:
        break;
    }
    return std::nullopt;
  }

 private:
  // The raw record is packed: its doubles are read by value, never bound to
  // a reference (std::optional's constructor would bind one).
  static double ValueOf(double value) { return value; }
  // Rounds through float when the layout asks for it, even if the field itself is wider: 0.1
  // becomes about 0.10000000149.
  double DepthValue(double depth) const {
    return m_bSingleDepths ? static_cast<double>(static_cast<float>(depth)) : depth;
  }
  // Reads the block on first use and keeps the copy, so both depths and the speed of one record
  // come from the same read.
  const korvane::SharedDepthBlock& Depth() {
    if (!m_depth) {
      m_depth.emplace();  // zeros when no depth panel made the block
      m_depthBlock.Read(*m_depth);
    }
    return *m_depth;
  }
  // The same for the box: analog values and counter rates come from one copy of the raw record,
  // which is not fetched when no field needs it.
  const korvane::RawAcquisitionRecord& Raw() {
    if (!m_raw) {
      m_raw.emplace();
      m_steps.GetRawRecord(*m_raw);
    }
    return *m_raw;
  }

  const korvane::OSharedDepth& m_depthBlock;
  const AcquisitionSteps& m_steps;
  bool m_bSingleDepths;
  std::optional<korvane::SharedDepthBlock> m_depth;
  std::optional<korvane::RawAcquisitionRecord> m_raw;
};

}  // namespace

void SampleBlocks::Create() {
  m_depth.Create();
  m_weight0.Create();
  m_weight2.Create();
  m_pressure0.Create();
  m_pressure2.Create();
  m_pressure3.Create();
  m_temperature0.Create();
  m_temperature2.Create();
  m_temperature3.Create();
  m_temperature4.Create();
  m_flow0.Create();
  m_flow2.Create();
  m_lineThickness.Create();
  m_lineThick.Create();
  m_tach.Create();
}

void SampleBlocks::Close() {
  m_depth.Close();
  m_weight0.Close();
  m_weight2.Close();
  m_pressure0.Close();
  m_pressure2.Close();
  m_pressure3.Close();
  m_temperature0.Close();
  m_temperature2.Close();
  m_temperature3.Close();
  m_temperature4.Close();
  m_flow0.Close();
  m_flow2.Close();
  m_lineThickness.Close();
  m_lineThick.Close();
  m_tach.Close();
}

// The layout's data type, not the argument, decides which record is built. A record of another
// type is replaced by a fresh one; a matching record keeps its processed fields.
void SampleBlocks::Read(int dataType, SampleRecord& record, AcquisitionSteps& steps) {
  const DataTypeLayout& layout = korvane::DataTypeLayoutOf(dataType);
  if (record.DataType() != layout.dataType) record = SampleRecord(layout.dataType);
  record.SetCode(layout.code);
  // Data type 0 keeps the counter frequency fresh for every stamp.
  if (layout.dataType == 0) steps.TimeBase().RefreshFrequencyIfDue();
  // Taken after the frequency refresh, so that a new frequency already counts for this stamp, and
  // before the sources are read.
  record.SetStamp(steps.TimeBase().Stamp());
  ReaderSources sources(m_depth, steps, layout.depthsInSinglePrecision);
  for (const FieldLayout& field : layout.fields) {
    // Tests whether there is a value, not whether it is non-zero: a reading of 0.0 is stored like
    // any other.
    if (std::optional<double> value = sources.ValueOf(field)) record.SetValue(field, *value);
  }
}

// The type check precedes the loop, so a mismatch throws before any block is written.
void SampleBlocks::Publish(int dataType, const SampleRecord& record) {
  const DataTypeLayout& layout = korvane::DataTypeLayoutOf(dataType);
  if (record.DataType() != layout.dataType) throw std::invalid_argument("sample record of another data type");
  for (const FieldLayout& field : layout.fields) PublishField(layout, field, record);
}

// Writes at most one block for a field. Fields without a block return at once; flow and line
// thickness have block types of their own, and the remaining blocks share the value block type.
void SampleBlocks::PublishField(const DataTypeLayout& layout, const FieldLayout& field,
                                const SampleRecord& record) {
  if (field.block == SharedBlockId::None) return;
  const std::uint64_t stamp = record.Stamp();
  const double value = record.Value(field);
  switch (field.block) {
    case SharedBlockId::Flow0:
    case SharedBlockId::Flow2: {
      // A flow block is written once, at its rate, with the volume beside it.
      if (field.unit != korvane::Unit::CubicMetrePerSecond || !std::isfinite(value)) return;
      // The volume is a separate field of the same block, found by its unit. The volume field
      // itself returned above because its unit is not the rate's, so the pair is not written
      // twice.
      const FieldLayout* volumeField = korvane::FindField(layout, field.block, korvane::Unit::CubicMetre);
      // A layout that has a rate but no volume field publishes a volume of 0.0.
      const double volume = volumeField != nullptr ? record.Value(*volumeField) : 0.0;
      // A non-finite volume holds back the finite rate too, so the block keeps its last complete
      // pair.
      if (std::isfinite(volume)) {
        (field.block == SharedBlockId::Flow0 ? m_flow0 : m_flow2)
            .Write(korvane::SharedFlowBlock{value, volume, stamp});
      }
      return;
    }
    case SharedBlockId::LineThick:
      if (std::isfinite(value))
        m_lineThick.Write(korvane::SharedLineThickBlock{static_cast<float>(value), stamp});
      return;
    default:
      // A non-finite value is skipped: the block keeps its last finite value.
      if (std::isfinite(value)) ValueBlock(field.block).Write(korvane::SharedValueBlock{value, stamp});
      return;
  }
}

// Maps an id to its member by name, so the order of the enumerators does not matter here. The
// result refers to a member of this object.
korvane::SharedBlock<korvane::SharedValueBlock>& SampleBlocks::ValueBlock(SharedBlockId block) {
  switch (block) {
    case SharedBlockId::Weight0:
      return m_weight0;
    case SharedBlockId::Weight2:
      return m_weight2;
    case SharedBlockId::Pressure0:
      return m_pressure0;
    case SharedBlockId::Pressure2:
      return m_pressure2;
    case SharedBlockId::Pressure3:
      return m_pressure3;
    case SharedBlockId::Temperature0:
      return m_temperature0;
    case SharedBlockId::Temperature2:
      return m_temperature2;
    case SharedBlockId::Temperature3:
      return m_temperature3;
    case SharedBlockId::Temperature4:
      return m_temperature4;
    case SharedBlockId::Tach:
      return m_tach;
    default:
      // PublishField handles None, the flow blocks and LineThick before it calls this, so a new
      // block id must get a case here or one there.
      throw std::logic_error("not a value block");
  }
}

}  // namespace scrivo
