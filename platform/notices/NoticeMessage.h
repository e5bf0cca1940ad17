#pragma once
// The window messages that the suite's programs post and send to one another
// (WM_GAUGE_NOTIFY, WM_CLOSE, WM_COPYDATA), as one datagram each on the
// receiving process's notice socket. Byte layout (little-endian), see
// docs/notices.md:
//
//   0  4  magic "KNM1"
//   4  4  message
//   8  4  target window id (0: every top-level window of the process)
//  12  4  sender window id (0: none)
//  16  8  wParam (WM_COPYDATA: dwData)
//  24  8  lParam
//  32  4  flags: bit 0 = a reply is wanted (one reply socket is attached)
//  36  4  data length n (at most 65536; WM_COPYDATA only)
//  40  n  data

#include <sys/types.h>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {
inline namespace notices {

constexpr std::uint32_t kWmClose = 0x0010;
constexpr std::uint32_t kWmCopyData = 0x004A;
// The private message range (WM_USER to the end of WM_APP): posted only, no data.
constexpr std::uint32_t kFirstPrivateMessage = 0x0400;
constexpr std::uint32_t kLastPrivateMessage = 0xBFFF;

constexpr std::uint32_t kAllTopLevelWindows = 0;
constexpr std::size_t kNoticeHeaderSize = 40;
constexpr std::size_t kMaxNoticeData = 65536;
constexpr std::uint32_t kNoticeWantsReply = 1;

// A window of a process: the window id is the one its receiver gave it.
struct WindowAddress {
  pid_t pid = 0;
  std::uint32_t window = 0;
  bool operator==(const WindowAddress&) const = default;
};

struct Notice {
  std::uint32_t message = 0;
  std::uint32_t targetWindow = kAllTopLevelWindows;
  std::uint32_t senderWindow = 0;
  std::uint64_t wParam = 0;
  std::int64_t lParam = 0;
  bool wantsReply = false;
  std::vector<std::uint8_t> data;
};

std::vector<std::uint8_t> encodeNotice(const Notice& notice);

// Checks size and range; nullopt with the reason when the bytes are no valid
// notice: wrong magic, length, flags, an unknown message, data or a reply on a
// message that takes none, WM_COPYDATA without a target window or a reply.
std::optional<Notice> decodeNotice(std::span<const std::uint8_t> bytes, std::string* reason);

}  // namespace notices
}  // namespace platform
