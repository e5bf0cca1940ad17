// The main dialog's window-level commands: its own menu's About item and the
// reaction to a set system clock.
#include <QAction>
#include <QSocketNotifier>

#include "Scrivo/ui/CScrivo3Dlg.h"
#include "Scrivo/ui/CommandIds.h"

namespace scrivo {

namespace {
constexpr const char* kAboutText = "&About Scrivo...";
}  // namespace

void CScrivo3Dlg::InstallSystemCommands() {
  // There is no window-manager menu to extend on this desktop; the window's context
  // menu carries the item instead.
  addAction(AddCommand(nullptr, kCmdAboutBox, kAboutText, [this] { OnAbout(); }));
  setContextMenuPolicy(Qt::ActionsContextMenu);

  if (m_clockWatch.fd() < 0) return;
  m_clockNotifier = new QSocketNotifier(m_clockWatch.fd(), QSocketNotifier::Read, this);
  connect(m_clockNotifier, &QSocketNotifier::activated, this, [this] {
    if (m_clockWatch.Acknowledge()) OnTimeChange();
  });
}

void CScrivo3Dlg::OnSysCommand(int id) {
  if (id == kCmdAboutBox) m_router.Execute(id);
}

void CScrivo3Dlg::OnTimeChange() {
  if (m_bStartComplete && !m_bClosed) m_core->Engine().InitTimeBase();
}

}  // namespace scrivo
