#pragma once
// The flow meter's window "Flow Meter": the rate and the volume in two large
// read-outs with their unit labels, side by side in a wide window and stacked
// in a tall one; the Options and View menus, a notification-area icon, and a
// double-click that opens the units dialog.

#include <string>

#include "Flow/FlowEngine.h"
#include "Flow/FlowGaugeFile.h"
#include "shared/commands/CommandRouter.h"
#include "shared/widgets/CommandActions.h"
#include "shared/widgets/GaugeDialog.h"

class QAction;
class QLabel;
class QMenuBar;

namespace korvane {
inline namespace widgets {
class CBigText;
}
}  // namespace korvane

namespace rivulon {

class CCascadixApp;

class CCascadixDlg : public korvane::GaugeDialog, public korvane::CommandTarget {
  Q_OBJECT

 public:
  static constexpr const char* kCaption = "Flow Meter";

  CCascadixDlg(CCascadixApp& startup, std::string calibrationPath, QWidget* parent = nullptr);
  ~CCascadixDlg() override;

  // Creates the notification-area icon (where the desktop has one), starts
  // the measurement and resets the volume.
  void StartMeasuring();

  // The commands.
  void OnResetVolume();
  void OnCalibrations();
  void OnDecimals();
  void OnSignalType();
  void OnUnits();
  void OnSetWindowPosition();
  void OnAlwaysOnTop();
  void OnMoveHome();
  void OnAbout();

  // Writes the gauge file with the window's current place and the settings.
  bool WriteGaugeFile();
  // Places the read-outs and labels for the window's size.
  void LayOut();

  FlowEngine& Engine() { return m_engine; }
  korvane::CBigText* RateReadOut() const { return m_pRateReadOut; }
  korvane::CBigText* VolumeReadOut() const { return m_pVolumeReadOut; }
  QLabel* RateLabel() const { return m_pRateLabel; }
  QLabel* VolumeLabel() const { return m_pVolumeLabel; }
  QAction* AlwaysOnTopAction() const { return m_pTopAction; }
  const FlowGauge& Gauge() const { return m_gauge; }
  const std::string& CalibrationPath() const { return m_strCalibrationPath; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // A double-click opens the units dialog.
  void OnDoubleClick() override { OnUnits(); }
  // Stops measuring and tells the logger the gauge closed.
  void OnShutdown() override;

 private:
  void BuildWindow();
  void MapCommands();
  QMenuBar* BuildMenu();
  void ApplyTopmost();
  void ShowLabels();
  // The caption from the title, the template entry, GN_CALIBRATION_CHANGED.
  void RegisterTitle();
  // After an accepted calibration or signal type: coefficients, file, GN_DEVICE_CHANGED.
  void CalibrationChanged();
  void OnValuesShown(const QString& rateText, const QString& volumeText);
  FlowDisplay DisplayFromGauge() const;

  CCascadixApp& m_startup;
  std::string m_strCalibrationPath;
  std::string m_strGaugePath;
  FlowGauge m_gauge;
  FlowEngine m_engine;
  // The window answers its own commands.
  korvane::CommandRouter m_router{[this] { return std::vector<korvane::CommandTarget*>{this}; }};
  korvane::CommandActions* m_pActions = nullptr;
  QMenuBar* m_pMenu = nullptr;
  QLabel* m_pRateLabel = nullptr;
  QLabel* m_pVolumeLabel = nullptr;
  korvane::CBigText* m_pRateReadOut = nullptr;
  korvane::CBigText* m_pVolumeReadOut = nullptr;
  QAction* m_pTopAction = nullptr;
};

}  // namespace rivulon
