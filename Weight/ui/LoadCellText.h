#pragma once
// How the transducer and line dialogs show and read their values: numbers
// as the framework's data exchange writes them ("%.15g"), names cut to their
// field, and fields read with the framework's messages.

#include <QString>
#include <cstdint>
#include <string>

#include "platform/text/Windows1252.h"
#include "shared/calibration/FixedText.h"
#include "shared/calibration/LOADCELL_T.h"

class QLineEdit;

namespace heftor {

constexpr const char* kMakeCurrentQuestion = "Do you want to make %s the current transducer ?";

QString DecimalText(double value);
QString NameText(const korvane::LOADCELL_T& settings);

// A stored 8-bit text field (Windows-1252) shown, and typed text stored into
// one (cut to the field less its terminator).
template <std::size_t N>
QString StoredText(const char (&field)[N]) {
  return platform::fromWindows1252(korvane::FixedText(field));
}
template <std::size_t N>
void CopyStoredText(char (&field)[N], const QString& text) {
  korvane::CopyFixedText(field, platform::toWindows1252(text));
}
// The name cut to 24 characters.
void SetName(korvane::LOADCELL_T& settings, const std::string& name);
// A count typed as a number, truncated toward zero (negative or not finite: 0).
std::uint32_t TruncatedCount(double value);

// Reads number fields; a field that is not a number gives the framework's
// message ("Please enter a number.", "Please enter an integer."), takes the
// focus and reads false. `quiet` readers show nothing.
struct FieldReader {
  bool quiet = false;
  bool Number(QLineEdit* edit, double& value) const;
  bool Integer(QLineEdit* edit, int& value) const;
};

}  // namespace heftor
