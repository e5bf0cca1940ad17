/*
 * Converts between transducer values and the text of dialog fields. The display functions turn
 * stored numbers and names into QString, while FieldReader parses typed text and sends each
 * failure through one refusal path. Callers get a value only when the reader returns true.
 */
#include "Weight/ui/LoadCellText.h"

#include <QLineEdit>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/messagebox/Prompter.h"
#include "platform/text/CLocaleText.h"
#include "platform/text/Windows1252.h"
#include "shared/widgets/DialogFields.h"

namespace heftor {

QString DecimalText(double value) { return korvane::NumberText(value); }

QString NameText(const korvane::LOADCELL_T& settings) { return StoredText(settings.szName); }

void SetName(korvane::LOADCELL_T& settings, const std::string& name) {
  const std::size_t length = std::min(name.size(), korvane::kLoadCellNameLength);
  // Bytes after the terminator keep their old content, so the field must be read as a terminated
  // string.
  std::memcpy(settings.szName, name.data(), length);
  settings.szName[length] = '\0';
}

std::uint32_t TruncatedCount(double value) {
  if (!std::isfinite(value) || value < 0.0) return 0;
  const double whole = std::trunc(value);
  // The limit is tested before the cast, since converting a too large double is undefined: 12.9
  // gives 12 and 5e9 gives 4294967295.
  return whole >= std::numeric_limits<std::uint32_t>::max() ? std::numeric_limits<std::uint32_t>::max()
                                                            : static_cast<std::uint32_t>(whole);
}

namespace {

bool Refuse(QLineEdit* edit, const char* message, bool quiet) {
  if (!quiet) {
    platform::messageBox(message);
    edit->setFocus();
    edit->selectAll();
  }
  // Always false, so a reader can report and fail in one return, leaving its output untouched.
  return false;
}

}  // namespace

bool FieldReader::Number(QLineEdit* edit, double& value) const {
  const std::optional<double> read = korvane::ReadNumber(edit);
  if (!read || !std::isfinite(*read)) return Refuse(edit, "Please enter a number.", quiet);
  value = *read;
  return true;
}

bool FieldReader::Integer(QLineEdit* edit, int& value) const {
  bool ok = false;
  const int read = edit->text().trimmed().toInt(&ok);
  if (!ok) return Refuse(edit, "Please enter an integer.", quiet);
  value = read;
  return true;
}

}  // namespace heftor
