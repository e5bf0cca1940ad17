/*
 * Runs the flow meter's main window, joining the measuring engine, the stored gauge settings and
 * the calibration file. The constructor builds the widgets, restores the window's place, and loads
 * display and calibration into the engine before coefficients are computed and values shown. From
 * then on the engine's valuesShown signal drives the read-outs and the tray tooltip. Menu commands
 * pass through the router to the handlers, which change the engine and then save: display settings
 * go to the gauge file, while calibration and signal type go to the calibration file.
 * StartMeasuring is a separate step after construction.
 */
#include "Flow/ui/CCascadixDlg.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "Flow/CCascadixApp.h"
#include "Flow/FlowLayout.h"
#include "Flow/ui/CCalibDlg.h"
#include "Flow/ui/CDlgCalibVolPRateP.h"
#include "Flow/ui/CommandIds.h"
#include "Flow/ui/FlowDialogs.h"
#include "platform/messagebox/Prompter.h"
#include "platform/text/CLocaleText.h"
#include "platform/text/Windows1252.h"
#include "shared/commands/CommandIds.h"
#include "shared/widgets/CBigText.h"
#include "shared/widgets/ProgramIcons.h"

namespace rivulon {
namespace {

constexpr int kMargin = 10;
constexpr int kLabelHeight = 20;
// A dialog's frame outside its client area: borders, caption and menu.
constexpr int kFrameWidth = 10;
constexpr int kFrameHeight = 52;

// A drop over a pipe, for the window and the notification area.
QString Caption(const std::string& title) {
  return title.empty() ? QString(CCascadixDlg::kCaption)
                       : QString("%1 (%2)").arg(CCascadixDlg::kCaption, platform::fromWindows1252(title));
}

}  // namespace

// The order matters. BuildWindow comes first because placing the frame can trigger resizeEvent,
// whose LayOut needs the menu and labels, and ApplyTopmost needs the menu action. The gauge is
// read before its display settings go to the engine, and the calibration before the coefficients
// are computed.
CCascadixDlg::CCascadixDlg(CCascadixApp& startup, std::string calibrationPath, QWidget* parent)
    : GaugeDialog(parent),
      m_startup(startup),
      m_strCalibrationPath(std::move(calibrationPath)),
      m_strGaugePath(startup.Copy().GaugePath()),
      m_engine(startup.Copy().BlockInstance()) {
  setObjectName("102");
  setWindowTitle(kCaption);
  setWindowIcon(korvane::ProgramIcon(korvane::kFlowIcon));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  BuildWindow();
  const FlowGaugeFile::ReadResult read = FlowGaugeFile::Read(m_strGaugePath, m_gauge);
  // With any other read result the window is not moved, though the values in m_gauge are still
  // used below.
  if (read == FlowGaugeFile::ReadResult::Read || read == FlowGaugeFile::ReadResult::Missing) {
    PlaceFrame(
        QRect(m_gauge.left, m_gauge.top, m_gauge.width, m_gauge.height));  // the frame's place, as stored
  }
  ApplyTopmost();
  // Right and bottom are computed as left plus width and top plus height, so left 100 and width
  // 400 log 500, one more than QRect::right() would give.
  m_startup.DebugLine(platform::formatC("left:%d right:%d top:%d bottom:%d", m_gauge.left,
                                        m_gauge.left + m_gauge.width, m_gauge.top,
                                        m_gauge.top + m_gauge.height));
  m_engine.SetDisplay(DisplayFromGauge());
  m_engine.Calibration().ReadCalFile(m_strCalibrationPath);  // a damaged file: defaults, file kept
  RegisterTitle();
  m_engine.ComputeCoefficients();
  ShowLabels();
  connect(&m_engine, &FlowEngine::valuesShown, this, &CCascadixDlg::OnValuesShown);
  // Shows the engine's present texts at once, without waiting for the first signal.
  OnValuesShown(QString::fromStdString(m_engine.RateText()), QString::fromStdString(m_engine.VolumeText()));
}

CCascadixDlg::~CCascadixDlg() = default;

// The counterpart of the copying in WriteGaugeFile. A new display setting has to be added in both
// places or it is lost between runs.
FlowDisplay CCascadixDlg::DisplayFromGauge() const {
  FlowDisplay display;
  display.volumeUnit = static_cast<std::uint32_t>(m_gauge.volumeUnit);
  display.timeUnit = static_cast<std::uint32_t>(m_gauge.timeUnit);
  display.rateVolumeUnit = static_cast<std::uint32_t>(m_gauge.rateVolumeUnit);
  display.flowDecimals = m_gauge.flowDecimals;
  display.volumeDecimals = m_gauge.volumeDecimals;
  return display;
}

void CCascadixDlg::BuildWindow() {
  // BuildMenu also sets m_pActions and m_pTopAction, which later steps use.
  m_pMenu = BuildMenu();
  // The unit texts here are placeholders until ShowLabels replaces them from the engine's display.
  m_pRateLabel = new QLabel("m3/day", this);
  m_pRateLabel->setObjectName("1003");
  m_pVolumeLabel = new QLabel("m3", this);
  m_pVolumeLabel->setObjectName("1004");
  for (QLabel* label : {m_pRateLabel, m_pVolumeLabel}) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
  }
  m_pRateReadOut = new korvane::CBigText(this);
  m_pRateReadOut->setObjectName("1002");
  m_pVolumeReadOut = new korvane::CBigText(this);
  m_pVolumeReadOut->setObjectName("1001");
}

