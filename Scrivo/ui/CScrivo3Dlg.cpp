/*
 * Joins the logger's main window to its LoggerCore. The constructor completes the service hooks
 * before it makes the core, then builds controls and menus; OnInitDialog loads the settings and
 * starts channels, acquisition, timer, recording and pipe server in that order. From then on
 * OnTimer brings the latest records to the display, while menu commands change the core's settings
 * directly, through dialogs or through optional output hooks. Closing and destruction both lead to
 * OnClose, which does its work once and shuts the core down.
 */
#include "Scrivo/ui/CScrivo3Dlg.h"

#include <QAction>
#include <QCloseEvent>
#include <QDate>
#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <filesystem>

#include "Scrivo/CScrivo3App.h"
#include "Scrivo/acquisition/NoticeCopyDataInvitation.h"
#include "Scrivo/programs/GaugePrograms.h"
#include "Scrivo/settings/LoggerValues.h"
#include "Scrivo/startup/LoggerStart.h"
#include "Scrivo/startup/ProcessPriority.h"
#include "Scrivo/ui/CAnalogDlg.h"
#include "Scrivo/ui/CDataTypeSelectDlg.h"
#include "Scrivo/ui/CDigitalDlg.h"
#include "Scrivo/ui/CDlgUnits.h"
#include "Scrivo/ui/CGraph.h"
#include "Scrivo/ui/CRawDataCtrl.h"
#include "Scrivo/ui/CommandIds.h"
#include "Scrivo/ui/RecordingOutputs.h"
#include "Scrivo/ui/SerialOutputs.h"
#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "platform/notices/NoticeDirectory.h"
#include "platform/notices/NoticeWindow.h"
#include "platform/process/Launcher.h"
#include "platform/process/TerminationSignals.h"
#include "platform/text/Windows1252.h"
#include "shared/commands/CommandIds.h"
#include "shared/process/WindowMessages.h"
#include "shared/widgets/FileChooser.h"

