// The logger: one instance per user; the message sink, the command line with
// its launch list, the data folders and the event file; then the main
// dialog, which runs the rest of the logger from its start to its close.
#include <QApplication>
#include <memory>
#include <string>

#include "Scrivo/CScrivo3App.h"
#include "Scrivo/pipe/TimeService.h"
#include "Scrivo/recording/RecordingFolder.h"
#include "Scrivo/startup/CSingleInstance.h"
#include "Scrivo/startup/LoggerStart.h"
#include "Scrivo/ui/CScrivo3Dlg.h"
#include "platform/gui/QtPrompter.h"
#include "platform/messagebox/Prompter.h"
#include "platform/notices/NoticeReceiver.h"
#include "platform/process/TerminationSignals.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  platform::quitOnTerminationSignals(app);
  scrivo::CSingleInstance instance;
  if (instance.IsRunning(scrivo::CScrivo3App::kAppName)) {
    return 0;  // a second logger ends without a message
  }
  platform::setApplicationName(scrivo::CScrivo3App::kAppName);
  auto prompter = std::make_shared<platform::QtPrompter>();
  platform::setPrompter(prompter);

  scrivo::CScrivo3App theApp;
  theApp.OpenMessageSink();
  theApp.InstallSystemErrorReporter();
  const std::vector<std::string> arguments(argv + 1, argv + argc);  // Qt's own options are taken out
  const scrivo::CScrivoLineInfo commandLine = scrivo::ParseLoggerCommandLine(theApp, arguments);
  scrivo::CScrivo3App::CreateDataFolders();
  theApp.OpenEventFile(scrivo::MakeRecordingFileName());
  theApp.LogEvent(scrivo::CScrivo3App::kStartedEvent);
  // A box asked for while a termination signal ends the logger goes here.
  platform::setUnshownBoxLog([&theApp](const std::string& line) { theApp.LogEvent(line); });

  platform::NoticeReceiver receiver;
  // The boxes are listed among the windows, so that other programs find them.
  prompter->listBoxesWith(&receiver);
  scrivo::TimedatedTimeService timeService;
  scrivo::CScrivo3Dlg::Services services;
  services.app = &theApp;
  services.receiver = &receiver;
  services.launchList = commandLine.m_aryLaunch;
  services.core.eventLog = [&theApp](const std::string& text) { theApp.LogEvent(text); };
  services.core.writeToSink = [&theApp](const std::string& text) { theApp.WriteToSink(text); };
  services.core.timeService = &timeService;
  services.endWorkerPrompts = [&prompter] {
    prompter->setWorkersRefused(true);
    prompter->cancelPending();
  };
  int result = 0;
  {
    scrivo::CScrivo3Dlg dialog(std::move(services));
    dialog.OnInitDialog();
    result = platform::execUnlessTerminated();
    dialog.OnClose(false);  // after a termination signal; nothing when the window was closed
  }
  prompter->listBoxesWith(nullptr);  // the receiver goes
  theApp.LogEvent(scrivo::CScrivo3App::kClosedEvent);
  platform::setUnshownBoxLog(nullptr);
  return result;
}
