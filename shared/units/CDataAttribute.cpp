/*
 * Keeps a quantity's unit names and ids in two parallel lists and tracks which unit is current. A
 * derived class fills the lists through InitUnits, usually in its constructor, and overrides the
 * two conversions. Lookups then work by index, while conversions and SetUnit take ids.
 */
#include "shared/units/CDataAttribute.h"

#include <stdexcept>
#include <utility>

namespace korvane {
inline namespace units {

CDataAttribute::CDataAttribute(std::string name) : m_strName(std::move(name)) {}

// The default conversions change nothing, whatever the id; a derived class supplies the factors.
double CDataAttribute::FromBase(std::uint32_t, double value) const { return value; }

double CDataAttribute::ToBase(std::uint32_t, double value) const { return value; }

int CDataAttribute::FindUnitIndex(std::uint32_t id) const {
  for (std::size_t i = 0; i < m_aryUnitIds.size(); ++i) {
    if (m_aryUnitIds[i] == id) {
      return static_cast<int>(i);
    }
  }
  // 0 is also the index of the first unit, so a caller that must tell the two apart has to compare
  // the ids.
  return 0;
}

std::string CDataAttribute::GetUnitName(int index) const {
  if (index < 0) {
    throw std::out_of_range("unit index out of range");
  }
  return index < m_nUnitCount ? m_aryUnitNames.at(static_cast<std::size_t>(index)) : std::string();
}

std::string CDataAttribute::GetLabel(int index) const {
  if (index < 0) {
    throw std::out_of_range("unit index out of range");
  }
  // For CVolume, index 4 gives "Volume (bbl)" and index 6, one past the end, gives "Volume".
  if (index >= m_nUnitCount) {
    return m_strName;
  }
  return m_strName + " (" + GetUnitName(index) + ")";
}

std::uint32_t CDataAttribute::GetUnitId(int index) const {
  if (index < 0) {
    throw std::out_of_range("unit index out of range");
  }
  return m_aryUnitIds.at(static_cast<std::size_t>(index));
}

std::uint32_t CDataAttribute::SetUnit(std::uint32_t id) {
  const std::uint32_t previous = m_nCurrentId;
  m_nCurrentIndex = FindUnitIndex(id);
  // The id is stored even when no unit has it, so the current index is then 0 while the current id
  // is the one passed in.
  m_nCurrentId = id;
  return previous;
}

// Both lists are emptied first, so a second call replaces the units. Position i must mean the same
// unit in both.
void CDataAttribute::InitUnits(const std::vector<Unit>& units, int currentIndex, std::uint32_t secondId) {
  m_aryUnitNames.clear();
  m_aryUnitIds.clear();
  for (const Unit& unit : units) {
    m_aryUnitNames.emplace_back(unit.name);
    m_aryUnitIds.push_back(unit.id);
  }
  m_nUnitCount = static_cast<int>(units.size());
  m_nCurrentIndex = currentIndex;
  // Throws std::out_of_range when currentIndex lies outside the units, which includes an empty
  // list.
  m_nCurrentId = m_aryUnitIds.at(static_cast<std::size_t>(currentIndex));
  m_nSecondId = secondId;
}

}  // namespace units
}  // namespace korvane