// Ties each command id to its handler. An action added in BuildMenu needs an entry here to have
// any effect in this window.
void CCascadixDlg::MapCommands() {
  Map(kCmdResetVolume, [this] { OnResetVolume(); });
  Map(kCmdCalibrations, [this] { OnCalibrations(); });
  Map(kCmdDecimals, [this] { OnDecimals(); });
  Map(kCmdSignalType, [this] { OnSignalType(); });
  Map(kCmdUnits, [this] { OnUnits(); });
  Map(kCmdSetWindowPosition, [this] { OnSetWindowPosition(); });
  // The second function supplies the check mark from m_gauge, the same field ApplyTopmost reads,
  // so menu and window flag follow one state.
  Map(
      kCmdAlwaysOnTop, [this] { OnAlwaysOnTop(); },
      [this](korvane::CommandUpdate& update) { update.SetCheck(m_gauge.alwaysOnTop != 0); });
  Map(korvane::kCmdAppAbout, [this] { OnAbout(); });
  Map(kCmdAboutBox, [this] { OnAbout(); });
  Map(kCmdMoveHome, [this] { OnMoveHome(); });
}

QMenuBar* CCascadixDlg::BuildMenu() {
  m_pActions = new korvane::CommandActions(m_router, this);
  MapCommands();
  korvane::CommandActions& actions = *m_pActions;
  actions.Add(kCmdResetVolume, "Reset Volume");
  actions.Add(kCmdCalibrations, "Calibrations...");
  actions.Add(kCmdDecimals, "Decimals...");
  actions.Add(kCmdSignalType, "Signal Type...");
  actions.Add(kCmdUnits, "Units...");
  actions.Add(kCmdSetWindowPosition, "Set Window Position");
  // Kept as a member so that ApplyTopmost can set its check mark directly.
  m_pTopAction = actions.Add(kCmdAlwaysOnTop, "Always &on top", true);
  actions.Add(korvane::kCmdAppAbout, "&About");
  actions.Add(kCmdAboutBox, "&About Cascadix...");
  auto* bar = new QMenuBar(this);
  actions.Fill(bar->addMenu("&Options"), {kCmdResetVolume, kCmdCalibrations, kCmdDecimals, kCmdSignalType,
                                          kCmdUnits, kCmdSetWindowPosition});
  actions.Fill(bar->addMenu("&View"), {kCmdAlwaysOnTop});
  actions.Fill(bar->addMenu("&Help"), {korvane::kCmdAppAbout});
  // The window's own menu (right button) stands in for the system menu's item.
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu menu(this);
    m_pActions->Fill(&menu, {kCmdAboutBox});
    // exec blocks until the menu closes, so the menu can live on the stack. The click position is
    // relative to the window and has to be converted to screen coordinates.
    menu.exec(mapToGlobal(at));
  });
  // This command has no text and appears in no menu. Adding the action to the window itself is
  // what makes Ctrl+Backspace work.
  QAction* home = actions.Add(kCmdMoveHome, QString());
  home->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Backspace));
  addAction(home);
  return bar;
}

