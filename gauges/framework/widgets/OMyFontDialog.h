#pragma once
// The font dialog of the gauge dialogs: screen fonts with effects, a colour
// choice and an optional sample text ("12345.88" in the appearance dialogs).

#include <QFontDialog>
#include <optional>

#include "gauges/framework/records/GAUGESTYLE_T.h"
#include "shared/widgets/DialogRunner.h"

namespace korvane {
inline namespace widgets {
class CColorComboEx;
}
}  // namespace korvane

namespace gauges {
inline namespace widgets {

struct FontChoice {
  platform::LogFont font;
  COLORREF colour = 0;
};

// The stored number font of a chosen font: height in tenths of a point, the
// chosen weight, italic, underline and strike-out, character set 1, the rest 0.
platform::LogFont NumberFontFrom(const QFont& font);

class OMyFontDialog : public QFontDialog {
 public:
  OMyFontDialog(const platform::LogFont& font, COLORREF colour, QWidget* parent = nullptr);

  // Replaces the sample text the dialog opens with.
  void SetSampleText(const QString& text);
  COLORREF Colour() const;
  FontChoice Choice() const;

 private:
  korvane::CColorComboEx* colours_ = nullptr;
};

// Runs the dialog, with the read-out's sample text, through `run`; nullopt
// when it is cancelled.
std::optional<FontChoice> RunNumberFontDialog(const korvane::DialogRunner& run, const platform::LogFont& font,
                                              COLORREF colour, QWidget* parent);

}  // namespace widgets
}  // namespace gauges
