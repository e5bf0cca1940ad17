/*
 * Decides when depth alarms sound and when the overspeed window shows or hides. An index of -1
 * makes the next effective Check search the list again, so alarms already passed stay silent.
 */
#include "Fathomel/alarms/DepthAlarmCheck.h"

#include <cmath>

#include "Fathomel/channels/ODepthSpeed.h"

namespace fathomel {

void DepthAlarmCheck::SetAlarms(std::vector<double> depths, bool on) {
  m_aryDepths = std::move(depths);
  m_bOn = on;
  m_nNextAlarm = -1;
}

void DepthAlarmCheck::SetOn(bool on) {
  m_bOn = on;
  if (on) m_nNextAlarm = -1;
}

int DepthAlarmCheck::FindAlarmIndex(double depth) const {
  int i = 0;
  const int count = static_cast<int>(m_aryDepths.size());
  while (i < count && !(m_aryDepths[i] > depth)) ++i;
  return i;
}

// With alarms at 100 and 200 and a first depth of 150, the index is 1. Going down to 201 raises
// the alarm and makes it 2; coming back up to 199 raises it again.
bool DepthAlarmCheck::Check(double depth, std::uint32_t direction) {
  if (depth == m_dPreviousDepth) return false;
  m_dPreviousDepth = depth;
  if (!m_bOn) return false;
  if (m_nNextAlarm == -1) m_nNextAlarm = FindAlarmIndex(depth);
  const int count = static_cast<int>(m_aryDepths.size());
  if (direction == kDepthIncreasing && m_nNextAlarm < count && depth > m_aryDepths[m_nNextAlarm]) {
    ++m_nNextAlarm;
    return true;
  }
  if (direction == kDepthDecreasing && m_nNextAlarm >= 1 && depth < m_aryDepths[m_nNextAlarm - 1]) {
    --m_nNextAlarm;
    return true;
  }
  return false;
}

OverspeedAction CheckOverspeed(bool on, double speed, double limit, bool windowVisible) {
  if (!on) return OverspeedAction::None;
  // The magnitude is compared, so both directions count; a speed equal to the limit does not.
  if (std::fabs(speed) > limit) return windowVisible ? OverspeedAction::None : OverspeedAction::Show;
  return windowVisible ? OverspeedAction::Hide : OverspeedAction::None;
}

}  // namespace fathomel
