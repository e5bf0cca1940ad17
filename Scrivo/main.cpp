// The logger: one instance per user; the message sink, the command line with
// its launch list, the data folders and the event file; then the main window
// (for now a window with the box's live channels) over the settings file,
// the channel list, the acquisition engine, the process-ID map and the gauge
// programs of the channels; the programs of the launch list once the window
// is up.
#include <QApplication>
#include <QCloseEvent>
#include <memory>

#include "Scrivo/CScrivo3App.h"
#include "Scrivo/acquisition/NoticeCopyDataInvitation.h"
#include "Scrivo/acquisition/OSharedData.h"
#include "Scrivo/channels/ChannelSettings.h"
#include "Scrivo/programs/DataSettingsChannels.h"
#include "Scrivo/programs/SuiteProgramManager.h"
#include "Scrivo/settings/SettingsFile.h"
#include "Scrivo/settings/StoredChannels.h"
#include "Scrivo/startup/CSingleInstance.h"
#include "Scrivo/startup/LoggerStart.h"
#include "Scrivo/ui/RawRecordMonitor.h"
#include "platform/gui/QtPrompter.h"
#include "platform/notices/NoticeDirectory.h"
#include "platform/notices/NoticeReceiver.h"
#include "platform/notices/NoticeWindow.h"
#include "platform/process/TerminationSignals.h"
#include "platform/text/Windows1252.h"
#include "shared/process/WindowMessages.h"

namespace {

// The operator's close of the window asks about the other suite programs
// first; a termination signal ends the logger without asking.
class CloseQuestion : public QObject {
 public:
  explicit CloseQuestion(scrivo::SuiteProgramManager& programs) : m_programs(programs) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Close && !platform::terminationRequested()) m_programs.AskToCloseAllGauges();
    return QObject::eventFilter(watched, event);
  }

 private:
  scrivo::SuiteProgramManager& m_programs;
};

}  // namespace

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

  platform::NoticeReceiver receiver;
  platform::NoticeWindow* notices = nullptr;  // owned by the window, made once the window exists

  scrivo::OSharedData::Services services;
  services.eventLog = [&theApp](const std::string& text) { theApp.LogEvent(text); };
  services.invite = [&notices](const std::string& title) {
    scrivo::NoticeCopyDataInvitation(notices->id())(title);
  };
  scrivo::OSharedData engine(services);
  scrivo::SettingsFile settings;
  scrivo::LoadSettings(scrivo::kSettingsFilePath, settings);
  engine.ApplyStoredSettings(settings.engine.ranges, settings.engine.averagingTimes);

  scrivo::ChannelSettings channelList(services.eventLog);
  channelList.SetDataType(static_cast<int>(settings.dataType));
  channelList.BuildDevices();
  scrivo::ApplyStoredChannels(settings.channels, channelList.m_aryDataSettings);

  korvane::CSharedProcessIDMap processIds;
  processIds.Create();
  const scrivo::SuiteProcesses processes;
  scrivo::DataSettingsChannels channels(channelList.m_aryDataSettings);
  scrivo::SuiteProgramManager::Services programServices;
  programServices.eventLog = services.eventLog;
  scrivo::SuiteProgramManager programs(channels, processIds, processes, programServices);
  programs.OpenConfiguredGauges();

  scrivo::RawRecordMonitor window([&engine](korvane::RawAcquisitionRecord& r) { engine.GetRawRecord(r); },
                                  [&engine] { return engine.BoxConnected(); });
  notices = new platform::NoticeWindow(receiver, &window);
  notices->setCopyDataHandler([&engine](const platform::CopyDataBlock& block) -> std::int64_t {
    std::optional<QString> title = platform::windowTitle(block.sender);
    std::string sender = title ? platform::toWindows1252(*title) : std::string();
    return engine.OnCopyData(sender, block.data.data(), block.data.size()) ? 1 : 0;
  });
  QObject::connect(notices, &platform::NoticeWindow::closeRequested, &window, &QWidget::close);
  QObject::connect(notices, &platform::NoticeWindow::posted, &window,
                   [&programs](quint32 message, quint64 wParam, qint64 lParam) {
                     if (message == korvane::WM_GAUGE_NOTIFY) programs.OnGaugeNotify(wParam, lParam);
                   });
  CloseQuestion closeQuestion(programs);
  window.installEventFilter(&closeQuestion);

  engine.Start();
  window.show();
  scrivo::StartLaunchList(processes, commandLine.m_aryLaunch);
  int result = app.exec();

  prompter->cancelPending();
  prompter->setWorkersRefused(true);
  engine.Shutdown();
  channelList.DeleteDevices();
  processIds.Close();
  programs.SetClosing();
  theApp.LogEvent(scrivo::CScrivo3App::kClosedEvent);
  return result;
}
