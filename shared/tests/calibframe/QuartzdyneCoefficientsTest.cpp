/*
 * Checks the parser for pressure coefficient files, its file-reading wrapper and the folder
 * listing. The helper cff builds a text with an eleven-line header and a chosen number of
 * coefficients, which lets a test break one rule at a time. Parsing is lenient about number
 * spelling but strict about kind, orders, coefficient count and finite values, and a refused text
 * leaves the caller's record alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files/WindowsPath.h"
#include "shared/calibration/QuartzdyneCoefficients.h"
#include "testsupport/ByteBuilder.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

// Lines 1 to 11 with Nt, Np and a line 2 of choice, then `coefficients` lines.
std::string cff(const std::string& kind, const std::string& nt, const std::string& np, int coefficients,
                const char* lineEnd = "\r\n") {
  std::string text = std::string("QD serial 1234") + lineEnd + kind + lineEnd + "coefficients" + lineEnd;
  // The leading blank and the trailing "x" are deliberate, as both numbers must still parse.
  // Orders come first in each group of four: temperature, then pressure.
  for (const std::string& line : {nt, std::string("5"), std::string(" 0.25"), std::string("-1200"), np,
                                  std::string("6"), std::string("1.5e-3"), std::string("30000x")}) {
    text += line + lineEnd;
  }
  for (int i = 0; i < coefficients; ++i) {
    // Coefficient i has the value i + 1.5, so a value read back tells its position in the file.
    text += std::to_string(i + 1) + ".5" + lineEnd;
  }
  return text;
}

TEST(QuartzdyneCoefficients, ParsesHeaderAndRowsLeniently) {
  QuartzdyneCoefficients q;
  ASSERT_TRUE(ParseQuartzdyneCoefficients(cff("PRESSURE", "1", "2", 6), q));
  EXPECT_EQ(q.nTempOrder, 1);
  EXPECT_EQ(q.nTempSpare, 5);
  EXPECT_EQ(q.dTempScale, 0.25);
  EXPECT_EQ(q.nTempOffset, -1200);
  EXPECT_EQ(q.nPressOrder, 2);
  EXPECT_EQ(q.nPressSpare, 6);
  EXPECT_EQ(q.dPressScale, 1.5e-3);
  EXPECT_EQ(q.nPressOffset, 30000);
  ASSERT_EQ(q.aryCoefficients.size(), 6u);
  // Temperature order 1 gives rows of two, one row for each pressure power. Coefficient(2, 0) is
  // therefore entry 2 * 2 + 0 = 4, which holds 5.5.
  EXPECT_EQ(q.Coefficient(0, 1), 2.5);
  EXPECT_EQ(q.Coefficient(2, 0), 5.5);

  // An order line "1.5e3" reads 1; a last line without its line end counts;
  // text that is not a number reads 0.
  std::string text = cff("pressure", "1.5e3", "0", 2, "\n");
  text.replace(text.rfind("2.5"), 3, "x");
  text.pop_back();
  ASSERT_TRUE(ParseQuartzdyneCoefficients(text, q));
  EXPECT_EQ(q.nTempOrder, 1);
  // Six coefficients were in the record before; a successful parse replaces them and does not
  // append.
  EXPECT_EQ(q.aryCoefficients, (std::vector<double>{1.5, 0.0}));
}

TEST(QuartzdyneCoefficients, RefusedFilesLeaveTheRecordAsItWas) {
  struct Case {
    const char* what;
    std::string text;
  };
  std::string nanCoefficient = cff("pressure", "0", "0", 1);
  // Searching from the end matters, because "1.5" also occurs in the pressure scale "1.5e-3" of
  // the header.
  nanCoefficient.replace(nanCoefficient.rfind("1.5"), 3, "nan");
  std::string hugeScale = cff("pressure", "0", "0", 1);
  // This number is too large for a double, so the scale does not come out finite.
  hugeScale.replace(hugeScale.find("1.5e-3"), 6, "1e999");
  // Orders 2 and 3 need (2 + 1) * (3 + 1) = 12 coefficients, so 11 are refused and 12 pass below.
  // The text with order 33 does hold its 34 coefficients, which leaves the limit on the order as
  // the ground for refusal.
  const Case cases[] = {
      {"temperature file", cff("temperature", "0", "0", 1)},
      {"trailing blank on line 2", cff("pressure ", "0", "0", 1)},
      {"one coefficient short", cff("pressure", "2", "3", 11)},
      {"no coefficient", cff("pressure", "0", "0", 0)},
      {"header cut", "x\npressure\ny\n1\n2\n"},
      {"order above 32", cff("pressure", "0", "33", 34)},
      {"negative order", cff("pressure", "-1", "0", 1)},
      {"not finite", nanCoefficient},
      {"overflowing scale", hugeScale},
      {"empty", ""},
  };
  QuartzdyneCoefficients before;
  ASSERT_TRUE(ParseQuartzdyneCoefficients(cff("pressure", "0", "1", 2), before));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a loaded record, so a parser that clears or fills it before it has
    // checked everything would be noticed.
    QuartzdyneCoefficients q = before;
    EXPECT_FALSE(ParseQuartzdyneCoefficients(c.text, q));
    EXPECT_EQ(q.aryCoefficients, before.aryCoefficients);
    EXPECT_EQ(q.nPressOrder, before.nPressOrder);
  }
  QuartzdyneCoefficients q;
  EXPECT_TRUE(ParseQuartzdyneCoefficients(cff("Pressure", "2", "3", 12), q));
  EXPECT_EQ(q.aryCoefficients.size(), 12u);
}

TEST(QuartzdyneCoefficients, FolderListingIsSortedWithoutCaseAndSkipsHiddenAndFolders) {
  const std::string folder = "C:\\Program Files\\Korvane\\QuartzList\\";
  const fs::path native = platform::nativePath(folder);
  for (const char* name : {"b.CFF", "A.cff", "c.txt", ".hidden.cff"}) {
    test::writeBytes(native / name, {});
  }
  // A folder with a matching extension must stay out of the listing, and reading it as a file must
  // fail below.
  fs::create_directories(native / "d.cff");
  EXPECT_EQ(ListQuartzdyneCoefficientFiles(folder),
            (std::vector<std::string>{folder + "A.cff", folder + "b.CFF"}));
  EXPECT_TRUE(ListQuartzdyneCoefficientFiles("C:\\Program Files\\Korvane\\Nowhere\\").empty());
  EXPECT_TRUE(ListQuartzdyneCoefficientFiles("").empty());

  QuartzdyneCoefficients q;
  test::writeBytes(native / "A.cff", test::Bytes{});
  EXPECT_FALSE(ReadQuartzdyneCoefficientFile(native / "A.cff", q));
  const std::string text = cff("pressure", "0", "0", 1);
  test::writeBytes(native / "A.cff", test::Bytes(text.begin(), text.end()));
  EXPECT_TRUE(ReadQuartzdyneCoefficientFile(native / "A.cff", q));
  EXPECT_FALSE(ReadQuartzdyneCoefficientFile(native / "d.cff", q));
  EXPECT_FALSE(ReadQuartzdyneCoefficientFile(native / "missing.cff", q));
}

}  // namespace
}  // namespace korvane
