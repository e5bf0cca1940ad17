#pragma once
// A drop-down list of colour swatches from a fixed 21-colour table; the
// selection is an index into the table. Colours are COLORREF (red in the
// low byte) as the suite stores them.

#include <QComboBox>
#include <array>
#include <cstdint>

namespace korvane {
inline namespace widgets {

class CColorComboEx : public QComboBox {
  Q_OBJECT

 public:
  static constexpr int kColors = 21;

  explicit CColorComboEx(QWidget* parent = nullptr);

  // Selects the first entry of that colour, or entry 0 (black) when the table
  // lacks it; returns the selected index.
  int SelectColor(std::uint32_t color);
  // The selected entry's colour; black when nothing is selected.
  std::uint32_t SelectedColor() const;
  // The table's colour at `index`; 0 outside the table.
  static std::uint32_t ColorAt(int index);
  static const std::array<std::uint32_t, kColors>& Table();
};

}  // namespace widgets
}  // namespace korvane
