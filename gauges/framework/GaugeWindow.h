#pragma once
// The round gauge window of the gauge programs (weight and pressure): a
// borderless face that shows the program's latest value ten times a second
// with its maximum and marker, moved by dragging its inside and resized by
// dragging its rim (both in 8-pixel steps), zoomed and pinned on top from
// its menus or the keyboard, with a notification-area icon. The program's
// window derives from it and adds its device, its menus and its own
// commands; what differs between the programs comes in `GaugeWindowTraits`
// and through the virtual hooks below.

#include <QDialog>
#include <QPoint>
#include <QPointer>
#include <memory>
#include <string>

#include "gauges/framework/GaugeCanvas.h"
#include "gauges/framework/GaugeCommandIds.h"
#include "gauges/framework/OGaugeFace.h"
#include "gauges/framework/reading/OAlarms.h"
#include "gauges/framework/records/GaugeFile.h"
#include "gauges/framework/widgets/OGaugeListDlg.h"
#include "gauges/framework/widgets/StyleDialog.h"
#include "shared/commands/CommandRouter.h"
#include "shared/widgets/DialogRunner.h"
#include "shared/widgets/TrayIcon.h"

class QAction;
class QMenu;
class QTimer;

namespace gauges {

struct GaugeWindowTraits {
  std::string applicationName;   // the tray tip's first line ("Baromix2")
  std::string valueCaption;      // the tray tip's value name ("Weight", "Pressure")
  int resetPositionCommand = 0;  // Ctrl+Backspace
  // A gauge selection makes the next tick's value the maximum (the weight
  // program); otherwise the maximum only rises until Reset Maximum.
  bool selectionResetsMaximum = false;
};

class GaugeWindow : public QDialog, public korvane::CommandTarget {
  Q_OBJECT

 public:
  // The command ids both programs give the same meaning.
  using enum GaugeCommand;

  static constexpr int kDisplayTimerMs = 100;
  static constexpr double kNeverShown = -10000.0;

  GaugeWindow(const GaugeVariant& variant, GaugeWindowTraits traits, platform::SoundSink& sounds,
              QWidget* parent = nullptr);
  ~GaugeWindow() override;

  // The face takes the loaded style, sub gauge and current gauge, and its
  // alarm thread starts.
  void InitFace();

  // One display tick; true when the value changed (or a gauge was selected
  // since): then only the pixels the next frame changes are repainted.
  bool OnTimerTick();
  void OnStartTimer();
  // "&Zoom" and the window commands of the menus.
  void OnZoom100();
  void OnZoomIn();
  void OnZoomOut();
  void OnSaveGaugePosition();
  void OnRestore();
  void OnResetMaximum() { ResetMaximum(); }
  void OnStopTimer();
  bool TimerRunning() const;

  // Runs a command as the menus, the accelerators and other windows send it;
  // `lParam` 1 marks a right-button release on a gauge item. The program's
  // window sees every command first (OnProgramCommand).
  void OnCommand(int id, int lParam = 0);
  // The menus' and the tray's way in: runs the command when it is enabled; false otherwise.
  bool ExecuteCommand(int id) { return router_.Execute(id); }
  // The command's state as the menus show it (enabled, checked).
  korvane::CommandUpdate CommandState(int id) const { return router_.Update(id); }
  // A command of the window runs through OnCommand (the program first).
  void Run(int id) override { OnCommand(id, 0); }
  void SelectGauge(int index);
  // Every gauge and the face take `style`; the marker shows exactly when
  // `marker` is set, from the value shown now.
  void ApplyStyleToFace(const GAUGESTYLE_T& style, bool marker);
  // Writes the window's rectangle and flags into the current layout entry.
  void RecordWindowPosition();
  void RedrawBackground();
  // Base square and maximum size from the screen; the window goes to the
  // rectangle the file holds (or the base square) with its topmost flag.
  void PlaceWindow();
  void SetTopMost();
  void ShowContextMenu(QPoint globalPoint);
  // The menu as ShowContextMenu shows it at a client point (for tests: not run).
  virtual std::unique_ptr<QMenu> BuildContextMenu(QPoint clientPoint) = 0;
  // "Edit...", a separator and one item per gauge, the current one checked.
  std::unique_ptr<QMenu> BuildGaugeScaleMenu();
  // "<application name>\n<caption>: <value in the gauge's unit with 2 decimals><unit>".
  QString TrayToolTip() const;
  // The notification-area icon's menu ("PopUp": "&Restore", "&Exit").
  std::unique_ptr<QMenu> BuildTrayMenu();