// Positions everything by hand, as the window has no Qt layout, so it must run again on each
// resize. The formulas work in coordinates that start below the menu, hence the shift by
// menuHeight on each result. A client area of 400 by 300 with a menu 20 high is computed as an
// outer size of 410 by 332.
void CCascadixDlg::LayOut() {
  const int menuHeight = m_pMenu->sizeHint().height();
  m_pMenu->setGeometry(0, 0, width(), menuHeight);
  // The formulas take the outer size of a window whose caption, menu and
  // borders lie outside its client area; ours holds the menu. Below the menu
  // the client area is laid out as that window's, with the frame added.
  const QSize outer(width() + kFrameWidth, height() - menuHeight + kFrameHeight);
  const QRect rateLabel(kMargin, 4, 260, kLabelHeight);
  // QRect::bottom() is top plus height minus one, here 23, so the read-out starts at y 26.
  const QRect rateReadOut(kMargin, rateLabel.bottom() + 3, 1, 1);
  const FlowLayout layout = FlowLayout::Compute(outer.width(), outer.height(), rateLabel, rateReadOut);
  m_pRateLabel->setGeometry(layout.rateLabel.translated(0, menuHeight));
  m_pRateReadOut->setGeometry(layout.rateReadOut.translated(0, menuHeight));
  m_pVolumeLabel->setGeometry(layout.volumeLabel.translated(0, menuHeight));
  m_pVolumeReadOut->setGeometry(layout.volumeReadOut.translated(0, menuHeight));
}

void CCascadixDlg::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  LayOut();
}

void CCascadixDlg::ApplyTopmost() {
  // Must be read before the flag changes, since the change hides the window. It also keeps the
  // constructor's call from showing a window that was not yet visible.
  const bool visible = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, m_gauge.alwaysOnTop != 0);
  m_pTopAction->setChecked(m_gauge.alwaysOnTop != 0);
  if (visible) {
    show();  // changing the flag hides the window
  }
}

// Reads the units from the engine, so call it after SetDisplay. The rate has its own volume unit,
// which may differ from that of the volume read-out.
void CCascadixDlg::ShowLabels() {
  m_pVolumeLabel->setText(platform::fromWindows1252(
      platform::formatC("Volume (%s)", VolumeUnitName(m_engine.Display().volumeUnit).c_str())));
  m_pRateLabel->setText(platform::fromWindows1252(
      platform::formatC("Flow Rate (%s/%s)", VolumeUnitName(m_engine.Display().rateVolumeUnit).c_str(),
                        TimeUnitName(m_engine.Display().timeUnit).c_str())));
}

void CCascadixDlg::RegisterTitle() {
  const std::string& title = m_engine.Calibration().m_strTitle;
  setWindowTitle(Caption(title));
  m_startup.RegisterTitle(m_strCalibrationPath, title);
  m_startup.PostCalibrationChanged();
}

// The icon is created before the engine starts, so the tooltip can follow the values from the
// outset.
void CCascadixDlg::StartMeasuring() {
  CreateTrayIcon(QString::fromStdString(m_startup.Copy().program));
  m_engine.Start();
  OnResetVolume();
}

void CCascadixDlg::OnValuesShown(const QString& rateText, const QString& volumeText) {
  m_pRateReadOut->SetText(rateText);
  m_pVolumeReadOut->SetText(volumeText);
  // There is no icon while the constructor runs, and none on a desktop without a notification
  // area.
  if (Tray().HasIcon()) {
    Tray().SetToolTip(platform::fromWindows1252(
        platform::formatC("%s\nRate: %s%s\nVol: %s%s", m_startup.Copy().program.c_str(),
                          rateText.toStdString().c_str(), m_engine.RateUnitText().c_str(),
                          volumeText.toStdString().c_str(), m_engine.VolumeUnitText().c_str())));
  }
}

void CCascadixDlg::OnResetVolume() {
  m_engine.ResetVolume();
  m_startup.PostResetValue();
}

// The new coefficients and the file come before the message, so a receiver that reacts to it does
// so after the write was attempted.
void CCascadixDlg::CalibrationChanged() {
  m_engine.ComputeCoefficients();
  m_engine.Calibration().WriteFactoryCalFile(m_strCalibrationPath);  // failures are skipped silently
  m_startup.PostDeviceChanged();
}

