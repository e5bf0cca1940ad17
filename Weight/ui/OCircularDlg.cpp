#include "Weight/ui/OCircularDlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>

#include "Weight/CHeftorApp.h"
#include "Weight/LoggerStart.h"
#include "Weight/WinchSetting.h"
#include "Weight/ui/CAboutDlg.h"
#include "gauges/framework/GaugeWindowGeometry.h"
#include "platform/files/WindowsPath.h"
#include "shared/process/CEnumProcess.h"

namespace heftor {

namespace {

const gauges::GaugeVariant& Variant() { return gauges::GaugeVariant::Heftor(); }

platform::GdiRect ClientRect(const QWidget& w) { return {0, 0, w.width(), w.height()}; }

}  // namespace

OCircularDlg::OCircularDlg(CHeftorApp& app, platform::SoundSink& sounds, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Window),
      m_app(app),
      m_face(Variant()),
      m_alarms(sounds, Variant().beepAfterSound),
      m_device([&app] { return app.GetCalibrationPath(); }, [&app] { app.PostDeviceChanged(); }) {
  setObjectName("129");
  setWindowTitle(QString::fromStdString(Variant().programName));
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  m_pTimer = new QTimer(this);
  m_pTimer->setInterval(kDisplayTimerMs);
  connect(m_pTimer, &QTimer::timeout, this, &OCircularDlg::OnTimerTick);
}

OCircularDlg::~OCircularDlg() { DestroyWindow(); }

void OCircularDlg::OnInitDialog() {
  LoadGaugeFile();
  InitFace();
  korvane::CEnumProcess processes;
  StartLogger(processes, m_app.Files());
  LoadTransducer(false);
  PlaceWindow();
  // Without a notification area the gauge runs all the same.
  CreateTrayIcon();
  PublishTitle();
  m_latest.Store(0.0);
  OnStartTimer();
  m_pWeightThread = std::make_unique<WeightThread>(m_device, m_latest, m_app.Instance());
  m_pWeightThread->Start();
  TakeWinchMarker();
}

void OCircularDlg::InitFace() {
  m_face.SetShowUserLabel(m_bShowUserLabel);
  m_face.SetUserLabel(m_strUserLabel);
  m_face.ApplyStyle(m_contents.mainStyle(), m_contents.mainStyle().logoData,
                    m_contents.mainStyle().logoScale);
  m_face.ApplySubStyle(m_contents.subStyle());
  m_face.SubDial().SetGauge(m_contents.subGauge);
  m_face.SetSubGaugeShown(m_contents.mainStyle().showSubGauge != 0);
  const int side = std::max(1, gauges::Width(m_windowRect));
  m_pCanvas = std::make_unique<gauges::GaugeCanvas>(m_face, side);
  m_pCanvas->InitFace(m_contents.currentGauge());
  m_alarms.Start(m_face.Reading().OverScaleEvent(), m_face.Reading().AlarmEvent());
}

void OCircularDlg::LoadTransducer(bool notify) {
  m_device.LoadTransducer(notify);
  m_nTransducerKind = m_device.Kind();
  m_face.SetTransducerName(m_device.Name());
}

void OCircularDlg::CreateTrayIcon() {
  if (!QSystemTrayIcon::isSystemTrayAvailable()) {
    return;
  }
  m_pTray = new QSystemTrayIcon(windowIcon(), this);
  m_pTray->setToolTip(QString::fromStdString(m_app.ApplicationName()));
  auto* menu = new QMenu(this);
  AddCommand(*menu, "&Restore", kRestore);
  AddCommand(*menu, "&Exit", kExit);
  menu->setDefaultAction(menu->actions().front());
  m_pTray->setContextMenu(menu);
  connect(m_pTray, &QSystemTrayIcon::activated, this, &OCircularDlg::OnTrayNotify);
  m_pTray->show();
}

void OCircularDlg::OnTrayNotify(QSystemTrayIcon::ActivationReason reason) {
  if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) {
    OnCommand(kRestore);
  }
}

