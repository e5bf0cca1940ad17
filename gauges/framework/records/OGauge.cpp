/*
 * Stores and loads one gauge scale as a versioned section, and builds the default gauges. A load
 * fills a local copy and assigns it last, so a read that throws leaves the gauge as it was.
 */
#include "gauges/framework/records/OGauge.h"

#include "gauges/framework/records/GAUGESTYLE_T.h"
#include "gauges/framework/records/RecordFields.h"
#include "shared/files/CArchivePos.h"

namespace gauges {
inline namespace records {

void OGauge::Serialize(platform::Archive& ar, const GaugeUnits& units) {
  if (ar.isStoring()) {
    std::uint32_t at = korvane::writeEndPlaceholder(ar, korvane::EndPlaceholder::StartPosition);
    ar << name << kVersion << lowerLimit << upperLimit << unitIndex << alarmValue << alarmEnabled
       << multiplier;
    korvane::patchSectionEnd(ar, at);
    return;
  }
  RequireLoading(ar);
  auto end = ar.read<std::uint32_t>();
  // Fields an older record lacks keep these values; a version 1 record ends before the multiplier,
  // which stays 1.
  OGauge loaded = BuiltIn(units, 20000);
  loaded.name = ReadName(ar);
  auto version = ar.read<std::uint32_t>();
  if (version >= 1) {
    ar >> loaded.lowerLimit >> loaded.upperLimit >> loaded.unitIndex >> loaded.alarmValue >>
        loaded.alarmEnabled;
    if (!units.isValid(loaded.unitIndex)) {
      loaded.unitIndex = 0;
    }
  }
  if (version >= 2) {
    ar >> loaded.multiplier;
  }
  // Moves to the stored end, which also skips fields a later version may have added.
  korvane::seekSectionEnd(ar, end, ar.position());
  // The dial geometry is not part of the record.
  loaded.startFrom = startFrom;
  loaded.stopAt = stopAt;
  loaded.majorDiv = majorDiv;
  loaded.mediumDiv = mediumDiv;
  loaded.minorDiv = minorDiv;
  loaded.numberDiv = numberDiv;
  *this = loaded;
}

void OGauge::ApplyStyle(const GAUGESTYLE_T& style) {
  startFrom = style.startFrom;
  stopAt = style.stopAt;
  majorDiv = style.majorDiv;
  mediumDiv = style.mediumDiv;
  minorDiv = style.minorDiv;
  numberDiv = style.numberDiv;
}

// With the weight units an upper of 5000 gives the name "5000 LBF"; lowerLimit and the rest keep
// the class defaults.
OGauge OGauge::BuiltIn(const GaugeUnits& units, std::int32_t upper, std::uint32_t minorDiv) {
  OGauge gauge;
  gauge.upperLimit = upper;
  gauge.minorDiv = minorDiv;
  gauge.name = std::to_string(upper) + " " + units.GetUnitName(0);
  return gauge;
}

}  // namespace records
}  // namespace gauges
