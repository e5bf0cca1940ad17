#pragma once
// The pressure program's one window: the framework's gauge window showing
// the latest pressure as a round gauge or as a digital read-out, with the
// pressure device and its acquisition thread (which publishes the pressure
// block), the logger check, the transducer commands and the pressure
// program's own commands. Digital mode keeps a rectangle of its own, resized
// by its border and zoomed by its own size.

#include <QImage>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Pressure/CBaromixApp.h"
#include "Pressure/OPressureDevice.h"
#include "Pressure/PressureAcquisition.h"
#include "Pressure/PressureGaugeFile.h"
#include "Pressure/ui/CommandIds.h"
#include "gauges/framework/DigitalFace.h"
#include "gauges/framework/GaugeWindow.h"
#include "shared/widgets/DialogRunner.h"

namespace baromix {

class OCircularDlg : public gauges::GaugeWindow {
  Q_OBJECT

 public:
  // The pressure program's own command ids (the shared ones are GaugeWindow's).
  using enum BaromixCommand;
  using WindowMode = PressureGaugeFile::WindowMode;

  // What the window asks of the operator outside its own dialogs; tests
  // answer without a nested loop. An empty path is a cancelled choice.
  struct Prompts {
    std::function<std::string(QWidget* parent)> openCalibrationFile;
    std::function<std::string(QWidget* parent)> saveCalibrationFile;
    // Every modal dialog of the window (the gauge window's runner) and of the dialogs it opens.
    korvane::DialogRunner runDialog = korvane::ModalRunner();
  };

  OCircularDlg(CBaromixApp& app, platform::SoundSink& sounds, QWidget* parent = nullptr);
  ~OCircularDlg() override;

  // Gauge file, face, logger check, device, placement, tray icon, the
  // calibration's registration, the display timer and the acquisition thread.
  void OnInitDialog();
  void StartMeasuring() { OnInitDialog(); }
  // Stops the timer, joins the thread, closes the device; once.
  void Shutdown();

  void LoadGaugeFile();
  bool WriteGaugeFile() override;
  std::unique_ptr<QMenu> BuildContextMenu(QPoint clientPoint) override;
  // Records the calibration path with the title (user label or transducer
  // name) in the template and tells the logger.
  void RegisterCalibration();
  void SetMode(WindowMode mode);

  WindowMode Mode() const { return m_nWindowMode; }
  const gauges::WindowRect& DisplayRect() const { return m_displayRect; }
  const gauges::WindowRect& SavedDigitalRect() const { return m_savedDigitalRect; }
  const QImage& Frame() override;
  OPressureDevice& Device() { return m_device; }
  PressureAcquisition& Acquisition() { return m_acquisition; }
  Prompts& GetPrompts() { return m_prompts; }
  // The dialogs' commands reach the window through here (StopTimer, StartTimer, transducer changed).
  std::function<void(int)> CommandSink();

 protected:
  double LatestValue() const override { return m_acquisition.LatestPressure(); }
  bool OnProgramCommand(int id, int lParam) override;
  void PostGaugeClosed() override { m_app.PostGaugeClosed(); }
  void OnAppAbout() override;
  void RecordModeWords(gauges::OLayoutEntry& entry) override;
  int CursorKindAt(QPoint clientPoint) const override;
  void ResizeDrag(QPoint p) override;
  void OnResizeEnd() override;
  void OnWindowMoved(const gauges::WindowRect& rect) override;
  void OnLeftDoubleClick(QPoint clientPoint) override;
  QRegion WindowShape() const override;
  const QImage& ComposeFrame() override;
  QRegion PendingChange() override;
  void OnTitleChanged() override { RegisterCalibration(); }

 private:
  // The commands of the menus that OnProgramCommand runs.
  void AnswerProgramCommands();
  bool RunZoomCommand(int id);
  bool RunTransducerCommand(int id);
  bool RunLookCommand(int id);
  // Digital mode: the menu that also carries the look commands below.
  std::unique_ptr<QMenu> BuildDigitalMenu();
  // "SelectTransducer..." and "Import and Export"; Always on top, About and Exit.
  void AddTransducerItems(QMenu& menu);
  void AddClosingItems(QMenu& menu);
  void ChooseFont();
  void ChooseLogo();
  void ChooseLogoScale();
  void ApplyTransducer();
  void SelectTransducer();
  void CalibrateTransducers();
  void ImportCalibration();
  void ExportCalibration();
  void ChooseGaugeStyle();
  void SavePosition();
  void ResetPosition();
  void OpenSoundSettings();
  std::string Title() const;
  void MoveToModeRect();

  CBaromixApp& m_app;
  WindowMode m_nWindowMode = PressureGaugeFile::kRound;
  gauges::WindowRect m_displayRect;       // digital: the window; round: the face's read-out
  gauges::WindowRect m_savedDigitalRect;  // where the digital window goes
  int m_nBorderZone = 0;
  // What the digital frame shows: drawn again only when one of them changes.
  struct DigitalShown {
    std::string title, text;
    platform::COLORREF colour = 0;
    bool operator==(const DigitalShown&) const = default;
  };
  DigitalShown DigitalNow();

  gauges::DigitalFace m_digital;
  QImage m_digitalFrame;
  std::optional<DigitalShown> m_digitalShown;
  Prompts m_prompts;
  OPressureDevice m_device;
  PressureAcquisition m_acquisition;
  bool m_bShutDown = false;
};

}  // namespace baromix
