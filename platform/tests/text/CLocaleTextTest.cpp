/*
 * Checks the number helpers while LC_NUMERIC uses a decimal comma, and separately their parsing,
 * integer clamping and long output. The CommaLocale fixture switches the locale before its test
 * and sets "C" afterwards, so the switch does not reach later tests. Where no such locale can be
 * found or compiled, that test is skipped, not failed.
 */
#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/text/CLocaleText.h"
#include "testsupport/TestEnvironment.h"

namespace platform {
namespace {

// Follows the locale in force, so it serves as a probe: 2.5 gives "2,5" under a comma locale and
// "2.5" under "C".
std::string plainPrintf(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", value);
  return buffer;
}

// Switches LC_NUMERIC to a locale whose decimal point is ','. When none is
// installed, one is compiled into the test folder (glibc reads LOCPATH).
bool useCommaLocale() {
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8"}) {
    if (std::setlocale(LC_NUMERIC, name) != nullptr && plainPrintf(2.5) == "2,5") {
      return true;
    }
  }
  // Being static, the lambda runs localedef at most once per process, and a failure is remembered
  // too.
  static const bool compiled = [] {
    std::filesystem::path dir = korvane::test::makeTempDir("locales");
    std::string command =
        "localedef -i de_DE -f UTF-8 '" + (dir / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
      return false;
    }
    ::setenv("LOCPATH", dir.c_str(), 1);
    return true;
  }();
  // Only the compilation is cached; the locale must be selected again because TearDown has set "C"
  // since.
  return compiled && std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr && plainPrintf(2.5) == "2,5";
}

class CommaLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!useCommaLocale()) {
      GTEST_SKIP() << "no locale with a decimal comma available";
    }
  }
  void TearDown() override { std::setlocale(LC_NUMERIC, "C"); }
};

TEST_F(CommaLocale, FormattingAndParsingIgnoreTheDesktopLocale) {
  EXPECT_EQ(formatC("%.2f|%g|%8.3f|%d|%s", 2.5, 0.001, 3.14159, 42, "x"), "2.50|0.001|   3.142|42|x");
  EXPECT_EQ(strtodC("2.5"), 2.5);
  EXPECT_EQ(atofC(" 2.5 m"), 2.5);
  EXPECT_EQ(atofC("2,5"), 2.0);  // as atof reads it in the C locale
  double a = 0;
  double b = 0;
  EXPECT_EQ(sscanfC("1.5;2.25", "%lf;%lf", &a, &b), 2);
  EXPECT_EQ(a, 1.5);
  EXPECT_EQ(b, 2.25);
  // The thread's locale is back afterwards.
  EXPECT_EQ(plainPrintf(2.5), "2,5");
}

TEST(CLocaleText, ParsesAsTheCLibraryDoes) {
  struct Case {
    const char* text;
    double value;
    std::size_t consumed;
  };
  // The count includes leading blanks: two blanks and the six characters of "-1.5e3" make 8. When
  // nothing parses it is 0.
  const Case cases[] = {
      {"  -1.5e3xyz", -1500.0, 8}, {"", 0.0, 0},   {"abc", 0.0, 0},
      {"\t+.25", 0.25, 5},         {"7.", 7.0, 2}, {"1,5", 1.0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const char* end = nullptr;
    EXPECT_EQ(strtodC(c.text, &end), c.value);
    EXPECT_EQ(static_cast<std::size_t>(end - c.text), c.consumed);
    EXPECT_EQ(atofC(c.text), c.value);
  }
}

TEST(CLocaleText, IntegersClampWhereAtoiWouldBeUndefined) {
  EXPECT_EQ(atoiC(" 42abc"), 42);
  EXPECT_EQ(atoiC("-7"), -7);
  EXPECT_EQ(atoiC("x"), 0);
  EXPECT_EQ(atoiC("99999999999"), INT_MAX);
  EXPECT_EQ(atoiC("-99999999999"), INT_MIN);
  EXPECT_EQ(strtolC("ff", nullptr, 16), 255);
}

TEST(CLocaleText, LongOutputIsNotCut) {
  // The result has 1000 + 1 + 5 = 1006 characters, too many for vformatC's 256-byte buffer, so its
  // second pass is exercised.
  std::string long_(1000, 'a');
  EXPECT_EQ(formatC("%s|%.3f", long_.c_str(), 1.0), long_ + "|1.000");
}

}  // namespace
}  // namespace platform
