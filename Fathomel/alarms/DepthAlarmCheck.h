#pragma once
// The depth and overspeed checks of the 200 ms step. The next alarm index
// points at the first alarm depth deeper than the tool; crossing an alarm
// depth in the direction of travel moves it by one and raises the alarm.
// At most one alarm is crossed per check.

#include <cstdint>
#include <vector>

namespace fathomel {

class DepthAlarmCheck {
 public:
  // The list (metres, ascending) and the switch; the index is to be found again.
  void SetAlarms(std::vector<double> depths, bool on);
  void SetOn(bool on);
  bool IsOn() const { return m_bOn; }
  // After a depth preset or a new list.
  void ResetIndex() { m_nNextAlarm = -1; }
  void Clear() { m_aryDepths.clear(); }

  // True when the alarm is to sound. A depth equal to the previous check's
  // does nothing, whatever the direction.
  bool Check(double depth, std::uint32_t direction);

  int NextAlarmIndex() const { return m_nNextAlarm; }
  const std::vector<double>& Depths() const { return m_aryDepths; }

 private:
  int FindAlarmIndex(double depth) const;

  std::vector<double> m_aryDepths;
  bool m_bOn = false;
  int m_nNextAlarm = -1;
  double m_dPreviousDepth = -10000.0;
};

// What the overspeed check does with the overspeed window.
enum class OverspeedAction { None, Show, Hide };
OverspeedAction CheckOverspeed(bool on, double speed, double limit, bool windowVisible);

}  // namespace fathomel
