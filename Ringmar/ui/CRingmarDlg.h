#pragma once
// The meter's window: a borderless half disc on top of all windows with the
// gain slider on its base. The operator drags it by its interior, resizes it
// by its edge, and sets zero, maximum gain and channel from its menu.

#include <QImage>
#include <QSlider>
#include <QWidget>
#include <optional>

#include "Ringmar/CCLChannel.h"
#include "Ringmar/CCLPoller.h"
#include "Ringmar/HalfDisc.h"
#include "Ringmar/RingmarSettings.h"
#include "Ringmar/ui/MeterFace.h"
#include "shared/commands/CommandRouter.h"
#include "shared/widgets/CommandActions.h"

namespace ringmar {

class CRingmarDlg : public QWidget, public korvane::CommandTarget {
  Q_OBJECT

 public:
  static constexpr int kDefaultWidth = 360;
  static constexpr int kDefaultHeight = 180;

  // Reads the settings, places the window and starts polling.
  explicit CRingmarDlg(QWidget* parent = nullptr);
  ~CRingmarDlg() override;

  // The commands of the context menu.
  void OnZero();
  void OnGain();
  void OnChannel();
  // Stops polling and writes every setting; runs once.
  void Shutdown();

  double Gain() const { return m_poller.Gain(); }
  double Zero() const { return m_poller.Zero(); }
  int MaxGain() const { return m_nMaxGain; }
  int Channel() const { return m_channel.Channel(); }
  const HalfDisc& Disc() const { return m_disc; }
  QSlider* Slider() const { return m_slider; }
  CCLPoller& Poller() { return m_poller; }
  // The face as the last paint left it (the frame bitmap).
  const QImage& Frame() const { return m_frame; }
  // Brings the frame up to date without showing it (for tests and paints):
  // a new scale redraws it whole, a moved needle only the areas of its old
  // and new places. Returns the client area that changed (empty when the
  // needle stands where it was drawn).
  QRect RenderFrame();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  enum class Drag { None, Moving, Resizing };

  void ApplySettings(const RingmarSettings& settings);
  void OnSliderReleased();
  void PlaceSlider();
  // Radius, region, bitmaps and slider from the client size.
  void UpdateGeometry();
  void MapCommands();
  void ShowMenu(const QPoint& at);
  void SetHoverCursor(HitCode code);
  // A new needle value from the poller: the areas that changed are repainted.
  void OnNeedleValue();

  CCLChannel m_channel;
  CCLPoller m_poller{m_channel};
  QSlider* m_slider;
  // The window answers its own commands.
  korvane::CommandRouter m_router{[this] { return std::vector<korvane::CommandTarget*>{this}; }};
  korvane::CommandActions* m_pActions;
  HalfDisc m_disc;
  QImage m_background;
  QImage m_frame;
  bool m_bBackgroundDirty = true;
  std::optional<NeedleShape> m_shownNeedle;  // the needle m_frame holds
  int m_nMaxGain = kDefaultMaxGain;
  int m_nMinimumRadius = 0;
  Drag m_drag = Drag::None;
  QPoint m_dragStart;
  bool m_bShutDown = false;
};

}  // namespace ringmar
