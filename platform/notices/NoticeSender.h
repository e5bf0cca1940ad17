#pragma once
// Posting and sending notices to another process's windows (the suite's
// PostMessage and SendMessage across programs). A post returns once the
// datagram is queued at the receiver; when the receiver's queue is full it
// waits up to `kPostTimeout` and then gives up, as a failed post. A send
// waits for the receiver's result up to its time-out.

#include "platform/notices/NoticeMessage.h"

#include <sys/types.h>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>

namespace platform {
inline namespace notices {

constexpr std::chrono::milliseconds kPostTimeout{500};
constexpr std::chrono::milliseconds kSendTimeout{2000};

// Posts a message without data to the process's windows: to every top-level
// window with `targetWindow` 0, else to that one window. False when the
// process has no notice socket or the datagram could not be queued.
bool postMessage(pid_t pid, std::uint32_t message, std::uint64_t wParam, std::int64_t lParam,
                 std::uint32_t targetWindow = kAllTopLevelWindows);

// WM_COPYDATA to one window: dwData and the bytes, from `senderWindow` of this
// process (0 for none). The receiver's result, or nullopt when there is none
// in time (no such window or process, a refused message, a time-out).
std::optional<std::int64_t> sendCopyData(WindowAddress target, std::uint64_t dwData,
                                         std::span<const std::uint8_t> data, std::uint32_t senderWindow = 0,
                                         std::chrono::milliseconds timeout = kSendTimeout);

// The general forms: a notice that does not want a reply is posted; one that
// does is sent and its result awaited.
bool postNotice(pid_t pid, const Notice& notice);
std::optional<std::int64_t> sendNotice(pid_t pid, const Notice& notice, std::chrono::milliseconds timeout);

}  // namespace notices
}  // namespace platform
