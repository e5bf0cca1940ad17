#pragma once
// The temperature program's window: the temperature in one large read-out
// with its unit above it, the Options menu (calibration, decimals, damping,
// colours, window position) answered as commands, a notification-area icon, and a double-click
// that steps through the temperature units.

#include <string>
#include <vector>

#include "Calorin/CalorinEngine.h"
#include "Calorin/TemperatureGaugeFile.h"
#include "shared/commands/CommandRouter.h"
#include "shared/commands/CommandTarget.h"
#include "shared/widgets/CommandActions.h"
#include "shared/widgets/GaugeDialog.h"

class QLabel;
class QMenuBar;

namespace korvane {
inline namespace widgets {
class CBigText;
}
}  // namespace korvane

namespace calorin {

using korvane::CBigText;
class CCalorinApp;

class CCalorinDlg : public korvane::GaugeDialog, public korvane::CommandTarget {
  Q_OBJECT

 public:
  static constexpr const char* kCaption = "Calorinmeter";

  CCalorinDlg(CCalorinApp& startup, std::string calibrationPath, QWidget* parent = nullptr);
  ~CCalorinDlg() override;

  // Starts the measurement (and the logger when none runs); false when the
  // notification-area icon could not be made.
  void StartMeasuring();

  // The menu commands.
  void OnCalibrations();
  void OnDecimals();
  void OnDamping();
  void OnFrontColor();
  void OnBackgroundColor();
  void OnSetWindowPosition();
  void OnMoveHome();
  void OnAbout();
  void CycleDisplayUnit();

  // Writes the gauge file with the window's current place and the settings.
  bool WriteGaugeFile();

  CalorinEngine& Engine() { return m_engine; }
  CBigText* ReadOut() const { return m_pReadOut; }
  QLabel* UnitLabel() const { return m_pUnitLabel; }
  const CalorinGauge& Gauge() const { return m_gauge; }

 protected:
  // A double-click steps to the next temperature unit.
  void OnDoubleClick() override { CycleDisplayUnit(); }
  // Stops measuring and tells the logger the gauge closed.
  void OnShutdown() override;

 private:
  void BuildWindow();
  void MapCommands();
  QMenuBar* BuildMenu();
  void LoadCalibration();
  void ApplyCalibration(const korvane::CCalibCalorin& calibration);
  void ApplyColors();
  // The system colour dialog on one of the gauge's colours; OK stores it.
  void PickColor(std::uint32_t& colorRef);
  void ShowUnitLabel();
  void RegisterTitle();
  void OnTemperatureShown(const QString& text);

  CCalorinApp& m_startup;
  std::string m_strCalibrationPath;
  std::string m_strGaugePath;
  std::string m_strTitle;
  CalorinGauge m_gauge;
  CalorinEngine m_engine;
  QLabel* m_pUnitLabel = nullptr;
  CBigText* m_pReadOut = nullptr;
  korvane::CommandRouter m_router{[this] { return std::vector<korvane::CommandTarget*>{this}; }};
  korvane::CommandActions* m_pActions = nullptr;
};

}  // namespace calorin
