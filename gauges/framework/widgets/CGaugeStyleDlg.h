#pragma once
// "Appearance": the main gauge's style, applied live (command 33412 to the
// window). "Show Diff" is not part of the style: the window reads it when it
// applies the style. "Sub Gauge Appearance" closes as OK with a request the
// window then answers by opening the sub-gauge dialog.

#include <functional>
#include <optional>
#include <string>

#include "gauges/framework/widgets/StyleDialog.h"

namespace gauges {
inline namespace widgets {

class CGaugeStyleDlg : public StyleDialog {
  Q_OBJECT

 public:
  explicit CGaugeStyleDlg(const GaugeVariant& variant, QWidget* parent = nullptr);

  bool ShowDiff() const { return showDiff_; }
  void SetShowDiff(bool shown);
  bool SubGaugeRequested() const { return subGaugeRequested_; }

  // The logo file picker, replaceable like the others; answers a stored path.
  std::function<std::optional<std::string>(const std::string&)> runLogoFileDialog;

 private:
  QWidget* LeftColumn();
  QWidget* RightColumn();
  void OnSelectLogo();
  void OnSubGaugeAppearance();

  QCheckBox* showDiffCheck_ = nullptr;
  QLineEdit* logoFile_ = nullptr;
  bool showDiff_ = false;
  bool subGaugeRequested_ = false;
};

}  // namespace widgets
}  // namespace gauges
