// The pressure indicator: one copy per instance number (slots 5, 6 and 17),
// its calibration registered in the template, and the window that shows and
// publishes the pressure of its transducer.
#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "Pressure/CBaromixApp.h"
#include "Pressure/ui/OCircularDlg.h"
#include "platform/notices/NoticeReceiver.h"
#include "platform/notices/NoticeWindow.h"
#include "platform/process/TerminationSignals.h"
#include "platform/sound/CanberraSoundSink.h"
#include "shared/process/RunGaugeWindow.h"
#include "shared/widgets/ProgramBoxes.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  platform::quitOnTerminationSignals(app);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  baromix::CBaromixApp startup(baromix::CPresCommandLineInfo::ParseInstance(arguments));
  if (!startup.ClaimSlot()) {
    return 0;  // this instance already runs
  }
  const auto prompter =
      korvane::InstallProgramBoxes(startup.ApplicationName(), korvane::ErrorBoxForm::ContextAlways);
  startup.InitInstance();

  platform::NoticeReceiver receiver;
  platform::CanberraSoundSink sounds(startup.ApplicationName());
  return korvane::RunGaugeWindow(app, startup, prompter, [&] {
    auto window = std::make_unique<baromix::OCircularDlg>(startup, sounds);
    // WM_CLOSE from the logger closes this window only.
    auto* notices = new platform::NoticeWindow(receiver, window.get());
    QObject::connect(notices, &platform::NoticeWindow::closeRequested, window.get(), &QWidget::close);
    return window;
  });
}
