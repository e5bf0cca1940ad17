#pragma once
// The main timer's chain for the running data type: reader, processing step
// and publisher on the dialog's own sample record of that data type (the
// typed blocks then carry the computed values for the other programs), and
// the texts the dialog shows from it. A data type outside 0 to 10 runs the
// chain of data type 0. Runs on the user-interface thread.

#include <array>
#include <string>
#include <vector>

#include "Scrivo/acquisition/OSharedData.h"
#include "Scrivo/channels/DATASETTINGS_T.h"
#include "Scrivo/channels/UnitSelections.h"
#include "Scrivo/processing/SampleProcessor.h"
#include "shared/records/RawAcquisitionRecord.h"
#include "shared/records/SampleRecord.h"

namespace scrivo {

inline constexpr int kValuePositions = 9;
inline constexpr int kRawValueTexts = 12;

// The data type whose chain runs for `dataType`.
int ChainDataType(int dataType);

// One sample of the record's data type: reader, processing step and publisher
// (the output threads run it on records of their own). False, with nothing
// read or published and the record as it was, until the box's first report.
bool TakeSample(OSharedData& engine, std::vector<DATASETTINGS_T>& entries, korvane::SampleRecord& record);

class MainTimerChain {
 public:
  MainTimerChain(OSharedData& engine, std::vector<DATASETTINGS_T>& entries);

  // Reader, processing step and publisher; returns the filled record (as it
  // was until the box's first report).
  const korvane::SampleRecord& Run(int dataType);
  const korvane::SampleRecord& Record(int dataType) const;

 private:
  OSharedData& m_engine;
  SampleProcessor m_processor;
  std::vector<korvane::SampleRecord> m_records;
};

// What the display step writes: the time string and the value rows 0 to 8
// (Scrivo/display/ValueDisplay.h fills them).
struct ValueTexts {
  std::string time;
  std::array<std::string, kValuePositions> values;
};

// The analog volts ("%.3f"), counter rates ("%.1f") and totals ("%ld") of channels 1 to 4.
std::array<std::string, kRawValueTexts> RawValueTexts(const korvane::RawAcquisitionRecord& raw);

}  // namespace scrivo
