#pragma once
// A window's icon in the notification area: its icon and tool tip (both may
// change while it shows), a menu of the window's commands run through the
// window's router (their state comes from the update handlers, renewed as
// the menu opens; the first entry is the default), and a click or double
// click that brings the window up or runs the default command. Where the
// desktop has no notification area there is no icon at all and the window
// goes on without it. The owner hides the icon as it closes; it goes with
// this object.

#include <QIcon>
#include <QObject>
#include <QString>
#include <QSystemTrayIcon>
#include <memory>
#include <vector>

#include "shared/commands/CommandRouter.h"

class QMenu;
class QWidget;

namespace korvane {
inline namespace widgets {

// An entry of the icon's menu.
struct TrayCommand {
  int id;
  QString text;
};

class TrayIcon : public QObject {
  Q_OBJECT

 public:
  // What a click or a double click on the icon does.
  enum class Click { Ignore, RaiseOwner, RunDefault };

  // `router` answers `commands` and outlives this object.
  TrayIcon(QWidget& owner, CommandRouter& router, std::vector<TrayCommand> commands, QString menuTitle = {});
  ~TrayIcon() override;

  // By default a click raises the owner and a double click runs the default command.
  void SetClicks(Click click, Click doubleClick);
  // Puts the icon with its menu into the notification area and shows it;
  // false, with no icon, where the desktop has none.
  bool Create(const QIcon& icon, const QString& toolTip);
  bool HasIcon() const { return m_pIcon != nullptr; }
  void SetVisible(bool visible);
  bool IsVisible() const;
  void SetIcon(const QIcon& icon);
  // Kept without an icon too, so that it shows as soon as one is made.
  void SetToolTip(const QString& toolTip);
  const QString& ToolTip() const { return m_toolTip; }
  // The menu of the commands, as the icon carries it.
  std::unique_ptr<QMenu> BuildMenu() const;
  // A click on the icon, as the desktop reports it.
  void OnActivated(QSystemTrayIcon::ActivationReason reason);

 private:
  void Do(Click click);

  QWidget& m_owner;
  CommandRouter& m_router;
  std::vector<TrayCommand> m_commands;
  QString m_menuTitle;
  QIcon m_icon;
  QString m_toolTip;
  Click m_click = Click::RaiseOwner;
  Click m_doubleClick = Click::RunDefault;
  std::unique_ptr<QMenu> m_pMenu;  // outlives the icon that shows it
  std::unique_ptr<QSystemTrayIcon> m_pIcon;
};

}  // namespace widgets
}  // namespace korvane
