#pragma once
// "Gauge Scale Properties" / "Sub Gauge Properties": one gauge scale (limits,
// unit, alarm, multiplier) with the dial geometry held in a style copy, which
// "Advance..." edits in the appearance dialog.

#include <QDialog>
#include <functional>

#include "gauges/framework/records/GAUGESTYLE_T.h"
#include "gauges/framework/records/GaugeVariant.h"
#include "gauges/framework/records/OGauge.h"
#include "shared/widgets/DialogRunner.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace gauges {
inline namespace widgets {

class OGaugePropDlg : public QDialog {
 public:
  enum Control : int {
    kLowerEdit = 1150,
    kUpperEdit,
    kUnitsCombo,
    kAlarmEdit,
    kEnableAlarmCheck,
    kSubGaugeCheck,
    kMultiplierEdit,
    kStartFromEdit,
    kStopAtEdit,
    kMajorDivEdit,
    kMediumDivEdit,
    kMinorDivEdit,
    kNumberDivEdit,
    kAdvanceButton,
  };

  explicit OGaugePropDlg(const GaugeVariant& variant, QWidget* parent = nullptr);

  void SetGauge(const OGauge& gauge, bool mainGauge);
  void GetGauge(OGauge& gauge) const;
  // The whole style copy (the gauge window hands in the current main or sub style).
  void SetStyle(const GAUGESTYLE_T& style);
  const GAUGESTYLE_T& Style() const { return style_; }
  bool SubGaugeChecked() const { return subGauge_; }
  void SetSubGaugeChecked(bool checked);

  // "Advance...": edits the style copy; replaceable (tests answer without a nested loop).
  std::function<bool(GAUGESTYLE_T&)> runAdvance;
  // Runs the appearance dialog and what it opens (the window's runner, so tests answer them).
  korvane::DialogRunner runDialog = korvane::ModalRunner();

  // Reads the fields; refuses the dialog's messages' cases and stays open.
  void accept() override;

  // "%d - %d %s", "%d %s" (upper) or "%d %s" (lower), cut to 49 characters.
  static std::string GaugeName(std::int32_t lower, std::int32_t upper, const std::string& unit);

 private:
  QLineEdit* Edit(int id);
  void ShowFields();
  void ShowGeometry();
  bool TakeFields();
  void OnAdvance();

  const GaugeVariant& variant_;
  std::int32_t lower_ = 0, upper_ = 0, unitIndex_ = -1;
  std::string unitName_;
  float alarmValue_ = 0.0f;
  bool alarmEnabled_ = false, subGauge_ = false, mainGauge_ = true;
  std::uint32_t multiplier_ = 1;
  GAUGESTYLE_T style_;
  QComboBox* units_ = nullptr;
  QCheckBox* enableAlarm_ = nullptr;
  QCheckBox* subGaugeCheck_ = nullptr;
  QPushButton* advance_ = nullptr;
};

}  // namespace widgets
}  // namespace gauges