void OCircularDlg::TakeWinchMarker() {
  const WinchSetting marker(m_app.SettingsKey());
  m_nSingleWinchFlag = marker.TakeAtStart([] {
    korvane::CEnumProcess processes;
    return CountRunningInstances(processes);
  });
}

void OCircularDlg::DestroyWindow() {
  if (m_bDestroyed) {
    return;
  }
  m_bDestroyed = true;
  OnStopTimer();
  // The window closes only its own windows, never another instance's.
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top != this && top->isVisible() &&
        top->windowTitle() == QString::fromStdString(m_app.ApplicationName())) {
      top->close();
    }
  }
  if (m_pWeightThread) {
    m_pWeightThread->Stop();
    m_pWeightThread.reset();
  }
  m_device.CloseRawBlock();
  WinchSetting(m_app.SettingsKey()).ReleaseAtEnd(m_nSingleWinchFlag);
  if (m_pTray) {
    m_pTray->hide();
  }
  m_alarms.Stop();
}

bool OCircularDlg::ReadGaugeFile() {
  std::string path;
  m_app.Files().FindGaugeFile(path);
  auto result = gauges::GaugeFile::Read(platform::nativePath(path), Variant());
  m_contents = std::move(result.contents);
  return result.outcome == gauges::GaugeFile::Outcome::Read;
}

bool OCircularDlg::LoadGaugeFile() {
  const bool read = ReadGaugeFile();
  TakeFileContents();
  return read;
}

void OCircularDlg::TakeFileContents() {
  m_strUserLabel = m_contents.mainStyle().userLabel;
  m_bShowUserLabel = m_contents.mainStyle().showUserLabel != 0;
  m_windowRect = m_contents.windowRect;
  m_bAlwaysOnTop = m_contents.alwaysOnTop;
}

bool OCircularDlg::WriteGaugeFile() {
  std::string path;
  m_app.Files().FindGaugeFile(path);
  return gauges::GaugeFile::Write(platform::nativePath(path), m_contents, Variant());
}

void OCircularDlg::OnStartTimer() { m_pTimer->start(); }

void OCircularDlg::OnStopTimer() { m_pTimer->stop(); }

bool OCircularDlg::TimerRunning() const { return m_pTimer->isActive(); }

bool OCircularDlg::OnTimerTick() {
  const double value = m_latest.Load();
  if (value == m_dShownLast && !m_bForceRedraw) {
    return false;
  }
  m_dShownLast = value;
  if (value > m_dMaximum || m_bForceRedraw) {
    m_dMaximum = value;
    const auto& gauge = m_contents.currentGauge();
    m_face.SetMaximumDisplayValue(gauges::OGauge::LbfToUnit(Variant().Units(), value, gauge.unitIndex));
  }
  m_face.SetValue(value);
  m_bForceRedraw = false;
  if (m_pTray) {
    // The tip shows what the pointer finds when it rests on the icon.
    m_pTray->setToolTip(TrayToolTip());
  }
  update();
  return true;
}

void OCircularDlg::PlaceWindow() {
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  const QSize size = screen ? screen->size() : QSize(1024, 768);
  const gauges::WindowPlacement placement = gauges::PlaceWindow(size.width(), size.height(), m_windowRect);
  m_baseRect = placement.base;
  m_nMaxSize = placement.maximumSize;
  m_windowRect = placement.window;
  MoveTo(m_windowRect);
  SetTopMost();
}

void OCircularDlg::SetTopMost() {
  const bool shown = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, m_bAlwaysOnTop);
  if (shown) {
    show();
  }
}

void OCircularDlg::MoveTo(const gauges::WindowRect& rect) {
  setGeometry(rect.left, rect.top, gauges::Width(rect), gauges::Height(rect));
}

