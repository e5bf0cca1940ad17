#pragma once
// The weight program's weight device: one channel of the first raw block,
// damped, calibrated by the current transducer's kind (point table or
// straight line, or the slickline polynomial), corrected for the sheave
// angle and given in lbf. The gauge window's weight thread and the
// user-interface thread share it; every step takes the re-entrant device lock.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "shared/blocks/CSharedUnprocessedKorvane.h"
#include "shared/calibration/CalFile.h"
#include "shared/calibration/LOADCELL_T.h"
#include "shared/calibration/MULTIPOINTS_T.h"
#include "shared/calibration/OLoadCell.h"
#include "shared/calibration/OSlickCoeff.h"
#include "shared/channels/OBasicData.h"

namespace heftor {

class OWeightDevice {
 public:
  // `calibrationPath` gives the stored path of the program's calibration
  // file at each read; `deviceChanged` posts the device-changed notice.
  using PathSource = std::function<std::string()>;
  using Notice = std::function<void()>;

  OWeightDevice(PathSource calibrationPath, Notice deviceChanged = {});
  virtual ~OWeightDevice();
  OWeightDevice(const OWeightDevice&) = delete;
  OWeightDevice& operator=(const OWeightDevice&) = delete;

  // Makes the calibration file's current transducer the device's, then
  // creates or opens the raw block.
  virtual void LoadTransducer(bool notify);
  // The same with a given transducer (the slickline list from the file);
  // false when the raw block can be neither created nor opened.
  virtual bool SetTransducer(const korvane::OLoadCell& loadCell, bool notify);
  virtual void CloseRawBlock();

  // The channel's damped raw value.
  bool ReadRaw(double& raw);
  // The weight in lbf; false (nothing to publish) when it is not a number.
  bool ReadWeight(double& weight);
  // Stores the two settings in the file's current transducer and applies them.
  void ChangeSheave(bool inlineFlag, double angle);

  void ApplyTransducerRecord(const korvane::LOADCELL_T& record);
  // The slickline diameter whose polynomial a slickline transducer weighs by.
  void SetSlickEntry(const korvane::OSlickCoeff& entry);
  void SetChannel(int n);
  void SetInline(bool inlineFlag);
  // Exactly 180.0 is never taken: the previous angle stays.
  void SetSheaveAngle(double angle);
  // The weight for a raw reading, before the sheave factor (lbf).
  double Interpolate(double x) const;

  std::int32_t Kind() const;
  std::string Name() const;
  double SheaveAngle() const;
  bool Inline() const;
  double GetSheaveFactor() const;
  double Gain() const;

 private:
  using Lock = std::lock_guard<std::recursive_mutex>;

  // Installs `record` and its points as the transducer of its kind; false
  // for a kind the device does not know (nothing changes).
  bool Install(const korvane::LOADCELL_T& record, const std::vector<korvane::MULTIPOINTS_T>& points,
               const korvane::CalFile& file);
  std::unique_ptr<korvane::OBasicData> MakeChannel(const korvane::LOADCELL_T& record) const;
  void TakeSlickEntry(const korvane::CalFile& file, std::uint32_t index);
  double SlickWeight(double x) const;
  double DampedRaw(const korvane::RawAcquisitionRecord& record);
  // Interpolate with the device lock already held.
  double InterpolateHeld(double x) const;
  void UpdateSheaveFactor();
  void Finish(const korvane::LOADCELL_T& record, bool notify);

  PathSource m_calibrationPath;
  Notice m_deviceChanged;

  korvane::OSlickCoeff m_slickEntry;
  std::int32_t m_nUnit = 0;
  std::int32_t m_nKind = 0;
  std::string m_strName;
  double m_dGain = 0.0;
  double m_dZeroReading = 0.0;
  double m_dFullScaleTension = 0.0;  // kept for tables of fewer than two points
  double m_dFullScaleReading = 0.0;
  double m_dSheaveAngle = 90.0;
  double m_dSheaveFactor = 1.0;
  std::int32_t m_nInline = 0;
  mutable std::recursive_mutex m_lock;
  korvane::CSharedUnprocessedKorvane m_rawBlock{0};
  std::unique_ptr<korvane::OBasicData> m_pChannel;
  std::vector<korvane::MULTIPOINTS_T> m_aryPoints;
  std::int32_t m_nLinear = 0;
};

}  // namespace heftor
