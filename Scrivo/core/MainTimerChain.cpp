/*
 * Runs one sample through reader, processing step and publisher, in that order, because each works
 * on the record the step before it left. TakeSample does this on a caller's record, and
 * MainTimerChain on records it keeps per data type.
 */
#include "Scrivo/core/MainTimerChain.h"

#include <cstdio>

#include "Scrivo/units/LoggerUnits.h"
#include "platform/text/CLocaleText.h"
#include "platform/time/Clock.h"
#include "shared/records/DataTypeLayout.h"

namespace scrivo {

int ChainDataType(int dataType) { return korvane::NormaliseDataType(dataType); }

bool TakeSample(OSharedData& engine, std::vector<DATASETTINGS_T>& entries, korvane::SampleRecord& record) {
  if (!engine.Measured()) return false;
  const int dataType = record.DataType();
  engine.Read(dataType, record);
  SampleProcessor(entries).Process(dataType, record);
  engine.Publish(dataType, record);
  return true;
}

MainTimerChain::MainTimerChain(OSharedData& engine, std::vector<DATASETTINGS_T>& entries)
    : m_engine(engine), m_processor(entries) {
  // The index equals the data type, which Run and Record rely on after normalising: a request for
  // type 12 lands on record 0.
  for (int dataType = 0; dataType < korvane::kDataTypeCount; ++dataType) m_records.emplace_back(dataType);
}

const korvane::SampleRecord& MainTimerChain::Run(int dataType) {
  const int chain = ChainDataType(dataType);
  korvane::SampleRecord& record = m_records[static_cast<std::size_t>(chain)];
  if (!m_engine.Measured()) return record;
  m_engine.Read(chain, record);
  m_processor.Process(chain, record);
  m_engine.Publish(chain, record);
  return record;
}

const korvane::SampleRecord& MainTimerChain::Record(int dataType) const {
  return m_records[static_cast<std::size_t>(ChainDataType(dataType))];
}

// Grouped by quantity, not by channel: channel 2 (i = 1) has its volts at index 1, its rate at 5
// and its total at 9.
std::array<std::string, kRawValueTexts> RawValueTexts(const korvane::RawAcquisitionRecord& raw) {
  std::array<std::string, kRawValueTexts> texts;
  for (std::size_t i = 0; i < 4; ++i) {
    const float volts = raw.analog[i];
    const double rate = raw.rate[i];
    const long total = static_cast<long>(raw.total[i]);
    texts[i] = platform::formatC("%.3f", static_cast<double>(volts));
    texts[4 + i] = platform::formatC("%.1f", rate);
    texts[8 + i] = platform::formatC("%ld", total);
  }
  return texts;
}

}  // namespace scrivo
