/*
 * Puts a smaller set of the shared style groups into one dialog and adds a setter for the
 * placement. The constructor only lays out groups that the base class builds, while SetPlacement
 * changes three members of the inherited values_ and leaves the rest of the style alone.
 */
#include "gauges/framework/widgets/CGaugeStyleSubDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "shared/widgets/DialogButtons.h"

namespace gauges {
inline namespace widgets {

using S = GAUGESTYLE_T;

CGaugeStyleSubDlg::CGaugeStyleSubDlg(const GaugeVariant& variant, QWidget* parent)
    : StyleDialog(variant, variant.commands.applySubStyle, parent) {
  setObjectName("177");
  setWindowTitle("Sub Gauge Appearance");
  auto* right = new QVBoxLayout;
  right->addWidget(NumbersGroup(QString::fromStdString(variant.dialogs.subFontGroup), "Font Scale:"));
  QGridLayout* grid = nullptr;
  right->addWidget(Group(QString::fromStdString(variant.dialogs.subPlacementGroup), grid));
  // Rows start at 0 here, as no check box stands above the placement fields in this group.
  AddSubGaugePlacement(grid, 0);
  // This dialog holds the unit scale in single precision.
  right->addWidget(UnitScaleGroup(FieldKind::Real32));
  right->addStretch();

  auto* columns = new QHBoxLayout;
  // Top alignment keeps this group at its own height when the right column is taller.
  columns->addWidget(GaugeStyleGroup(), 0, Qt::AlignTop);
  columns->addLayout(right);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(CommonButtons());
  buttons->addStretch();
  buttons->addWidget(korvane::OkCancelButtons(this));
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  layout->addLayout(buttons);
  korvane::KeepSpaceFromButtons(this);
}

// The controls do not follow values_ by themselves, so ShowValues must come after the three
// assignments.
void CGaugeStyleSubDlg::SetPlacement(double scale, double position, float angle) {
  values_.subGaugeScale = scale;
  values_.subGaugePosition = position;
  values_.subGaugeAngle = angle;
  ShowValues();
}

}  // namespace widgets
}  // namespace gauges