namespace scrivo {
namespace {

constexpr const char* kReportPrograms[] = {"C:\\Vessikon\\KRReport.exe",
                                           "C:\\Program Files\\Korvane\\KRReport.exe",
                                           "C:\\Program Files (x86)\\Korvane\\KRReport.exe"};
constexpr const char* kReportBeside = "KRReport.exe";  // where the port installs it: beside the logger
constexpr const char* kRecordingFilter = "Korvane Raw Data(*.krr)|*.krr|ALL Files (*.*)|*.*||";
constexpr const char* kDefaultFolderEvent = "Test --- Default folder:  ";

QString Text(const std::string& windows1252) { return platform::fromWindows1252(windows1252); }

// The desktop's own way: a program by path or beside the logger, a folder in
// the file manager. Arguments leave as UTF-8, as every command line here is
// read; the logger's own text is Windows-1252.
void DesktopShellOpen(const std::string& verb, const std::string& storedFile,
                      const std::vector<std::string>& parameters) {
  const std::filesystem::path native = platform::nativePath(storedFile);
  if (verb == "explore") {
    // The parameters are not used for a folder.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(native.string())));
  } else if (storedFile.find_first_of("\\/") == std::string::npos) {
    std::vector<std::string> arguments;
    arguments.reserve(parameters.size());
    for (const std::string& p : parameters) arguments.push_back(Text(p).toStdString());
    platform::launchSibling(storedFile, arguments);
  } else {
    QStringList arguments;
    for (const std::string& p : parameters) arguments << Text(p);
    QProcess::startDetached(QString::fromStdString(native.string()), arguments);
  }
}

}  // namespace

CScrivo3Dlg::CScrivo3Dlg(Services services, QWidget* parent)
    : QMainWindow(parent), m_services(std::move(services)) {
  setWindowTitle(kCaption);
  setObjectName("103");
  // Services the caller filled in are kept; only empty ones get the desktop's versions, so Shell
  // and OnOpenRecording can call them without a test.
  if (!m_services.shellOpen) m_services.shellOpen = DesktopShellOpen;
  if (!m_services.runFileDialog) m_services.runFileDialog = korvane::ModalRunner();
  // A reference, so the hooks added below are also in m_services, where the menu commands and
  // handlers look them up later.
  LoggerCore::Services& core = m_services.core;
  // Without a receiver there is no notice window: the engine gets no invitation from here and
  // ConnectNotices returns at once. With one, the window is made before the core, because the
  // invitation carries its id.
  if (m_services.receiver != nullptr) {
    m_notices = new platform::NoticeWindow(*m_services.receiver, this);
    const std::uint32_t window = m_notices->id();
    core.engine.invite = NoticeCopyDataInvitation(window);
    if (!core.forwardToDepthPanel)
      core.forwardToDepthPanel = MakeDepthPanelForward([window] { return window; });
  }
  core.updateChannelLabels = [this] { UpdateChannelLabels(); };
  core.saveSettings = [this] { SaveSettings(); };
  AddRecordingOutputs(*this, core.outputs);
  AddSerialOutput(*this, core.outputs);
  ConnectDisplayHooks(core.outputs);
  // All hooks are in place by now, as the core is made from them. The core in turn comes before
  // BuildMenus, which takes references to its settings.
  m_core = std::make_unique<LoggerCore>(core);
  BuildControls();
  BuildMenus();
  ConnectNotices();
  InstallSystemCommands();
  // A child by name, so a test that shows its own records can hold the live ones back.
  m_mainTimer.setParent(this);
  m_mainTimer.setObjectName("mainTimer");
  connect(&m_mainTimer, &QTimer::timeout, this, &CScrivo3Dlg::OnTimer);
}

// Destroying a window that was never closed still shuts the core down, but asks nothing about
// running programs. After a normal close this does nothing.
CScrivo3Dlg::~CScrivo3Dlg() { OnClose(false); }

QAction* CScrivo3Dlg::AddCommand(QMenu* menu, int id, const QString& text, Handler handler,
                                 UpdateHandler update, bool checkable) {
  // The handler is mapped under the id and the action made for the same id, so menu, shortcut and
  // check mark all go through the router. With a null menu the action exists but is shown nowhere.
  Map(id, std::move(handler), std::move(update));
  QAction* action = m_actions->Add(id, text, checkable);
  if (menu != nullptr) m_actions->Fill(menu, {id});
  return action;
}

QAction* CScrivo3Dlg::Command(int id) const { return m_actions->Action(id); }

void CScrivo3Dlg::BuildMenus() {
  m_router.SetChain([this] { return std::vector<korvane::CommandTarget*>{this}; });
  m_actions = new korvane::CommandActions(m_router, this);
  OutputHooks& outputs = m_services.core.outputs;
  // The command keeps a reference to the hook and tests it when chosen, not when the menu is
  // built. A hook set later is therefore used, and an empty one makes the command do nothing.
  auto hook = [](const std::function<void()>& f) {
    return [&f] {
      if (f) f();
    };
  };
  TextSettings& text = m_core->Settings().text;
  // Reads the window's own flag through a reference at every update, so the check mark follows the
  // flag and not the clicks.
  auto check = [](const bool& on) { return [&on](korvane::CommandUpdate& update) { update.SetCheck(on); }; };
  QMenu* file = menuBar()->addMenu("&File");
  AddCommand(file, korvane::kCmdFileNew, "&New Recording", [this] { OnNewRecording(); });
  AddCommand(
      file, kCmdShowChannels, "Show Korvane Channels", [this] { OnShowChannels(); }, check(m_bMonitor), true);
  AddCommand(file, kCmdEvents, "&Events ...", [this] {
    if (m_services.app) m_services.app->OnViewEvents();
  });
  QMenu* output = file->addMenu("File Output");
  // A rawOutput hook takes over the whole command, including any change of the flag; without one
  // the flag is flipped and saved by ToggleOutput. The text output below works in the same way.
  AddCommand(
      output, kCmdRawOutput, "Korvane(.krr)",
      [this, &text, &outputs] { outputs.rawOutput ? outputs.rawOutput() : ToggleOutput(text.recordRaw); },
      [&text](korvane::CommandUpdate& update) { update.SetCheck(text.recordRaw != 0); }, true);
  AddCommand(
      output, kCmdTextOutput, "Text (.txt)",
      [this, &text, &outputs] { outputs.textOutput ? outputs.textOutput() : ToggleOutput(text.recordText); },
      [&text](korvane::CommandUpdate& update) { update.SetCheck(text.recordText != 0); }, true);
  AddCommand(output, kCmdTextFormat, "Text Format ...", hook(outputs.textFormat));
  AddCommand(output, kCmdTextHeader, "Text Header ...", hook(outputs.textHeader));
  AddCommand(output, kCmdChooseTextEditor, "Choose Text Editor ...", hook(outputs.chooseTextEditor));
  AddCommand(file, kCmdSampleRate, "Sample &Rate ...", hook(outputs.sampleRate));
  AddCommand(file, kCmdSelectRecordingFolder, "Select Recording &Folder ...",
             hook(outputs.selectRecordingFolder));
  QMenu* report = menuBar()->addMenu("Report");
  AddCommand(report, kCmdViewRecordingFolder, "View Recording Folder ...",
             [this] { OnViewRecordingFolder(); });
  // The text file is there to view only while text recording is on.
  AddCommand(report, kCmdViewTextFile, "View Text File ...", hook(outputs.viewTextFile),
             [&text](korvane::CommandUpdate& update) { update.Enable(text.recordText != 0); });
  AddCommand(report, kCmdShowReport, "Show Korvane Report ...", [this] { OnShowReport(); });
  AddCommand(report, kCmdOpenRecording, "Open ...", [this] { OnOpenRecording(); });
  QMenu* option = menuBar()->addMenu("&Option");
  AddCommand(option, kCmdOptionTimeSample, "&Time Sample...", [this] { OnOptionTimeSample(); });
  AddCommand(option, kCmdOptionAnalog, "&Analog...", [this] { OnOptionAnalog(); });
  AddCommand(option, kCmdUnits, "Units...", [this] { OnUnits(); });
  AddCommand(option, kCmdCleanUp, "Clean Up ...", hook(outputs.cleanUp));
  AddCommand(option, kCmdSaveWindowPosition, "Save Window Position", [this] { OnSaveWindowPosition(); });
  AddCommand(option, kCmdDataTypeSelection, "Data Type Selection...", [this] { OnDataTypeSelection(); });
  AddCommand(option, kCmdSerialOption, "Serial Option...", [this] { OnSerialOption(); });
  QMenu* graph = menuBar()->addMenu("&Graph");
  AddCommand(
      graph, kCmdShowGraph, "Show Graph", [this] { OnShowGraph(); }, check(m_bGraphMode), true);
  AddCommand(graph, kCmdGraphLayout, "Layout...", hook(outputs.graphLayout));
  AddCommand(graph, kCmdTimeFrame, "Time Frame...", hook(outputs.timeFrame));
  QMenu* help = menuBar()->addMenu("Help");
  AddCommand(help, korvane::kCmdAppAbout, "&About", [this] { OnAbout(); });
  QAction* reset = AddCommand(nullptr, kCmdResetWindowPosition, "Reset Window Position",
                              [this] { OnResetWindowPosition(); });
  reset->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Backspace));
  // This action is in no menu, so it has to be added to the window itself for its shortcut to
  // work.
  addAction(reset);
}

