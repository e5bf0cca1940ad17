/*
 * Builds the controls of a style dialog and ties them to the style held in the inherited values_.
 * The constructor makes two columns, and the inherited Add helpers pair a control id with a member
 * of S. Two things are handled by hand: the logo path, which a picker can replace, and the
 * difference flag, which lives in showDiff_ and not in S. Both update their state first and call
 * ApplyLive last. The sub-gauge button instead sets a flag and accepts the dialog.
 */
#include "gauges/framework/widgets/CGaugeStyleDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gauges/framework/widgets/CPreviewFileDlg.h"
#include "platform/text/Windows1252.h"
#include "shared/widgets/ControlId.h"
#include "shared/widgets/DialogButtons.h"

namespace gauges {
inline namespace widgets {

using S = GAUGESTYLE_T;

CGaugeStyleDlg::CGaugeStyleDlg(const GaugeVariant& variant, QWidget* parent)
    : StyleDialog(variant, variant.commands.applyMainStyle, parent) {
  setObjectName("164");
  setWindowTitle("Appearance");
  // OnSelectLogo calls this without testing it, so it must never be left empty: an empty
  // std::function throws when called. Setting it here gives a working default that a caller can
  // replace once the dialog is constructed.
  runLogoFileDialog = [this](const std::string& current) { return RunLogoFileDialog(current, this); };
  auto* columns = new QHBoxLayout;
  columns->addWidget(LeftColumn());
  columns->addWidget(RightColumn());
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(CommonButtons());
  buttons->addWidget(
      AddButton("Sub Gauge Appearance", kSubGaugeAppearanceButton, [this] { OnSubGaugeAppearance(); }));
  buttons->addStretch();
  buttons->addWidget(korvane::OkCancelButtons(this));
  // The inner layouts have no parent until addLayout hands them to this one, which the dialog
  // owns.
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  layout->addLayout(buttons);
  korvane::KeepSpaceFromButtons(this);
}

// Stacks the groups from top to bottom in a borderless column; the closing stretch takes up spare
// height so that the groups stay together at the top.
QWidget* CGaugeStyleDlg::LeftColumn() {
  auto* column = new QWidget(this);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(GaugeStyleGroup());

  layout->addWidget(NumbersGroup("Gauge Numbers", "Scale:"));

  // Group points this at the layout of the group it has just made. The variable is reused, so all
  // rows of one group must be added before the next call to Group, or they land in the wrong box.
  QGridLayout* grid = nullptr;
  layout->addWidget(Group("Logo", grid));
  // Kept in a member because OnSelectLogo writes the picked path into it.
  logoFile_ = AddText(kLogoFileEdit, &S::logoFile);
  logoFile_->setMinimumWidth(160);
  grid->addWidget(logoFile_, 0, 0);
  grid->addWidget(AddButton("Select...", kSelectLogoButton, [this] { OnSelectLogo(); }), 0, 1);
  // Fields start at row 1 because row 0 already holds the path and its button. Each field takes
  // one row, so these three fill rows 1 to 3.
  AddFields(grid, 1,
            {{kLogoScaleEdit, "Scale:", FieldKind::Real64, spin::kScale, &S::logoScale},
             {kLogoPositionEdit, "Position:", FieldKind::Real64, spin::kPosition, &S::logoPosition},
             {kLogoAngleEdit, "Angle:", FieldKind::Real32, spin::kAngle, &S::logoAngle}});

  layout->addWidget(Group("Sub Gauge", grid));
  grid->addWidget(
      AddCheck(QString::fromStdString(variant_.dialogs.showSubGauge), kShowSubGaugeCheck, &S::showSubGauge),
      0, 0, 1, 2);
  AddSubGaugePlacement(grid, 1);

  auto* company = new QHBoxLayout;
  company->addWidget(new QLabel("Company:", this));
  company->addWidget(AddText(kCompanyEdit, &S::companyText));
  layout->addLayout(company);
  layout->addStretch();
  return column;
}

// Arranges the groups in a grid: label and unit scale in column 0, the three read-outs in column
// 1.
QWidget* CGaugeStyleDlg::RightColumn() {
  auto* column = new QWidget(this);
  auto* layout = new QGridLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);

  QGridLayout* grid = nullptr;
  layout->addWidget(Group("Label", grid), 0, 0);
  grid->addWidget(AddCheck("Show Label", kShowLabelCheck, &S::showLabel), 0, 0, 1, 2);
  grid->addWidget(
      AddCheck(QString::fromStdString(variant_.dialogs.userLabel), kShowUserLabelCheck, &S::showUserLabel), 1,
      0);
  grid->addWidget(AddText(kUserLabelEdit, &S::userLabel), 1, 1);
  AddFields(grid, 2,
            {{kLabelScaleEdit, "Scale:", FieldKind::Real64, spin::kScale, &S::labelScale},
             {kLabelPositionEdit, "Position:", FieldKind::Real64, spin::kPosition, &S::labelPosition},
             {kLabelAngleEdit, "Angle:", FieldKind::Real32, spin::kAngle, &S::labelAngle}});

  layout->addWidget(UnitScaleGroup(FieldKind::Real64), 1, 0);

  layout->addWidget(Group("Gauge Read Out", grid), 0, 1);
  AddFields(grid, 0,
            {{kReadOutScaleEdit, "Scale:", FieldKind::Real64, spin::kReadOutScale, &S::readOutScale},
             {kReadOutPositionEdit, "Position:", FieldKind::Real64, spin::kPosition, &S::readOutPosition},
             {kReadOutAngleEdit, "Angle:", FieldKind::Real32, spin::kAngle, &S::readOutAngle}});

  layout->addWidget(Group("Max Read Out", grid), 1, 1);
  grid->addWidget(AddCheck("Show Max Title", kShowMaxTitleCheck, &S::showMaxTitle), 0, 0, 1, 2);
  AddFields(grid, 1,
            {{kMaxScaleEdit, "Scale:", FieldKind::Real64, spin::kScale, &S::maxScale},
             {kMaxPositionEdit, "Position:", FieldKind::Real64, spin::kPosition, &S::maxPosition},
             {kMaxAngleEdit, "Angle:", FieldKind::Real32, spin::kAngle, &S::maxAngle}});

  layout->addWidget(Group("Differential Read Out", grid), 2, 1);
  AddFields(grid, 0,
            {{kDiffScaleEdit, "Scale:", FieldKind::Real64, spin::kScale, &S::diffScale},
             {kDiffPositionEdit, "Position:", FieldKind::Real64, spin::kPosition, &S::diffPosition},
             {kDiffAngleEdit, "Angle:", FieldKind::Real32, spin::kAngle, &S::diffAngle}});
  // Made directly, not with AddCheck, since there is no member of S to bind it to. Three fields
  // from row 0 fill rows 0 to 2, which puts the box on row 3.
  showDiffCheck_ = new QCheckBox("Show Diff", this);
  korvane::WithControlId(showDiffCheck_, kShowDiffCheck);
  grid->addWidget(showDiffCheck_, 3, 0, 1, 2);
  // The clicked signal comes from the user only. With toggled, the setChecked in SetShowDiff would
  // also apply the style.
  connect(showDiffCheck_, &QCheckBox::clicked, this, [this](bool checked) {
    // Must be stored before ApplyLive, because ShowDiff() is read while the style is being
    // applied.
    showDiff_ = checked;
    ApplyLive();
  });
  // The groups use rows 0 to 2; the empty row 3 absorbs the spare height.
  layout->setRowStretch(3, 1);
  layout->setAlignment(Qt::AlignTop);
  return column;
}

// Sets flag and box together, as setChecked does not run the clicked handler that would otherwise
// update the flag. Nothing is applied here.
void CGaugeStyleDlg::SetShowDiff(bool shown) {
  showDiff_ = shown;
  showDiffCheck_->setChecked(shown);
}

// A cancelled picker gives nullopt and changes nothing. Otherwise the path goes into values_ in
// its stored encoding and into the edit box as Unicode, so the two agree by the time ApplyLive
// runs.
void CGaugeStyleDlg::OnSelectLogo() {
  if (const auto path = runLogoFileDialog(values_.logoFile)) {
    values_.logoFile = *path;
    logoFile_->setText(platform::fromWindows1252(*path));
    ApplyLive();
  }
}

void CGaugeStyleDlg::OnSubGaugeAppearance() {
  // Set before accept(), which emits its signals at once, so that a receiver already sees the
  // request. After a plain OK it stays false.
  subGaugeRequested_ = true;
  accept();
}

}  // namespace widgets
}  // namespace gauges
