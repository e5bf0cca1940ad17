/*
 * Runs the life of the weight window, from start-up to an orderly shutdown. OnInitDialog loads the
 * gauge file and the transducer, then starts the timer and a thread that shares the device and the
 * latest value with the window. DestroyWindow undoes this in an order that stops the users of the
 * device before closing it. In between, the file methods read and write the gauge contents, and
 * PublishTitle registers the current title for the calibration path.
 */
#include "Weight/ui/OCircularDlg.h"

#include <QApplication>

#include "Weight/CHeftorApp.h"
#include "Weight/LoggerStart.h"
#include "Weight/WinchSetting.h"
#include "Weight/ui/CAboutDlg.h"
#include "platform/files/WindowsPath.h"
#include "shared/process/CEnumProcess.h"

namespace heftor {

namespace {

const gauges::GaugeVariant& HeftorVariant() { return gauges::GaugeVariant::Heftor(); }

gauges::GaugeWindowTraits HeftorTraits(const CHeftorApp& app) {
  gauges::GaugeWindowTraits traits;
  traits.applicationName = app.ApplicationName();
  traits.valueCaption = "Weight";
  traits.resetPositionCommand = OCircularDlg::kResetPosition;
  traits.selectionResetsMaximum = true;
  return traits;
}

}  // namespace

// Both callbacks given to the device refer to the application, which must therefore outlive this
// window.
OCircularDlg::OCircularDlg(CHeftorApp& app, platform::SoundSink& sounds, QWidget* parent)
    : gauges::GaugeWindow(HeftorVariant(), HeftorTraits(app), sounds, parent),
      m_app(app),
      m_device([&app] { return app.GetCalibrationPath(); }, [&app] { app.PostDeviceChanged(); }) {
  setObjectName("129");
  setWindowTitle(QString::fromStdString(Variant().programName));
  AnswerProgramCommands();
}

OCircularDlg::~OCircularDlg() { DestroyWindow(); }

void OCircularDlg::OnInitDialog() {
  LoadGaugeFile();
  InitFace();
  korvane::CEnumProcess processes;
  StartLogger(processes, m_app.Files());
  // The transducer is loaded before the title, which may be its name, and before the thread starts
  // using the device.
  LoadTransducer(false);
  PlaceWindow();
  CreateTrayIcon();
  PublishTitle();
  // The value is reset before the timer and the thread start, so it cannot overwrite a fresh
  // reading.
  m_latest.Store(0.0);
  OnStartTimer();
  m_pWeightThread = std::make_unique<WeightThread>(m_device, m_latest, m_app.Instance());
  m_pWeightThread->Start();
  TakeWinchMarker();
}

void OCircularDlg::LoadTransducer(bool notify) {
  m_device.LoadTransducer(notify);
  m_nTransducerKind = m_device.Kind();
  Face().SetTransducerName(m_device.Name());
}

void OCircularDlg::TakeWinchMarker() {
  const WinchSetting marker(m_app.SettingsKey());
  // The running instances are counted through a callback that the marker receives; the flag it
  // returns is kept for ReleaseAtEnd.
  m_nSingleWinchFlag = marker.TakeAtStart([] {
    korvane::CEnumProcess processes;
    return CountRunningInstances(processes);
  });
}

void OCircularDlg::DestroyWindow() {
  if (m_bDestroyed) {
    return;
  }
  // Set before any work, so a second call, such as the destructor's after an explicit one, returns
  // at once.
  m_bDestroyed = true;
  OnStopTimer();
  // The window closes only its own windows, never another instance's.
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top != this && top->isVisible() &&
        top->windowTitle() == QString::fromStdString(m_app.ApplicationName())) {
      top->close();
    }
  }
  // The thread holds references to the device and the latest value, so it is stopped and freed
  // before the raw block closes.
  if (m_pWeightThread) {
    m_pWeightThread->Stop();
    m_pWeightThread.reset();
  }
  m_device.CloseRawBlock();
  WinchSetting(m_app.SettingsKey()).ReleaseAtEnd(m_nSingleWinchFlag);
  HideTrayIcon();
}

bool OCircularDlg::ReadGaugeFile() {
  std::string path;
  m_app.Files().FindGaugeFile(path);
  auto result = gauges::GaugeFile::Read(platform::nativePath(path), Variant());
  // The contents are replaced whatever the outcome; the return value alone tells whether the file
  // was read.
  contents_ = std::move(result.contents);
  return result.outcome == gauges::GaugeFile::Outcome::Read;
}

bool OCircularDlg::LoadGaugeFile() {
  const bool read = ReadGaugeFile();
  // Runs after a failed read too, so the window takes whatever contents the reader returned.
  TakeFileContents();
  return read;
}

bool OCircularDlg::WriteGaugeFile() {
  std::string path;
  m_app.Files().FindGaugeFile(path);
  return gauges::GaugeFile::Write(platform::nativePath(path), contents_, Variant());
}

void OCircularDlg::RecordModeWords(gauges::OLayoutEntry& entry) {
  const std::int32_t reserved[] = {0, 256, 512, 256, 256};
  // Fills words 5 to 9 of the entry, so word 5 becomes 0 and word 7 becomes 512.
  std::copy(std::begin(reserved), std::end(reserved), entry.words.begin() + 5);
}

void OCircularDlg::PublishTitle() {
  const std::string title = showUserLabel_ ? userLabel_ : m_device.Name();
  m_app.Files().RegisterCalibration(m_app.GetCalibrationPath(), title);
  // Posted after the registration, so the new title is already registered when the notice goes
  // out.
  m_app.PostCalibrationChanged();
}

void OCircularDlg::OnAppAbout() {
  CAboutDlg dialog(this);
  RunDialog(dialog);
}

void OCircularDlg::PostGaugeClosed() { m_app.PostGaugeClosed(); }

}  // namespace heftor