void CScrivo3Dlg::ConnectNotices() {
  if (m_notices == nullptr) return;
  m_notices->setCopyDataHandler([this](const platform::CopyDataBlock& block) -> std::int64_t {
    // The engine tells senders apart by window title. A sender whose title cannot be found is
    // passed on with an empty name, and its data still reaches the engine.
    std::optional<QString> title = platform::windowTitle(block.sender);
    const std::string sender = title ? platform::toWindows1252(*title) : std::string();
    m_core->Engine().OnCopyData(sender, block.data.data(), block.data.size());
    return 1;
  });
  // A close asked for by notice takes the same path as the user's: close, closeEvent, OnClose.
  connect(m_notices, &platform::NoticeWindow::closeRequested, this, &QWidget::close);
  connect(m_notices, &platform::NoticeWindow::posted, this,
          [this](quint32 message, quint64 code, qint64 slot) {
            if (message == korvane::WM_GAUGE_NOTIFY) m_core->Programs().OnGaugeNotify(code, slot);
          });
}

// Starts the logger in a fixed order and returns false if a termination signal arrived while the
// settings were loading. At that point no channel, acquisition, timer or pipe server has been
// started.
bool CScrivo3Dlg::OnInitDialog() {
  RaiseProcessPriority();
  m_core->LoadSettings();
  // A termination signal while the settings box was open ends the start here.
  if (platform::terminationRequested()) return false;
  m_modeButton->hide();
  const WindowSettings& window = m_core->Settings().window;
  move(GetSavedWindowRect().topLeft());
  // SetMode returns early when the mode is unchanged, so the rows for mode 0 must be inserted
  // here; for mode 1 it then builds the list anew.
  m_rawList->InsertChannelRows();
  m_rawList->SetMode(Orientation());
  m_core->StartChannels();
  InitColorLabels();
  SetupGraph();
  UpdateChannelLabels();
  LayoutControls();
  m_core->StartAcquisition();
  m_mainTimer.start(kMainTimerMs);
  OnNewRecording();
  m_core->StartPipeServer();
  // Until this is set, OnSize ignores changes of the window state, so nothing before it can
  // overwrite the saved startMinimised that is read next.
  m_bStartComplete = true;
  if (window.startMinimised != 0) {
    showMinimized();
  } else {
    showNormal();
  }
  RestartSerialOutput();
  StartLaunchList(m_core->Processes(), m_services.launchList);
  if (m_services.core.outputs.checkDiskSpace) m_services.core.outputs.checkDiskSpace();
  // Fills the display at once instead of leaving it empty until the timer first fires.
  OnTimer();
  return true;
}

