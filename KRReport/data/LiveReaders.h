#pragma once
// What a data set samples while the report records live: the shared blocks it
// reads, in order, and which reading fills which channel. The blocks are the
// suite's own block classes; each reading keeps the last record read, so a
// block that is not mapped leaves its channels as they were.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "shared/records/RawAcquisitionRecord.h"

namespace krreport {

// PressureValue: the pressure block through the report's own SharedValue reader.
enum class LiveBlockKind : std::uint8_t { Depth, Weight, Pressure, Temperature, Flow, Raw, PressureValue };

// A reader of one block; ReadOnly maps it for reading only.
struct LiveReaderSpec {
  LiveBlockKind block;
  int instance;
  bool readOnly = false;
};

// Which value of a reading fills a channel.
enum class LiveValue : std::uint8_t {
  PrimaryDepth,
  SecondaryDepth,
  PrimarySpeed,
  Value,
  FlowRate,
  FlowVolume
};

// One channel filled from reader `reader`: a selector, or for a channel set
// (kind kChannelNumber) the channel number in `index`.
struct LiveFill {
  static constexpr int kChannelNumber = -1;
  int kind;
  int index;
  int reader;
  LiveValue value;
};

struct LivePlan {
  std::span<const LiveReaderSpec> readers;
  std::span<const LiveFill> fills;
};

class LiveReader {
 public:
  static std::unique_ptr<LiveReader> Make(const LiveReaderSpec& spec);
  virtual ~LiveReader() = default;
  // Opens (creating the block when no program has yet) and maps it; a second
  // open replaces the old view, so recording again leaks nothing.
  virtual bool Open() = 0;
  virtual void Close() = 0;
  virtual void Read() = 0;
  virtual double Value(LiveValue value) const = 0;
  // The raw acquisition record, for a raw-block reader.
  virtual const korvane::RawAcquisitionRecord* Raw() const { return nullptr; }
};

// The readers of a plan, opened and read together.
class LiveReaders {
 public:
  // Makes the readers (not yet mapped) once; Open maps them, again on every call.
  void Prepare(std::span<const LiveReaderSpec> specs);
  bool Open(std::span<const LiveReaderSpec> specs);
  void Close();
  void ReadAll();
  bool Empty() const { return m_readers.empty(); }
  double Value(int reader, LiveValue value) const;
  // The first raw reader's record; nullptr when the plan reads no raw block.
  const korvane::RawAcquisitionRecord* Raw() const;

 private:
  std::vector<std::unique_ptr<LiveReader>> m_readers;
};

}  // namespace krreport
