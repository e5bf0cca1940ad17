#pragma once
// The logger's one window, "Korvane Logger": the channel captions, values
// and gauge buttons, the box's raw channels, the menus and buttons of the
// logger's commands. It drives LoggerCore (the start, the 250 ms main timer
// and the close) and runs the Units, Analog Range, Time Sample and Data
// Type dialogs. Controls and commands carry their ids as object names.
//
// The live displays (docs/scrivo-display.md): the layout of the rows for the
// data type and orientation, the large value labels, the raw-data list and
// the live graph panes fed by the raw recording thread. The outputs
// (recording, text, serial) come in through the hooks named in docs/scrivo.md.

#include <QMainWindow>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Scrivo/core/LoggerCore.h"
#include "Scrivo/display/MainLayout.h"
#include "Scrivo/startup/CScrivoLineInfo.h"
#include "platform/time/ClockChangeWatch.h"
#include "shared/commands/CommandRouter.h"
#include "shared/widgets/CommandActions.h"
#include "shared/widgets/DialogRunner.h"

class QAction;
class QSocketNotifier;
class QLabel;
class QPushButton;

namespace platform {
inline namespace notices {
class NoticeReceiver;
class NoticeWindow;
}  // namespace notices
}  // namespace platform

namespace scrivo {

class CScrivo3App;
class CRawDataCtrl;
namespace live {
class CGraph;
}

class CScrivo3Dlg : public QMainWindow, public korvane::CommandTarget {
  Q_OBJECT

 public:
  static constexpr const char* kCaption = "Korvane Logger";
  static constexpr int kMainTimerMs = 250;
  static constexpr int kValueIds[kValuePositions] = {1005, 1006, 1007, 1024, 1011, 1012, 1013, 1053, 1055};
  static constexpr int kCaptionIds[kValuePositions] = {1001, 1002, 1003, 1023, 1008, 1009, 1010, 1052, 1054};
  static constexpr int kTimeFieldId = 1004;
  static constexpr int kRawValueIds[kRawValueTexts] = {1027, 1029, 1031, 1033, 1036, 1038,
                                                       1040, 1042, 1045, 1047, 1049, 1051};
  struct GraphPaneIds {
    int pane, caption, topAxis, bottomAxis;
  };
  static constexpr GraphPaneIds GraphPaneTable[5] = {{1081, 1100, 1085, 1086},
                                                     {1082, 1101, 1087, 1088},
                                                     {1083, 1102, 1089, 1090},
                                                     {1091, 1103, 1092, 1093},
                                                     {1094, 1104, 1095, 1096}};

  // Opens a document or program as the shell would: `verb` "open" or "explore".
  using ShellOpen = std::function<void(const std::string& verb, const std::string& storedFile,
                                       const std::vector<std::string>& parameters)>;

  struct Services {
    CScrivo3App* app = nullptr;  // the event log, the sink, "Events ..."
    platform::NoticeReceiver* receiver = nullptr;
    LoggerCore::Services core;
    std::vector<COMMANDS_INFO> launchList;
    ShellOpen shellOpen;  // none: the desktop's own
    // Runs its file and folder choosers (none: modally). A file dialog must be
    // answered before it shows: once shown, its name field has the focus and
    // a file selected then is not taken.
    korvane::DialogRunner runFileDialog;
    // Ends the message boxes of worker threads before they are joined (none: cancelPending).
    std::function<void()> endWorkerPrompts;
  };

  explicit CScrivo3Dlg(Services services, QWidget* parent = nullptr);
  ~CScrivo3Dlg() override;

  // The start sequence; the window is shown at its end.
  bool OnInitDialog();
  // One tick of the 250 ms main timer.
  void OnTimer();
  // The closing sequence; `askAboutPrograms` on the operator's close only. Runs once.
  void OnClose(bool askAboutPrograms);