  // The gauge and appearance dialogs (GaugeWindowDialogs.cpp).
  void OnEditGaugeList();
  // Gauge `index`'s properties; an index outside the list throws std::out_of_range.
  void EditGauge(int index);
  void OnEditSubGauge();
  // The program's Appearance command.
  void OnAppearance();
  void OnSubGaugeAppearance();
  // The appearance dialog running now, or null.
  StyleDialog* AppearanceDialog() const { return appearanceDlg_; }
  // How the window and the program run their modal dialogs (tests answer them).
  void SetDialogRunner(korvane::DialogRunner run) { runDialog_ = std::move(run); }
  int RunDialog(QDialog& dialog) { return runDialog_(dialog); }
  // The window's runner for the dialogs its dialogs open themselves.
  korvane::DialogRunner Runner() {
    return [this](QDialog& dialog) { return RunDialog(dialog); };
  }
  // The open gauge list, or null.
  OGaugeListDlg* GaugeListDialog() const { return gaugeListDlg_; }

  GaugeFileContents& Contents() { return contents_; }
  OGaugeFace& Face() { return face_; }
  double Maximum() const { return maximum_; }
  bool MarkerSet() const { return markerSet_; }
  bool AlwaysOnTop() const { return alwaysOnTop_; }
  const WindowRect& BaseRect() const { return baseRect_; }
  int MaximumSize() const { return maxSize_; }
  // The frame last composed (what the window shows).
  virtual const QImage& Frame();

 signals:
  // The exit commands, after the closing notice.
  void exitRequested();

 protected:
  // The program's value in its base unit, as the display timer reads it.
  virtual double LatestValue() const = 0;
  // A command of the program's own, or one it takes differently; true when handled.
  virtual bool OnProgramCommand(int id, int lParam) = 0;
  virtual bool WriteGaugeFile() = 0;
  virtual void PostGaugeClosed() = 0;
  virtual void OnAppAbout() = 0;
  // Layout entry words 5 to 11, which the programs use differently.
  virtual void RecordModeWords(OLayoutEntry& entry) = 0;
  // The mouse over the client area: 0 inside, else the resize cursor kind
  // (1 to 4, as HitZone).
  virtual int CursorKindAt(QPoint clientPoint) const;
  // One step of a rim drag to the client point `p`.
  virtual void ResizeDrag(QPoint p);
  virtual void OnResizeEnd() {}
  // After a move by dragging: the round rectangle follows.
  virtual void OnWindowMoved(const WindowRect& rect);
  virtual void OnLeftDoubleClick(QPoint clientPoint);
  // The window's shape after a resize: an ellipse.
  virtual QRegion WindowShape() const;
  // The frame after a size or style change, and each tick.
  virtual const QImage& ComposeFrame();
  // The client pixels the next ComposeFrame would change (nothing drawn).
  virtual QRegion PendingChange();
  // Appearance ended with OK: the user label may have changed the program's published title.
  virtual void OnTitleChanged() {}
  // Closes the gauge list without its notice (the window is going).
  void CloseGaugeList();

