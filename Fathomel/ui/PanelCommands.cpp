/*
 * Binds the depth panel's command ids to handlers and to enable and check rules, and runs the
 * dialogs behind them. The constructor registers each command with the command map and the frame's
 * actions, and the menus later pick up those same actions by id. A typical handler opens a dialog
 * through the injected runner, leaves unless it was accepted, hands the result to the document or
 * the view, and then refreshes what is shown. Debug and hex mode live in the view, while alarms,
 * simulation and reversal live in the document, so the rules ask those objects each time and keep
 * no copy here.
 */
#include "Fathomel/ui/PanelCommands.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QTimer>
#include <chrono>
#include <cmath>

#include "Fathomel/app/CKorvaneApp.h"
#include "Fathomel/document/DepthText.h"
#include "Fathomel/settings/DepthUnits.h"
#include "Fathomel/ui/CKorvaneView.h"
#include "Fathomel/ui/CMainFrame.h"
#include "Fathomel/ui/CSettingsSheet.h"
#include "Fathomel/ui/CommandIds.h"
#include "Fathomel/ui/DepthDialogs.h"
#include "Fathomel/ui/OMainDialogBar.h"
#include "Fathomel/ui/OSimDlg.h"
#include "Fathomel/ui/OdometerDialogs.h"
#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "platform/text/CLocaleText.h"
#include "shared/widgets/CommandActions.h"
#include "shared/widgets/FileChooser.h"

