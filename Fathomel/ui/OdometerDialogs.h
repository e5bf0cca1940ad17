#pragma once
// The odometer view's font and colour dialogs. The font dialog keeps the
// chosen face, weight and style (the height is fitted to the view) and the
// plain-style text colour, which the "&Odometer" style does not use; the
// colour dialog picks the four cell colours from the swatch lists.

#include <QDialog>
#include <array>
#include <cstdint>

#include "platform/files/LogFont.h"

class QCheckBox;
class QFontComboBox;
class QLabel;

namespace korvane {
inline namespace widgets {
class CColorComboEx;
}
}  // namespace korvane

namespace fathomel {

class OMyFontDialog : public QDialog {
  Q_OBJECT

 public:
  OMyFontDialog(const platform::LogFont& font, std::uint32_t color, bool odometerStyle,
                QWidget* parent = nullptr);
  platform::LogFont ChosenFont() const;
  std::uint32_t Color() const;
  bool IsOdometerStyle() const;
  // The colour list and its label are for the plain style only.
  void EnableColor();

 private:
  platform::LogFont m_font;
  QFontComboBox* m_pFace;
  QCheckBox* m_pBold;
  QCheckBox* m_pItalic;
  QLabel* m_pColorLabel;
  korvane::CColorComboEx* m_pColor;
  QCheckBox* m_pOdometer;
};

// "Odometer Colors": depth negative (1114), depth positive (1115), speed
// (1116) and odometer (1117).
class COdoColorsDlg : public QDialog {
  Q_OBJECT

 public:
  COdoColorsDlg(const std::array<std::uint32_t, 4>& colors, QWidget* parent = nullptr);
  std::array<std::uint32_t, 4> Colors() const;

 private:
  std::array<korvane::CColorComboEx*, 4> m_aryCombos{};
};

}  // namespace fathomel
