/*
 * Turns the ticked quantities of a recording into tab-separated text with one row per second. The
 * data kind picks a list of constant ExportQuantity descriptors, which point at the tick and unit
 * members of ExportChoices. TickedColumns filters that list, and both the caption line and the
 * rows are built from its result, so the two agree column by column. WritePromptedExport puts
 * header text, captions and rows into the output's text in that order, and BuildPromptedExport
 * runs it to get a string.
 */
#include "KRReport/export/PromptedExport.h"

#include <algorithm>

#include "KRReport/data/DataKind.h"
#include "KRReport/export/ExportText.h"
#include "platform/time/Clock.h"

namespace krreport {
namespace {

using units::CGraphData;
using Units = std::unique_ptr<CGraphData>;

// Fits units classes that take no pressure name to the m_pMakeUnits signature; the argument is
// ignored.
template <class U>
Units Make(const PressureNames&) {
  return std::make_unique<U>();
}

const ExportQuantity kPressure1{
    &ExportChoices::m_bPressure1, &ExportChoices::m_nPressure1Unit, kPressure, 0,
    [](const PressureNames& n) -> Units { return std::make_unique<units::CPressure>(n.m_strFirst); }};
// Both pressures share one value kind and differ by channel, 0 or 1, and by the name given to
// their units.
const ExportQuantity kPressure2{
    &ExportChoices::m_bPressure2, &ExportChoices::m_nPressure2Unit, kPressure, 1,
    [](const PressureNames& n) -> Units { return std::make_unique<units::CPressure>(n.m_strSecond); }};
const ExportQuantity kTemperatureQ{&ExportChoices::m_bTemperature, &ExportChoices::m_nTemperatureUnit,
                                   kTemperature, 0, Make<units::CTemperature>};
const ExportQuantity kDepthQ{&ExportChoices::m_bDepth, &ExportChoices::m_nDepthUnit, kDepth, 0,
                             Make<units::CDepth>};
const ExportQuantity kSpeedQ{&ExportChoices::m_bSpeed, &ExportChoices::m_nSpeedUnit, kSpeed, 0,
                             Make<units::CSpeed>};
const ExportQuantity kTensionQ{&ExportChoices::m_bTension, &ExportChoices::m_nTensionUnit, kTension, 0,
                               Make<units::CTension>};
// Reads the voltage kind on channel 2, and its name is given here rather than taken from
// PressureNames.
const ExportQuantity kCCL{
    &ExportChoices::m_bCCL, &ExportChoices::m_nCCLUnit, kVoltage, 2,
    [](const PressureNames&) -> Units { return std::make_unique<units::CVoltage>(u"CCL"); }};
const ExportQuantity kRate{&ExportChoices::m_bRate, &ExportChoices::m_nRateUnit, kFlowRate, 0,
                           Make<units::CRate>};
const ExportQuantity kVolumeQ{&ExportChoices::m_bVolume, &ExportChoices::m_nVolumeUnit, kVolume, 0,
                              Make<units::CVolume>};

// The order of the entries is the column order of the file, so here the second pressure comes
// after rate and volume.
const std::vector<const ExportQuantity*> kFlowList{&kPressure1, &kTemperatureQ, &kRate, &kVolumeQ,
                                                   &kPressure2};
const std::vector<const ExportQuantity*> kAdv2List{&kPressure1, &kTemperatureQ, &kDepthQ, &kSpeedQ,
                                                   &kTensionQ,  &kPressure2,    &kCCL};
const std::vector<const ExportQuantity*> kAdv4List{
    &kPressure1, &kTemperatureQ, &kDepthQ, &kSpeedQ, &kTensionQ, &kPressure2, &kCCL, &kRate, &kVolumeQ};
const std::vector<const ExportQuantity*> kOtherList{&kPressure1, &kTemperatureQ, &kDepthQ,
                                                    &kSpeedQ,    &kTensionQ,     &kCCL};

// A unit index the dialog left unset reads as the quantity's first unit.
int UnitOf(const ExportChoices& choices, std::int32_t ExportChoices::*unit) {
  return std::max(0, choices.*unit);
}

// Owns its units object, while m_pQuantity points at one of the constants above; m_nUnit is
// already raised to 0 or more.
struct Column {
  const ExportQuantity* m_pQuantity;
  Units m_pUnits;
  int m_nUnit;
};

std::vector<Column> TickedColumns(const ExportChoices& choices, int dataKind, const PressureNames& names) {
  std::vector<Column> columns;
  // Only the kind's own list is walked, so a tick for a quantity that kind does not offer has no
  // effect.
  for (const ExportQuantity* quantity : QuantitiesOfKind(dataKind)) {
    if (choices.*(quantity->m_pTicked)) {
      columns.push_back({quantity, quantity->m_pMakeUnits(names), UnitOf(choices, quantity->m_pUnit)});
    }
  }
  return columns;
}

}  // namespace

const std::vector<const ExportQuantity*>& QuantitiesOfKind(int dataKind) {
  switch (dataKind) {
    case kFlow:
    case kFlowVer3:
      return kFlowList;
    case kAdv2:
      return kAdv2List;
    case kAdv4:
      return kAdv4List;
    // A kind not named above lands here and gets no second pressure, rate or volume.
    default:
      return kOtherList;
  }
}

std::string BuildColumnHeader(const ExportChoices& choices, int dataKind, const PressureNames& names) {
  std::string out;
  // Time, date, elapsed, then quantities: the rows below must keep this order, and they too end
  // each field with a tab, the last one included.
  if (choices.m_bTime) out += "TIME\t";
  if (choices.m_bDate) out += "DATE\t";
  if (choices.m_bElapsed) {
    out += Narrow(units::CTimeUnits().GetCaption(UnitOf(choices, &ExportChoices::m_nElapsedUnit)));
    out += '\t';
  }
  for (const Column& column : TickedColumns(choices, dataKind, names)) {
    out += Narrow(column.m_pUnits->GetCaption(column.m_nUnit));
    out += '\t';
  }
  return out;
}

void WritePromptedExport(ExportOutput& output, const CKorvaneData& set, int dataKind,
                         const ExportChoices& choices, const PressureNames& names) {
  std::string& out = output.Text();
  out += choices.m_strHeader;
  out += kLineEnd;
  out += BuildColumnHeader(choices, dataKind, names);
  out += kLineEnd;
  const int count = set.GetSampleCount();
  // An empty set still gets its header text and captions; the return comes before sample 0 is
  // asked for.
  if (count == 0) return;
  const std::vector<Column> columns = TickedColumns(choices, dataKind, names);
  const int elapsedUnit = UnitOf(choices, &ExportChoices::m_nElapsedUnit);
  // The tab is part of each format, so only the branch for a time that cannot be formatted adds
  // its own.
  LocalTimeText clock("%H:%M:%S\t"), date("%Y-%m-%d\t");
  const FileTime64 t0 = set.GetSampleTime(0);
  FileTime64 rowTime = t0;
  int held = 0;
  for (bool last = false;;) {
    if (choices.m_bTime && !clock.Format(rowTime, out)) (out += kInvalidDateTime) += '\t';
    if (choices.m_bDate && !date.Format(rowTime, out)) (out += kInvalidDateTime) += '\t';
    if (choices.m_bElapsed) {
      // The signed cast keeps a row time before t0 as a small negative number of seconds.
      const double seconds = static_cast<double>(static_cast<std::int64_t>(rowTime - t0)) /
                             static_cast<double>(platform::kFileTimeTicksPerSecond);
      AppendFixed(out, units::CTimeUnits::FromSeconds(seconds, elapsedUnit), 2);
      out += '\t';
    }
    for (const Column& column : columns) {
      const ExportQuantity& q = *column.m_pQuantity;
      const double value = set.GetValue(held, q.m_nValueKind, q.m_nChannel);
      // The value is converted from the base unit to the chosen one, but the number of decimals
      // follows the value kind, not the unit.
      AppendFixed(out, column.m_pUnits->FromBase(value, column.m_nUnit), ValuePrecision(q.m_nValueKind));
      out += '\t';
    }
    out += kLineEnd;
    output.EndRow();
    if (last) break;
    // Hold the last sample earlier than the next whole second; when the
    // samples run out, the last one ends the file at its own time.
    rowTime += platform::kFileTimeTicksPerSecond;
    // With samples at 0, 0.4, 0.9, 1.3 and 2.1 s, the row at 1 s shows the 0.9 s sample and the
    // row at 2 s the 1.3 s one; the search for 3 s runs out, so the last row stands at 2.1 s. The
    // comparison is strict, so a sample exactly on the second is not yet held for it.
    int next = held + 1;
    while (next < count && set.GetSampleTime(next) < rowTime) ++next;
    if (next >= count) {
      held = count - 1;
      rowTime = set.GetSampleTime(held);
      last = true;
    } else {
      // In a gap next does not move, so held stays put and its values repeat each second until a
      // newer sample is passed.
      held = next - 1;
    }
  }
}

std::string BuildPromptedExport(const CKorvaneData& set, int dataKind, const ExportChoices& choices,
                                const PressureNames& names) {
  return ExportToText([&](ExportOutput& out) { WritePromptedExport(out, set, dataKind, choices, names); });
}

}  // namespace krreport
