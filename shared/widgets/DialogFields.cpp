/*
 * Moves numbers and unit choices between dialog controls and program values. Numbers are read and
 * written with a decimal point whatever the user's locale; units travel as the id stored in each
 * combo item, so the item's position and text do not matter.
 */
#include "shared/widgets/DialogFields.h"

#include <QComboBox>
#include <QLineEdit>
#include <string>

#include "platform/text/CLocaleText.h"
#include "platform/text/Windows1252.h"
#include "shared/units/CDataAttribute.h"

namespace korvane {
inline namespace widgets {

std::optional<double> ReadNumber(const QLineEdit* edit) {
  const std::string text = edit->text().trimmed().toStdString();
  const char* end = nullptr;
  const double value = platform::strtodC(text.c_str(), &end);
  // The parse must stop at the terminator: " 12.5 " gives 12.5 after trimming, while "12.5 mm"
  // stops at the space and gives nullopt.
  if (text.empty() || end == nullptr || *end != '\0') {
    return std::nullopt;
  }
  return value;
}

QString NumberText(double value) { return QString::fromStdString(platform::formatC("%.15g", value)); }

void FillUnitCombo(QComboBox* combo, const CDataAttribute& units, std::uint32_t current) {
  combo->clear();
  for (int i = 0; i < units.GetUnitCount(); ++i) {
    combo->addItem(platform::fromWindows1252(units.GetUnitName(i)), units.GetUnitId(i));
  }
  // An unknown id makes findData return -1, which clears the selection.
  combo->setCurrentIndex(combo->findData(current));
}

std::optional<std::uint32_t> SelectedUnit(const QComboBox* combo) {
  if (combo->currentIndex() < 0) {
    return std::nullopt;
  }
  return combo->currentData().toUInt();
}

}  // namespace widgets
}  // namespace korvane
