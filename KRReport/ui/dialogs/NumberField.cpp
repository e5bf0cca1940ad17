/*
 * Remembers a number together with the text put in the edit for it, so a read can tell shown text
 * from typed text. The display calls end in Show, which stores both; Edited compares the edit with
 * the stored text, and the strict reads parse when the two differ.
 */
#include "KRReport/ui/dialogs/NumberField.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <cerrno>
#include <climits>
#include <cmath>

#include "platform/messagebox/Prompter.h"
#include "platform/text/CLocaleText.h"

namespace krreport {

void NumberField::Show(double value, const std::string& text) {
  m_value = value;
  m_text = QString::fromStdString(text);
  // Handlers that follow typing must not take this write for an edit.
  const QSignalBlocker block(m_edit);
  m_edit->setText(m_text);
}

void NumberField::ShowFixed(double value, int decimals) {
  Show(value, platform::formatC("%.*f", decimals, value));
}

void NumberField::ShowExact(double value) { Show(value, platform::formatC("%.15g", value)); }

bool NumberField::Edited() const { return m_edit->text() != m_text; }

std::optional<double> NumberField::Read() const {
  if (!Edited()) return m_value;
  const std::string text = m_edit->text().trimmed().toStdString();
  if (text.empty()) return std::nullopt;
  const char* end = nullptr;
  const double value = platform::strtodC(text.c_str(), &end);
  // Text left after the number makes it invalid: "12abc" stops at the a and gives nullopt.
  if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<std::int32_t> NumberField::ReadInteger() const {
  if (!Edited()) return static_cast<std::int32_t>(m_value);
  const std::string text = m_edit->text().trimmed().toStdString();
  if (text.empty()) return std::nullopt;
  const char* end = nullptr;
  // A successful conversion leaves errno as it was, so an old ERANGE would reject a good number.
  // The range test below matters where long has 64 bits.
  errno = 0;
  const long value = platform::strtolC(text.c_str(), &end);
  if (end != text.c_str() + text.size() || errno == ERANGE || value < INT32_MIN || value > INT32_MAX)
    return std::nullopt;
  return static_cast<std::int32_t>(value);
}

double NumberField::Lenient(const QString& text) {
  const double value = platform::atofC(text.toStdString());
  return std::isfinite(value) ? value : 0.0;
}

void FailField(QLineEdit* edit, const char* message) {
  platform::messageBox(message, platform::mb::OK | platform::mb::ICONEXCLAMATION);
  edit->setFocus();
  edit->selectAll();
}

}  // namespace krreport
