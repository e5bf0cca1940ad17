#pragma once
// A numeric edit box of the appearance dialogs with its spin control. Typing
// applies a text only when it starts like a number (a digit, or "." and more);
// the spin steps by its rule and wraps or stops at the rule's range.

#include <QAbstractSpinBox>
#include <optional>

class QLineEdit;

namespace gauges {
inline namespace widgets {

// How the dialog holds the field: f64, f32 (rounded to single precision) or a division count.
enum class FieldKind { Real64, Real32, Count };

struct SpinRule {
  double step = 1.0;
  double low = 0.0;
  double high = 1.0;
  bool wraps = false;  // past the range: to the other end, else it stays at the limit

  // `value` moved by `steps` steps (positive: up) and brought back into the range.
  double Stepped(double value, int steps) const;
};

// Whether a typed text is applied live: its first character is a decimal
// digit, or it begins with "." and has more than one character (trimmed).
bool StartsLikeNumber(const QString& text);

class StyleSpinField : public QAbstractSpinBox {
  Q_OBJECT

 public:
  StyleSpinField(FieldKind kind, const SpinRule& rule, QWidget* parent = nullptr);

  // Shows `value` (as the field's kind holds it).
  void SetValue(double value);
  // The last value shown or typed and accepted.
  double Value() const { return value_; }
  FieldKind Kind() const { return kind_; }
  QLineEdit* Edit() const { return lineEdit(); }
  // The field's text taken as the dialog takes its values (the data-exchange
  // message on a text that is no number of the field's kind).
  std::optional<double> Take();

  void stepBy(int steps) override;

 signals:
  // A typed text or a spin step changed the value.
  void valueEdited();

 protected:
  StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
  QValidator::State validate(QString&, int&) const override { return QValidator::Acceptable; }

 private:
  void OnTextEdited(const QString& text);
  double AsHeld(double value) const;

  FieldKind kind_;
  SpinRule rule_;
  double value_ = 0.0;
};

}  // namespace widgets
}  // namespace gauges
