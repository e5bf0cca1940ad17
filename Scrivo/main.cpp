// The logger: one instance per user, the message sink and event file, the
// acquisition engine on the box (or the simulated box), and a window with the
// box's live channels until the full main window is in place.
#include <QApplication>
#include <filesystem>
#include <memory>

#include "Scrivo/CScrivo3App.h"
#include "Scrivo/acquisition/NoticeCopyDataInvitation.h"
#include "Scrivo/acquisition/OSharedData.h"
#include "Scrivo/ui/RawRecordMonitor.h"
#include "platform/files/WindowsPath.h"
#include "platform/gui/QtPrompter.h"
#include "platform/notices/NoticeDirectory.h"
#include "platform/notices/NoticeReceiver.h"
#include "platform/notices/NoticeWindow.h"
#include "platform/process/SingleInstance.h"
#include "platform/process/TerminationSignals.h"
#include "platform/text/Windows1252.h"
#include "platform/time/Clock.h"

namespace {

// "C:\Korvane Data\<date>\KRData-<hhmm>.krr", its day folder created; the
// event file is named after it.
std::string recordingPath() {
  platform::FileTime now = platform::clock().systemTimeAsFileTime();
  std::string folder = "C:\\Korvane Data\\" + platform::formatLocalTime(now, "%Y-%m-%d");
  std::error_code ec;
  std::filesystem::create_directories(platform::nativePath(folder), ec);
  return folder + "\\KRData" + platform::formatLocalTime(now, "-%H%M") + ".krr";
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  platform::quitOnTerminationSignals(app);
  platform::SingleInstance instance(scrivo::CScrivo3App::kAppName);
  if (instance.otherInstanceRuns()) {
    return 0;  // a second logger ends without a message
  }
  platform::setApplicationName(scrivo::CScrivo3App::kAppName);
  auto prompter = std::make_shared<platform::QtPrompter>();
  platform::setPrompter(prompter);

  scrivo::CScrivo3App theApp;
  theApp.OpenMessageSink();
  theApp.InstallSystemErrorReporter();
  theApp.OpenEventFile(recordingPath());

  platform::NoticeReceiver receiver;
  platform::NoticeWindow* notices = nullptr;  // owned by the window, made once the window exists

  scrivo::OSharedData::Services services;
  services.eventLog = [&theApp](const std::string& text) { theApp.LogEvent(text); };
  services.invite = [&notices](const std::string& title) {
    scrivo::NoticeCopyDataInvitation(notices->id())(title);
  };
  scrivo::OSharedData engine(services);

  scrivo::RawRecordMonitor window([&engine](korvane::RawAcquisitionRecord& r) { engine.GetRawRecord(r); },
                                  [&engine] { return engine.BoxConnected(); });
  notices = new platform::NoticeWindow(receiver, &window);
  notices->setCopyDataHandler([&engine](const platform::CopyDataBlock& block) -> std::int64_t {
    std::optional<QString> title = platform::windowTitle(block.sender);
    std::string sender = title ? platform::toWindows1252(*title) : std::string();
    return engine.OnCopyData(sender, block.data.data(), block.data.size()) ? 1 : 0;
  });
  QObject::connect(notices, &platform::NoticeWindow::closeRequested, &window, &QWidget::close);

  engine.Start();
  window.show();
  int result = app.exec();

  prompter->cancelPending();
  prompter->setWorkersRefused(true);
  engine.Shutdown();
  return result;
}
