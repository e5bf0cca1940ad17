#pragma once
// Helpers of the gauge programs' dialogs: numbers in edit boxes (C locale,
// the whole field must be a number) and unit combos that list a unit set's
// names in its order, each item carrying its unit id.

#include <QString>
#include <cstdint>
#include <optional>

class QComboBox;
class QLineEdit;

namespace korvane {
inline namespace units {
class CDataAttribute;
}

inline namespace widgets {

// The field as a decimal number, or nullopt when it is empty or not all number.
std::optional<double> ReadNumber(const QLineEdit* edit);
// "%.15g" in the C locale, as the Windows dialogs show doubles: a value
// shown and taken back unedited is the value stored.
QString NumberText(double value);

// Fills `combo` with the set's units and selects the item of `current`
// (none when no unit has that id).
void FillUnitCombo(QComboBox* combo, const CDataAttribute& units, std::uint32_t current);
// The selected item's unit id, or nullopt when nothing is selected.
std::optional<std::uint32_t> SelectedUnit(const QComboBox* combo);

}  // namespace widgets
}  // namespace korvane
