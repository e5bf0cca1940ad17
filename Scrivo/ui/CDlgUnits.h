#pragma once
// "Units": one drop-down list per quantity, and the flow-rate unit (volume
// "/" time) shown as it follows the two lists it is made of. OK takes the
// lists' selections; Cancel keeps the old ones.

#include <QDialog>
#include <array>

#include "Scrivo/channels/UnitSelections.h"
#include "Scrivo/units/LoggerUnits.h"

class QComboBox;
class QLabel;

namespace scrivo {

class CDlgUnits : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kTemplateId = 143;
  static constexpr int kFlowRateUnitId = 1044;

  explicit CDlgUnits(QWidget* parent = nullptr);
  int exec() override;
  QComboBox* List(Quantity quantity) const { return m_lists[static_cast<std::size_t>(quantity)]; }
  QString FlowRateUnit() const;

  UnitSelections m_selections;

 private:
  void UpdateFlowRateUnit();
  void accept() override;

  std::array<QComboBox*, kQuantityCount> m_lists{};
  QLabel* m_flowRate = nullptr;
};

}  // namespace scrivo
