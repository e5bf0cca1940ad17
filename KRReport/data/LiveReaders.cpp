/*
 * Samples shared memory blocks for a live recording and answers single values from the copies it
 * took. Make turns a spec into a reader that hides its block type behind LiveReader, and
 * LiveReaders holds these in spec order, because callers name a reader by its position. Prepare
 * has to build the list before ReadAll has anything to read, and ReadAll refreshes the buffers
 * that Value and Raw look at. Values asked for between two ReadAll calls thus come from the same
 * pass, even if a block changes meanwhile.
 */
#include "KRReport/data/LiveReaders.h"

#include "KRReport/data/SharedValue.h"
#include "shared/blocks/CSharedFlow.h"
#include "shared/blocks/CSharedUnprocessedKorvane.h"
#include "shared/blocks/OSharedDepth.h"
#include "shared/blocks/OSharedPressure.h"
#include "shared/blocks/OSharedTemperature.h"
#include "shared/blocks/OSharedWeight.h"

namespace krreport {
namespace {

using korvane::SharedBlockBase;

// The record type picks the overload, so BlockReader::Value compiles unchanged for each block; a
// selector the record has no field for gives 0.0, as FlowRate does here.
double ValueOf(const korvane::SharedDepthBlock& r, LiveValue value) {
  switch (value) {
    case LiveValue::PrimaryDepth:
      return r.primaryDepth;
    case LiveValue::SecondaryDepth:
      return r.secondaryDepth;
    case LiveValue::PrimarySpeed:
      return r.primarySpeed;
    default:
      return 0.0;
  }
}
double ValueOf(const korvane::SharedValueBlock& r, LiveValue value) {
  return value == LiveValue::Value ? r.value : 0.0;
}
double ValueOf(const korvane::SharedFlowBlock& r, LiveValue value) {
  if (value == LiveValue::FlowRate) return r.rate;
  return value == LiveValue::FlowVolume ? r.volume : 0.0;
}
double ValueOf(const korvane::RawAcquisitionRecord&, LiveValue) { return 0.0; }

template <class Block>
class BlockReader : public LiveReader {
 public:
  // Passes on what the block's own constructor takes: access alone for depth, instance and access
  // for the other blocks.
  template <class... Args>
  explicit BlockReader(Args... args) : m_block(args...) {}
  bool Open() override { return m_block.Create(); }
  void Close() override { m_block.Close(); }
  void Read() override { m_block.Read(m_buffer); }
  double Value(LiveValue value) const override { return ValueOf(m_buffer, value); }
  const korvane::RawAcquisitionRecord* Raw() const override {
    // Settled at compile time, since &m_buffer converts to the return type only for the raw block.
    // The pointer aims into this reader, so it dies with it, and the record behind it changes on
    // the next Read.
    if constexpr (std::is_same_v<typename Block::RecordType, korvane::RawAcquisitionRecord>) {
      return &m_buffer;
    } else {
      return nullptr;
    }
  }

 private:
  Block m_block;
  typename Block::RecordType m_buffer{};
};

class SharedValueReader : public LiveReader {
 public:
  SharedValueReader(int index, bool readOnly) : m_nIndex(index), m_bReadOnly(readOnly) {}
  bool Open() override {
    // Create appends nothing more; Close forgets the index, so it is set again first.
    m_shared.Init(m_nIndex, kPressureMapping, kPressureMutex, m_bReadOnly);
    return m_shared.Create();
  }
  void Close() override { m_shared.Close(); }
  void Read() override { m_dValue = m_shared.GetValue(); }
  double Value(LiveValue value) const override { return value == LiveValue::Value ? m_dValue : 0.0; }

 private:
  static constexpr char kPressureMapping[] = "KR_SharedPressure";
  static constexpr char kPressureMutex[] = "KR_PressureMutex";
  SharedValue m_shared;
  int m_nIndex;
  bool m_bReadOnly;
  double m_dValue = 0.0;
};

}  // namespace

std::unique_ptr<LiveReader> LiveReader::Make(const LiveReaderSpec& spec) {
  const auto access = spec.readOnly ? SharedBlockBase::Access::ReadOnly : SharedBlockBase::Access::ReadWrite;
  switch (spec.block) {
    case LiveBlockKind::Depth:
      // Depth takes no instance, so spec.instance has no effect for this kind.
      return std::make_unique<BlockReader<korvane::OSharedDepth>>(access);
    case LiveBlockKind::Weight:
      return std::make_unique<BlockReader<korvane::OSharedWeight>>(spec.instance, access);
    case LiveBlockKind::Pressure:
      return std::make_unique<BlockReader<korvane::OSharedPressure>>(spec.instance, access);
    case LiveBlockKind::Temperature:
      return std::make_unique<BlockReader<korvane::OSharedTemperature>>(spec.instance, access);
    case LiveBlockKind::Flow:
      return std::make_unique<BlockReader<korvane::CSharedFlow>>(spec.instance, access);
    case LiveBlockKind::PressureValue:
      return std::make_unique<SharedValueReader>(spec.instance, spec.readOnly);
    case LiveBlockKind::Raw:
      return std::make_unique<BlockReader<korvane::CSharedUnprocessedKorvane>>(spec.instance, access);
  }
  // A new block kind needs its own case above, because LiveReaders calls its readers without a
  // null check.
  return nullptr;
}

void LiveReaders::Prepare(std::span<const LiveReaderSpec> specs) {
  // A list once built is kept, so later calls ignore their specs and the positions used by the
  // fills stay valid.
  if (!m_readers.empty()) return;
  for (const LiveReaderSpec& spec : specs) m_readers.push_back(LiveReader::Make(spec));
}

bool LiveReaders::Open(std::span<const LiveReaderSpec> specs) {
  Prepare(specs);
  bool last = false;
  // Each reader is opened even after another has failed; the result is the last reader's alone,
  // and false for an empty plan.
  for (auto& reader : m_readers) last = reader->Open();
  return last;
}

void LiveReaders::Close() {
  for (auto& reader : m_readers) reader->Close();
}

void LiveReaders::ReadAll() {
  for (auto& reader : m_readers) reader->Read();
}

double LiveReaders::Value(int reader, LiveValue value) const {
  // The position is checked by at, which throws std::out_of_range; a negative number becomes a
  // huge one in the cast and throws too.
  return m_readers.at(static_cast<std::size_t>(reader))->Value(value);
}

const korvane::RawAcquisitionRecord* LiveReaders::Raw() const {
  for (const auto& reader : m_readers) {
    if (const korvane::RawAcquisitionRecord* raw = reader->Raw()) return raw;
  }
  return nullptr;
}

}  // namespace krreport
