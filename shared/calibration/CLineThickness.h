#pragma once
// One range of the line-thickness program's calibration: how its input
// reading maps to thickness, on which channel, with how much damping. Its
// record opens with its end position, then the name, then the version.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files/Archive.h"

namespace korvane {
inline namespace calibration {

class CLineThickness {
 public:
  static constexpr std::size_t kNameLength = 24;  // kept of a name read from a file

  // The default range "100 mm": thickness equals the reading.
  CLineThickness();
  virtual ~CLineThickness() = default;
  CLineThickness(const CLineThickness&) = default;
  CLineThickness& operator=(const CLineThickness&) = default;

  // Loading reads the fields only when the record's version is non-zero, then
  // moves to the record's end.
  virtual void Serialize(platform::Archive& ar);

  std::string GetName() const;
  void SetName(std::string_view name);

  std::int32_t m_nUnused = 0;  // not stored
  std::int32_t m_nFirst = 0;   // stored, not used by the logger
  double m_dFullScaleValue = 1.0;
  double m_dFullScaleReading = 1.0;
  double m_dZeroReading = 0.0;
  std::int32_t m_nSecond = 0;  // stored, not used by the logger
  char m_szName[28] = {};
  std::int32_t m_nDamping = 1;
  std::int32_t m_nChannel = 1;
};

}  // namespace calibration
}  // namespace korvane
