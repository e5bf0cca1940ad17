// The temperature display: one copy per instance number (1 to 4 side by
// side), its slot in the process map, its calibration registered in the
// template, and the window that shows and publishes the temperature.
#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "Calorin/CCalorinApp.h"
#include "Calorin/CalorinInstance.h"
#include "Calorin/ui/CCalorinDlg.h"
#include "platform/process/TerminationSignals.h"
#include "shared/widgets/ProgramBoxes.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  platform::quitOnTerminationSignals(app);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const calorin::CalorinInstance instance(calorin::CCalorinLineInfo::ParseInstance(arguments));
  calorin::CCalorinApp startup(instance);
  if (!startup.ClaimSlot()) {
    return 0;  // this instance already runs
  }
  const auto prompter =
      korvane::InstallProgramBoxes(instance.ApplicationName(), korvane::ErrorBoxForm::WithSource);

  startup.PostGaugeOpened();
  calorin::CCalorinApp::CreateSuiteFolders();
  const std::string calibrationPath = startup.RegisterCalibrationPath();

  int result = 0;
  {
    calorin::CCalorinDlg window(startup, calibrationPath);
    window.StartMeasuring();
    // The window's loop is the application's, so a termination signal ends it too.
    QObject::connect(&window, &QDialog::finished, &app, &QCoreApplication::quit);
    window.show();
    result = app.exec();
    window.Shutdown();  // a termination signal ends the loop without the close box
  }
  prompter->cancelPending();
  startup.ReleaseSlot();
  return result;
}