void CScrivo3Dlg::OnTimer() {
  // A tick that comes after the shutdown must not touch the engine any more.
  if (m_core->IsShutDown()) return;
  DisplayRecord(m_core->Tick());
  korvane::RawAcquisitionRecord raw;
  m_core->Engine().GetRawRecord(raw);  // the locked copy
  const auto rawTexts = RawValueTexts(raw);
  for (std::size_t i = 0; i < m_rawValues.size(); ++i) m_rawValues[i]->setText(Text(rawTexts[i]));
  m_rawList->UpdateValues(raw);
  // The scale labels cost work only while they are wanted: the graph is on and the pointer hovers.
  if (m_bGraphMode && m_bHover) UpdateScaleLabels();
  PushGaugeChecks();
}

void CScrivo3Dlg::PushGaugeChecks() {
  const auto& checks = m_core->Programs().GaugeChecks();
  // Sets the buttons from the programs' state at every tick, so a click that did not start or end
  // a program is put right. There must be at least as many checks as buttons.
  for (std::size_t p = 0; p < m_gaugeButtons.size(); ++p) m_gaugeButtons[p]->setChecked(checks[p] != 0);
}

void CScrivo3Dlg::closeEvent(QCloseEvent* event) {
  // After a termination signal nobody may be there to answer, so the question about open programs
  // is left out. The event is accepted in either case; closing cannot be refused here.
  OnClose(!platform::terminationRequested());
  event->accept();
}