namespace fathomel {
namespace {

using korvane::CommandUpdate;

// Longest wait for the box after a reconnect and the step between looks at it: 2500 ms in steps of
// 100 ms makes about 25 looks.
constexpr auto kReconnectWait = std::chrono::milliseconds(2500);
constexpr auto kReconnectPoll = std::chrono::milliseconds(100);

QString TwoDecimals(double value) { return QString::fromStdString(platform::formatC("%.2f", value)); }

// Pairs of shown text and pattern, separated by bars, in the Windows form that PanelServices asks
// of a filter.
constexpr char kEncoderFilter[] = "Encoder (*.enc)|*.enc|All Files (*.*)|*.*";
constexpr char kWellFilter[] = "Well Schema (*.wsm)|*.wsm|All Files (*.*)|*.*";

}  // namespace

// The frame is the QObject parent and so deletes this object. Its odometer view and dialog bar
// must exist before this runs, because the rules and UpdateDialogBar use both pointers without a
// test. The services are stored first, since some rules look at their hooks.
PanelCommands::PanelCommands(CKorvaneApp& app, CKorvaneDoc& doc, CMainFrame& frame, PanelServices services)
    : QObject(&frame), m_app(app), m_doc(doc), m_frame(frame), m_services(std::move(services)) {
  // A chooser given by the caller stays. The default reads `m_services.run` when it is called, so
  // a runner replaced later through Services() is used for file dialogs too.
  if (!m_services.chooseFile) {
    m_services.chooseFile = [this](QWidget* parent, bool save, const QString& filter, const QString& suffix,
                                   const std::string& startPath) {
      korvane::FileChooser chooser;
      chooser.mode = save ? korvane::ChooserMode::Save : korvane::ChooserMode::Open;
      chooser.filter = filter;
      chooser.defaultExtension = suffix;
      chooser.folder = platform::storedFolder(startPath);
      chooser.askOverwrite = true;
      // Cancel becomes an empty string, which is what the callers of ChooseFile test for.
      return korvane::ChooseFile(m_services.run, parent, chooser).value_or(std::string());
    };
  }
  AddEditCommands();
  AddFileCommands();
  AddAlarmCommands();
  AddDebugCommands();
  frame.SetDocumentTarget(this);
  // Connected before the first UpdateCommandUI below, so that the dialog bar can follow the first
  // pass over the actions as well as later ones.
  connect(&frame.Actions(), &korvane::CommandActions::updated, this, &PanelCommands::UpdateDialogBar);
  UpdateCommandUI();
}

void PanelCommands::AddEditCommands() {
  // Shared rule for commands that are off in debug mode. It asks the view at each update, so
  // switching debug needs no new registration.
  const auto notDebug = [this](CommandUpdate& update) { update.Enable(!IsDebug()); };
  Add(kCmdChangeDepth, "Change Depth ...", &PanelCommands::OnChangeDepth);
  Add(kCmdSettings, "&Settings ...", &PanelCommands::OnSettings, notDebug);
  Add(kCmdCalibrate, "Calibrate Encoder ...", &PanelCommands::OnCalibrate);
  Add(kCmdResetOdometer, "Reset", &PanelCommands::OnResetOdometer, notDebug);
  Add(kCmdFonts, "&Fonts ...", &PanelCommands::OnFonts);
  Add(kCmdOdometerColors, "Odometer Colors ...", &PanelCommands::OnOdometerColors,
      [this](CommandUpdate& update) { update.Enable(m_frame.OdometerView()->IsOdometerStyle()); });
  Add(kCmdWellSchematic, "&Well Schematic ...", &PanelCommands::OnWellSchematic,
      [this](CommandUpdate& update) {
        // The cast tests whether the hook is set. Calling an empty std::function throws, and
        // OnWellSchematic calls it without a test of its own, so this rule is what keeps that call
        // valid.
        update.Enable(!IsDebug() && static_cast<bool>(m_services.wells.editItems));
      });
  Add(kCmdToolString, "&Tool String ...", &PanelCommands::OnToolString, [this](CommandUpdate& update) {
    update.Enable(!IsDebug() && static_cast<bool>(m_services.wells.editToolString));
  });
  // Hidden as well as disabled without a two-encoder box. FillMenus relies on this visibility to
  // show or hide the separator that follows the command.
  AddCheck(kCmdSingleEncoderOnly, "Single Encoder Only", &PanelCommands::OnSingleEncoderOnly,
           [this](CommandUpdate& update) {
             const bool two = m_doc.Encoder().IsTwoEncoderBox();
             update.Show(two);
             update.Enable(two);
             update.SetCheck(m_doc.IsSingleEncoderOnly());
           });
  Add(kCmdReconnect, "Reconnect and Set Depth", &PanelCommands::OnReconnect);
}

void PanelCommands::AddFileCommands() {
  Add(kCmdOpenWellSchematic, "&Open Well Schematic ...", &PanelCommands::OnOpenWellSchematic,
      [this](CommandUpdate& update) { update.Enable(static_cast<bool>(m_services.wells.openFile)); });
  Add(kCmdSaveWellSchematic, "Save &Well Schematic ...", &PanelCommands::OnSaveWellSchematic,
      [this](CommandUpdate& update) { update.Enable(static_cast<bool>(m_services.wells.saveFile)); });
  Add(kCmdGetEncoderSettings, "Get Encoder Settings ...", &PanelCommands::OnGetEncoderSettings);
  Add(kCmdSaveEncoderSettings, "Sa&ve Encoder Settings ...", &PanelCommands::OnSaveEncoderSettings);
  Add(kCmdSaveWindowPosition, "Save Window Position", &PanelCommands::OnSaveWindowPosition);
  Add(kCmdResetWindowPosition, "Reset Window Position", &PanelCommands::OnResetWindowPosition);
  Add(kCmdViewOdometerLog, "View Odometer Log ...", &PanelCommands::OnViewOdometerLog);
  // Only a file of the logger's kind is offered.
  Add(kCmdOpenTextFile, "Open Current Text File ...", &PanelCommands::OnOpenTextFile,
      [](CommandUpdate& update) {
        // The logger is asked again at each update, so the command follows its current file. Only
        // the kind of the name is tested here; whether the file exists is left to the handler.
        const std::optional<std::string> text = QueryLoggerFile(kTextFileValue);
        update.Enable(text && NamesFileOfKind(*text, ".txt"));
      });
  Add(kCmdOpenRawFile, "Open Current KRR Data File ...", &PanelCommands::OnOpenRawFile,
      [](CommandUpdate& update) {
        const std::optional<std::string> raw = QueryLoggerFile(kRawFileValue);
        update.Enable(raw && NamesFileOfKind(*raw, ".krr"));
      });
}

void PanelCommands::AddAlarmCommands() {
  // The alarm can be switched only while there is a depth to compare with. The check mark is set
  // separately and shows the document's state even when the command is disabled.
  AddCheck(kCmdDepthAlarm, "Enable/Disable Depth Alarm", &PanelCommands::OnDepthAlarm,
           [this](CommandUpdate& update) {
             update.Enable(!IsDebug() && !m_doc.DepthAlarms().Depths().empty());
             update.SetCheck(m_doc.IsDepthAlarmOn());
           });
  AddCheck(kCmdSpeedAlarm, "Enable/Disable Speed Alarm", &PanelCommands::OnSpeedAlarm,
           [this](CommandUpdate& update) {
             // A limit of 0 or below counts as no limit, so there is nothing to switch on.
             update.Enable(!IsDebug() && m_doc.SpeedLimit() > 0);
             update.SetCheck(m_doc.IsSpeedAlarmOn());
           });
  // This rule and the one for stopping are exact opposites, so just one of the two commands is
  // enabled at a time.
  Add(kCmdStartOdometerLog, "Star&t Logging Odometer", &PanelCommands::OnStartOdometerLog,
      [this](CommandUpdate& update) { update.Enable(!m_doc.IsLoggingOdometer()); });
  Add(kCmdStopOdometerLog, "Sto&p Logging Odometer", &PanelCommands::OnStopOdometerLog,
      [this](CommandUpdate& update) { update.Enable(m_doc.IsLoggingOdometer()); });
}

void PanelCommands::AddDebugCommands() {
  // Has no enable rule, so debug mode can be left again from the same command; hex and the two
  // reversals below depend on it being on.
  AddCheck(kCmdDebugOn, "&On", &PanelCommands::OnDebug,
           [this](CommandUpdate& update) { update.SetCheck(IsDebug()); });
  AddCheck(kCmdDebugHex, "&Hex", &PanelCommands::OnHex, [this](CommandUpdate& update) {
    update.Enable(IsDebug());
    update.SetCheck(m_frame.OdometerView()->IsHex());
  });
  AddCheck(kCmdReversePrimary, "Re&verse Primary", &PanelCommands::OnReversePrimary,
           [this](CommandUpdate& update) {
             update.Enable(IsDebug());
             update.SetCheck(m_doc.IsReversed(0));
           });
  AddCheck(kCmdReverseSecondary, "Reverse Se&condary", &PanelCommands::OnReverseSecondary,
           [this](CommandUpdate& update) {
             update.Enable(IsDebug() && m_doc.Encoder().IsTwoEncoderBox());
             update.SetCheck(m_doc.IsReversed(1));
           });
  // Builds the check rule for one product id. `product` is captured by value because it is a
  // parameter that is gone when the returned rule runs. With the simulation off, neither mark is
  // set; with it on, only the entry with the matching id is.
  const auto simulated = [this](std::uint16_t product) {
    return [this, product](CommandUpdate& update) {
      const EncoderSimulation& simulation = m_doc.Encoder().Simulation();
      update.SetCheck(simulation.IsOn() && simulation.ProductId() == product);
    };
  };
  AddCheck(kCmdSimulateSingle, "&Single Encoder", &PanelCommands::OnSimulateSingle, simulated(1));
  AddCheck(kCmdSimulateDual, "&Dual Encoder", &PanelCommands::OnSimulateDual, simulated(2));
  // The simulation commands carry no rule: up, down and stationary start a simulated encoder
  // themselves when none is running.
  Add(kCmdSimUp, "Sim Up ...", &PanelCommands::OnSimUp);
  Add(kCmdSimDown, "Sim Down ...", &PanelCommands::OnSimDown);
  Add(kCmdSimStationary, "Sim Stationary ...", &PanelCommands::OnSimStationary);
  Add(kCmdSimulationSettings, "Simulation settings", &PanelCommands::OnSimulationSettings);
}

// Ties one id to both sides: the command map gets the handler and the rule, the frame gets the
// action with the text. Handlers are members without parameters, so one lambda around the member
// pointer serves them all. An empty `update` means the command has no rule of its own.
void PanelCommands::Add(int id, const QString& text, void (PanelCommands::*handler)(), UpdateHandler update) {
  // The handler sets the check marks itself; every action is updated after it.
  Map(
      id, [this, handler] { (this->*handler)(); }, std::move(update));
  m_frame.Actions().Add(id, text);
}

// Add does the mapping and creates the plain action; the second call names the same id again with
// the check flag set. The frame's action list therefore has to accept an id it already holds.
void PanelCommands::AddCheck(int id, const QString& text, void (PanelCommands::*handler)(),
                             UpdateHandler update) {
  Add(id, text, handler, std::move(update));
  m_frame.Actions().Add(id, text, true);
}

QAction* PanelCommands::Action(int id) const { return m_frame.Actions().Action(id); }

bool PanelCommands::Execute(int id) { return m_frame.Actions().Execute(id); }

bool PanelCommands::IsDebug() const { return m_frame.OdometerView()->IsDebug(); }

void PanelCommands::UpdateCommandUI() { m_frame.Actions().UpdateAll(); }

// Span and tracking are locked in debug mode. The secondary depth follows two different rules: in
// debug it needs a two-encoder box, otherwise it is open unless tracking is on. With a one-encoder
// box in debug, all three are disabled.
void PanelCommands::UpdateDialogBar() {
  const bool debug = IsDebug();
  const bool two = m_doc.Encoder().IsTwoEncoderBox();
  OMainDialogBar* bar = m_frame.DialogBar();
  bar->Span()->setEnabled(!debug);
  bar->Tracking()->setEnabled(!debug);
  bar->Secondary()->setEnabled(debug ? two : !bar->IsTracking());
}

// Places actions that the constructor has already registered; a 0 in a list stands for a
// separator.
QMenu* PanelCommands::FillMenus(QMenuBar* menuBar) {
  korvane::CommandActions& actions = m_frame.Actions();
  QMenu* file = menuBar->addMenu("&File");
  actions.Fill(file, {kCmdOpenWellSchematic, kCmdSaveWellSchematic, 0, kCmdGetEncoderSettings,
                      kCmdSaveEncoderSettings, 0, kCmdSaveWindowPosition, kCmdResetWindowPosition, 0,
                      kCmdViewOdometerLog, kCmdOpenTextFile, kCmdOpenRawFile});
  QMenu* edit = menuBar->addMenu("&Edit");
  actions.Fill(edit,
               {kCmdChangeDepth, kCmdSettings, kCmdCalibrate, kCmdSingleEncoderOnly, 0, kCmdWellSchematic,
                kCmdToolString, 0, kCmdResetOdometer, kCmdReconnect, 0, kCmdFonts, kCmdOdometerColors});
  // "Single Encoder Only" and the separator behind it stand in the menu
  // only with a two-encoder box.
  QAction* single = Action(kCmdSingleEncoderOnly);
  // The separator is found by position, as the entry right behind the command. Putting another
  // command between them would make that command the one hidden, and the list must not end with
  // "Single Encoder Only", or value() returns null here.
  QAction* separator = edit->actions().value(edit->actions().indexOf(single) + 1);
  // Set once by hand, because the signal below fires only when the visibility changes later.
  separator->setVisible(single->isVisible());
  // The separator is the context object, so the connection ends when the separator is destroyed.
  connect(single, &QAction::visibleChanged, separator,
          [single, separator] { separator->setVisible(single->isVisible()); });
  actions.Fill(menuBar->addMenu("&Alarms"),
               {kCmdDepthAlarm, kCmdSpeedAlarm, 0, kCmdStartOdometerLog, kCmdStopOdometerLog});
  QMenu* debug = menuBar->addMenu("&Debug");
  actions.Fill(debug, {kCmdDebugOn, kCmdDebugHex, 0, kCmdReversePrimary, kCmdReverseSecondary});
  // The submenu goes in between two Fill calls because entries appear in the order they are added.
  actions.Fill(debug->addMenu("Simulate Encoder"), {kCmdSimulateSingle, kCmdSimulateDual});
  actions.Fill(debug, {kCmdSimUp, kCmdSimDown, kCmdSimStationary, kCmdSimulationSettings});
  return file;
}

void PanelCommands::RefreshViews(int hint) { m_frame.UpdateAllViews(hint); }

// Collects the frame's display settings before the app writes its file; the other way round, the
// change just made in the view would not be part of what is saved.
void PanelCommands::SaveDisplay() {
  m_frame.CollectDisplaySettings();
  m_app.SaveGaugeFile();
}

// Asks first what to change and then takes one of three ways: a settings page, the primary depth,
// or the secondary depth with its tracking offset. A choice outside these changes nothing except
// that a page remembered earlier is forgotten.
void PanelCommands::OnChangeDepth() {
  const UnitsPageData& units = m_doc.Settings().m_units;
  // 0 is metres and 1 is feet. Depths are held in metres, and `factor` turns them into the shown
  // unit.
  const int unit = static_cast<int>(units.m_nDepthUnit);
  const double factor = units.GetDepthFactor();
  const QString primary = TwoDecimals(m_doc.Primary().m_dDepth * factor);
  CChangePrimaryDlg chooser(primary, &m_frame);
  m_services.run(chooser);
  // The result of the run is not looked at; the dialog's own choice says whether and how to go on.
  const int choice = chooser.Choice();
  m_nSettingsPage = -1;
  // Relies on the choices from kEncoder to kAlarms being consecutive and one above the page index,
  // so a choice of 1 opens page 0.
  if (choice >= CChangePrimaryDlg::kEncoder && choice <= CChangePrimaryDlg::kAlarms) {
    m_nSettingsPage = choice - 1;
    // Queued, so the sheet opens from the event loop after this method has returned and the
    // chooser on its stack is gone. Going through Execute keeps the command's enable rule in
    // force, and the page waits in `m_nSettingsPage` until OnSettings takes it.
    QMetaObject::invokeMethod(
        this, [this] { Execute(kCmdSettings); }, Qt::QueuedConnection);
  } else if (choice == CChangePrimaryDlg::kPrimary) {
    CChangeDepth1Dlg dialog(primary, &m_frame);
    if (m_services.run(dialog) != QDialog::Accepted) return;
    // A typed depth that is no number, or not finite, is refused.
    const std::optional<double> metres = ParseTypedDepth(dialog.DepthText(), units.GetDepthLabel());
    // The parsed value is in metres, so it is scaled back to the shown unit to match the unit
    // index passed with it.
    if (metres) m_frame.DialogBar()->SetPrimaryDepth(*metres * factor, unit);
  } else if (choice == CChangePrimaryDlg::kSecondary) {
    // The offset is held in metres too: 10 m is offered as 32.81 when feet are shown.
    const double offset = m_doc.SecondaryOffset() * (unit == 1 ? kFeetPerMetre : 1.0);
    CChangeSecondaryDlg dialog(TwoDecimals(m_doc.Secondary().m_dDepth * factor), TwoDecimals(offset),
                               m_frame.IsTracking(), &m_frame);
    if (m_services.run(dialog) != QDialog::Accepted) return;
    // Tracking is set first, and it decides which of the two fields counts: the offset when
    // tracking, the depth when not. The other text is ignored.
    m_frame.SetTracking(dialog.IsTracking());
    if (!dialog.IsTracking()) {
      const std::optional<double> metres = ParseTypedDepth(dialog.DepthText(), units.GetDepthLabel());
      if (metres) m_frame.DialogBar()->SetSecondaryDepth(*metres * factor, unit);
    } else {
      // Read with the fixed label "m", so a plain number comes back unscaled and the feet are
      // converted in the next line: 32.81 typed with feet shown is stored as about 10 m.
      const std::optional<double> typed = ParseTypedDepth(dialog.OffsetText(), "m");
      if (typed) m_doc.SetSecondaryOffset(unit == 1 ? *typed / kFeetPerMetre : *typed);
    }
  }
}

// Takes the page and clears it before the sheet runs, so it is forgotten on Cancel as well, and
// the next plain opening asks for no particular page (-1).
void PanelCommands::OnSettings() {
  const int page = m_nSettingsPage;
  m_nSettingsPage = -1;
  if (!RunSettingsSheet(m_doc, page, m_services.run, &m_frame)) return;
  // The sheet can change decimals, units and which rows are shown, so the geometry is worked out
  // again before the values are redrawn.
  m_frame.OdometerView()->Relayout();
  RefreshViews(kHintNewValues);
}

// The dialog gets a function for the counts of encoder 0 and not a number, so it can read them
// afresh while it is open. The views are refreshed only when the document accepts the calibration.
void PanelCommands::OnCalibrate() {
  CCalibrationDlg dialog([this] { return m_doc.GetCounts(0); }, m_doc.Settings().m_primary.m_nWheelSizeUnit,
                         &m_frame);
  if (m_services.run(dialog) != QDialog::Accepted) return;
  if (m_doc.ApplyCalibration(dialog.Counts(), dialog.Distance(), dialog.Unit())) RefreshViews(kHintNewValues);
}

void PanelCommands::OnResetOdometer() {
  if (platform::messageBox("Are you sure to reset odometer ?",
                           platform::mb::YESNO | platform::mb::ICONQUESTION) == platform::mb::IDYES) {
    m_doc.ResetOdometers();
  }
}

// The new font goes to the view first, because SaveDisplay takes what it stores from the frame.
// The style chosen here also decides whether "Odometer Colors" is enabled.
void PanelCommands::OnFonts() {
  CKorvaneView* view = m_frame.OdometerView();
  OMyFontDialog dialog(view->ChosenFont(), view->TextColor(), view->IsOdometerStyle(), &m_frame);
  if (m_services.run(dialog) != QDialog::Accepted) return;
  view->SetFontSettings(dialog.ChosenFont(), dialog.Color(), dialog.IsOdometerStyle());
  SaveDisplay();
}

void PanelCommands::OnOdometerColors() {
  CKorvaneView* view = m_frame.OdometerView();
  COdoColorsDlg dialog(view->OdometerColors(), &m_frame);
  if (m_services.run(dialog) != QDialog::Accepted) return;
  view->SetOdometerColors(dialog.Colors());
  SaveDisplay();
}

// The hook edits the list itself and reports only OK or Cancel, so after OK the list is marked as
// modified even if nothing in it differs.
void PanelCommands::OnWellSchematic() {
  if (!m_services.wells.editItems(&m_frame, static_cast<int>(m_doc.DepthUnit()))) return;
  m_frame.SetModifiedFlag(true);
  RefreshViews(kHintItemsChanged);
}

// The offsets come back in metres, so they are passed on without regard to the shown unit.
void PanelCommands::OnToolString() {
  const std::optional<ToolString> tool = m_services.wells.editToolString(&m_frame);
  if (!tool) return;
  m_doc.SetToolString(tool->top, tool->bottom);
  RefreshViews(kHintNewValues);
}

void PanelCommands::OnSingleEncoderOnly() { m_doc.ToggleSingleEncoderOnly(); }
void PanelCommands::OnStartOdometerLog() { m_doc.OnStartOdometerLog(); }
void PanelCommands::OnStopOdometerLog() { m_doc.OnStopOdometerLog(); }

// When the log does not exist yet, nothing is opened and no message is shown.
void PanelCommands::OnViewOdometerLog() {
  if (const std::optional<std::string> log = ExistingFile(std::string(kOdometerLogPath))) {
    m_services.openers.openText(*log);
  }
}

void PanelCommands::OnOpenTextFile() {
  // The logger's settings name the file; only an existing file is handed on.
  if (const std::optional<std::string> file = ExistingFile(QueryLoggerFile(kTextFileValue))) {
    m_services.openers.openText(*file);
  }
}

// Raw data goes to the report opener, not to the text opener used for the log and the text file.
void PanelCommands::OnOpenRawFile() {
  if (const std::optional<std::string> file = ExistingFile(QueryLoggerFile(kRawFileValue))) {
    m_services.openers.openReport(*file);
  }
}

void PanelCommands::OnSaveWindowPosition() { m_frame.SaveWindowPosition(); }
void PanelCommands::OnResetWindowPosition() { m_frame.ResetWindowPosition(); }

void PanelCommands::OnDebug() {
  CKorvaneView* view = m_frame.OdometerView();
  view->SetDebug(!view->IsDebug());
}

void PanelCommands::OnHex() {
  CKorvaneView* view = m_frame.OdometerView();
  view->SetHex(!view->IsHex());
}

void PanelCommands::OnReversePrimary() { m_doc.ToggleReverse(0); }
void PanelCommands::OnReverseSecondary() { m_doc.ToggleReverse(1); }
void PanelCommands::OnDepthAlarm() { m_doc.SetDepthAlarm(!m_doc.IsDepthAlarmOn()); }
void PanelCommands::OnSpeedAlarm() { m_doc.SetSpeedAlarm(!m_doc.IsSpeedAlarmOn()); }

// Returns at once and leaves the waiting to a timer, so the window stays responsive while the link
// comes up. If the document declines to reconnect, neither the banner nor the timer is started.
void PanelCommands::OnReconnect() {
  if (!m_doc.OnReconnect()) return;
  m_frame.OdometerView()->StartReconnectBanner();
  // The depth in the dialog bar is set again on the new link, once the box
  // is open again (a preset sent to a closed box is lost), waiting at most as
  // long as a reconnect ever waited for it.
  const auto deadline = std::chrono::steady_clock::now() + kReconnectWait;
  // One timer for each reconnect. As a child of this object it is also removed when the panel goes
  // away before the wait is over.
  auto* wait = new QTimer(this);
  connect(wait, &QTimer::timeout, this, [this, wait, deadline] {
    OEncoder& box = m_doc.Encoder();
    // Waits on while the box is closed, no simulation runs and the deadline lies ahead. Any one of
    // these turning ends the wait, so the depth command is sent after the deadline even if the box
    // never opened.
    if (!box.IsOpen() && !box.Simulation().IsOn() && std::chrono::steady_clock::now() < deadline) return;
    // Stopped before the command goes out: deleteLater only acts back in the event loop, and a
    // handler running a loop of its own could otherwise let the timer fire again and send the
    // depth twice.
    wait->stop();
    wait->deleteLater();
    emit m_frame.command(kCmdPrimaryDepth);
  });
  wait->start(kReconnectPoll);
}

// A one-encoder box has only page 0, so nothing is asked. With two, a choice of 1 gives page 1 and
// any other accepted choice gives page 0.
std::optional<int> PanelCommands::ChooseEncoderPage() {
  if (!m_doc.Encoder().IsTwoEncoderBox()) return 0;
  OSelectEncoderDlg dialog(&m_frame);
  if (m_services.run(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.Choice() == 1 ? 1 : 0;
}

std::string PanelCommands::ChooseFile(bool save, const QString& filter, const QString& suffix,
                                      const std::string& start) {
  return m_services.chooseFile(&m_frame, save, filter, suffix, start);
}

// The encoder is chosen before the file, and Cancel in either dialog ends the command. A record
// that fails to load also leaves layout and views as they were.
void PanelCommands::OnGetEncoderSettings() {
  const std::optional<int> page = ChooseEncoderPage();
  if (!page) return;
  const std::string path = ChooseFile(false, kEncoderFilter, "enc", m_doc.Session().m_strEncoderRecordPath);
  if (path.empty() || !m_doc.LoadEncoderRecordFile(*page, path)) return;
  m_frame.OdometerView()->Relayout();
  RefreshViews(kHintNewValues);
}

void PanelCommands::OnSaveEncoderSettings() {
  const std::optional<int> page = ChooseEncoderPage();
  if (!page) return;
  const std::string path = ChooseFile(true, kEncoderFilter, "enc", m_doc.Session().m_strEncoderRecordPath);
  if (!path.empty()) m_doc.SaveEncoderRecordFile(*page, path);
}

// The session path, the frame's path and the modified flag change only after the hook has read the
// file; on Cancel or failure the earlier path remains the starting point for the next dialog.
void PanelCommands::OnOpenWellSchematic() {
  const std::string path = ChooseFile(false, kWellFilter, "wsm", m_doc.Session().m_strWellSchematicPath);
  if (path.empty() || !m_services.wells.openFile(path)) return;
  m_doc.Session().m_strWellSchematicPath = path;
  m_frame.SetDocumentPath(path);
  m_frame.SetModifiedFlag(false);  // the list is the file's now
  RefreshViews(kHintItemsChanged);
}

// Follows the same order as opening, so a failed save leaves the modified flag set. The list
// itself does not change, so the views need no refresh.
void PanelCommands::OnSaveWellSchematic() {
  const std::string path = ChooseFile(true, kWellFilter, "wsm", m_doc.Session().m_strWellSchematicPath);
  if (path.empty() || !m_services.wells.saveFile(path)) return;
  m_doc.Session().m_strWellSchematicPath = path;
  m_frame.SetDocumentPath(path);
  m_frame.SetModifiedFlag(false);
}

// Starting a simulation can change how many encoders there are, and with that the rows to lay out;
// the dual variant does the same.
void PanelCommands::OnSimulateSingle() {
  m_doc.SimulateSingleEncoder();
  m_frame.OdometerView()->Relayout();
}

void PanelCommands::OnSimulateDual() {
  m_doc.SimulateDualEncoder();
  m_frame.OdometerView()->Relayout();
}

// Shows the simulated line speed in the primary's speed unit and passes the entered number to
// `apply` just as typed, in that same unit. Nothing is applied on Cancel.
void PanelCommands::RunSimulationDialog(int direction,
                                        const std::function<void(double speed, int direction)>& apply) {
  // A copy, so the factor and the label belong to the same moment while the dialog is open.
  const ODepthSpeed primary = m_doc.Primary();
  OSimDlg dialog(m_doc.Encoder().Simulation().LineSpeed() * primary.m_dSpeedFactor, direction,
                 primary.m_strSpeedLabel, &m_frame);
  if (m_services.run(dialog) == QDialog::Accepted) apply(dialog.Speed(), dialog.Direction());
}

void PanelCommands::OnSimUp() {
  // Starts a single encoder only when no simulation is on; a running dual simulation is kept.
  if (!m_doc.Encoder().Simulation().IsOn()) OnSimulateSingle();
  // A standing line gets a speed of 10.0 before the dialog, so it does not open at zero. This is
  // kept even if the dialog is cancelled.
  if (m_doc.Encoder().Simulation().LineSpeed() == 0) m_doc.Encoder().Simulation().SetLineSpeed(10.0);
  // The direction picked in the dialog is dropped: this command applies the speed upwards whatever
  // was chosen.
  RunSimulationDialog(OSimDlg::kUp, [this](double speed, int) { m_doc.SimUp(speed); });
}

void PanelCommands::OnSimDown() {
  if (!m_doc.Encoder().Simulation().IsOn()) OnSimulateSingle();
  if (m_doc.Encoder().Simulation().LineSpeed() == 0) m_doc.Encoder().Simulation().SetLineSpeed(10.0);
  RunSimulationDialog(OSimDlg::kDown, [this](double speed, int) { m_doc.SimDown(speed); });
}

void PanelCommands::OnSimStationary() {
  if (!m_doc.Encoder().Simulation().IsOn()) OnSimulateSingle();
  m_doc.SimStationary();
}

// The sign of the current speed picks the direction offered: below zero is up, above zero is down,
// and zero selects kTime. A speed of -5 thus opens with "up". Unlike the up and down commands,
// this one starts no simulation and does pass on the direction chosen.
void PanelCommands::OnSimulationSettings() {
  const std::int32_t speed = m_doc.Encoder().Simulation().Speed();
  const int direction = speed < 0 ? OSimDlg::kUp : speed == 0 ? OSimDlg::kTime : OSimDlg::kDown;
  RunSimulationDialog(direction,
                      [this](double entered, int chosen) { m_doc.SetSimulationSpeed(entered, chosen); });
}

}  // namespace fathomel
