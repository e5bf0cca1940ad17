/*
 * Binds controls to the fields of a style, so that one set of loops can show, read and store them.
 * AddFields, AddCheck and AddText each make a control, record it with a pointer to its style
 * member and connect its edit signal. An edit by the operator writes values_ and then calls
 * ApplyLive, which sends the apply command. ShowValues, TakeValues and GetStyle walk the same
 * lists, so a control added through these methods takes part in all three without more code.
 */
#include "gauges/framework/widgets/StyleDialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/gui/GdiPainter.h"
#include "platform/text/Windows1252.h"
#include "shared/widgets/ControlId.h"
#include "shared/widgets/DialogButtons.h"

namespace gauges {
inline namespace widgets {

namespace {

// Brings the three numeric field types to double, which holds each 32-bit count and float exactly.
double Read(const GAUGESTYLE_T& style, const StyleMember& member) {
  return std::visit([&](auto field) { return static_cast<double>(style.*field); }, member);
}

// Casts back to the type of the field; a count loses any fraction, so 7.9 is stored as 7. The
// reference is stripped because decltype of a member reached through a pointer is a reference
// type.
void Write(GAUGESTYLE_T& style, const StyleMember& member, double value) {
  std::visit(
      [&](auto field) { style.*field = static_cast<std::remove_reference_t<decltype(style.*field)>>(value); },
      member);
}

std::optional<COLORREF> PickColour(const korvane::DialogRunner& run, COLORREF current, QWidget* parent) {
  // A COLORREF keeps red in its lowest byte: 0xFF8040 is red 64, green 128, blue 255. The return
  // below packs the bytes in the same order.
  QColorDialog dialog(QColor(current & 0xFF, (current >> 8) & 0xFF, (current >> 16) & 0xFF), parent);
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  if (run(dialog) != QDialog::Accepted) return std::nullopt;
  const QColor chosen = dialog.selectedColor();
  // An invalid colour counts as a cancelled pick.
  if (!chosen.isValid()) return std::nullopt;
  return static_cast<COLORREF>(chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16));
}

}  // namespace

StyleDialog::StyleDialog(const GaugeVariant& variant, int applyCommand, QWidget* parent)
    : QDialog(parent), variant_(variant), applyCommand_(applyCommand) {
  // Both pickers read runDialog when they run, so a runner assigned after construction is used.
  runColorDialog = [this](COLORREF current) { return PickColour(runDialog, current, this); };
  runFontDialog = [this](const platform::LogFont& font, COLORREF colour) {
    return RunNumberFontDialog(runDialog, font, colour, this);
  };
}

void StyleDialog::AddFields(QGridLayout* grid, int row, std::initializer_list<StyleFieldSpec> specs) {
  for (const StyleFieldSpec& spec : specs) {
    auto* field = new StyleSpinField(spec.kind, spec.rule, this);
    korvane::WithControlId(field, spec.id);
    grid->addWidget(new QLabel(spec.caption, this), row, 0);
    grid->addWidget(field, row++, 1);
    fields_.emplace_back(spec, field);
    // The spec is captured by value because the initializer list is gone once AddFields returns.
    // The signal comes from typing and stepping, not from SetValue, so ShowValues sends no
    // commands.
    connect(field, &StyleSpinField::valueEdited, this, [this, spec, field] {
      Write(values_, spec.member, field->Value());
      ApplyLive();
    });
  }
}

QCheckBox* StyleDialog::AddCheck(const QString& text, int id, std::int32_t GAUGESTYLE_T::*member) {
  auto* check = new QCheckBox(text, this);
  korvane::WithControlId(check, id);
  checks_.emplace_back(member, check);
  // clicked fires for the operator only; toggled would also fire when ShowValues sets the box.
  connect(check, &QCheckBox::clicked, this, [this, member, check] {
    values_.*member = check->isChecked() ? 1 : 0;
    ApplyLive();
  });
  return check;
}

QLineEdit* StyleDialog::AddText(int id, std::string GAUGESTYLE_T::*member) {
  auto* edit = new QLineEdit(this);
  korvane::WithControlId(edit, id);
  texts_.emplace_back(member, edit);
  // textEdited, unlike textChanged, stays quiet when ShowValues fills the edit.
  connect(edit, &QLineEdit::textEdited, this, [this, member](const QString& text) {
    values_.*member = platform::toWindows1252(text);
    ApplyLive();
  });
  return edit;
}

QPushButton* StyleDialog::AddButton(const QString& text, int id, std::function<void()> handler) {
  QPushButton* button = korvane::CommandButton(text, id, this);
  connect(button, &QPushButton::clicked, this, std::move(handler));
  return button;
}

QWidget* StyleDialog::CommonButtons() {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(AddButton("Preview", kPreviewButton, [this] { OnPreview(); }));
  layout->addWidget(AddButton("Default Setting", kDefaultSettingButton, [this] { OnDefaultSetting(); }));
  return row;
}

// The new grid is handed back through the reference and belongs to the group, so the caller must
// not delete it.
QGroupBox* StyleDialog::Group(const QString& title, QGridLayout*& grid) {
  auto* group = new QGroupBox(title, this);
  grid = new QGridLayout(group);
  return group;
}

QGroupBox* StyleDialog::GaugeStyleGroup() {
  QGridLayout* grid = nullptr;
  QGroupBox* group = Group("Gauge Style", grid);
  AddFields(grid, 0,
            {{kStartFromEdit, "Start From", FieldKind::Real32, spin::kStartStop, &GAUGESTYLE_T::startFrom},
             {kStopAtEdit, "Stop At", FieldKind::Real32, spin::kStartStop, &GAUGESTYLE_T::stopAt},
             {kMajorDivEdit, "Major Div", FieldKind::Count, spin::kMajor, &GAUGESTYLE_T::majorDiv},
             {kMediumDivEdit, "Medium Div", FieldKind::Count, spin::kMedium, &GAUGESTYLE_T::mediumDiv},
             {kMinorDivEdit, "Minor Div", FieldKind::Count, spin::kMinor, &GAUGESTYLE_T::minorDiv},
             {kNumberDivEdit, "Number Div", FieldKind::Count, spin::kMajor, &GAUGESTYLE_T::numberDiv}});
  // Row 6 comes right after the six fields in rows 0 to 5; the button spans both columns.
  grid->addWidget(AddButton("Gauge Color", kGaugeColorButton, [this] { OnGaugeColor(); }), 6, 0, 1, 2);
  return group;
}

QGroupBox* StyleDialog::NumbersGroup(const QString& title, const char* caption) {
  QGridLayout* grid = nullptr;
  QGroupBox* group = Group(title, grid);
  AddFields(grid, 0,
            {{kNumberScaleEdit, caption, FieldKind::Real64, spin::kScale, &GAUGESTYLE_T::numberScale}});
  grid->addWidget(AddButton("&Font", kFontButton, [this] { OnFont(); }), 1, 0, 1, 2);
  return group;
}

// The kind sets how the spin field holds and shows the scale: Real32 rounds to float and shows six
// digits, Real64 shows up to fifteen.
QGroupBox* StyleDialog::UnitScaleGroup(FieldKind unitScaleKind) {
  QGridLayout* grid = nullptr;
  QGroupBox* group = Group("Unit Scale", grid);
  grid->addWidget(AddCheck(QString::fromStdString(variant_.dialogs.showUnitScale), kShowUnitScaleCheck,
                           &GAUGESTYLE_T::showUnitScale),
                  0, 0, 1, 2);
  AddFields(
      grid, 1,
      {{kUnitScaleEdit, "Scale:", unitScaleKind, spin::kUnitScale, &GAUGESTYLE_T::unitScale},
       {kUnitPositionEdit, "Position:", FieldKind::Real64, spin::kPosition, &GAUGESTYLE_T::unitPosition},
       {kUnitAngleEdit, "Angle:", FieldKind::Real32, spin::kAngle, &GAUGESTYLE_T::unitAngle}});
  return group;
}

void StyleDialog::AddSubGaugePlacement(QGridLayout* grid, int row) {
  AddFields(
      grid, row,
      {{kSubGaugeScaleEdit, "Scale:", FieldKind::Real64, spin::kSubGaugeScale, &GAUGESTYLE_T::subGaugeScale},
       {kSubGaugePositionEdit, "Position:", FieldKind::Real64, spin::kPosition,
        &GAUGESTYLE_T::subGaugePosition},
       {kSubGaugeAngleEdit, "Angle:", FieldKind::Real32, spin::kAngle, &GAUGESTYLE_T::subGaugeAngle}});
}

// edited_ and initial_ are written here only, so they keep the given style through every later
// change.
void StyleDialog::SetStyle(const GAUGESTYLE_T& style) {
  edited_ = initial_ = values_ = style;
  ShowValues();
}

// Rounding in a spin field does not reach values_, which keeps its full value until that field is
// edited or taken.
void StyleDialog::ShowValues() {
  for (auto& [spec, field] : fields_) field->SetValue(Read(values_, spec.member));
  for (auto& [member, check] : checks_) check->setChecked(values_.*member != 0);
  for (auto& [member, edit] : texts_) edit->setText(platform::fromWindows1252(values_.*member));
}

// Starts from the given style so that fields without a control in this dialog pass through
// unchanged.
GAUGESTYLE_T StyleDialog::GetStyle() const {
  GAUGESTYLE_T style = edited_;
  for (const auto& [spec, field] : fields_) Write(style, spec.member, Read(values_, spec.member));
  for (const auto& [member, check] : checks_) style.*member = values_.*member;
  for (const auto& [member, edit] : texts_) style.*member = values_.*member;
  // The colours and the font are set by buttons and are in none of the lists, so they are copied
  // by name.
  style.gaugeColor = values_.gaugeColor;
  style.numberFont = values_.numberFont;
  style.numberFontColor = values_.numberFontColor;
  // A number scale of 0 or below is replaced by 1.5 in the result; values_ itself is not
  // corrected.
  if (style.numberScale <= 0.0) style.numberScale = 1.5;
  return style;
}

// Gives null for an id that has no numeric field in this dialog.
StyleSpinField* StyleDialog::Field(int id) const {
  for (const auto& [spec, field] : fields_) {
    if (spec.id == id) return field;
  }
  return nullptr;
}

// Stops at the first refused number; fields before it have already been stored in values_. Check
// boxes are left out because each click has already stored its state.
bool StyleDialog::TakeValues() {
  for (auto& [spec, field] : fields_) {
    const auto value = field->Take();
    if (!value) return false;
    Write(values_, spec.member, *value);
  }
  for (auto& [member, edit] : texts_) values_.*member = platform::toWindows1252(edit->text());
  return true;
}

// The command carries no style data, so callers must update values_ first. changed_ is set before
// the emit so that a directly connected receiver already sees it.
void StyleDialog::ApplyLive() {
  changed_ = true;
  emit commandSent(applyCommand_, 0);
}

// Closing with OK takes the values but sends no apply command of its own.
void StyleDialog::accept() {
  if (TakeValues()) QDialog::accept();
}

void StyleDialog::OnGaugeColor() {
  if (const auto colour = runColorDialog(values_.gaugeColor)) {
    values_.gaugeColor = *colour;
    ApplyLive();
  }
}

void StyleDialog::OnFont() {
  if (const auto choice = runFontDialog(values_.numberFont, values_.numberFontColor)) {
    values_.numberFont = choice->font;
    values_.numberFontColor = choice->colour;
    ApplyLive();
  }
}

void StyleDialog::OnPreview() {
  // A refused number sends nothing, so the window keeps its last state.
  if (TakeValues()) ApplyLive();
}

void StyleDialog::OnDefaultSetting() {
  // Only the dialog's own numbers take the defaults: colours, font, texts and check boxes stay.
  GAUGESTYLE_T defaults = values_;
  defaults.ApplyDefaultSetting();
  for (auto& [spec, field] : fields_) Write(values_, spec.member, Read(defaults, spec.member));
  // Showing the values raises no edit signals, so the command is sent explicitly, once for the
  // whole set.
  ShowValues();
  ApplyLive();
}

}  // namespace widgets
}  // namespace gauges
