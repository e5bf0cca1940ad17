#include "gauges/framework/widgets/StyleSpinField.h"

#include <QLineEdit>
#include <cmath>

#include "gauges/framework/widgets/DataExchange.h"
#include "platform/text/CLocaleText.h"

namespace gauges {
inline namespace widgets {

namespace {

// Shown as the suite's data exchange shows them: %.6g for f32, %.15g for f64.
QString FieldText(FieldKind kind, double value) {
  switch (kind) {
    case FieldKind::Count:
      return QString::number(static_cast<std::uint32_t>(value));
    case FieldKind::Real32:
      return QString::fromStdString(platform::formatC("%.6g", value));
    case FieldKind::Real64:
      break;
  }
  return QString::fromStdString(platform::formatC("%.15g", value));
}

// A sum of tenths or hundredths, cut back to 12 significant digits so that
// repeated steps do not drift past a limit (11.9 + 0.1 stays 12).
double WithoutDrift(double value) { return platform::atofC(platform::formatC("%.12g", value).c_str()); }

}  // namespace

double SpinRule::Stepped(double value, int steps) const {
  const double moved = WithoutDrift(value + step * steps);
  if (moved > high) return wraps ? low : high;
  if (moved < low) return wraps ? high : low;
  return moved;
}

bool StartsLikeNumber(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return false;
  if (trimmed[0] >= '0' && trimmed[0] <= '9') return true;
  return trimmed[0] == '.' && trimmed.size() > 1;
}

StyleSpinField::StyleSpinField(FieldKind kind, const SpinRule& rule, QWidget* parent)
    : QAbstractSpinBox(parent), kind_(kind), rule_(rule) {
  setKeyboardTracking(true);
  setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
  connect(lineEdit(), &QLineEdit::textEdited, this, &StyleSpinField::OnTextEdited);
}

double StyleSpinField::AsHeld(double value) const {
  switch (kind_) {
    case FieldKind::Real32:
      return static_cast<float>(value);
    case FieldKind::Count:
      return std::trunc(value);
    case FieldKind::Real64:
      break;
  }
  return value;
}

void StyleSpinField::SetValue(double value) {
  value_ = AsHeld(value);
  lineEdit()->setText(FieldText(kind_, value_));
}

void StyleSpinField::OnTextEdited(const QString& text) {
  if (!StartsLikeNumber(text)) {
    return;
  }
  if (kind_ == FieldKind::Count) {
    // A division count of 0 is refused like any other text that is no count.
    const auto count = ParseInteger(text.toStdString());
    if (!count || *count < 1 || *count > UINT32_MAX) return;
    value_ = static_cast<double>(*count);
  } else {
    const auto real = ParseReal(text.toStdString());
    if (!real) return;
    value_ = AsHeld(*real);
  }
  emit valueEdited();
}

std::optional<double> StyleSpinField::Take() {
  std::optional<double> taken;
  if (kind_ == FieldKind::Count) {
    if (const auto count = TakeCount(lineEdit())) taken = *count;
  } else {
    taken = TakeReal(lineEdit());
  }
  if (taken) value_ = AsHeld(*taken);
  return taken ? std::optional<double>(value_) : std::nullopt;
}

void StyleSpinField::stepBy(int steps) {
  // Steps go from the value as shown: an f32 11.9 is 11.8999996 held, 11.9 shown.
  const double shown = platform::atofC(FieldText(kind_, value_).toStdString().c_str());
  SetValue(rule_.Stepped(shown, steps));
  emit valueEdited();
}

}  // namespace widgets
}  // namespace gauges
