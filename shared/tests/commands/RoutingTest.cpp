// Routing along the chain, update handlers, and the actions of menus and
// toolbars that follow them.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "shared/commands/CommandIds.h"
#include "shared/commands/CommandRouter.h"
#include "shared/commands/RecentFileCommands.h"
#include "shared/widgets/CommandActions.h"

namespace korvane {
namespace {

constexpr int kCmdShared = 100;
constexpr int kCmdViewOnly = 101;
constexpr int kCmdAppOnly = 102;
constexpr int kCmdNobody = 103;
constexpr int kCmdToggle = 104;
constexpr int kCmdRangeFirst = 110;

// A target that logs what it ran under its name.
class Logged : public CommandTarget {
 public:
  // Keeps a reference to a log that several targets share, so the order of its entries is the
  // order in which the targets ran.
  Logged(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
  void Add(int id, UpdateHandler update = {}) {
    // The handler holds `this`, so a target must stay at its address once something is mapped; a
    // moved or copied one would still log through the old object.
    Map(
        id, [this, id] { m_log.push_back(m_name + " " + std::to_string(id)); }, std::move(update));
  }
  void AddRange(int first, int last) {
    MapRange(first, last, [this](int id) { m_log.push_back(m_name + " " + std::to_string(id)); });
  }

 private:
  std::string m_name;
  std::vector<std::string>& m_log;
};

// Four targets in routing order, with the log declared first because each of them refers to it.
// The null between document and frame is a missing link that the router must step over. The
// router's function captures `this`, so a Chain must not be copied or moved.
struct Chain {
  std::vector<std::string> log;
  Logged view{"view", log};
  Logged document{"document", log};
  Logged frame{"frame", log};
  Logged app{"app", log};
  CommandRouter router{[this] {
    return std::vector<CommandTarget*>{&view, &document, nullptr, &frame, &app};
  }};
};

// Both document and frame map kCmdShared, and only the document logs it. The range covers 110 to
// 117, and its one handler gets the id that was sent, so 110 + 3 is logged as 113.
TEST(CommandRouter, TheFirstTargetThatAnswersRunsTheCommand) {
  Chain chain;
  chain.document.Add(kCmdShared);
  chain.frame.Add(kCmdShared);
  chain.view.Add(kCmdViewOnly);
  chain.app.Add(kCmdAppOnly);
  chain.frame.AddRange(kCmdRangeFirst, kCmdRangeFirst + 7);
  for (int id : {kCmdShared, kCmdViewOnly, kCmdAppOnly, kCmdRangeFirst + 3})
    EXPECT_TRUE(chain.router.Execute(id));
  EXPECT_EQ(chain.log, (std::vector<std::string>{"document 100", "view 101", "app 102", "frame 113"}));

  EXPECT_EQ(chain.router.Route(kCmdNobody), nullptr);
  EXPECT_FALSE(chain.router.Execute(kCmdNobody));
  const CommandUpdate unanswered = chain.router.Update(kCmdNobody);
  EXPECT_FALSE(unanswered.answered);
  EXPECT_FALSE(unanswered.enabled) << "an unanswered command is disabled";
  EXPECT_TRUE(chain.router.Update(kCmdShared).enabled) << "answered without an update handler: enabled";
}

// The frame maps the same id without conditions, so a route that went on past the document would
// log "frame 100". The handler reads both flags by reference, which lets each step change the
// state and execute again without mapping anew: disabled, then enabled but hidden, then both
// allowed.
TEST(CommandRouter, ADisabledOrHiddenCommandDoesNotRunAndStopsTheRoute) {
  Chain chain;
  bool enabled = false;
  bool visible = true;
  chain.document.Add(kCmdShared, [&](CommandUpdate& update) {
    update.Enable(enabled);
    update.Show(visible);
  });
  chain.frame.Add(kCmdShared);
  EXPECT_FALSE(chain.router.Execute(kCmdShared));
  EXPECT_TRUE(chain.log.empty()) << "the first answer decides, even when it disables the command";
  enabled = true;
  visible = false;
  EXPECT_FALSE(chain.router.Execute(kCmdShared));
  visible = true;
  EXPECT_TRUE(chain.router.Execute(kCmdShared));
  EXPECT_EQ(chain.log, std::vector<std::string>{"document 100"});
}

TEST(CommandActions, ActionsFollowTheUpdateHandlersOfTheirTargets) {
  Chain chain;
  bool on = false;
  chain.view.Add(kCmdToggle, [&](CommandUpdate& update) {
    update.SetCheck(on);
    update.SetText(on ? "Stop" : "Start");
  });
  chain.app.Add(kCmdAppOnly);
  QObject owner;
  CommandActions actions(chain.router, &owner);
  actions.Add(kCmdToggle, "Toggle", true);
  actions.Add(kCmdAppOnly, "App");
  actions.Add(kCmdNobody, "Nobody");
  // Counts passes over the whole set of actions, not single actions: three actions exist, and
  // opening the menu adds just one.
  int updates = 0;
  QObject::connect(&actions, &CommandActions::updated, [&] { ++updates; });
  QMenu menu;
  // The 0 becomes a separator, which is why three commands give four menu entries.
  actions.Fill(&menu, {kCmdToggle, 0, kCmdAppOnly, kCmdNobody});
  ASSERT_EQ(menu.actions().size(), 4);
  EXPECT_TRUE(menu.actions()[1]->isSeparator());
  EXPECT_EQ(actions.Action(kCmdToggle)->objectName(), QString::number(kCmdToggle));

  // Emitted by hand in place of opening the menu, since this signal is what refreshes the actions.
  emit menu.aboutToShow();
  EXPECT_EQ(updates, 1);
  EXPECT_TRUE(actions.Action(kCmdToggle)->isEnabled());
  EXPECT_FALSE(actions.Action(kCmdToggle)->isChecked());
  EXPECT_EQ(actions.Action(kCmdToggle)->text(), "Start");
  EXPECT_FALSE(actions.Action(kCmdNobody)->isEnabled());

  // Changing the variable refreshes nothing by itself; the toggle action still says "Start" until
  // the next command has run.
  on = true;
  actions.Action(kCmdAppOnly)->trigger();  // a command updates every action after it
  EXPECT_EQ(chain.log, std::vector<std::string>{"app 102"});
  EXPECT_TRUE(actions.Action(kCmdToggle)->isChecked());
  EXPECT_EQ(actions.Action(kCmdToggle)->text(), "Stop");
  EXPECT_FALSE(actions.Execute(kCmdNobody));
  EXPECT_TRUE(actions.Execute(kCmdToggle));
  EXPECT_EQ(chain.log.back(), "view 104");
}

// The opener reports failure for a path containing "gone", and that result alone makes the entry
// leave the list.
TEST(RecentFileCommands, TheMenuShowsTheListAndAnEntryThatNoLongerOpensLeavesIt) {
  RecentFileList list("Software\\Vessikon\\Korvane\\Test\\Recent File List");
  std::vector<std::string> opened;
  RecentFileCommands recent(list, [&opened](const std::string& path) {
    opened.push_back(path);
    return path.find("gone") == std::string::npos;
  });
  CommandRouter router([&recent] { return std::vector<CommandTarget*>{&recent}; });
  QObject owner;
  CommandActions actions(router, &owner);
  // Each id needs its action before Fill can place it in the menu. The texts start empty because
  // the update handler supplies them.
  for (int id : recent.Ids()) actions.Add(id, QString());
  QMenu menu;
  actions.Fill(&menu, recent.Ids());
  ASSERT_EQ(menu.actions().size(), 8);

  emit menu.aboutToShow();
  // With an empty list the first slot stays as a disabled placeholder and the second is hidden, so
  // the menu never looks blank.
  EXPECT_EQ(menu.actions()[0]->text(), "Recent File");
  EXPECT_FALSE(menu.actions()[0]->isEnabled());
  EXPECT_FALSE(menu.actions()[1]->isVisible());

  list.Add("C:\\data\\gone.grf");
  list.Add("C:\\data\\R&D.grf");
  emit menu.aboutToShow();
  // The newest entry takes number 1. The single ampersand makes the digit a shortcut key, while
  // the one inside the path is doubled so that Qt shows it instead of underlining the D.
  EXPECT_EQ(menu.actions()[0]->text(), "&1 C:\\data\\R&&D.grf");
  EXPECT_EQ(menu.actions()[1]->text(), "&2 C:\\data\\gone.grf");
  EXPECT_TRUE(menu.actions()[1]->isEnabled());
  EXPECT_FALSE(menu.actions()[2]->isVisible());

  // The failing entry sits in the second slot and is run first, so its removal does not shift the
  // first. Execute returns true although the open failed: it tells that a target ran the command,
  // not that the file opened. Once the list is down to one path, the same id is refused.
  EXPECT_TRUE(actions.Execute(kCmdFileMruFirst + 1));
  EXPECT_TRUE(actions.Execute(kCmdFileMruFirst));
  EXPECT_EQ(opened, (std::vector<std::string>{"C:\\data\\gone.grf", "C:\\data\\R&D.grf"}));
  EXPECT_EQ(list.Entries(), std::vector<std::string>{"C:\\data\\R&D.grf"});
  EXPECT_FALSE(actions.Execute(kCmdFileMruFirst + 1));
}

}  // namespace
}  // namespace korvane
