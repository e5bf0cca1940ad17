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
#include "shared/widgets/ProgramBoxes.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  platform::quitOnTerminationSignals(app);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  baromix::CBaromixApp startup(
      baromix::BaromixInstance(baromix::CPresCommandLineInfo::ParseInstance(arguments)));
  if (!startup.ClaimSlot()) {
    return 0;  // this instance already runs
  }
  const auto prompter =
      korvane::InstallProgramBoxes(startup.ApplicationName(), korvane::ErrorBoxForm::ContextAlways);
  startup.InitInstance();

  int result = 0;
  {
    platform::NoticeReceiver receiver;
    baromix::OCircularDlg window(startup);
    // WM_CLOSE from the logger closes this window only.
    auto* notices = new platform::NoticeWindow(receiver, &window);
    QObject::connect(notices, &platform::NoticeWindow::closeRequested, &window, &QWidget::close);
    QObject::connect(&window, &QDialog::finished, &app, &QCoreApplication::quit);
    window.StartMeasuring();
    window.show();
    result = app.exec();
    window.Shutdown();  // a termination signal ends the loop without the close box
  }
  prompter->cancelPending();
  startup.ReleaseSlot();
  return result;
}
