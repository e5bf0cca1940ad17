#pragma once
// One weight transducer as the operator set it up: kind, name, channel,
// units, damping, sheave geometry, two-point calibration and point table.
// One code base for the logger and the weight program.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/Archive.h"
#include "shared/calibration/LOADCELL_T.h"
#include "shared/calibration/MULTIPOINTS_T.h"
#include "shared/calibration/OCoefficient.h"

namespace korvane {
inline namespace calibration {

class OLoadCell {
 public:
  // The default transducer: "Analog", 2828 lbf at 2.25 V, zero at 0.517 V.
  OLoadCell() = default;
  OLoadCell(const OLoadCell&) = delete;
  // Copies the settings block and the coefficients and appends the source's
  // points (the target is expected to be new); the selected flag and the
  // state words stay this transducer's own.
  OLoadCell& operator=(const OLoadCell& other);

  void SetKind(std::uint32_t kind) { m_settings.nKind = kind; }
  void AddPoint(double tension, double voltage, double enteredTension, std::string comment = {});

  // Storing writes the version-2 record (a table of fewer than two points is
  // first replaced by the two points of the zero and full-scale values);
  // loading accepts versions 1 and 2 and skips to the record's end.
  void Serialize(platform::Archive& ar);

  // With at least two points: zero voltage from the first, full scale from the last.
  void UpdateFromPoints();
  // Takes the block and rewrites the first and last points from it, comments
  // kept. An empty table throws std::out_of_range.
  void SetSettings(const LOADCELL_T& settings);

  std::int32_t m_bSelected = 1;  // chosen for export or import; not stored
  std::int32_t m_nReserved1 = 0;
  std::int32_t m_nReserved2 = 0;
  std::int32_t m_nState1 = -1;
  std::int32_t m_nState2 = 0;
  std::int32_t m_nState3 = 0;
  std::vector<MULTIPOINTS_T> m_aryPoints;
  LOADCELL_T m_settings;
  OCoefficient m_coefficients;  // filled only from a version-1 record

 private:
  void Store(platform::Archive& ar);
  void Load(platform::Archive& ar);
  void LoadVersion2Body(platform::Archive& ar);
  void LoadVersion1Body(platform::Archive& ar);
  void SetDefaultPoints();
  void SettleLoadedPoints();
  void TakeEndsFromPoints();
};

}  // namespace calibration
}  // namespace korvane
