#pragma once
// The weight program's dialogs read their numbers so: a decimal number in the
// C locale, nothing after it; false (value untouched) for any other text.

#include <QLineEdit>
#include <cmath>
#include <string>

#include "platform/text/CLocaleText.h"

namespace heftor {

inline bool ReadDecimal(const QLineEdit& edit, double& value) {
  const std::string text = edit.text().trimmed().toStdString();
  const char* end = nullptr;
  const double read = platform::strtodC(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !std::isfinite(read)) {
    return false;
  }
  value = read;
  return true;
}

}  // namespace heftor
