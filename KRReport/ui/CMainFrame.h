#pragma once
// The report program's main window: menus, toolbar, status bar and one tab
// per graph window along the bottom. Commands go to the active graph's
// document first, then to the application; their enabling follows the
// active document.

#include <QMainWindow>
#include <QMdiArea>
#include <functional>
#include <map>

class QLabel;
class QMenu;

namespace krreport {

class CChildFrame;

class CMainFrame : public QMainWindow {
  Q_OBJECT

 public:
  struct Command {
    const char* text;
    std::function<void()> run;
    std::function<bool()> enabled;  // empty: always
    std::function<bool()> checked;  // empty: no check mark
  };

  explicit CMainFrame(QWidget* parent = nullptr);
  ~CMainFrame() override;

  // Builds menus and toolbar from the command table.
  void OnCreate(const std::map<int, Command>& commands);
  // The placement stored at the last close, before the window is shown.
  void RestorePlacement();
  void AddChild(CChildFrame* child);
  CChildFrame* ActiveChild() const;
  QList<CChildFrame*> Children() const;
  void RefreshTabs();
  void SetStatusText(const QString& text);
  void UpdateCommands();

  bool m_bTabsOnTop = false;
  bool m_bTabIcons = false;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QAction* ActionOf(int id) const;
  void AddMenu(const QString& title, std::initializer_list<int> ids, bool graphOnly = false);
  void OnUpdateFrameTitle();
  void SavePlacement();

  QMdiArea* m_mdi = nullptr;
  QLabel* m_message = nullptr;
  std::map<int, QAction*> m_actions;
  std::map<int, Command> m_commands;
  std::vector<QMenu*> m_graphMenus;
};

}  // namespace krreport
