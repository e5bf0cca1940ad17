// The main dialog's live displays: its controls and their layout, the value
// labels, the raw-data list, the graph panes with their feed and dialogs,
// and the hover selection.
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "Scrivo/channels/ChannelKind.h"
#include "Scrivo/display/GraphPanes.h"
#include "Scrivo/display/ValueDisplay.h"
#include "Scrivo/programs/GaugePrograms.h"
#include "Scrivo/ui/CGraph.h"
#include "Scrivo/ui/CRawDataCtrl.h"
#include "Scrivo/ui/CScrivo3Dlg.h"
#include "Scrivo/ui/GraphDialogs.h"
#include "platform/text/CLocaleText.h"
#include "platform/text/Windows1252.h"
#include "shared/widgets/ControlId.h"
#include "shared/widgets/ProgramIcons.h"

namespace scrivo {
namespace {

// The core's strings hold Windows-1252 bytes. Giving one straight to QString would read it as
// UTF-8 and spoil characters such as the degree sign.
QString Text(const std::string& windows1252) { return platform::fromWindows1252(windows1252); }

QWidget* IdLine(int id, QWidget* parent) {
  auto* line = new QFrame(parent);
  korvane::WithControlId(line, id);
  line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  return line;
}

// The suite's fonts: Verdana where it exists, its look-alike here.
QFont VerdanaFont(int pixels, int weight) {
  QFont font;
  font.setFamilies({"Verdana", "DejaVu Sans"});
  font.setPixelSize(pixels);
  // Sizes are in pixels, like the layout's boxes, so text and boxes keep their proportion. Weights
  // count on Qt 6's 1 to 1000 scale: 600 is demi-bold, 700 bold.
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

// The program a gauge button opens, "Baromix 2" for a second instance.
QString GaugeProgramName(int kind) {
  std::optional<GaugeExecutable> program = GetGaugeExecutable(kind);
  if (!program) return "Gauge";
  // A name without ".exe" makes rfind return npos, and substr then keeps all of it. The match is
  // case-sensitive, so "X.EXE" would keep its ending.
  std::string name = program->executable.substr(0, program->executable.rfind(".exe"));
  if (!program->argument.empty()) name += " " + program->argument;
  return Text(name);
}

void Place(QWidget* widget, const Placed& placed) {
  widget->setGeometry(placed.box.left, placed.box.top, placed.box.width, placed.box.height);
  widget->setVisible(placed.shown);
}

}  // namespace

// Fills only the hooks that are still empty, so one set beforehand wins. The lambdas hold `this`,
// so no hook may be called once the window is gone. feedGraph is the one that the raw recording
// thread calls.
void CScrivo3Dlg::ConnectDisplayHooks(OutputHooks& outputs) {
  if (!outputs.feedGraph)
    outputs.feedGraph = [this](const std::vector<DATASETTINGS_T>& pass) { FeedGraph(pass); };
  if (!outputs.graphLayout) outputs.graphLayout = [this] { OnLayout(); };
  if (!outputs.timeFrame) outputs.timeFrame = [this] { OnTimeFrame(); };
  if (!outputs.graphSettings) {
    outputs.graphSettings = [this] {
      CGraphSettingDlg dialog(this);
      dialog.exec();
    };
  }
}

void CScrivo3Dlg::BuildControls() {
  auto* client = new QWidget(this);
  client->setObjectName("client");
  // Without tracking, Qt reports moves only while a button is held, and hovering would select
  // nothing. The moves go to the client and not to the window, hence the event filter.
  client->setMouseTracking(true);
  client->installEventFilter(this);
  m_timeField = korvane::WithControlId(new QLabel(client), kTimeFieldId);
  m_reportText = korvane::WithControlId(new QLabel(client), 1097);
  static_cast<QLabel*>(m_reportText)->setText("Korvane Report");
  m_frameAbove = IdLine(1098, client);
  m_frameBelow = IdLine(1099, client);
  m_showButton = korvane::WithControlId(new QPushButton("Show", client), 1075);
  m_openButton = korvane::WithControlId(new QPushButton("Open ...", client), 1077);
  m_monitorButton = korvane::WithControlId(new QPushButton("Monitor >>>", client), 1078);
  m_modeButton = korvane::WithControlId(new QPushButton("Graph", client), 1084);
  connect(m_showButton, &QPushButton::clicked, this, &CScrivo3Dlg::OnShowReport);
  connect(m_openButton, &QPushButton::clicked, this, &CScrivo3Dlg::OnOpenRecording);
  connect(m_monitorButton, &QPushButton::clicked, this, &CScrivo3Dlg::OnMonitor);
  connect(m_modeButton, &QPushButton::clicked, this, &CScrivo3Dlg::ToggleDisplayMode);
  BuildChannelRows(client);
  BuildRawTexts(client);
  BuildMonitor(client);
  // LayoutControls and eventFilter reach the client through centralWidget(), so neither works
  // before this call.
  setCentralWidget(client);
}

void CScrivo3Dlg::BuildChannelRows(QWidget* client) {
  m_timeField->setFont(VerdanaFont(12, 700));
  m_timeField->setAlignment(Qt::AlignCenter);
  m_timeField->setStyleSheet("color: rgb(128, 255, 255); background: black;");
  for (int p = 0; p < kValuePositions; ++p) {
    const auto i = static_cast<std::size_t>(p);
    m_captions[i] = korvane::WithControlId(new QLabel(client), kCaptionIds[p]);
    m_captions[i]->setFont(VerdanaFont(11, 700));
    // Moves over a caption must fall through to the client, whose event filter passes them to
    // OnMouseMove; otherwise they would be aimed at the label and the row would not react there.
    m_captions[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_values[i] = korvane::WithControlId(new QLabel(client), kValueIds[p]);
    m_values[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_gaugeButtons[i] = korvane::WithControlId(new QPushButton(QString(), client),
                                               SuiteProgramManager::kFirstGaugeButton + p);
    m_gaugeButtons[i]->setCheckable(true);
    // `p` is captured by value, as the loop variable is gone when a click comes. Qt flips a
    // checkable button before it emits clicked, so the button has already toggled when the program
    // manager is called; PushGaugeChecks runs after the manager has dealt with the click.
    connect(m_gaugeButtons[i], &QPushButton::clicked, this, [this, p] {
      m_core->Programs().OnGaugeButton(p);
      PushGaugeChecks();
    });
  }
}

// The box's raw channels as texts (the raw-data list shows them to the operator).
void CScrivo3Dlg::BuildRawTexts(QWidget* client) {
  for (int index = 0; index < kRawValueTexts; ++index) {
    QLabel* label = korvane::WithControlId(new QLabel(client), kRawValueIds[index]);
    // Showing a parent also shows its children, except those hidden explicitly. This call keeps
    // the texts out of sight when the window appears.
    label->hide();
    m_rawValues[static_cast<std::size_t>(index)] = label;
  }
}

void CScrivo3Dlg::BuildMonitor(QWidget* client) {
  m_rawList = new CRawDataCtrl(client);
  // One index k ties a pane to its ids, its caption and its two axis labels, here and in
  // UpdateModeButton, so GraphPaneTable and the arrays must keep the same order.
  for (std::size_t k = 0; k < m_graphs.size(); ++k) {
    m_graphs[k] = new live::CGraph(client);
    const GraphPaneIds& ids = GraphPaneTable[k];
    korvane::WithControlId(m_graphs[k], ids.pane);
    const Box& pane = kDialogGeometry.paneTemplate;
    // SetupGraph passes the pane's width and height on to SetupPane, so the pane gets a real size
    // here instead of Qt's default for a new widget, even if no layout has placed it yet.
    m_graphs[k]->resize(pane.width, pane.height);
    m_paneCaptions[k] = korvane::WithControlId(new QLabel(client), ids.caption);
    m_topAxis[k] = korvane::WithControlId(new QLabel(client), ids.topAxis);
    m_bottomAxis[k] = korvane::WithControlId(new QLabel(client), ids.bottomAxis);
    for (QLabel* label : {m_paneCaptions[k], m_topAxis[k], m_bottomAxis[k]}) {
      label->setAttribute(Qt::WA_TransparentForMouseEvents);
      label->hide();
    }
    m_graphs[k]->hide();
  }
  m_rawList->hide();
}

// Needs the labels made by BuildChannelRows; before BuildControls the pointers in m_values are
// null.
void CScrivo3Dlg::InitColorLabels() {
  const QFont font = VerdanaFont(24, 600);
  for (QLabel* value : m_values) {
    value->setFont(font);
    value->setStyleSheet("color: rgb(255, 255, 255); background: rgb(0, 0, 0); padding-right: 6px;");
  }
}

// A stored value other than 1 counts as 0, so a damaged setting of 7 still gives a valid
// orientation.
int CScrivo3Dlg::Orientation() const { return m_core->Settings().window.layoutOrientation == 1 ? 1 : 0; }

// Gathers the window's state, lets the free function of the same name work out the boxes, then
// applies them. Code that changes a mode flag or the orientation must call this afterwards, or the
// controls keep their old places.
void CScrivo3Dlg::LayoutControls() {
  MainLayoutState state;
  state.dataType = m_core->DataType();
  state.orientation = Orientation();
  state.monitor = m_bMonitor;
  state.graphMode = m_bGraphMode;
  state.hover = m_bHover;
  for (const DATASETTINGS_T& e : m_core->Channels().m_aryDataSettings) {
    // An entry without a row on the window has a slot outside 0 to 8. The test keeps it from
    // indexing past gaugeRows.
    if (e.nSlot >= 0 && e.nSlot < kValuePositions && e.bHasGauge != 0)
      state.gaugeRows[static_cast<std::size_t>(e.nSlot)] = true;
  }
  m_layout = scrivo::LayoutControls(state);
  // The rules may answer with another hover state than they were given, and the window takes over
  // their answer.
  m_bHover = m_layout.hover;
  ApplyLayout();
  // The rules size the whole window, menu bar included (the frame is the desktop's).
  const int menu = menuBar()->sizeHint().height();
  // The layout's height includes the menu bar, so the client gets the rest: a height of 500 with a
  // menu of 22 leaves 478.
  centralWidget()->setFixedSize(m_layout.width, m_layout.height - menu);
  setFixedSize(m_layout.width, m_layout.height);
  update();
}

void CScrivo3Dlg::ApplyLayout() {
  const MainLayout& l = m_layout;
  Place(m_timeField, l.time);
  Place(m_showButton, l.show);
  Place(m_openButton, l.open);
  Place(m_reportText, l.reportText);
  Place(m_frameAbove, l.frameAbove);
  Place(m_frameBelow, l.frameBelow);
  Place(m_monitorButton, l.monitor);
  for (std::size_t p = 0; p < m_values.size(); ++p) {
    Place(m_values[p], l.values[p]);
    Place(m_captions[p], l.captions[p]);
    Place(m_gaugeButtons[p], l.gauges[p]);
  }
  for (const DATASETTINGS_T& e : m_core->Channels().m_aryDataSettings) {
    // The tooltip depends on the channel kind in the row, so it is set anew with each layout. A
    // row without an entry keeps the tooltip it had.
    if (e.nSlot >= 0 && e.nSlot < kValuePositions)
      m_gaugeButtons[static_cast<std::size_t>(e.nSlot)]->setToolTip(GaugeProgramName(e.nKind));
  }
  const auto icons = m_core->Programs().SetGaugeButtonIcons();
  for (std::size_t p = 0; p < m_gaugeButtons.size(); ++p)
    m_gaugeButtons[p]->setIcon(korvane::ProgramIcon(icons[p]));
  UpdateModeButton();
}

// Beyond the two button texts, this places what depends on the display mode: the raw-data list and
// the graph panes with their labels.
void CScrivo3Dlg::UpdateModeButton() {
  const MainLayout& l = m_layout;
  m_modeButton->setText(l.modeText);
  m_monitorButton->setText(l.monitorText);
  Place(m_modeButton, l.mode);
  Place(m_rawList, l.list);
  for (std::size_t k = 0; k < m_graphs.size(); ++k) {
    const PaneControls& pane = l.panes[k];
    Place(m_graphs[k], pane.pane);
    Place(m_paneCaptions[k], pane.caption);
    Place(m_topAxis[k], pane.topAxis);
    Place(m_bottomAxis[k], pane.bottomAxis);
    // The layout picks the side the axis figures lean to. The upper figure sticks to the top of
    // its label and the lower one to the bottom, so they mark the two ends of the axis.
    const Qt::Alignment align = pane.axisRightAligned ? Qt::AlignRight : Qt::AlignLeft;
    m_topAxis[k]->setAlignment(align | Qt::AlignTop);
    m_bottomAxis[k]->setAlignment(align | Qt::AlignBottom);
  }
}

void CScrivo3Dlg::ToggleDisplayMode() {
  m_bGraphMode = !m_bGraphMode;
  LayoutControls();
}

void CScrivo3Dlg::OnMonitor() {
  m_bMonitor = !m_bMonitor;
  // Opening or closing the monitor drops graph mode, so it opens on the raw-data list. OnShowGraph
  // relies on this.
  m_bGraphMode = false;
  LayoutControls();
}

// From the graph this returns to the list. In the other cases it opens or closes the monitor, so
// choosing it while the list shows closes the monitor.
void CScrivo3Dlg::OnShowChannels() {
  if (m_bMonitor && m_bGraphMode) {
    ToggleDisplayMode();
  } else {
    OnMonitor();
  }
}

void CScrivo3Dlg::OnShowGraph() {
  // OnMonitor leaves graph mode off, so the toggle below ends on the graph. With the monitor
  // already open, the toggle switches between graph and list.
  if (!m_bMonitor) OnMonitor();
  ToggleDisplayMode();
}

bool CScrivo3Dlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == centralWidget() && event->type() == QEvent::MouseMove)
    OnMouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
  // The move is only observed, not consumed: the base class still decides the result.
  return QMainWindow::eventFilter(watched, event);
}

void CScrivo3Dlg::OnMouseMove(const QPoint& client) {
  const int dataType = m_core->DataType();
  // With one channel to a pane there is no shared pane in which a trace has to be picked out, so
  // hovering does nothing.
  if (live::SingleChannelPanes(dataType)) return;
  int trace = -1;
  bool found = false;
  for (const DATASETTINGS_T& e : m_core->Channels().m_aryDataSettings) {
    // Only rows that are on the window and drawn in the graph can be hovered. The loop does not
    // stop at a hit, so if two rectangles overlapped, the later entry would win.
    if (e.nSlot < 0 || e.nSlot >= kValuePositions || e.bGraph == 0) continue;
    if (!m_layout.RowRect[static_cast<std::size_t>(e.nSlot)].contains(client.x(), client.y())) continue;
    trace = e.nTrace;
    found = true;
  }
  m_bHover = found;
  const int selection = found ? trace : -1;
  // Moves come in a stream, so the graph is changed only when the selection differs. Leaving a row
  // gives -1, which clears the selection.
  if (Graph(0).Read([](const live::GraphTraces& t) { return t.m_nSelectedTrace; }) != selection)
    Graph(0).Change([selection](live::GraphTraces& t) { t.m_nSelectedTrace = selection; });
  // Hovering does not run LayoutControls. The two axis labels of pane 0 are shown or hidden
  // directly.
  const bool axes = m_bGraphMode && m_bHover;
  m_topAxis[0]->setVisible(axes);
  m_bottomAxis[0]->setVisible(axes);
}

void CScrivo3Dlg::SetupGraph() {
  // FeedGraph reads this copy on the recording thread, so it must be set before that thread starts
  // and stay unchanged while it runs.
  m_nGraphDataType = korvane::NormaliseDataType(m_core->DataType());
  // The stored time frame is clamped before use, so a value out of range in the settings does not
  // reach the panes.
  m_nTimeFrame = live::ClampTimeFrame(m_core->Settings().window.graphTimeFrame);
  std::vector<DATASETTINGS_T>& entries = m_core->Channels().m_aryDataSettings;
  for (int k = 0; k < live::kGraphPanes; ++k) {
    if (!live::PaneUsed(m_nGraphDataType, k)) continue;
    const QSize extent = Graph(k).size();
    Graph(k).Change([&](live::GraphTraces& t) {
      live::SetupPane(t, m_nGraphDataType, k, entries, m_nTimeFrame, extent.width(), extent.height());
    });
  }
}

// Runs on the recording thread, so it touches no labels and reaches the traces only through
// Change. It uses the data type kept by SetupGraph, so the panes fed are the ones that were set
// up.
void CScrivo3Dlg::FeedGraph(const std::vector<DATASETTINGS_T>& pass) {
  for (int k = 0; k < live::kGraphPanes; ++k) {
    if (!live::PaneUsed(m_nGraphDataType, k)) continue;
    Graph(k).Change([&](live::GraphTraces& t) { live::FeedPane(t, m_nGraphDataType, k, pass); });
  }
}

void CScrivo3Dlg::ApplyUnitsToGraphs() {
  const std::vector<DATASETTINGS_T>& entries = m_core->Channels().m_aryDataSettings;
  for (live::CGraph* graph : m_graphs) {
    graph->Change([&](live::GraphTraces& t) {
      // Each entry is offered to each pane by its kind, without asking which pane carries that
      // channel.
      for (const DATASETTINGS_T& e : entries)
        t.SetTraceUnit(static_cast<std::uint32_t>(e.nKind), e.nUnit, e.dUnitFactor, e.dUnitFactor2);
    });
  }
}

void CScrivo3Dlg::OnTimeFrame() {
  CDlgTimeFrame dialog(m_nTimeFrame, this);
  if (dialog.exec() != QDialog::Accepted) return;
  m_nTimeFrame = dialog.m_nTimeFrame;
  m_core->Settings().window.graphTimeFrame = static_cast<std::uint32_t>(m_nTimeFrame);
  SaveSettings();
  // The unused panes get the new time frame too, so all five agree. Cancelling the dialog returns
  // earlier and changes nothing.
  for (live::CGraph* graph : m_graphs) {
    graph->Change([this](live::GraphTraces& t) { t.SetTimeFrame(m_nTimeFrame); });
  }
}

void CScrivo3Dlg::OnLayout() {
  CLayoutDlg dialog(this);
  dialog.m_nLayout = Orientation();
  // A negative choice must stop here: cast to unsigned, -1 would be stored as 4294967295.
  if (dialog.exec() != QDialog::Accepted || dialog.m_nLayout < 0) return;
  // The setting is written first because LayoutControls and SetMode below both get the orientation
  // from it.
  m_core->Settings().window.layoutOrientation = static_cast<std::uint32_t>(dialog.m_nLayout);
  SaveSettings();
  LayoutControls();
  m_rawList->SetMode(Orientation());
}

void CScrivo3Dlg::DisplayRecord(const korvane::SampleRecord& record) {
  // m_texts lives on between records, so a text that the updater leaves alone keeps its last
  // content on the label.
  UpdateValueTexts(record, m_core->Factors(), m_core->Units().temperature, m_texts);
  m_timeField->setText(Text(m_texts.time));
  for (std::size_t p = 0; p < m_values.size(); ++p) m_values[p]->setText(Text(m_texts.values[p]));
}

// The selected traces' axis ends and, where a pane has a caption, its channel.
void CScrivo3Dlg::UpdateScaleLabels() {
  const std::vector<DATASETTINGS_T>& entries = m_core->Channels().m_aryDataSettings;
  for (int k = 0; k < live::kGraphPanes; ++k) {
    if (!live::PaneUsed(m_nGraphDataType, k)) continue;
    int top = 0, bottom = 0, kind = -1;
    Graph(k).Read([&](const live::GraphTraces& t) {
      t.GetSelectedTraceAxis(top, bottom);
      // Without a selected trace, kind stays -1. The caption loop below then finds no entry of
      // that kind and leaves the caption as it is.
      if (t.m_nSelectedTrace >= 0 && t.m_nSelectedTrace < t.TraceCount()) kind = t.GetSelectedTraceKind();
      // The results leave through the captured variables; this return value is not used.
      return 0;
    });
    const auto i = static_cast<std::size_t>(k);
    m_topAxis[i]->setText(QString::fromStdString(platform::formatC("%d", top)));
    m_bottomAxis[i]->setText(QString::fromStdString(platform::formatC("%d", bottom)));
    if (!live::SingleChannelPanes(m_nGraphDataType)) continue;
    for (const DATASETTINGS_T& e : entries) {
      if (e.nKind == kind) m_paneCaptions[i]->setText(Text(m_core->ChannelLabelOf(e)));
    }
  }
}

}  // namespace scrivo
