/*
 * Archives the inline tension entries and builds the default list from a constant table. Serialize
 * hands the label and pointers to the nine doubles to SerializeLineEntry, which uses the same
 * pointers for storing and loading. The defaults are copied row by row into entries that the
 * returned list owns.
 */
#include "shared/calibration/OInlineTenCal.h"

#include "shared/calibration/FixedText.h"
#include "shared/calibration/LineEntryRecord.h"

namespace korvane {
inline namespace calibration {
namespace {

// The rows below are filled by position, so the order of these members must match the columns.
struct InlineRow {
  const char* label;
  double lineWidth, tension, distance, offset, angle, downwardForce, ratio, fullScaleVoltage;
};

// Offset = line width + 0.19, angle = atan(offset / distance), downward force
// = 2·tension·sin(angle), ratio = tension / downward force; kept as the
// figures the suite has always shipped.
constexpr InlineRow kDefaultInlineRows[] = {
    {"7/32", 0.21875, 500, 6.5, 0.40875, 3.598284940141, 62.760645126581, 7.966775978666, 2.13},
    {"5/16", 0.3125, 1000, 6.5, 0.5025, 4.420611919431, 154.1554175075, 6.48695982385, 3.5},
    {"3/8", 0.375, 1000, 6.5, 0.565, 4.967838856654, 173.1930943757, 5.77390226559, 3.5},
    {"9/32", 0.28125, 1000, 6.5, 0.47125, 4.146688825966, 144.6204176062, 6.91465296915, 3.5},
    {"1/4", 0.25, 1000, 6.5, 0.44, 3.872575712, 135.075494355, 7.40326737114, 3.5},
    {"Open Hole 7/16", 0.42, 1000, 7.75, 0.61, 4.5004538699, 156.93398566, 6.37210605334, 3.5},
};

}  // namespace

void OInlineTenCal::Serialize(platform::Archive& ar) {
  // This order is the file's order; moving a pointer would make existing files load into the wrong
  // members.
  double* const fields[] = {&m_dLineWidth,     &m_dTension, &m_dDistance,         &m_dOffset,  &m_dAngle,
                            &m_dDownwardForce, &m_dRatio,   &m_dFullScaleVoltage, &m_dReserved};
  SerializeLineEntry(ar, m_szLabel, fields);
}

std::vector<std::unique_ptr<OInlineTenCal>> MakeDefaultInlineTenCals() {
  std::vector<std::unique_ptr<OInlineTenCal>> list;
  // For "5/16" the offset is 0.3125 + 0.19 = 0.5025 and the ratio 1000 / 154.155 = 6.487. The
  // reserved double has no column and stays 0.0.
  for (const InlineRow& row : kDefaultInlineRows) {
    auto entry = std::make_unique<OInlineTenCal>();
    CopyFixedText(entry->m_szLabel, row.label);
    entry->m_dLineWidth = row.lineWidth;
    entry->m_dTension = row.tension;
    entry->m_dDistance = row.distance;
    entry->m_dOffset = row.offset;
    entry->m_dAngle = row.angle;
    entry->m_dDownwardForce = row.downwardForce;
    entry->m_dRatio = row.ratio;
    entry->m_dFullScaleVoltage = row.fullScaleVoltage;
    list.push_back(std::move(entry));
  }
  return list;
}

}  // namespace calibration
}  // namespace korvane
