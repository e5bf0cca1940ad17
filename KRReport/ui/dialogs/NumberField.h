#pragma once
// Number fields of the axis pages. A field may show a value shorter than the
// value behind it ("%.2f", "%.3f"): read back unedited it gives the value it
// was shown, so OK without an edit changes nothing. Typed text is read
// strictly when the page is checked (the framework's messages) and leniently
// by the handlers that follow typing.

#include <QString>
#include <cstdint>
#include <optional>
#include <string>

class QLineEdit;

namespace krreport {

inline constexpr const char* kEnterNumber = "Please enter a number.";
inline constexpr const char* kEnterInteger = "Please enter an integer.";

class NumberField {
 public:
  explicit NumberField(QLineEdit* edit) : m_edit(edit) {}

  QLineEdit* Edit() const { return m_edit; }
  // Writes `text` standing for `value`, without raising the edit's signals.
  void Show(double value, const std::string& text);
  // "%.*f" with `decimals`, and the 15 significant digits of "%.15g".
  void ShowFixed(double value, int decimals);
  void ShowExact(double value);
  // The text changed since it was last shown.
  bool Edited() const;
  // The value: the shown one while the text is unedited, else the whole text
  // as a finite decimal number; nullopt when it is none.
  std::optional<double> Read() const;
  // The same as a whole number (a shown value is truncated).
  std::optional<std::int32_t> ReadInteger() const;
  // Typed text as the handlers read it: not a (finite) number reads as 0.
  static double Lenient(const QString& text);

 private:
  QLineEdit* m_edit;
  double m_value = 0.0;
  QString m_text;
};

// A field that failed the page's check: the framework's message, then the
// field takes the focus with its text selected.
void FailField(QLineEdit* edit, const char* message);

}  // namespace krreport
