/*
 * Extends the toolkit's font dialog with a colour list and converts between its font and the
 * stored record. The constructor turns the stored height into points and places the colour list by
 * searching the dialog's own group boxes; Choice converts the current font back and adds the
 * colour. RunNumberFontDialog wraps one whole run.
 */
#include "gauges/framework/widgets/OMyFontDialog.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <cmath>
#include <cstdlib>

#include "platform/gui/GdiLogFont.h"
#include "platform/text/Windows1252.h"
#include "shared/widgets/CColorComboEx.h"

namespace gauges {
inline namespace widgets {

platform::LogFont NumberFontFrom(const QFont& font) {
  platform::LogFont stored;
  // Tenths of a point, rounded: 10.5 points are stored as 105.
  stored.lfHeight = static_cast<std::int32_t>(std::lround(font.pointSizeF() * 10.0));
  stored.lfWeight = font.weight();
  stored.lfItalic = font.italic() ? 1 : 0;
  stored.lfUnderline = font.underline() ? 1 : 0;
  stored.lfStrikeOut = font.strikeOut() ? 1 : 0;
  stored.lfCharSet = 1;
  stored.setFaceName(platform::toWindows1252(font.family()));
  return stored;
}

OMyFontDialog::OMyFontDialog(const platform::LogFont& font, COLORREF colour, QWidget* parent)
    : QFontDialog(parent) {
  setObjectName("150");
  // The toolkit's own dialog is needed because the group boxes searched below are its child
  // widgets; a native dialog would offer none.
  setOption(QFontDialog::DontUseNativeDialog);
  // The dialog lists point sizes: the stored height is tenths of a point (0: 10 points).
  QFont current = platform::fontFromPointLogFont(font);
  // The sign of the height is ignored, so 105 and -105 both open at 10.5 points.
  current.setPointSizeF(font.lfHeight == 0 ? 10.0 : std::abs(font.lfHeight) / 10.0);
  setCurrentFont(current);
  SetSampleText("AaBbYyZz");
  // The colour of the effects, as the system font dialog offers it.
  colours_ = new korvane::CColorComboEx(this);
  colours_->setObjectName("1139");
  colours_->SelectColor(colour);
  auto* label = new QLabel("&Color:", this);
  label->setBuddy(colours_);
  // Under the effects, as the system font dialog has it.
  for (QGroupBox* group : findChildren<QGroupBox*>()) {
    // The sample group holds a line edit and the effects group does not, which tells them apart
    // without relying on translated titles.
    if (group->findChild<QLineEdit*>() == nullptr) {
      if (auto* effects = qobject_cast<QBoxLayout*>(group->layout())) {
        effects->addWidget(label);
        effects->addWidget(colours_);
      }
    }
  }
}

void OMyFontDialog::SetSampleText(const QString& text) {
  for (QGroupBox* group : findChildren<QGroupBox*>()) {
    if (auto* sample = group->findChild<QLineEdit*>()) {
      sample->setText(text);
    }
  }
}

COLORREF OMyFontDialog::Colour() const { return colours_->SelectedColor(); }

FontChoice OMyFontDialog::Choice() const { return {NumberFontFrom(currentFont()), Colour()}; }

std::optional<FontChoice> RunNumberFontDialog(const korvane::DialogRunner& run, const platform::LogFont& font,
                                              COLORREF colour, QWidget* parent) {
  OMyFontDialog dialog(font, colour, parent);
  dialog.SetSampleText("12345.88");
  // The choice is read while the dialog still exists; a cancelled run never converts the font.
  if (run(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.Choice();
}

}  // namespace widgets
}  // namespace gauges
