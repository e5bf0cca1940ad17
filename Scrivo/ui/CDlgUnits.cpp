/*
 * Builds one combo box per row of a table and keeps the boxes in an array indexed by quantity. The
 * caller sets m_selections before exec, which loads it into the boxes; accept writes the boxes
 * back. A change of the volume or time box also rewrites the combined flow-rate label.
 */
#include "Scrivo/ui/CDlgUnits.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>

#include "platform/text/Windows1252.h"
#include "shared/widgets/ControlId.h"

namespace scrivo {
namespace {

struct ListRow {
  Quantity quantity;
  int controlId;
  const char* caption;
};

// The order here is the order on the form only; the lists are stored by Quantity value, so rows
// can be moved without changing which selection each one edits.
constexpr ListRow kRows[kQuantityCount] = {
    {Quantity::Depth, 1043, "Depth Unit:"},
    {Quantity::Speed, 1036, "Speed Unit:"},
    {Quantity::Tension, 1037, "Tension Unit:"},
    {Quantity::Pressure, 1038, "Pressure Unit:"},
    {Quantity::Temperature, 1039, "Temperature Unit:"},
    {Quantity::Volume, 1040, "Volume Unit:"},
    {Quantity::FlowRateTime, 1042, "FlowRate Time Unit:"},
    {Quantity::LineThickness, 1053, "Line Thickness Unit:"},
    {Quantity::Tach, 1055, "Tach Unit:"},
};

}  // namespace

CDlgUnits::CDlgUnits(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Units");
  korvane::WithControlId(this, kTemplateId);
  auto* form = new QFormLayout(this);
  for (const ListRow& row : kRows) {
    auto* list = new QComboBox(this);
    korvane::WithControlId(list, row.controlId);
    for (const char* name : UnitNames(row.quantity)) list->addItem(platform::fromWindows1252(name));
    m_lists[static_cast<std::size_t>(row.quantity)] = list;
    form->addRow(row.caption, list);
  }
  m_flowRate = new QLabel(this);
  korvane::WithControlId(m_flowRate, kFlowRateUnitId);
  form->addRow("Flow Rate Unit:", m_flowRate);
  // Connected after the label exists and the lists are filled: adding the first item to an empty
  // combo box already changes its index, and the slot writes to m_flowRate.
  for (Quantity quantity : {Quantity::Volume, Quantity::FlowRateTime}) {
    connect(List(quantity), &QComboBox::currentIndexChanged, this, &CDlgUnits::UpdateFlowRateUnit);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &CDlgUnits::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
}

int CDlgUnits::exec() {
  for (const ListRow& row : kRows)
    List(row.quantity)->setCurrentIndex(BoundedSelection(m_selections, row.quantity));
  // A list set to the index it already has sends no signal, so with both selections at 0 the label
  // would stay empty without this call.
  UpdateFlowRateUnit();
  return QDialog::exec();
}

QString CDlgUnits::FlowRateUnit() const { return m_flowRate->text(); }

void CDlgUnits::UpdateFlowRateUnit() {
  m_flowRate->setText(List(Quantity::Volume)->currentText() + "/" +
                      List(Quantity::FlowRateTime)->currentText());
}

void CDlgUnits::accept() {
  // Indexes, not unit names, are stored, so a selection depends on the order in which UnitNames
  // lists the units.
  for (const ListRow& row : kRows)
    SelectionOf(m_selections, row.quantity) = List(row.quantity)->currentIndex();
  QDialog::accept();
}

}  // namespace scrivo
