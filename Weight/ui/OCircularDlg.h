#pragma once
// The weight program's one window: the framework's round gauge window
// showing the latest weight, with the weight device and thread, the winch
// marker copy and the weight program's commands; it starts the logger when
// none runs.

#include <memory>
#include <optional>
#include <string>

#include "Weight/OWeightDevice.h"
#include "Weight/WeightThread.h"
#include "Weight/ui/CommandIds.h"
#include "gauges/framework/GaugeWindow.h"

namespace heftor {

class CHeftorApp;
struct CalibrationContext;

class OCircularDlg : public gauges::GaugeWindow {
  Q_OBJECT

 public:
  // The weight program's own command ids (the shared ones are GaugeWindow's).
  using enum HeftorCommand;

  OCircularDlg(CHeftorApp& app, platform::SoundSink& sounds, QWidget* parent = nullptr);
  ~OCircularDlg() override;

  // The window's initialisation, in the order the program needs it: gauge
  // file, face, logger, weight device, placement, tray icon, title, timer,
  // weight thread, winch marker.
  void OnInitDialog();
  // Stops the timer and the weight thread, closes the raw block, gives the
  // winch marker back and frees the records; once.
  void DestroyWindow();

  // The gauge file.
  bool LoadGaugeFile();
  bool ReadGaugeFile();
  bool WriteGaugeFile() override;

  void PublishTitle();
  std::unique_ptr<QMenu> BuildContextMenu(QPoint clientPoint) override;
  // Appearance, a changed transducer (32809) and the inline tension notice
  // (LoadPin only) (CircularDlgNotices.cpp); false for any other command.
  bool OnDialogCommand(int id, int lParam);
  // Reloads the transducer (telling the logger when `notify`) and redraws.
  void OnTransducerChanged(bool notify = true);

  // The transducer dialogs' commands (CircularDlgCalibration.cpp); false for any other id.
  bool OnCalibrationCommand(int id);
  void OnSelectLoadcell();
  void CalibrateTransducer();
  void OnPreference();
  void OnImportCalibration();
  void OnExportCalibration();
  CalibrationContext MakeCalibrationContext();

  OWeightDevice& Device() { return m_device; }
  LatestWeight& Latest() { return m_latest; }
  std::int32_t SingleWinchFlag() const { return m_nSingleWinchFlag; }

 protected:
  double LatestValue() const override { return m_latest.Load(); }
  bool OnProgramCommand(int id, int lParam) override;
  void OnSheaveAngle();
  void OnSetMinMaxTension();
  void PostGaugeClosed() override;
  void OnAppAbout() override;
  void RecordModeWords(gauges::OLayoutEntry& entry) override;
  void OnTitleChanged() override { PublishTitle(); }

 private:
  void LoadTransducer(bool notify);
  void TakeWinchMarker();
  // The commands of the menus that OnProgramCommand runs.
  void AnswerProgramCommands();

  CHeftorApp& m_app;
  std::int32_t m_nTransducerKind = 0;
  double m_dMinTension = 0.0, m_dMaxTension = 0.0, m_dSliderRange = 0.0;  // never saved
  std::int32_t m_nSingleWinchFlag = 0;
  LatestWeight m_latest;
  OWeightDevice m_device;
  std::unique_ptr<WeightThread> m_pWeightThread;
  bool m_bDestroyed = false;
};

}  // namespace heftor
