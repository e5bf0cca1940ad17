// The report program: the main frame with one tab per graph, the files named
// on the command line opened into graphs; it ends when its frame closes or on
// a termination signal.
#include <QApplication>
#include <QStringList>

#include "KRReport/ui/CKRReportApp.h"
#include "platform/notices/NoticeReceiver.h"
#include "platform/process/TerminationSignals.h"
#include "shared/widgets/ProgramBoxes.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  platform::quitOnTerminationSignals(application);
  const auto prompter = korvane::InstallProgramBoxes("KRReport", korvane::ErrorBoxForm::WithSource);
  platform::NoticeReceiver receiver;
  prompter->listBoxesWith(&receiver);
  QStringList files = application.arguments();
  files.removeFirst();
  int result = 0;
  {
    krreport::CKRReportApp app(&receiver);
    if (!app.InitInstance(files)) return 0;
    result = platform::execUnlessTerminated();
    prompter->cancelPending();
    app.ExitInstance();
  }
  prompter->listBoxesWith(nullptr);
  return result;
}