gauges::WindowRect OCircularDlg::WindowRectNow() const {
  const QRect g = geometry();
  return {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

void OCircularDlg::RecordWindowPosition() {
  m_windowRect = WindowRectNow();
  gauges::OLayoutEntry& entry = m_contents.currentEntry();
  entry.words[0] = 0;
  entry.words[1] = m_windowRect.left;
  entry.words[2] = m_windowRect.top;
  entry.words[3] = gauges::Width(m_windowRect);
  entry.words[4] = gauges::Height(m_windowRect);
  const std::int32_t reserved[] = {0, 256, 512, 256, 256};
  std::copy(std::begin(reserved), std::end(reserved), entry.words.begin() + 5);
  entry.alwaysOnTop = m_bAlwaysOnTop ? 1 : 0;
  m_contents.windowRect = m_windowRect;
  m_contents.alwaysOnTop = m_bAlwaysOnTop;
}

void OCircularDlg::SelectGauge(int index) {
  auto& gauge = m_contents.gauges.at(static_cast<std::size_t>(index));
  m_contents.gaugeIndex = static_cast<std::size_t>(index);
  m_contents.currentConfiguration().gaugeIndex = static_cast<std::uint32_t>(index);
  gauge.ApplyStyle(gauges::GAUGESTYLE_T(m_contents.mainStyle()));
  m_face.SetGauge(gauge);
  m_bForceRedraw = true;
  RecordWindowPosition();
  WriteGaugeFile();
  RedrawBackground();
}

void OCircularDlg::ApplyStyleToFace(const gauges::GAUGESTYLE_T& style, bool marker) {
  for (gauges::OGauge& gauge : m_contents.gauges) {
    gauge.ApplyStyle(style);
  }
  m_face.SetGauge(m_contents.currentGauge());
  m_bMarkerSet = marker;
  m_face.SetMarker(marker);
  m_face.ApplyStyle(style, style.logoData, ScaleToBase() * style.logoScale);
}

void OCircularDlg::RedrawBackground() {
  if (m_pCanvas) {
    m_pCanvas->RenderBackground();
  }
  update();
}

void OCircularDlg::PublishTitle() {
  const std::string title = m_bShowUserLabel ? m_strUserLabel : m_device.Name();
  m_app.Files().RegisterCalibration(m_app.GetCalibrationPath(), title);
  m_app.PostCalibrationChanged();
}

QString OCircularDlg::TrayToolTip() const {
  const auto& gauge = m_contents.gauges.at(m_contents.gaugeIndex);
  const double shown = gauges::OGauge::LbfToUnit(Variant().Units(), m_latest.Load(), gauge.unitIndex);
  return QString::asprintf("%s\nWeight: %.2f%s", m_app.ApplicationName().c_str(), shown,
                           gauges::OGauge::GetUnitName(Variant().Units(), gauge.unitIndex).c_str());
}

const QImage& OCircularDlg::Frame() const { return m_pCanvas->Frame(); }

double OCircularDlg::ScaleToBase() const {
  const int baseWidth = gauges::Width(m_baseRect);
  return baseWidth > 0 ? static_cast<double>(width()) / baseWidth : 1.0;
}

void OCircularDlg::ApplyEffectiveLogoScale() {
  m_face.SetEffectiveLogoScale(ScaleToBase() * m_face.LogoScale());
}

void OCircularDlg::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (width() == 0 || height() == 0) {
    return;
  }
  // The round shape comes from a mask: not every platform composes per-pixel transparency.
  setMask(QRegion(rect(), QRegion::Ellipse));
  m_bFullRedraw = true;
}

void OCircularDlg::paintEvent(QPaintEvent*) {
  if (!m_pCanvas) {
    return;
  }
  if (m_bFullRedraw) {
    m_bFullRedraw = false;
    m_pCanvas->SetClient(ClientRect(*this));
    ApplyEffectiveLogoScale();
    m_pCanvas->RenderBackground();
  }
  QPainter painter(this);
  painter.drawImage(0, 0, m_pCanvas->Compose());
}

void OCircularDlg::closeEvent(QCloseEvent* event) {
  // A close from outside (the logger's WM_CLOSE) ends the dialog without the closing notice.
  event->accept();
  reject();
}

void OCircularDlg::OnAppAbout() { CAboutDlg(this).exec(); }

void OCircularDlg::OnExit() {
  m_app.PostGaugeClosed();
  accept();
  emit exitRequested();
}

}  // namespace heftor
