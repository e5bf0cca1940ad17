#pragma once
// How the transducer and line dialogs show and read their values: numbers
// as the framework's data exchange writes them ("%.15g"), names cut to their
// field, and fields read with the framework's messages.

#include <QString>
#include <cstdint>
#include <string>

#include "shared/calibration/LOADCELL_T.h"

class QLineEdit;

namespace heftor {

constexpr const char* kMakeCurrentQuestion = "Do you want to make %s the current transducer ?";

QString DecimalText(double value);
QString NameText(const korvane::LOADCELL_T& settings);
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
