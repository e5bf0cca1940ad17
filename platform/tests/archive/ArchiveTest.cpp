/*
 * Pins the byte layout that Archive uses for strings, counts and numbers, and the errors it raises
 * when input is too short or a file is missing. Most tests store into an Archive from forStoring,
 * compare its bytes with literals, then read them back through a second Archive from forLoading.
 * The literals matter because a round trip alone would still pass if writer and reader shared the
 * same mistake.
 */
#include <gtest/gtest.h>

#include "platform/files/Archive.h"

namespace platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes storedString(std::size_t length) {
  Archive ar = Archive::forStoring();
  ar.writeString(std::string(length, 'x'));
  return ar.bytes();
}

TEST(ArchiveStrings, LengthPrefixesAtEveryBoundary) {
  struct Case {
    std::size_t length;
    Bytes prefix;
  };
  // Lengths sit on both sides of each change of prefix. 255 no longer fits the one-byte form, so
  // 0xFF announces a 16-bit length. 65534 would be 0xFFFE in that field, which marks a wide
  // string, so from there on 0xFFFF announces a 32-bit length: FF, FF FF, FE FF 00 00.
  const Case cases[] = {
      {0, {0x00}},
      {254, {0xFE}},
      {255, {0xFF, 0xFF, 0x00}},
      {65533, {0xFF, 0xFD, 0xFF}},
      {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
      {65535, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    Bytes bytes = storedString(c.length);
    ASSERT_EQ(bytes.size(), c.prefix.size() + c.length);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(c.prefix.size())), c.prefix);
    Archive in = Archive::forLoading(bytes);
    EXPECT_EQ(in.readString(), std::string(c.length, 'x'));
    EXPECT_EQ(in.remaining(), 0u);
  }
}

TEST(ArchiveStrings, WideStringLayoutAndReadersAcceptBothForms) {
  Archive out = Archive::forStoring();
  out.writeWideString(std::string("Ab"));
  // FF FE FF marks the wide form, and 02 counts characters rather than bytes; each character then
  // takes two bytes, low byte first.
  EXPECT_EQ(out.bytes(), (Bytes{0xFF, 0xFE, 0xFF, 0x02, 0x41, 0x00, 0x62, 0x00}));

  Archive in = Archive::forLoading(out.bytes());
  EXPECT_EQ(in.readString(), "Ab");
  Archive in16 = Archive::forLoading(out.bytes());
  EXPECT_EQ(in16.readWideString(), u"Ab");
  Archive narrow = Archive::forLoading({0x02, 'A', 'b'});
  EXPECT_EQ(narrow.readWideString(), u"Ab");

  Archive wideBuild = Archive::forStoring();
  wideBuild.setStringWidth(Archive::StringWidth::Wide);
  wideBuild.writeString("Ab");
  EXPECT_EQ(wideBuild.bytes(), out.bytes());
}

TEST(ArchiveStrings, DegreeSignStaysOneByteAndConvertsInWideForm) {
  Archive out = Archive::forStoring();
  // The literal is split because "\xB0C" would be parsed as a single hex escape that swallows the
  // C.
  out.writeWideString(
      std::string("\xB0"
                  "C"));
  Archive in = Archive::forLoading(out.bytes());
  EXPECT_EQ(in.readString(),
            "\xB0"
            "C");
  // Index 4 is the first character's low byte, after three marker bytes and one length byte.
  EXPECT_EQ(out.bytes()[4], 0xB0);
}

TEST(ArchiveCounts, EncodeAsTheFrameworkDoes) {
  struct Case {
    std::uint64_t count;
    Bytes bytes;
  };
  // Counts start at 16 bits and reserve only 0xFFFF as the escape to 32 bits, so 0xFFFE is still
  // short here, unlike in string lengths. 70000 is 0x11170, hence 70 11 01 00 after the escape.
  const Case cases[] = {
      {0, {0x00, 0x00}},
      {0xFFFE, {0xFE, 0xFF}},
      {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
      {70000, {0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    Archive out = Archive::forStoring();
    out.writeCount(c.count);
    EXPECT_EQ(out.bytes(), c.bytes);
    Archive in = Archive::forLoading(c.bytes);
    EXPECT_EQ(in.readCount(), c.count);
  }
}

TEST(ArchiveNumbers, LittleEndianRoundTrip) {
  Archive out = Archive::forStoring();
  out << std::uint32_t{0x01020304} << std::int16_t{-2} << 1.5f << 2.25;
  const Bytes& b = out.bytes();
  ASSERT_EQ(b.size(), 4u + 2 + 4 + 8);
  EXPECT_EQ(Bytes(b.begin(), b.begin() + 6), (Bytes{0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF}));
  Archive in = Archive::forLoading(b);
  std::uint32_t u = 0;
  std::int16_t s = 0;
  float f = 0;
  double d = 0;
  in >> u >> s >> f >> d;
  EXPECT_EQ(u, 0x01020304u);
  EXPECT_EQ(s, -2);
  EXPECT_EQ(f, 1.5f);
  EXPECT_EQ(d, 2.25);
}

TEST(ArchiveErrors, ShortInputThrowsAndNeverReadsPastTheEnd) {
  const Bytes strings[] = {
      {0x05, 'a', 'b'},                            // a string longer than the file
      {0xFF, 0x10},                                // a cut length prefix
      {0xFF, 0xFE, 0xFF, 0x03, 'a', 0x00},         // a wide string longer than the file
      {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},  // a huge u32 length
  };
  for (const Bytes& bytes : strings) {
    Archive in = Archive::forLoading(bytes);
    EXPECT_THROW(in.readString(), ArchiveError);
  }
  Archive in = Archive::forLoading({0x01, 0x02, 0x03});
  EXPECT_THROW(in.read<std::uint32_t>(), ArchiveError);
  EXPECT_EQ(in.position(), 0u);  // a short read moves nothing
}

TEST(ArchiveErrors, RequireItemsRejectsCountsLargerThanTheBytesLeft) {
  // Sixteen bytes hold exactly four items of four bytes; a fifth would need 20. Seeking to 17
  // fails because it lies beyond the end.
  Archive in = Archive::forLoading(Bytes(16, 0));
  EXPECT_NO_THROW(in.requireItems(4, 4));
  EXPECT_THROW(in.requireItems(5, 4), ArchiveError);
  EXPECT_THROW(in.requireItems(0xFFFFFFFFull, 8), ArchiveError);
  EXPECT_THROW(in.seek(17), ArchiveError);
}

TEST(ArchiveErrors, MissingFileIsAnOpenError) {
  try {
    Archive::loadFile("/nonexistent/korvane/file.cal", 1024);
    FAIL() << "no exception";
  } catch (const ArchiveError& e) {
    EXPECT_EQ(e.cause(), ArchiveError::Cause::OpenFailed);
  }
}

}  // namespace
}  // namespace platform