void CScrivo3Dlg::OnClose(bool askAboutPrograms) {
  // Both closeEvent and the destructor come here; the flag lets only the first call through, so
  // the core is shut down once.
  if (m_bClosed) return;
  m_bClosed = true;
  // If the data type chosen for next time differs from the running one, the present window
  // position goes into the settings before the choice is saved. Otherwise this step is skipped and
  // the stored position is left as it is.
  if (m_core->Channels().GetNextDataType() != m_core->DataType()) {
    m_core->Settings().window.left = pos().x();
    m_core->Settings().window.top = pos().y();
    m_core->SaveNextDataType();
  }
  if (askAboutPrograms) m_core->Programs().AskToCloseAllGauges();
  // Stopped before the shutdown so that no tick is started while the core is being taken down.
  m_mainTimer.stop();
  // A worker's box must not hold its thread at the join.
  if (m_services.endWorkerPrompts) {
    m_services.endWorkerPrompts();
  } else {
    platform::prompter().cancelPending();
  }
  m_core->Shutdown();
}

void CScrivo3Dlg::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) OnSize();
}

void CScrivo3Dlg::OnSize() {
  // Follows each change of state after the start, so the value at the next save says whether the
  // window was minimised last. The change is not written out here.
  if (m_bStartComplete) m_core->Settings().window.startMinimised = isMinimized() ? 1 : 0;
}

void CScrivo3Dlg::mouseDoubleClickEvent(QMouseEvent* event) {
  OnLButtonDblClk(event->pos());
  QMainWindow::mouseDoubleClickEvent(event);
}

void CScrivo3Dlg::OnLButtonDblClk(const QPoint& point) {
  QWidget* pane = &Graph(0);
  // The point is in window coordinates and is mapped into the pane before the test. Only pane 0 is
  // tried; a double click elsewhere, or anywhere while that pane is hidden, opens the units.
  if (pane->isVisible() && pane->rect().contains(pane->mapFrom(this, point))) {
    OnGraphSettings();
  } else {
    OnUnits();
  }
}

void CScrivo3Dlg::OnGraphSettings() {
  if (m_services.core.outputs.graphSettings) m_services.core.outputs.graphSettings();
}

void CScrivo3Dlg::RestartSerialOutput() {
  if (m_services.core.outputs.restartSerialOutput) m_services.core.outputs.restartSerialOutput();
}

QRect CScrivo3Dlg::GetSavedWindowRect() const {
  const WindowSettings& window = m_core->Settings().window;
  // Only the corner is stored; the size is the window's present one.
  return QRect(window.left, window.top, width(), height());
}

void CScrivo3Dlg::OnSaveWindowPosition() { SaveSettings(); }

void CScrivo3Dlg::SaveSettings() {
  // The position is taken at every save, so any command that saves settings also stores where the
  // window stands now.
  m_core->Settings().window.left = pos().x();
  m_core->Settings().window.top = pos().y();
  m_core->SaveSettings();
}

void CScrivo3Dlg::OnResetWindowPosition() {
  move(0, 0);
  SaveSettings();
}

void CScrivo3Dlg::UpdateChannelLabels() {
  const auto captions = m_core->ChannelCaptions();
  for (std::size_t p = 0; p < m_captions.size(); ++p) m_captions[p]->setText(Text(captions[p]));
}

void CScrivo3Dlg::UpdateMenuCommandUI() { m_actions->UpdateAll(); }

void CScrivo3Dlg::ToggleOutput(std::uint32_t& flag) {
  // Any value other than 0 counts as on: 0 becomes 1, while 1 or 5 becomes 0.
  flag = flag != 0 ? 0 : 1;
  SaveSettings();
  UpdateMenuCommandUI();
}

void CScrivo3Dlg::OnNewRecording() {
  if (m_services.core.outputs.onNewRecording) m_services.core.outputs.onNewRecording();
}

void CScrivo3Dlg::OnSerialOption() {
  const OutputHooks& outputs = m_services.core.outputs;
  if (outputs.serialOption) outputs.serialOption();
}

