/*
 * Checks the Windows-1252 conversions in both directions, first between bytes and UTF-16 units,
 * then through QString.
 */
#include <gtest/gtest.h>

#include "platform/text/Windows1252.h"

namespace platform {
namespace {

TEST(Windows1252, BytesMapToTheirCodePoints) {
  struct Case {
    unsigned char byte;
    char16_t unit;
  };
  const Case cases[] = {
      {0x41, u'A'},   {0x80, 0x20AC}, {0x8A, 0x0160}, {0x99, 0x2122},
      {0x9F, 0x0178}, {0x81, 0x0081},  // undefined positions keep their C1 code point
      {0xA0, 0x00A0}, {0xB0, 0x00B0}, {0xE9, 0x00E9}, {0xFF, 0x00FF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.byte));
    std::string byte(1, static_cast<char>(c.byte));
    EXPECT_EQ(windows1252ToUtf16(byte), std::u16string(1, c.unit));
    EXPECT_EQ(utf16ToWindows1252(std::u16string(1, c.unit)), byte);
  }
}

TEST(Windows1252, CharactersOutsideTheCodePageBecomeTheReplacement) {
  // U+0080 is replaced although U+0081 passes, because byte 0x80 belongs to the euro sign.
  EXPECT_EQ(utf16ToWindows1252(u"a\u4E2Db\u0080"), "a?b?");
  EXPECT_EQ(utf16ToWindows1252(u"x\U0001F600y"), "x?y");  // one mark for a surrogate pair
  EXPECT_EQ(utf16ToWindows1252(u"\u4E2D", '_'), "_");
}

TEST(Windows1252, QtBoundaryKeepsTheDegreeSignAndEuro) {
  // The literals are split after \xB0 because C is a hex digit and would otherwise be read as part
  // of the escape.
  QString shown = fromWindows1252(
      "20 \xB0"
      "C \x80");
  EXPECT_EQ(shown, QString::fromUtf8("20 \u00B0C \u20AC"));
  EXPECT_EQ(toWindows1252(shown),
            "20 \xB0"
            "C \x80");
  EXPECT_EQ(toWindows1252(QString::fromUtf8("\u03A9")), "?");
}

}  // namespace
}  // namespace platform
