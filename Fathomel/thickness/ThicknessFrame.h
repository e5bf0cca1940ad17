#pragma once
// The line-thickness unit's frame, the same in both directions: the sync
// bytes 55 AA 55 AA, a length byte counting what follows it (payload + 3), a
// big-endian word (1 when we send; ignored in replies), the command or reply
// code and the payload.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace fathomel {

struct ThicknessFrame {
  static constexpr std::array<std::uint8_t, 4> kSync{0x55, 0xAA, 0x55, 0xAA};
  static constexpr std::size_t kHeaderSize = 8;
  // The length byte counts the word and the code before the payload.
  static constexpr std::uint8_t kLengthOverhead = 3;
  static constexpr std::size_t kMaxPayload = 0xFF - kLengthOverhead;
  static constexpr std::uint16_t kWord = 1;

  std::uint8_t m_nLength = 0;
  std::uint16_t m_nWord = 0;
  std::uint8_t m_nCode = 0;
  std::vector<std::uint8_t> m_payload;

  // The bytes of a command frame; nullopt for a payload the length byte cannot describe.
  static std::optional<std::vector<std::uint8_t>> Build(std::uint8_t code, const std::uint8_t* payload,
                                                        std::size_t length);
  static std::array<std::uint8_t, 2> ToBigEndian16(std::uint16_t value);
  // The IEEE-754 single of four bytes, most significant first.
  static float FromBigEndianFloat(const std::uint8_t* bytes);
};

// Hunts frames out of a byte stream. `ReadExact` fills the whole buffer or
// returns false (a failed or interrupted read).
class ThicknessFrameReader {
 public:
  using ReadExact = std::function<bool(std::uint8_t* buffer, std::size_t length)>;
  explicit ThicknessFrameReader(ReadExact readExact) : m_readExact(std::move(readExact)) {}

  // Reads up to and including the code of the next header: a byte equal to
  // the next expected sync byte advances the match, any other is skipped
  // without restarting it. False when a read failed.
  bool FindHeader(ThicknessFrame& frame);
  // Reads the payload the header's length announces; false when a read
  // failed or the length is below 3 (it cannot describe a frame).
  bool ReadPayload(ThicknessFrame& frame);
  // The next whole frame; nullopt as FindHeader or ReadPayload fail (the
  // hunt starts again after a frame it dropped).
  std::optional<ThicknessFrame> ReadFrame();

 private:
  ReadExact m_readExact;
};

}  // namespace fathomel
