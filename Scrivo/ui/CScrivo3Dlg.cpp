#include "Scrivo/ui/CScrivo3Dlg.h"

#include <QAction>
#include <QCloseEvent>
#include <QDate>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <filesystem>

#include "Scrivo/CScrivo3App.h"
#include "Scrivo/acquisition/NoticeCopyDataInvitation.h"
#include "Scrivo/maindialog/ProcessPriority.h"
#include "Scrivo/programs/GaugePrograms.h"
#include "Scrivo/settings/LoggerValues.h"
#include "Scrivo/startup/LoggerStart.h"
#include "Scrivo/ui/CAnalogDlg.h"
#include "Scrivo/ui/CDataTypeSelectDlg.h"
#include "Scrivo/ui/CDigitalDlg.h"
#include "Scrivo/ui/CDlgUnits.h"
#include "Scrivo/ui/RecordingOutputs.h"
#include "Scrivo/ui/SerialOutputs.h"
#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "platform/notices/NoticeDirectory.h"
#include "platform/notices/NoticeWindow.h"
#include "platform/process/Launcher.h"
#include "platform/process/TerminationSignals.h"
#include "platform/text/Windows1252.h"
#include "shared/process/WindowMessages.h"

namespace scrivo {
namespace {

constexpr const char* kReportPrograms[] = {"C:\\Vessikon\\KRReport.exe",
                                           "C:\\Program Files\\Korvane\\KRReport.exe",
                                           "C:\\Program Files (x86)\\Korvane\\KRReport.exe"};
constexpr const char* kReportBeside = "KRReport.exe";  // where the port installs it: beside the logger
constexpr const char* kRecordingFilter = "Korvane Raw Data(*.krr)|*.krr|ALL Files (*.*)|*.*||";
constexpr const char* kDefaultFolderEvent = "Test --- Default folder:  ";

QString Text(const std::string& windows1252) { return platform::fromWindows1252(windows1252); }

// "Name|pattern|Name|pattern||" as a file dialog's filter list.
QString FileDialogFilter(const char* pairs) {
  const QStringList parts = QString(pairs).split('|', Qt::SkipEmptyParts);
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) filters << parts[i];
  return filters.join(";;");
}

QLabel* IdLabel(int id, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::number(id));
  return label;
}

QPushButton* IdButton(int id, const QString& text, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::number(id));
  return button;
}

// The desktop's own way: a program by path or beside the logger, a folder in the file manager.
void DesktopShellOpen(const std::string& verb, const std::string& storedFile,
                      const std::vector<std::string>& parameters) {
  const std::filesystem::path native = platform::nativePath(storedFile);
  if (verb == "explore") {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(native.string())));
  } else if (storedFile.find_first_of("\\/") == std::string::npos) {
    platform::launchSibling(storedFile, parameters);
  } else {
    QStringList arguments;
    for (const std::string& p : parameters) arguments << Text(p);
    QProcess::startDetached(QString::fromStdString(native.string()), arguments);
  }
}

// The program a gauge button opens, "Baromix 2" for a second instance.
QString GaugeButtonText(int kind) {
  std::optional<GaugeExecutable> program = GetGaugeExecutable(kind);
  if (!program) return "Gauge";
  std::string name = program->executable.substr(0, program->executable.rfind(".exe"));
  if (!program->argument.empty()) name += " " + program->argument;
  return Text(name);
}

}  // namespace

CScrivo3Dlg::CScrivo3Dlg(Services services, QWidget* parent)
    : QMainWindow(parent), m_services(std::move(services)) {
  setWindowTitle(kCaption);
  setObjectName("103");
  if (!m_services.shellOpen) m_services.shellOpen = DesktopShellOpen;
  LoggerCore::Services& core = m_services.core;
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
  m_core = std::make_unique<LoggerCore>(core);
  BuildControls();
  BuildMenus();
  ConnectNotices();
  connect(&m_mainTimer, &QTimer::timeout, this, &CScrivo3Dlg::OnTimer);
}

CScrivo3Dlg::~CScrivo3Dlg() { OnClose(false); }

