/*
 * Runs the pressure window from start to shutdown and keeps its round and digital rectangles
 * apart. OnInitDialog loads the gauge file, opens the device, places the window and starts the
 * acquisition last, because that works on the same device. Shutdown stops the acquisition before
 * it closes the device. m_nWindowMode decides which rectangle MoveToModeRect shows and
 * RecordModeWords stores. The calibration is registered under Title(), which is the user label or
 * the device's name.
 */
#include "Pressure/ui/OCircularDlg.h"

#include <QDialog>
#include <QMessageBox>

#include "Pressure/TransducerList.h"
#include "Pressure/ui/TransducerFileDialogs.h"
#include "gauges/framework/GaugeWindowGeometry.h"
#include "shared/process/CEnumProcess.h"
#include "shared/process/LoggerCheck.h"

namespace baromix {

namespace {

gauges::GaugeWindowTraits BaromixTraits(const CBaromixApp& app) {
  gauges::GaugeWindowTraits traits;
  traits.applicationName = app.ApplicationName();
  traits.valueCaption = "Pressure";
  traits.resetPositionCommand = OCircularDlg::kResetPosition;
  return traits;
}

// Four words from `first` on hold left, top, width and height, while a WindowRect holds edges:
// 100, 50, 400, 200 becomes 100, 50, 500, 250. StoreRect is the inverse.
gauges::WindowRect RectOf(const gauges::OLayoutEntry& entry, int first) {
  const auto& w = entry.words;
  return {w[first], w[first + 1], w[first] + w[first + 2], w[first + 1] + w[first + 3]};
}

void StoreRect(gauges::OLayoutEntry& entry, int first, const gauges::WindowRect& r) {
  entry.words[first] = r.left;
  entry.words[first + 1] = r.top;
  entry.words[first + 2] = gauges::Width(r);
  entry.words[first + 3] = gauges::Height(r);
}

}  // namespace

OCircularDlg::OCircularDlg(CBaromixApp& app, platform::SoundSink& sounds, QWidget* parent)
    : gauges::GaugeWindow(PressureGaugeFile::Variant(), BaromixTraits(app), sounds, parent),
      m_app(app),
      m_device(app.ApplicationName(), app.CalibrationPath(), [&app] { app.PostDeviceChanged(); }),
      m_acquisition(m_device, app.Copy().BlockInstance()) {
  setObjectName("129");
  setWindowTitle(QString::fromStdString(app.ApplicationName()));
  m_prompts.openCalibrationFile = ChooseCalFileToOpen;
  m_prompts.saveCalibrationFile = ChooseCalFileToSave;
  // The runner is looked up at each call, so one set later through GetPrompts takes effect too.
  SetDialogRunner([this](QDialog& dialog) { return m_prompts.runDialog(dialog); });
  AnswerProgramCommands();
}

OCircularDlg::~OCircularDlg() { Shutdown(); }

void OCircularDlg::OnInitDialog() {
  LoadGaugeFile();
  InitFace();
  korvane::CEnumProcess processes;
  korvane::StartLoggerIfNeeded(processes, korvane::LaunchSuiteProgram, {__FILE__, __LINE__, __LINE__});
  m_device.Open(false);
  Face().SetTransducerName(m_device.Name());
  PlaceWindow();
  MoveToModeRect();
  // A desktop without a notification area runs the gauge all the same.
  CreateTrayIcon();
  RegisterCalibration();
  OnStartTimer();
  m_acquisition.Start();
}

void OCircularDlg::Shutdown() {
  // An explicit call may be followed by the destructor's; the flag makes the second one return at
  // once.
  if (m_bShutDown) {
    return;
  }
  m_bShutDown = true;
  OnStopTimer();
  // Nothing is sent to other windows: another instance may carry the same title.
  m_acquisition.Stop();
  m_device.Close();
  HideTrayIcon();
}

void OCircularDlg::LoadGaugeFile() {
  contents_ = PressureGaugeFile::Load(m_app.GaugePath()).contents;
  TakeFileContents();
  const gauges::OLayoutEntry& entry = contents_.currentEntry();
  m_nWindowMode = PressureGaugeFile::ModeOf(entry);
  m_savedDigitalRect = RectOf(entry, 6);
  // A stored rectangle without width or height is replaced by one 512 wide and 256 high.
  if (gauges::Width(m_savedDigitalRect) <= 0 || gauges::Height(m_savedDigitalRect) <= 0) {
    m_savedDigitalRect = {256, 256, 768, 512};
  }
  if (m_nWindowMode == PressureGaugeFile::kDigital) {
    m_displayRect = m_savedDigitalRect;
  }
}

bool OCircularDlg::WriteGaugeFile() { return PressureGaugeFile::Save(m_app.GaugePath(), contents_); }

// Words 6 to 9 hold the digital rectangle in both modes. In round mode m_displayRect belongs to
// the face's read-out, so the remembered rectangle is stored instead.
void OCircularDlg::RecordModeWords(gauges::OLayoutEntry& entry) {
  entry.words[5] = m_nWindowMode;
  StoreRect(entry, 6, m_nWindowMode == PressureGaugeFile::kDigital ? m_displayRect : m_savedDigitalRect);
}

void OCircularDlg::RegisterCalibration() {
  m_app.RegisterCalibration(m_app.CalibrationPath(), Title());
  m_app.PostCalibrationChanged();
}

std::string OCircularDlg::Title() const { return showUserLabel_ ? userLabel_ : m_device.Name(); }

std::function<void(int)> OCircularDlg::CommandSink() {
  return [this](int id) { OnCommand(id); };
}

void OCircularDlg::OnAppAbout() {
  QMessageBox::about(this, "About Baromix", "Baromix\nPressure indicator of the Korvane suite");
}

void OCircularDlg::MoveToModeRect() {
  MoveTo(m_nWindowMode == PressureGaugeFile::kDigital ? m_displayRect : windowRect_);
  SetFullRedraw();
}

void OCircularDlg::SetMode(WindowMode mode) {
  if (mode == m_nWindowMode) {
    return;
  }
  // Leaving digital mode remembers where the window was, and entering it restores that place.
  if (mode == PressureGaugeFile::kRound) {
    m_savedDigitalRect = m_displayRect;
  } else {
    m_displayRect = m_savedDigitalRect;
  }
  // Has to change before MoveToModeRect, which picks its rectangle by the mode.
  m_nWindowMode = mode;
  MoveToModeRect();
  setMask(WindowShape());
  update();
}

}  // namespace baromix