  // Takes the user label, window rectangle and topmost flag of the loaded contents.
  void TakeFileContents();
  // A menu item of the command `id`, run through the router; its state
  // comes from the update handlers when it is made and as its menu opens.
  QAction* AddCommand(QMenu& menu, const QString& text, int id);
  // An item with a check mark (set by the command's update handler).
  void AddCheckedCommand(QMenu& menu, const QString& text, int id);
  // The program answers `id` (OnProgramCommand runs it), enabled or checked by `update`.
  void AnswerProgramCommand(int id, UpdateHandler update = {});
  // "&Zoom" with "&100%", "Zoom &Out" and "Zoom &In".
  void AddZoomMenu(QMenu& menu);
  // "Gauge &Scale" (BuildGaugeScaleMenu) as a submenu of `menu`.
  void AddGaugeScaleMenu(QMenu& menu);
  // The "SubGauge" popup when the sub gauge is shown and lies under the
  // client point, else none.
  std::unique_ptr<QMenu> BuildSubGaugeMenu(QPoint clientPoint);
  void MoveTo(const WindowRect& rect);
  // Moves there and keeps it as the window's rectangle.
  void ZoomTo(const WindowRect& rect);
  WindowRect WindowRectNow() const;
  void CreateTrayIcon();
  void HideTrayIcon();
  void RequestRepaint() { forceRedraw_ = true; }
  // Repaints what the next frame changes; a frame that changes nothing is
  // composed at once (the face's tick stays in step) and not shown.
  void RepaintChange();
  void ApplyEffectiveLogoScale();
  // Client width over the base rectangle's: what the logo scale is relative to.
  double ScaleToBase() const;
  void OnExit();
  int DragMode() const { return dragMode_; }
  QPoint DragStart() const { return dragStart_; }
  void SetDragStart(QPoint p) { dragStart_ = p; }
  void SetFullRedraw() { fullRedraw_ = true; }
  GaugeCanvas* Canvas() { return canvas_.get(); }
  const GaugeVariant& Variant() const { return variant_; }
  const GaugeWindowTraits& Traits() const { return traits_; }

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

  GaugeFileContents contents_;
  std::string userLabel_;
  bool showUserLabel_ = false;
  WindowRect windowRect_;  // the round window's rectangle
  bool alwaysOnTop_ = false;
  bool markerSet_ = false;

 private:
  // The commands both programs run alike, with their update handlers.
  void MapCommonCommands();
  void ApplyCommandState(QAction& action) const;
  void ResetMaximum();
  void ToggleMarker();
  void ShowHoverCursor(int kind);
  void RestoreCursor();
  bool RunDialogCommand(int id, int lParam);
  void TakeMainStyle(const GAUGESTYLE_T& style, bool marker, bool loadLogo = true);
  void ApplyMainStyle();
  void ApplySubStyle(const GAUGESTYLE_T& subStyle, const GAUGESTYLE_T& placement);
  void TakeGaugeList();

  const GaugeVariant& variant_;
  GaugeWindowTraits traits_;
  int hoverKind_ = 0;
  int dragMode_ = 0;  // 0 none, 1 moving, 2 resizing
  bool cursorSaved_ = false;
  QPoint dragStart_;
  WindowRect resizeStart_;
  bool fullRedraw_ = true;
  WindowRect baseRect_;
  int maxSize_ = 0;
  bool forceRedraw_ = false;
  OGaugeFace face_;
  std::unique_ptr<GaugeCanvas> canvas_;
  OAlarms alarms_;  // after the face: stops before the face's events go
  double shownLast_ = kNeverShown;
  double maximum_ = 0.0;
  QTimer* timer_ = nullptr;
  QPointer<StyleDialog> appearanceDlg_;   // while an appearance dialog runs
  QPointer<OGaugeListDlg> gaugeListDlg_;  // the modeless gauge list
  korvane::CommandRouter router_;         // the window is its only target
  // A click or a double click on it runs "&Restore".
  korvane::TrayIcon tray_;
  korvane::DialogRunner runDialog_ = korvane::ModalRunner();
};

// The cursor shape of a resize cursor kind (1 to 4, as HitZone).
Qt::CursorShape ResizeCursor(int kind);

}  // namespace gauges
