// The flow meter: one copy per instance number, its slot in the process map,
// its calibration registered in the template, and the window that computes,
// publishes and shows the flow rate and the volume.
#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "Flow/CCascadixApp.h"
#include "Flow/ui/CCascadixDlg.h"
#include "platform/notices/NoticeReceiver.h"
#include "platform/notices/NoticeWindow.h"
#include "platform/process/TerminationSignals.h"
#include "shared/process/RunGaugeWindow.h"
#include "shared/widgets/ProgramBoxes.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  platform::quitOnTerminationSignals(app);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  rivulon::CCascadixApp startup(rivulon::CCascadixLineInfo::ParseInstance(arguments));
  startup.OpenMessageSink();
  if (!startup.ClaimSlot()) {
    return 0;  // this instance already runs
  }
  const auto prompter =
      korvane::InstallProgramBoxes(startup.ApplicationName(), korvane::ErrorBoxForm::WithSource);
  startup.DebugLine(startup.ApplicationName());

  startup.PostGaugeOpened();
  rivulon::CCascadixApp::CreateSuiteFolders();
  const std::string calibrationPath = startup.RegisterCalibrationPath();

  platform::NoticeReceiver receiver;
  return korvane::RunGaugeWindow(app, startup, prompter, [&] {
    auto window = std::make_unique<rivulon::CCascadixDlg>(startup, calibrationPath);
    // The logger closes the gauge programs with WM_CLOSE: this window only.
    auto* notices = new platform::NoticeWindow(receiver, window.get());
    QObject::connect(notices, &platform::NoticeWindow::closeRequested, window.get(), &QWidget::close);
    return window;
  });
}
