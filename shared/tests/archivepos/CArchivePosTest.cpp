/*
 * Checks that archive sections, each led by its end position and version, are read, skipped and
 * written correctly. One byte table serves both directions: the reading test walks through it and
 * the writing test must reproduce it. Storing puts a placeholder where the end belongs and patches
 * it once the fields are out, which rests on writing at an earlier position and then going on at
 * the end.
 */
#include <gtest/gtest.h>

#include "shared/files/CArchivePos.h"

namespace korvane {
namespace {

using platform::Archive;
using platform::ArchiveError;
using Bytes = Archive::Bytes;

// Two sections: the first (version 2) holds two fields more than a version-1
// reader knows; the second follows at its end position.
const Bytes kTwoSections = {
    0x14, 0x00, 0x00, 0x00,  // end 20
    0x02, 0x00, 0x00, 0x00,  // version 2
    0x11, 0x11, 0x11, 0x11,  // field known to version 1
    0x22, 0x22, 0x22, 0x22,  // added by version 2
    0x33, 0x33, 0x33, 0x33,  // added by version 2
    0x20, 0x00, 0x00, 0x00,  // end 32
    0x01, 0x00, 0x00, 0x00,  // version 1
    0x44, 0x44, 0x44, 0x44,
};

TEST(CArchivePosSections, ReaderSkipsFieldsItDoesNotKnow) {
  Archive in = Archive::forLoading(kTwoSections);
  SectionHeader first = readSectionHeader(in);
  EXPECT_EQ(first.end, 20u);
  EXPECT_EQ(first.version, 2u);
  EXPECT_EQ(in.read<std::uint32_t>(), 0x11111111u);
  // The header takes bytes 0 to 7 and the one field read ends at 12, so the skip jumps the 8 bytes
  // up to 20, where the second header starts.
  skipToSectionEnd(in, first);

  SectionHeader second = readSectionHeader(in);
  EXPECT_EQ(second.start, 20u);
  EXPECT_EQ(second.version, 1u);
  EXPECT_EQ(in.read<std::uint32_t>(), 0x44444444u);
  skipToSectionEnd(in, second);
  EXPECT_EQ(in.remaining(), 0u);
}

TEST(CArchivePosSections, WriterProducesTheSameBytes) {
  Archive out = Archive::forStoring();
  std::uint32_t first = beginSection(out, 2);
  out << std::uint32_t{0x11111111} << std::uint32_t{0x22222222} << std::uint32_t{0x33333333};
  endSection(out, first);
  std::uint32_t second = beginSection(out, 1, EndPlaceholder::Zero);
  // Until endSection patches it, the second section's end at bytes 20 to 23 is zero; afterwards it
  // must be 32, the 0x20 in the table.
  EXPECT_EQ(Bytes(out.bytes().begin() + 20, out.bytes().begin() + 24), (Bytes{0, 0, 0, 0}));
  out << std::uint32_t{0x44444444};
  endSection(out, second);
  EXPECT_EQ(out.bytes(), kTwoSections);
}

TEST(CArchivePosSections, PlaceholderHoldsTheStartUntilPatched) {
  Archive out = Archive::forStoring();
  out << std::uint16_t{0xABCD};
  // Two bytes are already written, so the placeholder lands at position 2 and holds that same 2.
  EXPECT_EQ(writeEndPlaceholder(out, EndPlaceholder::StartPosition), 2u);
  EXPECT_EQ(out.bytes(), (Bytes{0xCD, 0xAB, 0x02, 0x00, 0x00, 0x00}));
}

TEST(CArchivePos, WriteAtPatchesAndWritingGoesOnAtTheEnd) {
  Archive out = Archive::forStoring();
  out << std::uint32_t{0} << std::uint32_t{0x01020304};
  CArchivePos pos(out);
  out.seek(2);  // wherever the archive stood, the patch returns to the end
  EXPECT_EQ(pos.WriteAt(0, "\xAA\xBB", 2), 8u);
  EXPECT_EQ(pos.GetPosition(), 8u);
  out << std::uint8_t{0xCC};
  EXPECT_EQ(out.bytes(), (Bytes{0xAA, 0xBB, 0x00, 0x00, 0x04, 0x03, 0x02, 0x01, 0xCC}));
}

TEST(CArchivePos, SetPositionMovesReadingAndRefusesToLeaveTheFile) {
  Archive in = Archive::forLoading(kTwoSections);
  CArchivePos pos(in);
  pos.SetPosition(28);
  EXPECT_EQ(pos.GetPosition(), 28u);
  EXPECT_EQ(in.read<std::uint32_t>(), 0x44444444u);
  // 32 is the size of the table, so the position just past the last byte is allowed and 33 is the
  // first one refused.
  EXPECT_NO_THROW(pos.SetPosition(32));
  EXPECT_THROW(pos.SetPosition(33), ArchiveError);
}

TEST(CArchivePosSections, DamagedEndIsAnArchiveError) {
  struct Case {
    const char* what;
    Bytes bytes;
    std::size_t sectionAt;
  };
  const Case cases[] = {
      {"end past the file", {0x64, 0, 0, 0, 1, 0, 0, 0, 9, 9, 9, 9}, 0},
      {"end before the section", {4, 0, 0, 0, 1, 0, 0, 0, 8, 0, 0, 0, 8, 0, 0, 0, 1, 0, 0, 0}, 8},
      {"end inside its own header", {4, 0, 0, 0, 1, 0, 0, 0, 9, 9, 9, 9}, 0},
      {"end of a negative offset", {0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Archive in = Archive::forLoading(c.bytes);
    in.seek(c.sectionAt);
    // Reading the damaged header must succeed; the end is judged when skipping. An end of 100 lies
    // past 12 bytes of data, and an end of 4 falls inside the header's own 8.
    SectionHeader header = readSectionHeader(in);
    try {
      skipToSectionEnd(in, header);
      FAIL() << "no error";
    } catch (const ArchiveError& e) {
      EXPECT_EQ(e.cause(), ArchiveError::Cause::BadFormat);
    }
  }
}

}  // namespace
}  // namespace korvane
