/*
 * Turns a Notice into the bytes of one datagram and back. Encoding writes the fields in order with
 * put and checks nothing; decoding reads them with get at fixed offsets, after the size, magic,
 * flags and length have passed. checkMessageRules then judges the filled notice by its message, so
 * a caller of decodeNotice gets either a notice that keeps the rules or nullopt with a reason.
 */
#include "platform/notices/NoticeMessage.h"

#include <cstring>

namespace platform {
inline namespace notices {
namespace {

constexpr std::uint8_t kMagic[4] = {'K', 'N', 'M', '1'};

template <typename T>
void put(std::vector<std::uint8_t>& out, T value) {
  // Lowest byte first whatever the host's byte order: 0x004A as 32 bits becomes 4A 00 00 00.
  for (std::size_t i = 0; i < sizeof(T); ++i) {
    out.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i)));
  }
}

// The caller must make sure that sizeof(T) bytes exist from the offset on; decodeNotice does so by
// its header size check before the first call.
template <typename T>
T get(std::span<const std::uint8_t> bytes, std::size_t offset) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) {
    value |= static_cast<std::uint64_t>(bytes[offset + i]) << (8 * i);
  }
  return static_cast<T>(value);
}

bool fail(std::string* reason, const char* text) {
  if (reason != nullptr) {
    *reason = text;
  }
  return false;
}

bool checkMessageRules(const Notice& n, std::string* reason) {
  if (n.message == kWmCopyData) {
    if (!n.wantsReply) return fail(reason, "WM_COPYDATA without a reply socket");
    // One reply holds one result, so the message must name one window rather than all of them.
    if (n.targetWindow == kAllTopLevelWindows) return fail(reason, "WM_COPYDATA without a target window");
    return true;
  }
  bool known =
      n.message == kWmClose || (n.message >= kFirstPrivateMessage && n.message <= kLastPrivateMessage);
  if (!known) return fail(reason, "unknown message");
  if (n.wantsReply) return fail(reason, "a posted message asks for a reply");
  if (!n.data.empty()) return fail(reason, "a posted message carries data");
  return true;
}

}  // namespace

std::vector<std::uint8_t> encodeNotice(const Notice& notice) {
  std::vector<std::uint8_t> out(std::begin(kMagic), std::end(kMagic));
  out.reserve(kNoticeHeaderSize + notice.data.size());
  // The order of these writes fixes the offsets that decodeNotice reads: 4, 8, 12, 16, 24, 32 and
  // 36.
  put<std::uint32_t>(out, notice.message);
  put<std::uint32_t>(out, notice.targetWindow);
  put<std::uint32_t>(out, notice.senderWindow);
  put<std::uint64_t>(out, notice.wParam);
  put<std::int64_t>(out, notice.lParam);
  put<std::uint32_t>(out, notice.wantsReply ? kNoticeWantsReply : 0);
  put<std::uint32_t>(out, static_cast<std::uint32_t>(notice.data.size()));
  out.insert(out.end(), notice.data.begin(), notice.data.end());
  return out;
}

std::optional<Notice> decodeNotice(std::span<const std::uint8_t> bytes, std::string* reason) {
  if (bytes.size() < kNoticeHeaderSize) {
    fail(reason, "shorter than the header");
    return std::nullopt;
  }
  if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    fail(reason, "wrong magic");
    return std::nullopt;
  }
  const auto flags = get<std::uint32_t>(bytes, 32);
  const auto length = get<std::uint32_t>(bytes, 36);
  if ((flags & ~kNoticeWantsReply) != 0) {
    fail(reason, "unknown flags");
    return std::nullopt;
  }
  // The header check above keeps this subtraction from wrapping: a 45-byte datagram must state
  // length 5, neither less nor more.
  if (length > kMaxNoticeData || length != bytes.size() - kNoticeHeaderSize) {
    fail(reason, "data length does not match the message size");
    return std::nullopt;
  }
  Notice notice;
  notice.message = get<std::uint32_t>(bytes, 4);
  notice.targetWindow = get<std::uint32_t>(bytes, 8);
  notice.senderWindow = get<std::uint32_t>(bytes, 12);
  notice.wParam = get<std::uint64_t>(bytes, 16);
  notice.lParam = get<std::int64_t>(bytes, 24);
  notice.wantsReply = (flags & kNoticeWantsReply) != 0;
  notice.data.assign(bytes.begin() + kNoticeHeaderSize, bytes.end());
  if (!checkMessageRules(notice, reason)) {
    return std::nullopt;
  }
  return notice;
}

}  // namespace notices
}  // namespace platform
