#pragma once
// A drop-down list of colour swatches from a fixed colour table; the
// selection is an index into the table. Colours are COLORREF (red in the
// low byte) as the suite stores them.
//
// Two tables exist: the depth panel's 21 colours (the default) and the report
// program's 15. They differ also in what SelectColor does with a colour the
// table lacks: the depth panel's list falls back to black, the report's keeps
// its selection and answers 15.

#include <QComboBox>
#include <array>
#include <cstdint>
#include <span>

namespace korvane {
inline namespace widgets {

class CColorComboEx : public QComboBox {
  Q_OBJECT

 public:
  enum class Palette { Depth21, Report15 };
  static constexpr int kColors = 21;
  static constexpr int kReportColors = 15;

  explicit CColorComboEx(QWidget* parent = nullptr);
  explicit CColorComboEx(Palette palette, QWidget* parent = nullptr);

  // Selects the first entry of that colour and returns its index. A colour
  // the table lacks: the depth panel's list selects entry 0 (black) and
  // returns 0; the report's keeps its selection and returns 15.
  int SelectColor(std::uint32_t color);
  // The selected entry's colour; black when nothing is selected.
  std::uint32_t SelectedColor() const;
  // This list's colour at `index`; 0 outside its table.
  std::uint32_t Color(int index) const;
  Palette palette() const { return m_palette; }

  // The depth panel's table at `index`; 0 outside the table.
  static std::uint32_t ColorAt(int index);
  static const std::array<std::uint32_t, kColors>& Table();
  static const std::array<std::uint32_t, kReportColors>& ReportTable();

 protected:
  // The closed list shows the selected swatch.
  void paintEvent(QPaintEvent* event) override;

 private:
  std::span<const std::uint32_t> Colors() const;

  Palette m_palette;
};

}  // namespace widgets
}  // namespace korvane
