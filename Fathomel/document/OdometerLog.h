#pragma once
// The odometer log: one line per logging run in "OdometerLog.txt" of the
// depth panel's calibration folder, with the start and stop times, both
// odometers (the secondary only with a two-encoder box) and the speed at the
// stop, in metres and metres per minute.

#include <string>

#include "platform/time/Clock.h"

namespace fathomel {

inline constexpr char kOdometerLogPath[] = "C:\\Vessikon\\Korvane\\Calibration\\Fathomel\\OdometerLog.txt";

class OdometerLog {
 public:
  void Start(platform::FileTime now, double primaryOdometer, double secondaryOdometer);
  // Ends the run and appends its line to `path` (a stored path).
  bool Stop(platform::FileTime now, double primaryOdometer, double secondaryOdometer, double primarySpeed,
            bool twoEncoders, const std::string& path = kOdometerLogPath);
  bool IsLogging() const { return m_bLogging; }

  // The line of the run that ended last (without its line feed).
  std::string Line(bool twoEncoders) const;

 private:
  bool m_bLogging = false;
  std::string m_strStartTime, m_strEndTime;
  std::string m_strPrimaryStart, m_strPrimaryEnd, m_strSecondaryStart, m_strSecondaryEnd;
  std::string m_strEndSpeed;
};

}  // namespace fathomel