void CScrivo3Dlg::BuildControls() {
  auto* central = new QWidget(this);
  auto* layout = new QHBoxLayout(central);
  auto* left = new QVBoxLayout;
  left->addWidget(BuildChannelPanel());
  left->addWidget(BuildRawPanel());
  auto* buttons = new QHBoxLayout;
  auto* show = IdButton(1075, "Show", central);
  auto* open = IdButton(1077, "Open ...", central);
  m_monitorButton = IdButton(1078, "Monitor >>>", central);
  m_modeButton = IdButton(1084, "Mode", central);
  for (QPushButton* b : {show, open, m_monitorButton, m_modeButton}) buttons->addWidget(b);
  connect(show, &QPushButton::clicked, this, &CScrivo3Dlg::OnShowReport);
  connect(open, &QPushButton::clicked, this, &CScrivo3Dlg::OnOpenRecording);
  connect(m_monitorButton, &QPushButton::clicked, this, &CScrivo3Dlg::OnMonitor);
  connect(m_modeButton, &QPushButton::clicked, this, &CScrivo3Dlg::ToggleDisplayMode);
  left->addLayout(buttons);
  layout->addLayout(left);
  layout->addWidget(BuildMonitorPanel());
  setCentralWidget(central);
}

QWidget* CScrivo3Dlg::BuildChannelPanel() {
  auto* box = new QGroupBox(this);
  auto* grid = new QGridLayout(box);
  m_timeField = IdLabel(kTimeFieldId, box);
  QFont timeFont("Verdana");
  timeFont.setPixelSize(12);
  timeFont.setWeight(QFont::Bold);
  m_timeField->setFont(timeFont);
  m_timeField->setStyleSheet("color: rgb(128, 255, 255); background: black; padding: 2px;");
  grid->addWidget(new QLabel("Time", box), 0, 0);
  grid->addWidget(m_timeField, 0, 1);
  QFont valueFont("Verdana");
  valueFont.setPixelSize(24);
  valueFont.setWeight(QFont::DemiBold);
  for (int p = 0; p < kValuePositions; ++p) {
    const auto i = static_cast<std::size_t>(p);
    m_captions[i] = IdLabel(kCaptionIds[p], box);
    m_values[i] = IdLabel(kValueIds[p], box);
    m_values[i]->setFont(valueFont);
    m_values[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_values[i]->setMinimumWidth(140);
    m_gaugeButtons[i] = IdButton(SuiteProgramManager::kFirstGaugeButton + p, "Gauge", box);
    m_gaugeButtons[i]->setCheckable(true);
    connect(m_gaugeButtons[i], &QPushButton::clicked, this, [this, p] {
      m_core->Programs().OnGaugeButton(p);
      PushGaugeChecks();
    });
    grid->addWidget(m_captions[i], p + 1, 0);
    grid->addWidget(m_values[i], p + 1, 1);
    grid->addWidget(m_gaugeButtons[i], p + 1, 2);
  }
  return box;
}

QWidget* CScrivo3Dlg::BuildRawPanel() {
  auto* box = new QGroupBox("Korvane Channels", this);
  auto* grid = new QGridLayout(box);
  const char* rows[3] = {"Analog (V)", "Rate (1/s)", "Accumulator"};
  for (int channel = 0; channel < 4; ++channel) {
    grid->addWidget(new QLabel(QString("Chn %1").arg(channel + 1), box), 0, channel + 1, Qt::AlignRight);
  }
  for (int row = 0; row < 3; ++row) {
    grid->addWidget(new QLabel(rows[row], box), row + 1, 0);
    for (int channel = 0; channel < 4; ++channel) {
      const int index = row * 4 + channel;
      QLabel* label = IdLabel(kRawValueIds[index], box);
      label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      label->setMinimumWidth(70);
      m_rawValues[static_cast<std::size_t>(index)] = label;
      grid->addWidget(label, row + 1, channel + 1);
    }
  }
  return box;
}

// The raw-data list and the graph panes; filled by the live displays.
QWidget* CScrivo3Dlg::BuildMonitorPanel() {
  m_monitorPanel = new QWidget(this);
  auto* layout = new QVBoxLayout(m_monitorPanel);
  m_rawList = new QTableWidget(0, 2, m_monitorPanel);
  m_rawList->setObjectName("1074");
  layout->addWidget(m_rawList);
  for (std::size_t i = 0; i < m_graphPanes.size(); ++i) {
    auto* pane = new QWidget(m_monitorPanel);
    pane->setObjectName(QString::number(kGraphPaneIds[i]));
    pane->setMinimumSize(200, 60);
    m_graphPanes[i] = pane;
    layout->addWidget(pane);
  }
  m_monitorPanel->hide();
  return m_monitorPanel;
}

QAction* CScrivo3Dlg::AddCommand(QMenu* menu, int id, const QString& text, std::function<void()> handler) {
  auto* action = new QAction(text, this);
  action->setObjectName(QString::number(id));
  connect(action, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
  if (menu != nullptr) menu->addAction(action);
  return action;
}

QAction* CScrivo3Dlg::Command(int id) const { return findChild<QAction*>(QString::number(id)); }

void CScrivo3Dlg::BuildMenus() {
  OutputHooks& outputs = m_services.core.outputs;
  auto hook = [](const std::function<void()>& f) {
    return [&f] {
      if (f) f();
    };
  };
  QMenu* file = menuBar()->addMenu("&File");
  AddCommand(file, 57600, "&New Recording", [this] { OnNewRecording(); });
  AddCommand(file, 32806, "Show Korvane Channels", [this] { OnShowChannels(); })->setCheckable(true);
  AddCommand(file, 32785, "&Events ...", [this] {
    if (m_services.app) m_services.app->OnViewEvents();
  });
  QMenu* output = file->addMenu("File Output");
  TextSettings& text = m_core->Settings().text;
  AddCommand(output, 32787, "Korvane(.krr)", [this, &text, &outputs] {
    outputs.rawOutput ? outputs.rawOutput() : ToggleOutput(text.recordRaw);
  })->setCheckable(true);
  AddCommand(output, 32788, "Text (.txt)", [this, &text, &outputs] {
    outputs.textOutput ? outputs.textOutput() : ToggleOutput(text.recordText);
  })->setCheckable(true);
  AddCommand(output, 32791, "Text Format ...", hook(outputs.textFormat));
  AddCommand(output, 32793, "Text Header ...", hook(outputs.textHeader));
  AddCommand(output, 32802, "Choose Text Editor ...", hook(outputs.chooseTextEditor));
  AddCommand(file, 32771, "Sample &Rate ...", hook(outputs.sampleRate));
  AddCommand(file, 32772, "Select Recording &Folder ...", hook(outputs.selectRecordingFolder));
  QMenu* report = menuBar()->addMenu("Report");
  AddCommand(report, 32794, "View Recording Folder ...", [this] { OnViewRecordingFolder(); });
  AddCommand(report, 32790, "View Text File ...", hook(outputs.viewTextFile));
  AddCommand(report, 32798, "Show Korvane Report ...", [this] { OnShowReport(); });
  AddCommand(report, 32799, "Open ...", [this] { OnOpenRecording(); });
  QMenu* option = menuBar()->addMenu("&Option");
  AddCommand(option, 32774, "&Time Sample...", [this] { OnOptionTimeSample(); });
  AddCommand(option, 32773, "&Analog...", [this] { OnOptionAnalog(); });
  AddCommand(option, 32792, "Units...", [this] { OnUnits(); });
  AddCommand(option, 32776, "Clean Up ...", hook(outputs.cleanUp));
  AddCommand(option, 32779, "Save Window Position", [this] { OnSaveWindowPosition(); });
  AddCommand(option, 32780, "Data Type Selection...", [this] { OnDataTypeSelection(); });
  AddCommand(option, 32784, "Serial Option...", [this] { OnSerialOption(); });
  QMenu* graph = menuBar()->addMenu("&Graph");
  AddCommand(graph, 32804, "Show Graph", [this] { OnShowGraph(); })->setCheckable(true);
  AddCommand(graph, 32797, "Layout...", hook(outputs.graphLayout));
  AddCommand(graph, 32796, "Time Frame...", hook(outputs.timeFrame));
  QMenu* help = menuBar()->addMenu("Help");
  AddCommand(help, 57664, "&About", [this] { OnAbout(); });
  QAction* reset = AddCommand(nullptr, 32805, "Reset Window Position", [this] { OnResetWindowPosition(); });
  reset->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Backspace));
  addAction(reset);
  for (QMenu* menu : {file, output, report, option, graph, help}) {
    connect(menu, &QMenu::aboutToShow, this, &CScrivo3Dlg::UpdateMenuCommandUI);
  }
}

