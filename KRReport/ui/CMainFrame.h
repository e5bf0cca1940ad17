#pragma once
// The report program's main window on the suite's tabbed frame: menus,
// toolbar, the status bar with its four panes, one tab per graph along the
// bottom, and its placement kept in the profile section "Frame".

#include "shared/widgets/FramePlace.h"
#include "shared/widgets/TabbedDocFrame.h"

class QLabel;
class QMenu;

namespace krreport {

class CMainFrame : public korvane::TabbedDocFrame {
  Q_OBJECT

 public:
  explicit CMainFrame(QWidget* parent = nullptr);

  // Menus, toolbar and status bar, with the recent-file entries' commands.
  void OnCreate(const std::vector<int>& recentFiles);
  // The placement stored at the last close, before the window is shown: the
  // frame (caption and borders included) on the stored rectangle.
  void RestorePlacement();
  void SetStatusText(const QString& text);

  bool m_bTabsOnTop = false;
  bool m_bTabIcons = false;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void AddActions(const std::vector<int>& recentFiles);
  void AddViewActions();
  void AddAlias(QMenu* menu, int id, const QString& text);
  void SavePlacement();

  QLabel* m_message = nullptr;
  korvane::FramePlacer m_framePlacer{*this};
  korvane::NormalFrame m_normalFrame{*this, &m_framePlacer};
};

}  // namespace krreport
