/*
 * Formats and parses numbers under one shared C locale object without changing the process-wide
 * locale. The strtod and strtol wrappers pass that object to the library directly, and atofC and
 * atoiC build on them. vformatC and sscanfC instead put it on the calling thread through
 * ScopedCLocale for the length of the call.
 */
#include "platform/text/CLocaleText.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace platform {
inline namespace text {
namespace {

locale_t cLocale() {
  // Made once and kept for the life of the process.
  static const locale_t locale = [] {
    locale_t made = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (made == static_cast<locale_t>(nullptr)) {
      throw std::runtime_error("cannot create the C locale");
    }
    return made;
  }();
  return locale;
}

}  // namespace

// uselocale affects only the calling thread and returns its former setting, which the destructor
// puts back, so scopes can nest.
ScopedCLocale::ScopedCLocale() : previous_(::uselocale(cLocale())) {}

ScopedCLocale::~ScopedCLocale() { ::uselocale(previous_); }

std::string vformatC(const char* format, va_list args) {
  ScopedCLocale c;
  char small[256];
  va_list copy;
  // The first pass uses up its argument list; the copy leaves args unread for the second.
  va_copy(copy, args);
  int needed = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (needed < 0) {
    return {};
  }
  // needed excludes the terminating zero: 255 characters fit here, 256 take the second pass.
  if (static_cast<std::size_t>(needed) < sizeof small) {
    return std::string(small, static_cast<std::size_t>(needed));
  }
  std::string out(static_cast<std::size_t>(needed) + 1, '\0');
  std::vsnprintf(out.data(), out.size(), format, args);
  out.resize(static_cast<std::size_t>(needed));
  return out;
}

std::string formatC(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string out = vformatC(format, args);
  va_end(args);
  return out;
}

double strtodC(const char* text, const char** end) {
  char* stop = nullptr;
  double value = ::strtod_l(text, &stop, cLocale());
  if (end != nullptr) {
    *end = stop;
  }
  return value;
}

long strtolC(const char* text, const char** end, int base) {
  char* stop = nullptr;
  long value = ::strtol_l(text, &stop, base, cLocale());
  if (end != nullptr) {
    *end = stop;
  }
  return value;
}

double atofC(const std::string& text) { return strtodC(text.c_str()); }

int atoiC(const std::string& text) {
  long value = strtolC(text.c_str());
  // strtol itself saturates at the limits of long, so even longer digit strings end up clamped
  // here.
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

int sscanfC(const char* text, const char* format, ...) {
  ScopedCLocale c;
  va_list args;
  va_start(args, format);
  int fields = std::vsscanf(text, format, args);
  va_end(args);
  return fields;
}

}  // namespace text
}  // namespace platform
