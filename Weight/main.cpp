// The weight indicator: one copy per slot (instance 1, or any instance above
// 1 in the second slot), its start announced to the logger, the round gauge
// window run until it closes, the slot given back.
#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "Weight/CHeftorApp.h"
#include "Weight/ShowErrorMessage.h"
#include "Weight/ui/OCircularDlg.h"
#include "platform/gui/QtPrompter.h"
#include "platform/messagebox/Prompter.h"
#include "platform/notices/NoticeReceiver.h"
#include "platform/notices/NoticeWindow.h"
#include "platform/process/TerminationSignals.h"
#include "platform/sound/CanberraSoundSink.h"
#include "shared/files/SuiteFolders.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  platform::quitOnTerminationSignals(app);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  heftor::CHeftorApp heftorApp(heftor::CWeightCommandLineInfo::ParseInstance(arguments));
  if (!heftorApp.ClaimSlot()) {
    return 0;  // a weight program of this slot runs
  }
  platform::setApplicationName(heftorApp.ApplicationName());
  auto prompter = std::make_shared<platform::QtPrompter>();
  platform::setPrompter(prompter);
  heftor::InstallErrorBox();

  heftorApp.PostGaugeOpened();
  korvane::CreateSuiteFolders();
  heftorApp.ResolvePaths();
  {
    platform::CanberraSoundSink sounds(heftorApp.ApplicationName());
    platform::NoticeReceiver receiver;
    heftor::OCircularDlg window(heftorApp, sounds);
    // The logger closes the gauge programs it manages with WM_CLOSE: that
    // ends this window only, without the closing notice.
    auto* notices = new platform::NoticeWindow(receiver, window.windowTitle(), &window);
    QObject::connect(notices, &platform::NoticeWindow::closeRequested, &window, &QWidget::close);
    QObject::connect(&window, &QDialog::finished, &app, &QCoreApplication::quit);
    window.OnInitDialog();
    window.show();
    platform::execUnlessTerminated();
    window.DestroyWindow();  // a termination signal ends the loop without closing the window
  }
  prompter->cancelPending();
  heftorApp.ReleaseSlot();
  return 0;
}