void CCascadixDlg::OnCalibrations() {
  // This is a reference into the engine, so the assignments below change the live calibration. The
  // dialogs work on copies, and Cancel therefore changes nothing here.
  korvane::CCalibFlow& calibration = m_engine.Calibration();
  if (calibration.m_nSignalMode == FlowEngine::kRateAnalog) {
    CCalibDlg dialog(this, calibration);
    if (dialog.exec() == QDialog::Accepted) {
      calibration = dialog.Calibration();
      CalibrationChanged();
    }
  } else if (calibration.m_nSignalMode == FlowEngine::kRatePulse) {
    CDlgCalibVolPRateP dialog(this, calibration);
    if (dialog.exec() == QDialog::Accepted) {
      calibration = dialog.Calibration();
      CalibrationChanged();
    }
  }
  // Runs after Cancel as well, and sets the caption from the title the engine now holds.
  RegisterTitle();
}

void CCascadixDlg::OnDecimals() {
  CDecimalDlg dialog(this, m_engine.Display().flowDecimals, m_engine.Display().volumeDecimals);
  if (dialog.exec() != QDialog::Accepted) {
    return;
  }
  // Copying the whole display first carries the units over unchanged.
  FlowDisplay display = m_engine.Display();
  display.flowDecimals = dialog.FlowDecimals();
  display.volumeDecimals = dialog.VolumeDecimals();
  m_engine.SetDisplay(display);
  WriteGaugeFile();
}

void CCascadixDlg::OnSignalType() {
  CDlgSingalType dialog(this, m_engine.Calibration().m_nSignalMode);
  if (dialog.exec() == QDialog::Accepted) {
    // The signal type belongs to the calibration, so it is saved through CalibrationChanged and
    // not in the gauge file.
    m_engine.Calibration().m_nSignalMode = dialog.SignalType();
    CalibrationChanged();
  }
}

void CCascadixDlg::OnUnits() {
  CDlgUnits dialog(this, m_engine.Display());
  if (dialog.exec() != QDialog::Accepted) {
    return;
  }
  FlowDisplay display = m_engine.Display();
  dialog.TakeUnits(display);
  m_engine.SetDisplay(display);
  // Has to follow SetDisplay, or the labels would still name the old units.
  ShowLabels();
  WriteGaugeFile();
}

void CCascadixDlg::OnSetWindowPosition() { WriteGaugeFile(); }

void CCascadixDlg::OnAlwaysOnTop() {
  // Any nonzero stored value counts as on, so the toggle turns it into 0; only 0 becomes 1.
  m_gauge.alwaysOnTop = m_gauge.alwaysOnTop != 0 ? 0 : 1;
  ApplyTopmost();
  m_startup.DebugLine(m_gauge.alwaysOnTop != 0 ? "top" : "No top");
}

void CCascadixDlg::OnMoveHome() {
  // move() positions the frame's corner, so the place written next is that of the whole window,
  // borders included.
  move(0, 0);
  WriteGaugeFile();
}

void CCascadixDlg::OnAbout() {
  platform::messageBox("Rivulon Version 1.4", platform::mb::OK, "About Rivulon");
}

// Stores the frame's rectangle because the constructor hands the same four numbers to PlaceFrame;
// storing the client area instead would shrink the window at each restart. The display settings
// are copied back from the engine, which holds the current ones, while alwaysOnTop is already
// current in m_gauge.
bool CCascadixDlg::WriteGaugeFile() {
  const QRect outer = frameGeometry();
  m_gauge.left = outer.left();
  m_gauge.top = outer.top();
  m_gauge.width = outer.width();
  m_gauge.height = outer.height();
  const FlowDisplay& display = m_engine.Display();
  m_gauge.flowDecimals = display.flowDecimals;
  m_gauge.volumeDecimals = display.volumeDecimals;
  m_gauge.volumeUnit = static_cast<std::int32_t>(display.volumeUnit);
  m_gauge.timeUnit = static_cast<std::int32_t>(display.timeUnit);
  m_gauge.rateVolumeUnit = static_cast<std::int32_t>(display.rateVolumeUnit);
  return FlowGaugeFile::Write(m_strGaugePath, m_gauge);
}

void CCascadixDlg::OnShutdown() {
  // Measuring ends before the closing is announced.
  m_engine.Stop();
  m_startup.PostGaugeClosed();
}

}  // namespace rivulon
