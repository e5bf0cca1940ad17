/*
 * Runs a round, frameless gauge window. A timer reads the latest value; a changed one goes to the
 * face, and only the pixels it will alter are marked for repainting, while paintEvent composes the
 * frame and copies the exposed parts. TakeFileContents copies the loaded settings into the window,
 * and InitFace then builds canvas_, without which nothing is painted. A resize only sets
 * fullRedraw_, and the next ComposeFrame does the work.
 */
#include "gauges/framework/GaugeWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "gauges/framework/GaugeWindowGeometry.h"

namespace gauges {

GaugeWindow::GaugeWindow(const GaugeVariant& variant, GaugeWindowTraits traits, platform::SoundSink& sounds,
                         QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Window),
      variant_(variant),
      traits_(std::move(traits)),
      face_(variant),
      alarms_(sounds, variant.beepAfterSound),
      tray_(*this, router_, {{kRestore, "&Restore"}, {kExit, "&Exit"}}, "PopUp") {
  tray_.SetClicks(korvane::TrayIcon::Click::RunDefault, korvane::TrayIcon::Click::RunDefault);
  setMouseTracking(true);
  // paintEvent covers the exposed area from the frame, so Qt need not erase it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  timer_ = new QTimer(this);
  timer_->setInterval(kDisplayTimerMs);
  connect(timer_, &QTimer::timeout, this, &GaugeWindow::OnTimerTick);
  MapCommonCommands();
}

// The timer and the alarms are stopped while the members they use still exist; alarms_ was started
// with events from the face's reading.
GaugeWindow::~GaugeWindow() {
  CloseGaugeList();
  timer_->stop();
  alarms_.Stop();
}

// From here on the window works on its own copies; RecordWindowPosition writes the rectangle and
// the topmost flag back.
void GaugeWindow::TakeFileContents() {
  userLabel_ = contents_.mainStyle().userLabel;
  showUserLabel_ = contents_.mainStyle().showUserLabel != 0;
  windowRect_ = contents_.windowRect;
  alwaysOnTop_ = contents_.alwaysOnTop;
}

void GaugeWindow::InitFace() {
  face_.SetShowUserLabel(showUserLabel_);
  face_.SetUserLabel(userLabel_);
  face_.ApplyStyle(contents_.mainStyle(), contents_.mainStyle().logoData, contents_.mainStyle().logoScale);
  face_.ApplySubStyle(contents_.subStyle());
  face_.SubDial().SetGauge(contents_.subGauge);
  face_.SetSubGaugeShown(contents_.mainStyle().showSubGauge != 0);
  // At least one pixel, since an image of width 0 would be null and could not be drawn on.
  const int side = std::max(1, Width(windowRect_));
  canvas_ = std::make_unique<GaugeCanvas>(face_, side);
  canvas_->InitFace(contents_.currentGauge());
  // The events come from the face's reading, so this follows the set-up of the face.
  alarms_.Start(face_.Reading().OverScaleEvent(), face_.Reading().AlarmEvent());
}

void GaugeWindow::CreateTrayIcon() {
  // Without a notification area the gauge runs all the same.
  tray_.Create(windowIcon(), QString::fromStdString(traits_.applicationName));
}

std::unique_ptr<QMenu> GaugeWindow::BuildTrayMenu() { return tray_.BuildMenu(); }

void GaugeWindow::HideTrayIcon() { tray_.SetVisible(false); }

void GaugeWindow::OnStartTimer() { timer_->start(); }

void GaugeWindow::OnStopTimer() { timer_->stop(); }

bool GaugeWindow::TimerRunning() const { return timer_->isActive(); }

// Returns true when the tick was handled and false when the value was unchanged and no redraw was
// forced.
bool GaugeWindow::OnTimerTick() {
  const double value = LatestValue();
  // A value that is not a number differs from every other one.
  if (value == shownLast_ && !forceRedraw_) {
    return false;
  }
  shownLast_ = value;
  // maximum_ is kept in the base unit and converted only for display. A value that is not a number
  // fails the comparison and cannot raise it. After a gauge is selected, some variants start the
  // maximum again from the current value, even a lower one.
  if (value > maximum_ || (forceRedraw_ && traits_.selectionResetsMaximum)) {
    maximum_ = value;
    face_.SetMaximumDisplayValue(variant_.Units().BaseToUnit(value, contents_.currentGauge().unitIndex));
  }
  face_.SetValue(value);
  // Cleared only now, since both tests above read it.
  forceRedraw_ = false;
  if (tray_.HasIcon()) {
    // Qt's tray icon reports no pointer moves: the tip follows every repainting tick.
    tray_.SetToolTip(TrayToolTip());
  }
  RepaintChange();
  return true;
}

void GaugeWindow::RepaintChange() {
  const QRegion changed = PendingChange();
  if (!changed.isEmpty()) {
    update(changed);
  } else if (canvas_) {
    // No pixel is due, so no paint event will compose the frame; doing it here keeps the canvas in
    // step with the value.
    ComposeFrame();
  }
}

void GaugeWindow::ResetMaximum() {
  // The maximum restarts from the current value, not from zero.
  maximum_ = LatestValue();
  face_.SetMaximumDisplayValue(variant_.Units().BaseToUnit(maximum_, contents_.currentGauge().unitIndex));
  update();
}

void GaugeWindow::ToggleMarker() {
  markerSet_ = !markerSet_;
  face_.SetMarker(markerSet_);
  RedrawBackground();
}

void GaugeWindow::PlaceWindow() {
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  const QSize size = screen ? screen->size() : QSize(1024, 768);
  const WindowPlacement placement = gauges::PlaceWindow(size.width(), size.height(), windowRect_);
  baseRect_ = placement.base;
  maxSize_ = placement.maximumSize;
  // The placed rectangle may differ from the stored one, so it replaces it before the move.
  windowRect_ = placement.window;
  MoveTo(windowRect_);
  SetTopMost();
}

void GaugeWindow::SetTopMost() {
  // Changing a window flag hides a visible widget in Qt, so the state is read first and the window
  // shown again.
  const bool shown = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, alwaysOnTop_);
  if (shown) {
    show();
  }
}

