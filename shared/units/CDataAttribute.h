#pragma once
// A physical quantity with the units it can be shown in. Unit ids are stored
// in calibration files and shared by every program: they keep their values.
// Unit names are 8-bit text (Windows-1252, the degree sign is 0xB0).

#include <cstdint>
#include <string>
#include <vector>

namespace korvane {
inline namespace units {

class CDataAttribute {
 public:
  explicit CDataAttribute(std::string name = {});
  virtual ~CDataAttribute() = default;

  // Both take the unit by id and ignore the current unit; an id the class
  // does not list returns the value unchanged.
  virtual double FromBase(std::uint32_t unitId, double value) const;
  virtual double ToBase(std::uint32_t unitId, double value) const;

  // Index of the first unit with `id`; 0 when none has it.
  int FindUnitIndex(std::uint32_t id) const;
  // Empty at or past the unit count; a negative index throws std::out_of_range.
  std::string GetUnitName(int index) const;
  // "Name (unit)"; the name alone at or past the unit count; negative throws.
  std::string GetLabel(int index) const;
  // Any index outside the lists throws std::out_of_range.
  std::uint32_t GetUnitId(int index) const;
  // Makes `id` current (index 0 when no unit has it) and returns the previous id.
  std::uint32_t SetUnit(std::uint32_t id);

  const std::string& GetName() const { return m_strName; }
  int GetUnitCount() const { return m_nUnitCount; }
  int GetCurrentIndex() const { return m_nCurrentIndex; }
  std::uint32_t GetCurrentId() const { return m_nCurrentId; }
  std::uint32_t GetSecondId() const { return m_nSecondId; }

 protected:
  struct Unit {
    const char* name;
    std::uint32_t id;
  };
  // Fills the lists and makes the unit at `currentIndex` current.
  void InitUnits(const std::vector<Unit>& units, int currentIndex, std::uint32_t secondId);

 private:
  std::string m_strName;
  int m_nUnitCount = 0;
  int m_nCurrentIndex = 0;
  std::uint32_t m_nSecondId = 0;
  std::uint32_t m_nCurrentId = 0;
  std::vector<std::string> m_aryUnitNames;
  std::vector<std::uint32_t> m_aryUnitIds;
};

}  // namespace units
}  // namespace korvane
