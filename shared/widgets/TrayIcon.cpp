/*
 * Creates the tray icon and its menu on the first Create that finds a tray; later calls just
 * update and show the same icon. Activations arrive in OnActivated, which picks one of two
 * configurable actions for Do to carry out. The command list feeds both the menu and the default
 * command, so its order matters.
 */
#include "shared/widgets/TrayIcon.h"

#include <QMenu>
#include <QWidget>

#include "shared/widgets/CommandActions.h"

namespace korvane {
inline namespace widgets {

TrayIcon::TrayIcon(QWidget& owner, CommandRouter& router, std::vector<TrayCommand> commands,
                   QString menuTitle)
    : m_owner(owner), m_router(router), m_commands(std::move(commands)), m_menuTitle(std::move(menuTitle)) {}

TrayIcon::~TrayIcon() = default;

void TrayIcon::SetClicks(Click click, Click doubleClick) {
  m_click = click;
  m_doubleClick = doubleClick;
}

bool TrayIcon::Create(const QIcon& icon, const QString& toolTip) {
  // Stored before the tray is looked for, so both values are kept even when this returns false.
  m_icon = icon;
  m_toolTip = toolTip;
  if (!m_pIcon) {
    // m_pIcon stays null on this return, so a later Create tries again.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) return false;
    m_pMenu = BuildMenu();
    m_pIcon = std::make_unique<QSystemTrayIcon>(m_icon);
    // QSystemTrayIcon does not take ownership of its context menu, so m_pMenu has to keep it
    // alive.
    m_pIcon->setContextMenu(m_pMenu.get());
    connect(m_pIcon.get(), &QSystemTrayIcon::activated, this, &TrayIcon::OnActivated);
  }
  m_pIcon->setIcon(m_icon);
  m_pIcon->setToolTip(m_toolTip);
  m_pIcon->show();
  return true;
}

void TrayIcon::SetVisible(bool visible) {
  if (m_pIcon) m_pIcon->setVisible(visible);
}

bool TrayIcon::IsVisible() const { return m_pIcon && m_pIcon->isVisible(); }

void TrayIcon::SetIcon(const QIcon& icon) {
  m_icon = icon;
  if (m_pIcon) m_pIcon->setIcon(icon);
}

void TrayIcon::SetToolTip(const QString& toolTip) {
  m_toolTip = toolTip;
  if (m_pIcon) m_pIcon->setToolTip(toolTip);
}

std::unique_ptr<QMenu> TrayIcon::BuildMenu() const {
  auto menu = std::make_unique<QMenu>(m_menuTitle);
  // The menu owns its actions: a menu kept by the icon renews their state at each opening.
  auto* actions = new CommandActions(m_router, menu.get());
  std::vector<int> ids;
  for (const TrayCommand& command : m_commands) {
    actions->Add(command.id, command.text);
    ids.push_back(command.id);
  }
  actions->Fill(menu.get(), ids);
  actions->UpdateAll();
  // With no commands the menu has no actions, and front() on an empty list is undefined.
  if (!menu->actions().isEmpty()) menu->setDefaultAction(menu->actions().front());
  return menu;
}

void TrayIcon::OnActivated(QSystemTrayIcon::ActivationReason reason) {
  // Other reasons, such as a middle click or the context menu request, run nothing here.
  if (reason == QSystemTrayIcon::Trigger) {
    Do(m_click);
  } else if (reason == QSystemTrayIcon::DoubleClick) {
    Do(m_doubleClick);
  }
}

void TrayIcon::Do(Click click) {
  switch (click) {
    case Click::RaiseOwner:
      m_owner.raise();
      m_owner.activateWindow();
      break;
    case Click::RunDefault:
      if (!m_commands.empty()) m_router.Execute(m_commands.front().id);
      break;
    case Click::Ignore:
      break;
  }
}

}  // namespace widgets
}  // namespace korvane