  void SaveSettings();
  void OnUnits();
  void OnOptionAnalog();
  void OnOptionTimeSample();
  void OnDataTypeSelection();
  void OnResetWindowPosition();
  void OnMonitor();
  void ToggleDisplayMode();
  void OnShowReport();
  void OnOpenRecording();
  void OnViewRecordingFolder();
  void OnAbout();
  // The window's own menu (its context menu here): item 16 "&About Scrivo...".
  void OnSysCommand(int id);
  // The system clock was set: the engine takes a new time base.
  void OnTimeChange();
  void UpdateChannelLabels();
  void UpdateMenuCommandUI();
  void OnSaveWindowPosition();
  void OnLButtonDblClk(const QPoint& point);
  QRect GetSavedWindowRect() const;

  LoggerCore& Core() { return *m_core; }
  const korvane::DialogRunner& FileDialogRunner() const { return m_services.runFileDialog; }
  QAction* Command(int id) const;
  bool MonitorShown() const { return m_bMonitor; }
  bool GraphMode() const { return m_bGraphMode; }

  // The live displays.
  void InitColorLabels();
  void SetupGraph();
  // One written record of the raw recording thread (its own pass); any thread.
  void FeedGraph(const std::vector<DATASETTINGS_T>& pass);
  void OnTimeFrame();
  void OnLayout();
  void OnMouseMove(const QPoint& client);
  // The running data type's updater: the time string and the rows of `record`.
  void DisplayRecord(const korvane::SampleRecord& record);
  live::CGraph& Graph(int pane) const { return *m_graphs[static_cast<std::size_t>(pane)]; }
  CRawDataCtrl& RawList() const { return *m_rawList; }
  const MainLayout& Layout() const { return m_layout; }
  int Orientation() const;
  int TimeFrame() const { return m_nTimeFrame; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void BuildChannelRows(QWidget* client);
  void BuildRawTexts(QWidget* client);
  void BuildMonitor(QWidget* client);
  void ApplyLayout();
  void UpdateScaleLabels();
  void ApplyUnitsToGraphs();
  void ConnectDisplayHooks(OutputHooks& outputs);
  void BuildMenus();
  // Maps the command and puts its action in `menu` (none: a window shortcut only).
  QAction* AddCommand(QMenu* menu, int id, const QString& text, Handler handler, UpdateHandler update = {},
                      bool checkable = false);
  void ConnectNotices();
  void InstallSystemCommands();
  void OnShowChannels();
  void OnShowGraph();
  void OnSerialOption();
  void OnNewRecording();
  void OnSize();
  void OnGraphSettings();
  void RestartSerialOutput();
  void ToggleOutput(std::uint32_t& flag);
  void PushGaugeChecks();
  void LayoutControls();
  void UpdateModeButton();
  void ShowInReport(const std::string& rawFile);
  void Shell(const std::string& verb, const std::string& file, const std::vector<std::string>& parameters);

  Services m_services;
  korvane::CommandRouter m_router;  // the window is its only target
  korvane::CommandActions* m_actions = nullptr;
  std::unique_ptr<LoggerCore> m_core;
  platform::NoticeWindow* m_notices = nullptr;
  platform::ClockChangeWatch m_clockWatch;
  QSocketNotifier* m_clockNotifier = nullptr;
  QTimer m_mainTimer;
  QLabel* m_timeField = nullptr;
  std::array<QLabel*, kValuePositions> m_values{};
  std::array<QLabel*, kValuePositions> m_captions{};
  std::array<QPushButton*, kValuePositions> m_gaugeButtons{};
  std::array<QLabel*, kRawValueTexts> m_rawValues{};
  CRawDataCtrl* m_rawList = nullptr;
  std::array<live::CGraph*, 5> m_graphs{};
  std::array<QLabel*, 5> m_paneCaptions{}, m_topAxis{}, m_bottomAxis{};
  QPushButton* m_showButton = nullptr;
  QPushButton* m_openButton = nullptr;
  QWidget* m_reportText = nullptr;
  QWidget* m_frameAbove = nullptr;
  QWidget* m_frameBelow = nullptr;
  QPushButton* m_monitorButton = nullptr;
  QPushButton* m_modeButton = nullptr;
  MainLayout m_layout;
  ValueTexts m_texts;
  int m_nTimeFrame = 60;
  int m_nGraphDataType = 0;  // set before the raw thread starts
  bool m_bHover = false;
  bool m_bStartComplete = false;
  bool m_bMonitor = false;
  bool m_bGraphMode = false;
  bool m_bClosed = false;
};

}  // namespace scrivo
