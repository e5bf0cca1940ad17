// The notification-area icon: its tool tip, its menu of the owner's
// commands with their update handlers, and what its clicks do.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPixmap>
#include <QWidget>

#include "shared/widgets/TrayIcon.h"

namespace korvane {
namespace {

constexpr int kCmdRestore = 100;
constexpr int kCmdExit = 101;
constexpr int kCmdUnanswered = 102;

// Answers Restore always and Exit while `exitAllowed`.
class Owner : public QWidget, public CommandTarget {
 public:
  Owner() {
    Map(kCmdRestore, [this] { ++restores; });
    Map(
        kCmdExit, [this] { ++exits; }, [this](CommandUpdate& update) { update.Enable(exitAllowed); });
  }

  // The owner is the only command target, so a command it has not mapped, such as kCmdUnanswered,
  // finds nobody to answer it.
  CommandRouter router{[this] { return std::vector<CommandTarget*>{this}; }};
  // Read by the Exit update handler at each run, so a change shows in the menu only after the next
  // update.
  bool exitAllowed = false;
  int restores = 0;
  int exits = 0;
};

// The tray is built from the owner and its router, so the owner must stay declared before it:
// members are built in this order and destroyed in reverse.
class TrayIconTest : public ::testing::Test {
 protected:
  Owner owner;
  TrayIcon tray{owner,
                owner.router,
                {{kCmdRestore, "&Restore"}, {kCmdExit, "&Exit"}, {kCmdUnanswered, "&Other"}},
                "PopUp"};
};

TEST_F(TrayIconTest, TheToolTipFollowsItsUpdatesWithOrWithoutAnIcon) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::darkBlue);
  const bool made = tray.Create(QIcon(pixmap), "Gauge");
  // Offscreen there is no notification area, and so no icon at all.
  EXPECT_EQ(made, QSystemTrayIcon::isSystemTrayAvailable());
  EXPECT_EQ(tray.HasIcon(), made);
  EXPECT_EQ(tray.IsVisible(), made);
  EXPECT_EQ(tray.ToolTip(), "Gauge");
  // The tool tip is kept by the tray object itself, so it can be read back even when Create made
  // no icon.
  tray.SetToolTip("Gauge\nRate: 1.5gal/min");
  EXPECT_EQ(tray.ToolTip(), "Gauge\nRate: 1.5gal/min");
  tray.SetVisible(false);
  EXPECT_FALSE(tray.IsVisible());
}

TEST_F(TrayIconTest, TheMenuTakesItsEntriesStateFromTheUpdateHandlersAsItOpens) {
  std::unique_ptr<QMenu> menu = tray.BuildMenu();
  EXPECT_EQ(menu->title(), "PopUp");
  const QList<QAction*> actions = menu->actions();
  ASSERT_EQ(actions.size(), 3);
  EXPECT_EQ(actions[0]->text(), "&Restore");
  EXPECT_EQ(actions[0]->objectName(), QString::number(kCmdRestore));
  // The first entry is the default one, which a double click on the icon runs.
  EXPECT_EQ(menu->defaultAction(), actions[0]);
  EXPECT_TRUE(actions[0]->isEnabled());
  EXPECT_FALSE(actions[1]->isEnabled());  // its handler says no
  EXPECT_FALSE(actions[2]->isEnabled());  // nobody answers it
  // Triggering a disabled QAction does nothing, so the Exit handler is not reached.
  actions[1]->trigger();
  EXPECT_EQ(owner.exits, 0);

  owner.exitAllowed = true;
  // Sent by hand in place of opening the menu. It makes the update handlers run again, and Exit
  // follows the new exitAllowed.
  emit menu->aboutToShow();
  EXPECT_TRUE(actions[1]->isEnabled());
  actions[1]->trigger();
  EXPECT_EQ(owner.exits, 1);
  actions[0]->trigger();
  EXPECT_EQ(owner.restores, 1);
}

TEST_F(TrayIconTest, AClickRaisesTheOwnerAndADoubleClickRunsTheDefaultCommand) {
  QWidget other;
  owner.show();
  other.show();
  // The other window must be active first, or raising the owner would show no change. Activation
  // arrives through the event loop, hence processEvents before each look at the active window.
  other.activateWindow();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), &other);

  tray.OnActivated(QSystemTrayIcon::Trigger);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), &owner);
  // A single click only brings the owner forward; the Restore command has not run.
  EXPECT_EQ(owner.restores, 0);
  tray.OnActivated(QSystemTrayIcon::DoubleClick);
  EXPECT_EQ(owner.restores, 1);
  tray.OnActivated(QSystemTrayIcon::Context);  // the menu's own business
  EXPECT_EQ(owner.restores, 1);

  // An owner may leave either click alone.
  tray.SetClicks(TrayIcon::Click::Ignore, TrayIcon::Click::Ignore);
  // The earlier click left the owner in front, so the other window is made active again before the
  // ignored clicks are tried.
  other.activateWindow();
  QApplication::processEvents();
  tray.OnActivated(QSystemTrayIcon::Trigger);
  tray.OnActivated(QSystemTrayIcon::DoubleClick);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), &other);
  EXPECT_EQ(owner.restores, 1);
}

}  // namespace
}  // namespace korvane
