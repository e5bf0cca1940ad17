/*
 * Encodes command frames and parses replies fetched through the reader's callback. ReadFrame fills
 * a frame in two steps: FindHeader stores the length byte, and ReadPayload sizes its buffer from
 * it, so their order is fixed.
 */
#include "Fathomel/thickness/ThicknessFrame.h"

#include <algorithm>
#include <cstring>

namespace fathomel {

std::optional<std::vector<std::uint8_t>> ThicknessFrame::Build(std::uint8_t code, const std::uint8_t* payload,
                                                               std::size_t length) {
  if (length > kMaxPayload || (length > 0 && payload == nullptr)) return std::nullopt;
  std::vector<std::uint8_t> bytes(kSync.begin(), kSync.end());
  // Cannot overflow the byte after the check above: 2 payload bytes give 5, and the maximum of 252
  // gives 255.
  bytes.push_back(static_cast<std::uint8_t>(length + kLengthOverhead));
  const std::array<std::uint8_t, 2> word = ToBigEndian16(kWord);
  bytes.insert(bytes.end(), word.begin(), word.end());
  bytes.push_back(code);
  bytes.insert(bytes.end(), payload, payload + length);
  return bytes;
}

std::array<std::uint8_t, 2> ThicknessFrame::ToBigEndian16(std::uint16_t value) {
  return {static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value & 0xFF)};
}

float ThicknessFrame::FromBigEndianFloat(const std::uint8_t* bytes) {
  const std::uint32_t raw = std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
                            std::uint32_t{bytes[2]} << 8 | std::uint32_t{bytes[3]};
  float value = 0;
  // Copying the bits avoids an aliasing violation, and the shifts above make the result
  // independent of the host's byte order.
  std::memcpy(&value, &raw, sizeof value);
  return value;
}

bool ThicknessFrameReader::FindHeader(ThicknessFrame& frame) {
  std::size_t matched = 0;
  std::uint8_t byte = 0;
  while (matched < ThicknessFrame::kSync.size()) {
    if (!m_readExact(&byte, 1)) return false;
    // A mismatch keeps the count, so 55 00 AA 55 AA also completes the match.
    if (byte == ThicknessFrame::kSync[matched]) ++matched;
  }
  std::array<std::uint8_t, 4> rest{};
  if (!m_readExact(rest.data(), rest.size())) return false;
  frame.m_nLength = rest[0];
  frame.m_nWord = static_cast<std::uint16_t>(rest[1] << 8 | rest[2]);
  frame.m_nCode = rest[3];
  return true;
}

bool ThicknessFrameReader::ReadPayload(ThicknessFrame& frame) {
  if (frame.m_nLength < ThicknessFrame::kLengthOverhead) return false;
  // A length of 7 leaves 4 payload bytes; the check above keeps the subtraction from going
  // negative and asking for a huge buffer.
  frame.m_payload.resize(frame.m_nLength - ThicknessFrame::kLengthOverhead);
  return frame.m_payload.empty() || m_readExact(frame.m_payload.data(), frame.m_payload.size());
}

std::optional<ThicknessFrame> ThicknessFrameReader::ReadFrame() {
  ThicknessFrame frame;
  if (!FindHeader(frame) || !ReadPayload(frame)) return std::nullopt;
  return frame;
}

}  // namespace fathomel
