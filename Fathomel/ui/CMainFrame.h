#pragma once
// The depth panel's frame: the odometer, schematic and depth-track views in
// a splitter, the depth dialog bar, the status bar with the compensated and
// vertical depths, the tray icon, and the 200 ms timer that runs the
// document's update step. Depth messages from other programs arrive here.
// The panel's commands answer for the document in its command chain.

#include <QLabel>
#include <QSplitter>
#include <QTimer>
#include <array>
#include <cstdint>
#include <memory>

#include "Fathomel/ui/WellItemBands.h"
#include "platform/notices/NoticeWindow.h"
#include "shared/widgets/FramePlace.h"
#include "shared/widgets/SingleDocFrame.h"
#include "shared/widgets/TrayIcon.h"

class QToolBar;

namespace fathomel {

class CKorvaneApp;
class CKorvaneDoc;
class CKorvaneView;
class CSchematicView;
class CDepthTrackView;
class OMainDialogBar;
class PanelCommands;

class CMainFrame : public korvane::SingleDocFrame {
  Q_OBJECT

 public:
  CMainFrame(CKorvaneApp& app, CKorvaneDoc& doc, const WellItemSource& items, QWidget* parent = nullptr);
  ~CMainFrame() override;

  // Geometry, column widths, tray icon and the timer.
  void OnCreate();

  void SetPrimaryDepthText(const std::string& text, int unit);
  void SetSecondaryDepthText(const std::string& text, int unit);
  void SetTracking(bool on);
  bool IsTracking() const;
  std::int64_t OnCopyData(const platform::CopyDataBlock& block);

  void UpdateAllViews(int hint);
  void ApplyColumnWidths();
  void TogglePanes();
  // The frame's rows of the display file into the application's settings.
  void CollectDisplaySettings();
  // "Save Window Position": the frame's rectangle as it stands becomes the
  // stored one; the display file is written.
  void SaveWindowPosition();
  void ResetWindowPosition();
  // "&Restore": centred in the screen's work area, shown and brought forward.
  void OnRestore();
  void OnTimer();
  // The well schematic differs from its file: "*" behind the document's name.
  void SetModifiedFlag(bool modified) { SetDocumentModified(modified); }
  bool IsModified() const { return IsDocumentModified(); }

  OMainDialogBar* DialogBar() const { return m_pDialogBar; }
  PanelCommands* Commands() const { return m_pCommands; }
  CKorvaneView* OdometerView() const { return m_pOdometer; }
  CSchematicView* SchematicView() const { return m_pSchematic; }
  CDepthTrackView* DepthTrackView() const { return m_pTrack; }
  QSplitter* Splitter() const { return m_pSplitter; }
  QString PaneText(int pane) const;
  bool HasTrayIcon() const { return m_tray.HasIcon(); }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 signals:
  // A command of the document or the frame (menu, dialog bar).
  void command(int id);

 private:
  void BuildMenus();
  void BuildToolBar();
  // Moves the frame (its outer rectangle) to `rect`: left, top, right, bottom.
  void PlaceFrame(const std::array<std::int32_t, 4>& rect);
  void OnCommand(int id);
  void OnSplitterMoved(int index);
  void OnResizedPane();
  void CommitDepthBox(int id);
  void ShowDirection(std::uint32_t direction);

  CKorvaneApp& m_app;
  CKorvaneDoc& m_doc;
  QSplitter* m_pSplitter;
  CKorvaneView* m_pOdometer;
  CSchematicView* m_pSchematic;
  CDepthTrackView* m_pTrack;
  OMainDialogBar* m_pDialogBar;
  PanelCommands* m_pCommands = nullptr;
  std::array<QLabel*, 3> m_aryPanes{};
  // A double click on it restores the frame.
  korvane::TrayIcon m_tray;
  QTimer m_timer;
  double m_dFirstFraction;
  double m_dSecondFraction;
  bool m_bPanesShown;
  QList<int> m_lastSizes;
  QToolBar* m_pToolBar = nullptr;
  // The stored window rectangle: changed only by the window position commands.
  std::array<std::int32_t, 4> m_rcWindow;
  korvane::FramePlacer m_framePlacer{*this};
  std::uint32_t m_nLastDirection = 1;
  // The last text each depth box held that the document took.
  QString m_strPrimaryTaken;
  QString m_strSecondaryTaken;
};

}  // namespace fathomel
