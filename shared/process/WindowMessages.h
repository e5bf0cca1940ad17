#pragma once
// The window messages the suite's programs exchange. WM_GAUGE_NOTIFY is posted
// by a gauge program to the logger's windows: the code in wParam, the sender's
// process-map slot in lParam.

#include "platform/notices/NoticeMessage.h"

#include <cstdint>

namespace korvane {
inline namespace process {

constexpr std::uint32_t WM_GAUGE_NOTIFY = 32000;

constexpr std::uint32_t WM_CLOSE = platform::kWmClose;
constexpr std::uint32_t WM_COPYDATA = platform::kWmCopyData;

enum GaugeNotifyCode : std::uint32_t {
  GN_DEVICE_CHANGED = 100,       // the device or its calibration changed
  GN_CALIBRATION_CHANGED = 101,  // the calibration or title was set
  GN_GAUGE_OPENED = 102,         // the program started
  GN_GAUGE_CLOSED = 103,         // the program is closing
  GN_RESET_VALUE = 104,          // reset the value (the flow meter's volume)
};

}  // namespace process
}  // namespace korvane
