#pragma once
// What the two appearance dialogs share: a style edited while the gauge
// window shows each change. The dialog keeps the style it was given (the
// edited and the initial copy) and one member per control; every change of a
// control updates its member, marks the dialog changed and sends the apply
// command to the window. GetStyle is the edited copy with every control's
// member written over its field.

#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "gauges/framework/records/GAUGESTYLE_T.h"
#include "gauges/framework/records/GaugeVariant.h"
#include "gauges/framework/widgets/OMyFontDialog.h"
#include "gauges/framework/widgets/StyleSpinField.h"
#include "shared/widgets/DialogRunner.h"

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace gauges {
inline namespace widgets {

// Control ids of the appearance dialogs (both use the same id for the same field).
enum StyleControl : int {
  kStartFromEdit = 1200,
  kStopAtEdit,
  kMajorDivEdit,
  kMediumDivEdit,
  kMinorDivEdit,
  kNumberDivEdit,
  kGaugeColorButton,
  kNumberScaleEdit,
  kFontButton,
  kLogoFileEdit,
  kSelectLogoButton,
  kLogoScaleEdit,
  kLogoPositionEdit,
  kLogoAngleEdit,
  kShowLabelCheck,
  kShowUserLabelCheck,
  kUserLabelEdit,
  kLabelScaleEdit,
  kLabelPositionEdit,
  kLabelAngleEdit,
  kCompanyEdit,
  kShowUnitScaleCheck,
  kUnitScaleEdit,
  kUnitPositionEdit,
  kUnitAngleEdit,
  kReadOutScaleEdit,
  kReadOutPositionEdit,
  kReadOutAngleEdit,
  kShowMaxTitleCheck,
  kMaxScaleEdit,
  kMaxPositionEdit,
  kMaxAngleEdit,
  kDiffScaleEdit,
  kDiffPositionEdit,
  kDiffAngleEdit,
  kShowSubGaugeCheck,
  kSubGaugeScaleEdit,
  kSubGaugePositionEdit,
  kSubGaugeAngleEdit,
  kPreviewButton = 1240,
  kDefaultSettingButton,
  kSubGaugeAppearanceButton,
  kShowDiffCheck = 1252,
};

using StyleMember =
    std::variant<double GAUGESTYLE_T::*, float GAUGESTYLE_T::*, std::uint32_t GAUGESTYLE_T::*>;

// One numeric edit: its id, caption, how the dialog holds it, its spin and its field.
struct StyleFieldSpec {
  int id;
  const char* caption;
  FieldKind kind;
  SpinRule rule;
  StyleMember member;
};

class StyleDialog : public QDialog {
  Q_OBJECT

 public:
  void SetStyle(const GAUGESTYLE_T& style);
  GAUGESTYLE_T GetStyle() const;
  const GAUGESTYLE_T& InitialStyle() const { return initial_; }
  // Set by the first live change.
  bool Changed() const { return changed_; }
  StyleSpinField* Field(int id) const;

  // The pickers, replaceable (tests answer them without a nested loop).
  std::function<std::optional<COLORREF>(COLORREF)> runColorDialog;
  std::function<std::optional<FontChoice>(const platform::LogFont&, COLORREF)> runFontDialog;
  // Runs the colour and font dialogs the pickers open (the window's runner).
  korvane::DialogRunner runDialog = korvane::ModalRunner();

  // Takes every control's value (the data-exchange message on a bad number) and closes.
  void accept() override;

 signals:
  // The apply command to the window (lParam 0).
  void commandSent(int id, int lParam);

 protected:
  StyleDialog(const GaugeVariant& variant, int applyCommand, QWidget* parent);

  // A group of numeric edits with spins, laid out one per row from `row`.
  void AddFields(QGridLayout* grid, int row, std::initializer_list<StyleFieldSpec> specs);
  QCheckBox* AddCheck(const QString& text, int id, std::int32_t GAUGESTYLE_T::*member);
  QLineEdit* AddText(int id, std::string GAUGESTYLE_T::*member);
  QPushButton* AddButton(const QString& text, int id, std::function<void()> handler);
  QWidget* CommonButtons();
  // A titled group whose grid the caller fills.
  QGroupBox* Group(const QString& title, QGridLayout*& grid);
  // The groups both dialogs show: "Gauge Style" (start, stop, divisions,
  // "Gauge Color"), the number scale with "&Font", the unit scale (its scale
  // held as `unitScaleKind`), and the sub dial's scale, position and angle from `row`.
  QGroupBox* GaugeStyleGroup();
  QGroupBox* NumbersGroup(const QString& title, const char* caption);
  QGroupBox* UnitScaleGroup(FieldKind unitScaleKind);
  void AddSubGaugePlacement(QGridLayout* grid, int row);

  // The members shown in the controls.
  void ShowValues();
  // Every edit's text into its member; false after a data-exchange message.
  bool TakeValues();
  void ApplyLive();

  void OnGaugeColor();
  void OnFont();
  void OnPreview();
  void OnDefaultSetting();

  const GaugeVariant& variant_;
  GAUGESTYLE_T values_;  // the controls' members

 private:
  int applyCommand_;
  GAUGESTYLE_T edited_, initial_;
  bool changed_ = false;
  std::vector<std::pair<StyleFieldSpec, StyleSpinField*>> fields_;
  std::vector<std::pair<std::int32_t GAUGESTYLE_T::*, QCheckBox*>> checks_;
  std::vector<std::pair<std::string GAUGESTYLE_T::*, QLineEdit*>> texts_;
};

// The spin rules of both dialogs.
namespace spin {
inline constexpr SpinRule kStartStop{1.0, 1.0, 12.0, true};
inline constexpr SpinRule kMajor{1.0, 1.0, 50.0, false};
inline constexpr SpinRule kMedium{1.0, 1.0, 10.0, false};
inline constexpr SpinRule kMinor{1.0, 1.0, 20.0, false};
inline constexpr SpinRule kAngle{0.1, 0.1, 12.0, true};
inline constexpr SpinRule kPosition{0.01, 0.0, 1.0, false};
inline constexpr SpinRule kScale{0.1, 0.1, 5.0, false};
inline constexpr SpinRule kReadOutScale{0.1, 0.1, 10.0, false};
inline constexpr SpinRule kSubGaugeScale{0.1, 0.1, 2.0, false};
inline constexpr SpinRule kUnitScale{0.1, 0.1, 3.0, false};
}  // namespace spin

}  // namespace widgets
}  // namespace gauges
