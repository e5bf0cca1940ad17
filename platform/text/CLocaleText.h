#pragma once
// Numbers in text files are written and parsed in the C locale, whatever the
// desktop's locale is: Qt sets the user's locale at start, so plain printf
// would write "2,5" and atof would read "2.5" as 2 on a German desktop.
// These helpers behave like their C namesakes under the "C" locale.

#include <locale.h>
#include <cstdarg>
#include <string>

namespace platform {
inline namespace text {

// printf-style formatting with '.' as the decimal point.
std::string formatC(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string vformatC(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

// strtod / strtol: leading blanks skipped, parsing stops at the first
// character that does not fit; `end` (when given) points there.
double strtodC(const char* text, const char** end = nullptr);
long strtolC(const char* text, const char** end = nullptr, int base = 10);

// atof / atoi: trailing text ignored, 0 when nothing parses; atoiC clamps to
// the int range where atoi's result would be undefined.
double atofC(const std::string& text);
int atoiC(const std::string& text);

// sscanf with '.' as the decimal point.
int sscanfC(const char* text, const char* format, ...) __attribute__((format(scanf, 2, 3)));

// Switches the calling thread to the C locale for its lifetime (for code that
// calls the C library directly).
class ScopedCLocale {
 public:
  ScopedCLocale();
  ~ScopedCLocale();
  ScopedCLocale(const ScopedCLocale&) = delete;
  ScopedCLocale& operator=(const ScopedCLocale&) = delete;

 private:
  locale_t previous_;
};

}  // namespace text
}  // namespace platform