void CScrivo3Dlg::OnUnits() {
  CDlgUnits dialog(this);
  // The dialog works on its own copy, so a cancel leaves the core's units alone. After OK the core
  // takes the units first and the graphs are brought into line with them.
  dialog.m_selections = m_core->Units();
  if (dialog.exec() != QDialog::Accepted) return;
  m_core->OnUnitsChosen(dialog.m_selections);
  ApplyUnitsToGraphs();
}

void CScrivo3Dlg::OnOptionAnalog() {
  CAnalogDlg dialog(m_services.receiver, this);
  // Preset with the ranges the engine uses now; they go back to the core only on OK.
  dialog.m_range = m_core->Engine().Ranges();
  if (dialog.exec() == QDialog::Accepted) m_core->OnRangesChosen(dialog.m_range);
}

void CScrivo3Dlg::OnOptionTimeSample() {
  CDigitalDlg dialog(this);
  dialog.m_time = m_core->Engine().AveragingTimes();
  if (dialog.exec() == QDialog::Accepted) m_core->OnAveragingTimesChosen(dialog.m_time);
}

void CScrivo3Dlg::OnDataTypeSelection() { OnDataTypeCommand(this, m_core->Channels()); }

void CScrivo3Dlg::Shell(const std::string& verb, const std::string& file,
                        const std::vector<std::string>& parameters) {
  m_services.shellOpen(verb, file, parameters);
}

void CScrivo3Dlg::OnShowReport() { ShowInReport(m_core->m_strCurrentRawFile); }

void CScrivo3Dlg::ShowInReport(const std::string& rawFile) {
  // The bare name is the fallback if none of the listed paths exists. The first path found wins:
  // with the second and third installed, the second is started. With DesktopShellOpen, the bare
  // name has no separator and so is looked for beside the logger.
  std::string program = kReportBeside;
  for (const char* stored : kReportPrograms) {
    if (std::filesystem::exists(platform::nativePath(stored))) {
      program = stored;
      break;
    }
  }
  Shell("open", program, {rawFile});
}

void CScrivo3Dlg::OnOpenRecording() {
  const std::string folder = GetDataFolder();
  m_core->Log(kDefaultFolderEvent + folder);
  // The chooser starts in the folder named after today. The name is joined on directly, with no
  // separator put in between.
  const std::string start = folder + QDate::currentDate().toString("yyyy-MM-dd").toStdString();
  korvane::FileChooser chooser;
  chooser.caption = QStringLiteral("Open");
  chooser.filter = QString::fromLatin1(kRecordingFilter);
  chooser.defaultExtension = QStringLiteral("krr");
  chooser.folder = start;
  // No choice opens nothing. A chosen file goes to the report program and does not become the
  // current recording.
  if (const std::optional<std::string> chosen = korvane::ChooseFile(m_services.runFileDialog, this, chooser))
    ShowInReport(*chosen);
}

void CScrivo3Dlg::OnViewRecordingFolder() {
  const std::string& path = m_core->m_strCurrentRawFile;
  const std::string folder = platform::storedFolder(path);
  // A folder part of one character or none is not taken as a folder, and the recording's own path
  // is passed on instead.
  Shell("explore", folder.size() > 1 ? folder : path, {});
}

void CScrivo3Dlg::OnAbout() {
  // Lives on the stack, which works because exec returns only after the box has closed; its
  // widgets are children and go with it.
  QDialog about(this);
  about.setObjectName("100");
  about.setWindowTitle("About Scrivo");
  auto* layout = new QVBoxLayout(&about);
  layout->addWidget(new QLabel("Scrivo, the Korvane logger", &about));
  auto* ok = new QPushButton("OK", &about);
  connect(ok, &QPushButton::clicked, &about, &QDialog::accept);
  layout->addWidget(ok);
  about.exec();
}

}  // namespace scrivo
