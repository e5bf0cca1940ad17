/*
 * Runs the meter window: the poller reports a value through a queued call, RenderFrame composes it
 * into m_frame, and paintEvent copies that image to the screen. m_background holds the scale
 * without the needle, and m_bBackgroundDirty makes RenderFrame redraw it after a new size or
 * maximum gain. Slider changes become the poller's gain, and menu commands arrive at the On
 * methods through the mapping made in MapCommands. Settings are applied before the channel opens
 * and polling starts; Shutdown stops polling before it saves them and closes the channel.
 */
#include "Ringmar/ui/CRingmarDlg.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include "Ringmar/CRingmarApp.h"
#include "Ringmar/NeedleScale.h"
#include "Ringmar/ui/CommandIds.h"
#include "Ringmar/ui/MeterFace.h"
#include "Ringmar/ui/RingmarDialogs.h"
#include "shared/commands/CommandIds.h"

namespace ringmar {

// The class declares m_router before m_pActions, so the router already exists when CommandActions
// receives it.
CRingmarDlg::CRingmarDlg(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_slider(new QSlider(Qt::Horizontal, this)),
      m_pActions(new korvane::CommandActions(m_router, this)) {
  setWindowTitle(CRingmarApp::kAppName);
  MapCommands();
  // paintEvent fills its whole rectangle from m_frame, so Qt need not erase the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Without tracking, move events come only while a button is down, and the hover cursor would not
  // follow the edge.
  setMouseTracking(true);
  m_slider->setObjectName("1000");
  m_slider->setRange(0, kSliderMax);
  m_slider->setTickInterval(10);
  m_slider->setPageStep(10);
  m_slider->setTickPosition(QSlider::TicksBelow);
  connect(m_slider, &QSlider::sliderReleased, this, &CRingmarDlg::OnSliderReleased);
  // Clicks on the groove and keys move the slider without a drag.
  connect(m_slider, &QSlider::valueChanged, this, [this] {
    // During a drag the gain waits for sliderReleased; other changes are applied at once.
    if (!m_slider->isSliderDown()) OnSliderReleased();
  });
  const QScreen* screen = QGuiApplication::primaryScreen();
  // A tenth of the screen's width: 192 pixels on a 1920-pixel screen, or 0 when there is no
  // screen.
  m_nMinimumRadius = screen ? screen->geometry().width() / 10 : 0;
  ApplySettings(RingmarSettings::Load());
  m_channel.Open();
  // The queued call runs OnNeedleValue in the window's thread, whichever thread the poller calls
  // from; widgets may be touched only there.
  m_poller.Start(
      [this] { QMetaObject::invokeMethod(this, &CRingmarDlg::OnNeedleValue, Qt::QueuedConnection); });
}

CRingmarDlg::~CRingmarDlg() { Shutdown(); }

// A stored place counts only when its width and height are both positive. Otherwise the default
// size is centred: on a free area of 1920 by 1080 from the origin, the centre (959, 539) gives
// left 779 and top 449.
void CRingmarDlg::ApplySettings(const RingmarSettings& settings) {
  if (settings.window && settings.window->width > 0 && settings.window->height > 0) {
    const WindowPlace& w = *settings.window;
    setGeometry(w.left, w.top, w.width, w.height);
  } else {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QPoint centre = screen ? screen->availableGeometry().center() : QPoint();
    setGeometry(centre.x() - kDefaultWidth / 2, centre.y() - kDefaultHeight / 2, kDefaultWidth,
                kDefaultHeight);
  }
  m_nMaxGain = settings.maxGain;
  m_poller.SetGain(settings.gain);
  m_poller.SetZero(settings.zero);
  m_channel.SetChannel(settings.channel);
  // Blocked signals keep setValue from reaching OnSliderReleased, which would replace the stored
  // gain with the one read back from the whole-number slider position.
  const QSignalBlocker quiet(m_slider);
  m_slider->setValue(SliderPosition(settings.gain, m_nMaxGain));
}

void CRingmarDlg::Shutdown() {
  // Both closeEvent and the destructor come here; the flag keeps the second call from saving again
  // after the channel is closed.
  if (m_bShutDown) return;
  m_bShutDown = true;
  // Polling must end first, because the poller works on m_channel, which is closed below.
  m_poller.Stop();
  RingmarSettings s;
  s.channel = m_channel.Channel();
  s.gain = m_poller.Gain();
  s.zero = m_poller.Zero();
  s.maxGain = m_nMaxGain;
  // x() and y() would include a window frame and setGeometry() would not; this window has none, so
  // the saved place is restored without a shift.
  s.window = WindowPlace{x(), y(), width(), height()};
  s.Save();
  m_channel.Close();
}

void CRingmarDlg::OnZero() { m_poller.ZeroAtCurrent(); }

// Changes only the top of the slider's range. The gain in use stays as it is, and the slider moves
// to where that gain lies on the new range.
void CRingmarDlg::OnGain() {
  auto dialog = MakeGainDialog(this, m_nMaxGain);
  if (dialog->exec() != QDialog::Accepted) return;
  m_nMaxGain = dialog->Value();
  const QSignalBlocker quiet(m_slider);
  m_slider->setValue(SliderPosition(m_poller.Gain(), m_nMaxGain));
  // The maximum is written on the scale above the slider's right end, so the background must be
  // drawn anew.
  m_bBackgroundDirty = true;
  update();
}

void CRingmarDlg::OnChannel() {
  auto dialog = MakeChannelDialog(this, m_channel.Channel());
  if (dialog->exec() == QDialog::Accepted) m_channel.SetChannel(dialog->Value());
}

// Uses the current maximum, so the same slider position can mean another gain after OnGain.
void CRingmarDlg::OnSliderReleased() { m_poller.SetGain(GainFromSlider(m_slider->value(), m_nMaxGain)); }

void CRingmarDlg::PlaceSlider() {
  const SliderPlace place = m_disc.Slider();
  const int height = m_slider->sizeHint().height();
  m_slider->setGeometry(place.left, place.bottom - height, place.width, height);
}

void CRingmarDlg::resizeEvent(QResizeEvent*) { UpdateGeometry(); }

// Everything that depends on the size is rebuilt here together. The new images start with
// undefined pixels, so the dirty flag must be set for RenderFrame to fill them before they are
// shown.
void CRingmarDlg::UpdateGeometry() {
  if (width() <= 0 || height() <= 0) return;
  m_disc = HalfDisc(width(), height());
  QPolygon region;
  for (const DiscPoint& p : m_disc.Region()) region << QPoint(p.x, p.y);
  // The mask clips the window to the half disc; clicks outside it go to whatever lies behind.
  setMask(QRegion(region));
  m_background = QImage(size(), QImage::Format_RGB32);
  m_frame = QImage(size(), QImage::Format_RGB32);
  m_bBackgroundDirty = true;
  PlaceSlider();
}

QRect CRingmarDlg::RenderFrame() {
  // A hidden window gets its resize event only when shown.
  if (m_background.size() != size()) UpdateGeometry();
  if (m_background.isNull()) return {};
  const NeedleShape needle = ShapeOfNeedle(m_disc, m_poller.NeedleValue());
  // A full redraw ignores m_shownNeedle, so an outline left from an earlier size does no harm.
  if (m_bBackgroundDirty) {
    DrawScale(m_background, m_disc, m_slider->geometry(), m_nMaxGain);
    m_bBackgroundDirty = false;
    m_frame = m_background.copy();
    DrawNeedle(m_frame, m_disc, needle);
    m_shownNeedle = needle;
    return m_frame.rect();
  }
  // Shapes hold whole pixels, so a small change of value often ends here without drawing.
  if (m_shownNeedle == needle) return {};
  const QRect old = m_shownNeedle ? NeedleArea(m_disc, *m_shownNeedle) : m_frame.rect();
  {
    // The block ends this painter before DrawNeedle opens its own; Qt allows one active painter on
    // an image.
    QPainter restore(&m_frame);
    restore.setCompositionMode(QPainter::CompositionMode_Source);
    restore.drawImage(old.topLeft(), m_background, old);
  }
  DrawNeedle(m_frame, m_disc, needle);
  m_shownNeedle = needle;
  // NeedleArea includes a margin that can reach past the image, so the union is clipped to it.
  return (old | NeedleArea(m_disc, needle)) & m_frame.rect();
}

void CRingmarDlg::OnNeedleValue() {
  const QRect changed = RenderFrame();
  if (!changed.isEmpty()) update(changed);
}

void CRingmarDlg::paintEvent(QPaintEvent* event) {
  RenderFrame();
  QPainter(this).drawImage(event->rect(), m_frame, event->rect());
}

void CRingmarDlg::contextMenuEvent(QContextMenuEvent* event) {
  // The slider leaves context-menu events to its parent, so a right click on it arrives here and
  // opens the gain dialog instead of the menu.
  if (m_slider->geometry().contains(event->pos())) {
    OnGain();
    return;
  }
  const bool fromKeyboard = event->reason() == QContextMenuEvent::Keyboard;
  // A keyboard request has no click position, so the menu opens at the window's centre.
  ShowMenu(fromKeyboard ? mapToGlobal(rect().center()) : event->globalPos());
}

// Each command needs both steps: Map ties its id to a handler, and Add gives the same id its menu
// text.
void CRingmarDlg::MapCommands() {
  Map(kCmdZero, [this] { OnZero(); });
  Map(kCmdGain, [this] { OnGain(); });
  Map(kCmdChannel, [this] { OnChannel(); });
  Map(kCmdAboutBox, [this] { ShowAboutBox(this); });
  Map(korvane::kCmdAppExit, [this] { close(); });
  m_pActions->Add(kCmdZero, "&Zero");
  m_pActions->Add(kCmdGain, "&Gain...");
  m_pActions->Add(kCmdChannel, "&Channel...");
  m_pActions->Add(kCmdAboutBox, "&About Ringmar...");
  m_pActions->Add(korvane::kCmdAppExit, "E&xit");
}

void CRingmarDlg::ShowMenu(const QPoint& at) {
  QMenu menu(this);
  // The window has no caption, so its about item sits here.
  m_pActions->Fill(&menu, {kCmdZero, kCmdGain, kCmdChannel, 0, kCmdAboutBox, 0, korvane::kCmdAppExit});
  menu.exec(at);
}

// Qt's FDiag cursor runs from top left to bottom right, BDiag from top right to bottom left.
void CRingmarDlg::SetHoverCursor(HitCode code) {
  switch (code) {
    case HitCode::Interior:
      unsetCursor();
      break;
    case HitCode::Vertical:
      setCursor(Qt::SizeVerCursor);
      break;
    case HitCode::OtherDiagonal:
      setCursor(Qt::SizeFDiagCursor);
      break;
    case HitCode::Diagonal:
      setCursor(Qt::SizeBDiagCursor);
      break;
  }
}

void CRingmarDlg::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint p = event->position().toPoint();
  m_dragStart = p;
  if (m_disc.Hit(p.x(), p.y()) == HitCode::Interior) {
    m_drag = Drag::Moving;
    setCursor(Qt::SizeAllCursor);
  } else {
    m_drag = Drag::Resizing;
  }
}

void CRingmarDlg::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (m_drag == Drag::Moving) {
    // Positions are relative to the window, which follows the pointer, so m_dragStart stays fixed
    // during the drag and the difference is only what is still to be moved.
    const DiscPoint step = MoveStep(p.x() - m_dragStart.x(), p.y() - m_dragStart.y());
    move(x() + step.x, y() + step.y);
  } else if (m_drag == Drag::Resizing) {
    const int grow = ResizeGrowth(m_disc.Distance(p.x(), p.y()), m_disc.Radius(), m_nMinimumRadius);
    // Each side moves by grow, so the centre stays: a growth of 5 turns 360 by 180 into 370 by
    // 190, and a negative one shrinks the window.
    if (grow != 0) setGeometry(geometry().adjusted(-grow, -grow, grow, grow));
  } else {
    SetHoverCursor(m_disc.Hit(p.x(), p.y()));
  }
}

void CRingmarDlg::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  m_drag = Drag::None;
  unsetCursor();
}

void CRingmarDlg::keyPressEvent(QKeyEvent* event) {
  // Enter and Escape do not end the meter.
  event->accept();
}

void CRingmarDlg::closeEvent(QCloseEvent* event) {
  Shutdown();
  event->accept();
}

}  // namespace ringmar
