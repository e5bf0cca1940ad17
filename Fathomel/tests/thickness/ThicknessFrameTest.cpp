// The line-thickness unit's frames: command bytes as the unit expects them,
// and replies hunted out of a byte stream.
#include <gtest/gtest.h>

#include <cstring>

#include "Fathomel/thickness/ThicknessFrame.h"

namespace fathomel {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads from a fixed stream; fails at its end.
struct StreamSource {
  // The whole input, with `at` counting the bytes consumed so far; tests read it to see exactly
  // where the reader stopped.
  Bytes bytes;
  std::size_t at = 0;
  // The reader's callback keeps a pointer to this source, so the source must stay in place while
  // the reader is used. A request is met in full or fails without consuming anything.
  ThicknessFrameReader Reader() {
    return ThicknessFrameReader([this](std::uint8_t* buffer, std::size_t length) {
      if (bytes.size() - at < length) return false;
      std::memcpy(buffer, bytes.data() + at, length);
      at += length;
      return true;
    });
  }
};

TEST(ThicknessFrame, CommandFramesAreByteExact) {
  EXPECT_EQ(ThicknessFrame::Build(1, nullptr, 0), (Bytes{0x55, 0xAA, 0x55, 0xAA, 0x03, 0x00, 0x01, 0x01}));
  const std::uint8_t high = 3;
  EXPECT_EQ(ThicknessFrame::Build(3, &high, 1),
            (Bytes{0x55, 0xAA, 0x55, 0xAA, 0x04, 0x00, 0x01, 0x03, 0x03}));
  // The largest payload: 252 + 3 is 255, the 0xFF in the length byte, and with the eight bytes in
  // front of the payload the frame is 260 long.
  const Bytes longest(252, 0x11);
  const auto frame = ThicknessFrame::Build(9, longest.data(), longest.size());
  ASSERT_TRUE(frame);
  EXPECT_EQ((*frame)[4], 0xFF);
  EXPECT_EQ(frame->size(), 260u);
}

// One byte more would need a length of 256, which would wrap to 0, so Build returns no frame.
TEST(ThicknessFrame, APayloadTheLengthByteCannotCountIsRefused) {
  const Bytes tooLong(253, 0);
  EXPECT_FALSE(ThicknessFrame::Build(1, tooLong.data(), tooLong.size()));
}

TEST(ThicknessFrame, BigEndianHelpers) {
  EXPECT_EQ(ThicknessFrame::ToBigEndian16(0x0102), (std::array<std::uint8_t, 2>{0x01, 0x02}));
  const std::uint8_t twentyFive[] = {0x41, 0xC8, 0x00, 0x00};
  EXPECT_EQ(ThicknessFrame::FromBigEndianFloat(twentyFive), 25.0f);
}

struct HuntCase {
  const char* name;
  Bytes stream;
  std::uint8_t code;
  Bytes payload;
};

TEST(ThicknessFrame, TheHuntFindsTheFrameBehindStrayBytes) {
  const Bytes reading{0x41, 0xC8, 0x00, 0x00, 0x00};
  // In the noise case 13 37 AA is skipped before the sync matches. Length 4 then leaves one
  // payload byte, and 12 34 is accepted unchecked, so code 2 and payload 07 come out.
  const HuntCase cases[] = {
      {"plain", {0x55, 0xAA, 0x55, 0xAA, 0x08, 0x00, 0x01, 0x01, 0x41, 0xC8, 0x00, 0x00, 0x00}, 1, reading},
      {"stray inside the sync is skipped, not restarting the match",
       {0x55, 0xAA, 0x00, 0x55, 0xAA, 0x08, 0x00, 0x01, 0x01, 0x41, 0xC8, 0x00, 0x00, 0x00},
       1,
       reading},
      {"noise in front", {0x13, 0x37, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x04, 0x12, 0x34, 0x02, 0x07}, 2, {0x07}},
      {"no payload", {0x55, 0xAA, 0x55, 0xAA, 0x03, 0x00, 0x01, 0x07}, 7, {}},
  };
  for (const HuntCase& c : cases) {
    StreamSource source{c.stream};
    const auto frame = source.Reader().ReadFrame();
    ASSERT_TRUE(frame) << c.name;
    EXPECT_EQ(frame->m_nCode, c.code) << c.name;
    EXPECT_EQ(frame->m_payload, c.payload) << c.name;
    // The reader must stop right at the frame's end, or it would eat into the next frame.
    EXPECT_EQ(source.at, c.stream.size()) << c.name;
  }
}

TEST(ThicknessFrame, ALengthBelowThreeIsDroppedAndTheHuntGoesOn) {
  for (std::uint8_t shortLength : {0, 1, 2}) {
    StreamSource source{{0x55, 0xAA, 0x55, 0xAA, shortLength, 0x00, 0x01, 0x01,  // cannot describe a frame
                         0x55, 0xAA, 0x55, 0xAA, 0x04, 0x00, 0x01, 0x02, 0x09}};
    ThicknessFrameReader reader = source.Reader();
    // One call gives up after the eight header bytes and reports no frame. The same reader then
    // finds the good frame, so an empty result does not by itself mean that the stream has ended.
    EXPECT_FALSE(reader.ReadFrame());
    EXPECT_EQ(source.at, 8u);
    const auto next = reader.ReadFrame();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->m_payload, Bytes{0x09});
  }
}

TEST(ThicknessFrame, AStreamEndingInsideAFrameGivesNoFrame) {
  // Length 8 promises five payload bytes but two are there, so the partial payload is not handed
  // out.
  StreamSource source{{0x55, 0xAA, 0x55, 0xAA, 0x08, 0x00, 0x01, 0x01, 0x41, 0xC8}};
  EXPECT_FALSE(source.Reader().ReadFrame());
}

}  // namespace
}  // namespace fathomel
