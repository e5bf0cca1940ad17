/*
 * Turns stored samples into what an export prints: a value in its column's unit, and a time as a
 * distance from the axis origin.
 */
#include "KRReport/export/ExportLayout.h"

#include "KRReport/export/ExportText.h"
#include "platform/time/Clock.h"

namespace krreport {

void ExportColumn::AppendValue(std::string& out, const CKorvaneData& set, int sample) const {
  const double value = set.GetValue(sample, m_nValueKind, m_nChannel);
  // The decimals follow the value kind, not the unit, so switching units does not change them.
  AppendFixed(out, m_pUnits->FromBase(value, m_nUnit), ValuePrecision(m_nValueKind));
}

double ExportTimeAxis::Elapsed(FileTime64 time) const {
  // Signed: a sample before the origin counts back.
  const auto ticks = static_cast<std::int64_t>(time - m_ftOrigin);
  // Converted to floating point before dividing, so fractions survive: 15000000 ticks give 1.5
  // seconds.
  const double seconds = static_cast<double>(ticks) / static_cast<double>(platform::kFileTimeTicksPerSecond);
  return units::CTimeUnits::FromSeconds(seconds, m_nTimeUnit);
}

}  // namespace krreport
