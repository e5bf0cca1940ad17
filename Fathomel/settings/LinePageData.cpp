/*
 * Stores the line stretch model as type, diameter and coefficient, and rebuilds it through its
 * setters. Reading takes all three values before the first setter runs, so an archive error leaves
 * the model as it was.
 */
#include "Fathomel/settings/LinePageData.h"

namespace fathomel {

LinePageData LinePageData::Defaults() {
  LinePageData d;
  d.m_lineStretch.SetLine(CLineStretch::kELine, 0.25);
  d.m_lineStretch.SetCoefficient(1.94);
  return d;
}

void LinePageData::WriteBody(platform::Archive& ar) const {
  ar << m_lineStretch.m_nLineType << m_lineStretch.m_dDiameter << m_lineStretch.m_dCoefficient;
}

void LinePageData::ReadBody(platform::Archive& ar) {
  const auto type = ar.read<std::uint32_t>();
  const auto diameter = ar.read<double>();
  const auto coefficient = ar.read<double>();
  m_lineStretch.SetLine(type, diameter);
  m_lineStretch.SetCoefficient(coefficient);
}

}  // namespace fathomel