void CScrivo3Dlg::ConnectNotices() {
  if (m_notices == nullptr) return;
  m_notices->setCopyDataHandler([this](const platform::CopyDataBlock& block) -> std::int64_t {
    std::optional<QString> title = platform::windowTitle(block.sender);
    const std::string sender = title ? platform::toWindows1252(*title) : std::string();
    m_core->Engine().OnCopyData(sender, block.data.data(), block.data.size());
    return 1;
  });
  connect(m_notices, &platform::NoticeWindow::closeRequested, this, &QWidget::close);
  connect(m_notices, &platform::NoticeWindow::posted, this,
          [this](quint32 message, quint64 code, qint64 slot) {
            if (message == korvane::WM_GAUGE_NOTIFY) m_core->Programs().OnGaugeNotify(code, slot);
          });
}

bool CScrivo3Dlg::OnInitDialog() {
  RaiseProcessPriority();
  m_core->LoadSettings();
  m_modeButton->hide();
  const WindowSettings& window = m_core->Settings().window;
  move(GetSavedWindowRect().topLeft());
  m_core->StartChannels();
  UpdateChannelLabels();
  LayoutControls();
  UpdateModeButton();
  m_rawList->hide();
  m_core->StartAcquisition();
  m_mainTimer.start(kMainTimerMs);
  OnNewRecording();
  m_bStartComplete = true;
  if (window.startMinimised != 0) {
    showMinimized();
  } else {
    showNormal();
  }
  RestartSerialOutput();
  StartLaunchList(m_core->Processes(), m_services.launchList);
  if (m_services.core.outputs.checkDiskSpace) m_services.core.outputs.checkDiskSpace();
  OnTimer();
  return true;
}

