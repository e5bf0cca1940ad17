#pragma once
// What an encoder page holds: the measuring wheel and the encoder, from which
// the distance per encoder revolution follows. The pages of the settings
// sheet edit this; the encoder settings file stores it.

#include <cstdint>

#include "platform/files/Archive.h"

namespace fathomel {

struct EncoderPageData {
  std::uint32_t m_nPulsesPerRev = 1;
  std::uint32_t m_bReverse = 0;
  double m_dMinimumDepth = 0;
  std::int32_t m_nMinimumDepthUnit = -1;  // 0 metres, 1 feet
  double m_dWheelSize = 0;
  std::int32_t m_nWheelSizeUnit = -1;  // 0 metres, 1 feet, 2 centimetres, 3 inches
  double m_dWearFactor = 1.0;
  std::uint32_t m_bStraightLineCounter = 0;
  std::int32_t m_nWheelSizeKind = -1;  // 0 circumference, 1 diameter
  double m_dLineSize = 0;
  std::int32_t m_nLineSizeUnit = -1;  // 0 millimetres, 1 centimetres, 2 inches
  double m_dWheelRevsPerEncoderRev = 0;
  std::uint32_t m_bDisplaySecondaryDepth = 0;
  std::uint32_t m_bDisplayOdometer = 0;
  std::uint32_t m_bAutoDetectLTU = 0;
  std::int32_t m_nLTUSpeed = -1;  // 0 "NoSample" ... 3 "High"

  // The settings file's defaults (no file): `pulses` 0 for the primary page, 500 for the secondary.
  static EncoderPageData Defaults(std::uint32_t pulses);

  double GetDistancePerRev() const;
  double GetMinimumDepth() const;
  // Pulses and a distance per revolution that give a scale (dialogs refuse OK otherwise).
  bool HasUsableScale() const;

  // The section body of the encoder settings file.
  void WriteBody(platform::Archive& ar) const;
  void ReadBody(platform::Archive& ar);

  // The result of the encoder calibration: `counts` pulses (negative when the
  // line ran backwards) over `distance` in `unit`, taken as the wheel's
  // circumference. A backward run flips the reverse the page already had.
  // Refused (false, the page unchanged) for 0 pulses or a distance that is
  // not positive.
  bool ApplyCalibration(std::int32_t counts, double distance, std::int32_t unit);
};

}  // namespace fathomel
