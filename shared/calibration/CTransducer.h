#pragma once
// One pressure transducer of the pressure program's calibration file: an
// analog (volts) or frequency input with a straight-line or multipoint
// calibration. One code base for the logger and the pressure program.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/Archive.h"
#include "shared/calibration/PRESSMULTIPOINTS_T.h"

namespace korvane {
inline namespace calibration {

enum TransducerInput : std::int32_t {
  kTransducerAnalogInput = 0,
  kTransducerFrequencyInput = 1,
};

enum PressureUnit : std::int32_t {
  kPressurePsi = 0,
  kPressureKPa = 1,
  kPressureBar = 2,
  kPressureMPa = 3,
};

// Names read from a file keep at most this many characters.
constexpr std::size_t kTransducerNameLength = 24;

// The part of a transducer that the devices copy. Word F to word J and the
// doubles G and H are kept for the pressure program; the logger does not use them.
struct TransducerSettings {
  std::int32_t nKind = kTransducerAnalogInput;
  double dFullScalePressure = 0.0;  // in the pressure unit
  double dFullScaleVoltage = 0.0;
  double dZeroVoltage = 0.0;
  std::int32_t nPressureUnit = kPressurePsi;
  char szName[28] = {};
  double dDoubleH = 0.0;
  std::int32_t nWordI = 0;
  std::int32_t nDamping = 0;  // samples averaged (analog input)
  std::int32_t nChannel = 0;  // 1 to 8
  double dTimeSample = 0.0;   // seconds (frequency input)
  std::int32_t nWordJ = 0;
  std::int32_t nLinear = 0;      // non-zero: straight line from zero to full scale
  std::int32_t nPointCount = 0;  // points at the last store or load
  double dDoubleG = 0.0;
  std::int32_t nWordF = 0;
};

class CTransducer {
 public:
  CTransducer() = default;
  virtual ~CTransducer() = default;
  CTransducer(const CTransducer&) = default;
  CTransducer& operator=(const CTransducer&) = default;

  // Storing resets the state words, gives a table of fewer than two points
  // the two points of its zero and full-scale values, and writes the layout-2
  // record. Loading reads layout 2 and the older layouts, then takes the
  // calibration from the table.
  virtual void Serialize(platform::Archive& ar);

  void AddPoint(double pressure, double voltage, double third, std::string comment = {});
  // Throws std::out_of_range outside the table.
  const PRESSMULTIPOINTS_T& GetPoint(int index) const;
  int GetPointCount() const { return static_cast<int>(m_aryPoints.size()); }

  std::string GetName() const;
  void SetName(std::string_view name);

  std::int32_t m_nExportMark = 0;  // picked for an export; not stored
  std::int32_t m_nWordD = 0;
  std::int32_t m_nWordE = 0;
  std::int32_t m_nWordA = -1;
  std::int32_t m_nWordB = 0;
  std::int32_t m_nWordC = 0;
  std::vector<PRESSMULTIPOINTS_T> m_aryPoints;  // in ascending voltage
  TransducerSettings m_Settings;

 private:
  void Store(platform::Archive& ar);
  void Load(platform::Archive& ar);
  void LoadLayout2(platform::Archive& ar);
  void LoadOlderLayout(platform::Archive& ar);
  void SettleLoadedTable();
};

}  // namespace calibration
}  // namespace korvane