void CScrivo3Dlg::OnTimer() {
  if (m_core->IsShutDown()) return;
  m_core->Tick();
  const ValueTexts texts = m_core->DisplayTexts();
  m_timeField->setText(Text(texts.time));
  for (std::size_t p = 0; p < m_values.size(); ++p) m_values[p]->setText(Text(texts.values[p]));
  korvane::RawAcquisitionRecord raw;
  m_core->Engine().GetRawRecord(raw);
  const auto rawTexts = RawValueTexts(raw);
  for (std::size_t i = 0; i < m_rawValues.size(); ++i) m_rawValues[i]->setText(Text(rawTexts[i]));
  PushGaugeChecks();
}

void CScrivo3Dlg::PushGaugeChecks() {
  const auto& checks = m_core->Programs().GaugeChecks();
  for (std::size_t p = 0; p < m_gaugeButtons.size(); ++p) m_gaugeButtons[p]->setChecked(checks[p] != 0);
}

void CScrivo3Dlg::closeEvent(QCloseEvent* event) {
  OnClose(!platform::terminationRequested());
  event->accept();
}

void CScrivo3Dlg::OnClose(bool askAboutPrograms) {
  if (m_bClosed) return;
  m_bClosed = true;
  if (m_core->Channels().GetNextDataType() != m_core->DataType()) {
    m_core->Settings().window.left = pos().x();
    m_core->Settings().window.top = pos().y();
    m_core->SaveNextDataType();
  }
  if (askAboutPrograms) m_core->Programs().AskToCloseAllGauges();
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
  if (m_bStartComplete) m_core->Settings().window.startMinimised = isMinimized() ? 1 : 0;
}

void CScrivo3Dlg::mouseDoubleClickEvent(QMouseEvent* event) {
  OnLButtonDblClk(event->pos());
  QMainWindow::mouseDoubleClickEvent(event);
}

