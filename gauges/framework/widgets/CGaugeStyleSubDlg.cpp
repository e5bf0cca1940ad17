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
  QGridLayout* grid = nullptr;
  right->addWidget(Group(QString::fromStdString(variant.dialogs.subFontGroup), grid));
  AddFields(grid, 0, {{kNumberScaleEdit, "Font Scale:", FieldKind::Real64, spin::kScale, &S::numberScale}});
  grid->addWidget(AddButton("&Font", kFontButton, [this] { OnFont(); }), 1, 0, 1, 2);

  right->addWidget(Group(QString::fromStdString(variant.dialogs.subPlacementGroup), grid));
  AddFields(grid, 0,
            {{kSubGaugeScaleEdit, "Scale:", FieldKind::Real64, spin::kSubGaugeScale, &S::subGaugeScale},
             {kSubGaugePositionEdit, "Position:", FieldKind::Real64, spin::kPosition, &S::subGaugePosition},
             {kSubGaugeAngleEdit, "Angle:", FieldKind::Real32, spin::kAngle, &S::subGaugeAngle}});

  right->addWidget(Group("Unit Scale", grid));
  grid->addWidget(
      AddCheck(QString::fromStdString(variant.dialogs.showUnitScale), kShowUnitScaleCheck, &S::showUnitScale),
      0, 0, 1, 2);
  // This dialog holds the unit scale in single precision.
  AddFields(grid, 1,
            {{kUnitScaleEdit, "Scale:", FieldKind::Real32, spin::kUnitScale, &S::unitScale},
             {kUnitPositionEdit, "Position:", FieldKind::Real64, spin::kPosition, &S::unitPosition},
             {kUnitAngleEdit, "Angle:", FieldKind::Real32, spin::kAngle, &S::unitAngle}});
  right->addStretch();

  auto* columns = new QHBoxLayout;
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

void CGaugeStyleSubDlg::SetPlacement(double scale, double position, float angle) {
  values_.subGaugeScale = scale;
  values_.subGaugePosition = position;
  values_.subGaugeAngle = angle;
  ShowValues();
}

}  // namespace widgets
}  // namespace gauges