void GaugeWindow::MoveTo(const WindowRect& rect) {
  setGeometry(rect.left, rect.top, Width(rect), Height(rect));
}

WindowRect GaugeWindow::WindowRectNow() const {
  const QRect g = geometry();
  // QRect::right() is left + width - 1, while WindowRect keeps the edge past the last pixel: left
  // 100 and width 300 give right 400, not 399.
  return {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

// Stores windowRect_, not the live geometry, so windowRect_ must be up to date before the call.
// The entry takes width and height, the contents the rectangle itself.
void GaugeWindow::RecordWindowPosition() {
  OLayoutEntry& entry = contents_.currentEntry();
  entry.words[0] = 0;
  entry.words[1] = windowRect_.left;
  entry.words[2] = windowRect_.top;
  entry.words[3] = Width(windowRect_);
  entry.words[4] = Height(windowRect_);
  RecordModeWords(entry);
  entry.alwaysOnTop = alwaysOnTop_ ? 1 : 0;
  contents_.windowRect = windowRect_;
  contents_.alwaysOnTop = alwaysOnTop_;
}

void GaugeWindow::SelectGauge(int index) {
  // at() throws for an index out of range, a negative one included, before any selection state has
  // changed.
  auto& gauge = contents_.gauges.at(static_cast<std::size_t>(index));
  contents_.gaugeIndex = static_cast<std::size_t>(index);
  contents_.currentConfiguration().gaugeIndex = static_cast<std::uint32_t>(index);
  gauge.ApplyStyle(GAUGESTYLE_T(contents_.mainStyle()));
  face_.SetGauge(gauge);
  // The next tick must go through even if the value is the same, as the new gauge may show it in
  // another unit.
  forceRedraw_ = true;
  RedrawBackground();
  OnCommand(kSaveGaugePosition);
}

void GaugeWindow::ApplyStyleToFace(const GAUGESTYLE_T& style, bool marker) {
  // The style goes to the whole list, not just the shown gauge, and the face then takes the
  // current gauge anew.
  for (OGauge& gauge : contents_.gauges) {
    gauge.ApplyStyle(style);
  }
  face_.SetGauge(contents_.currentGauge());
  markerSet_ = marker;
  face_.SetMarker(marker);
  face_.ApplyStyle(style, style.logoData, ScaleToBase() * style.logoScale);
}

void GaugeWindow::RedrawBackground() {
  if (canvas_) {
    canvas_->RenderBackground();
  }
  update();
}

QString GaugeWindow::TrayToolTip() const {
  const auto& gauge = contents_.gauges.at(contents_.gaugeIndex);
  const double shown = variant_.Units().BaseToUnit(LatestValue(), gauge.unitIndex);
  return QString::asprintf("%s\n%s: %.2f%s", traits_.applicationName.c_str(), traits_.valueCaption.c_str(),
                           shown, variant_.Units().GetUnitName(gauge.unitIndex).c_str());
}

double GaugeWindow::ScaleToBase() const {
  const int baseWidth = Width(baseRect_);
  // The current width relative to the base width: a base of 200 and a window of 300 give 1.5,
  // which turns a logo scale of 0.8 into 1.2. Without a usable base the scale stays 1.
  return baseWidth > 0 ? static_cast<double>(width()) / baseWidth : 1.0;
}

void GaugeWindow::ApplyEffectiveLogoScale() {
  face_.SetEffectiveLogoScale(ScaleToBase() * face_.LogoScale());
}

// The face's circle: the client's shorter side about its centre.
QRegion GaugeWindow::WindowShape() const {
  // A client of 300 x 200 gets a circle 200 across, starting at (50, 0).
  const int side = std::min(width(), height());
  return QRegion((width() - side) / 2, (height() - side) / 2, side, side, QRegion::Ellipse);
}

void GaugeWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (width() == 0 || height() == 0) {
    return;
  }
  // The shape comes from a mask: not every platform composes per-pixel transparency.
  setMask(WindowShape());
  // Several resizes before the next frame thus cost one background rendering.
  fullRedraw_ = true;
}

// Needs canvas_. The order matters: the client area sizes the images, the logo scale follows the
// new width, and the background is rendered with both.
const QImage& GaugeWindow::ComposeFrame() {
  if (fullRedraw_) {
    fullRedraw_ = false;
    canvas_->SetClient({0, 0, width(), height()});
    ApplyEffectiveLogoScale();
    canvas_->RenderBackground();
  }
  return canvas_->Compose();
}

QRegion GaugeWindow::PendingChange() {
  // While a full redraw is due the canvas still has its old size, so its own answer would not fit;
  // the whole client is reported instead.
  if (!canvas_ || fullRedraw_) {
    return QRegion(rect());
  }
  return canvas_->PendingChange();
}

// Composes a new frame on each call rather than returning the last one.
const QImage& GaugeWindow::Frame() { return ComposeFrame(); }

void GaugeWindow::paintEvent(QPaintEvent* event) {
  if (!canvas_) {
    return;
  }
  const QImage& frame = ComposeFrame();
  QPainter painter(this);
  // The frame and the widget share coordinates, so each exposed rectangle is both source and
  // target.
  for (const QRect& r : event->region()) {
    painter.drawImage(r.topLeft(), frame, r);
  }
}

void GaugeWindow::closeEvent(QCloseEvent* event) {
  // A close from outside (the logger's WM_CLOSE) ends the dialog without the closing notice.
  event->accept();
  reject();
}

// Unlike closeEvent, this posts the closing notice and emits exitRequested.
void GaugeWindow::OnExit() {
  PostGaugeClosed();
  accept();
  emit exitRequested();
}

}  // namespace gauges