void CScrivo3Dlg::OnLButtonDblClk(const QPoint& point) {
  QWidget* pane = m_graphPanes[0];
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
  return QRect(window.left, window.top, width(), height());
}

void CScrivo3Dlg::OnSaveWindowPosition() { SaveSettings(); }

void CScrivo3Dlg::SaveSettings() {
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

// Until the live displays place the controls: a position shows while an
// entry is placed there, its button while that entry has a program.
void CScrivo3Dlg::LayoutControls() {
  std::array<const DATASETTINGS_T*, kValuePositions> placed{};
  for (const DATASETTINGS_T& e : m_core->Channels().m_aryDataSettings) {
    if (e.nSlot >= 0 && e.nSlot < kValuePositions) placed[static_cast<std::size_t>(e.nSlot)] = &e;
  }
  for (std::size_t p = 0; p < placed.size(); ++p) {
    m_captions[p]->setVisible(placed[p] != nullptr);
    m_values[p]->setVisible(placed[p] != nullptr);
    m_gaugeButtons[p]->setVisible(placed[p] != nullptr && placed[p]->bHasGauge != 0);
    if (placed[p] != nullptr) m_gaugeButtons[p]->setText(GaugeButtonText(placed[p]->nKind));
  }
  m_monitorPanel->setVisible(m_bMonitor);
  m_rawList->setVisible(m_bMonitor && !m_bGraphMode);
  for (QWidget* pane : m_graphPanes) pane->setVisible(m_bMonitor && m_bGraphMode);
}

void CScrivo3Dlg::UpdateModeButton() { m_modeButton->setText(m_bGraphMode ? "Raw Data" : "Graph"); }

void CScrivo3Dlg::ToggleDisplayMode() {
  m_bGraphMode = !m_bGraphMode;
  LayoutControls();
  UpdateModeButton();
}

void CScrivo3Dlg::OnMonitor() {
  m_bMonitor = !m_bMonitor;
  m_bGraphMode = false;
  LayoutControls();
  UpdateModeButton();
  m_monitorButton->setText(m_bMonitor ? "Hide <<<" : "Monitor >>>");
  m_modeButton->setVisible(m_bMonitor);
}

void CScrivo3Dlg::OnShowChannels() {
  if (m_bMonitor && m_bGraphMode) {
    ToggleDisplayMode();
  } else {
    OnMonitor();
  }
}

void CScrivo3Dlg::OnShowGraph() {
  if (!m_bMonitor) OnMonitor();
  ToggleDisplayMode();
}

void CScrivo3Dlg::UpdateMenuCommandUI() {
  const TextSettings& text = m_core->Settings().text;
  Command(32806)->setChecked(m_bMonitor);
  Command(32787)->setChecked(text.recordRaw != 0);
  Command(32788)->setChecked(text.recordText != 0);
  Command(32790)->setEnabled(text.recordText != 0);
  Command(32804)->setChecked(m_bGraphMode);
}

void CScrivo3Dlg::ToggleOutput(std::uint32_t& flag) {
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
  dialog.m_selections = m_core->Units();
  if (dialog.exec() != QDialog::Accepted) return;
  m_core->OnUnitsChosen(dialog.m_selections);
}

void CScrivo3Dlg::OnOptionAnalog() {
  CAnalogDlg dialog(m_services.receiver, this);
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
  const std::string start = folder + QDate::currentDate().toString("yyyy-MM-dd").toStdString();
  QFileDialog dialog(this, "Open", QString::fromStdString(platform::nativePath(start).string()),
                     FileDialogFilter(kRecordingFilter));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setDefaultSuffix("krr");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  ShowInReport(platform::storedPath(dialog.selectedFiles().front().toStdString()));
}

void CScrivo3Dlg::OnViewRecordingFolder() {
  const std::string& path = m_core->m_strCurrentRawFile;
  const std::size_t slash = path.rfind('\\');
  Shell("explore", slash != std::string::npos && slash > 1 ? path.substr(0, slash) : path, {});
}

void CScrivo3Dlg::OnAbout() {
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
