#include "Fathomel/ui/PanelCommands.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <cmath>

#include "Fathomel/app/CKorvaneApp.h"
#include "Fathomel/document/DepthText.h"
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

namespace fathomel {
namespace {

constexpr double kFeetPerMetre = 3.280839895013123;

QString TwoDecimals(double value) { return QString::fromStdString(platform::formatC("%.2f", value)); }

constexpr char kEncoderFilter[] = "Encoder (*.enc)|*.enc|All Files (*.*)|*.*";
constexpr char kWellFilter[] = "Well Schema (*.wsm)|*.wsm|All Files (*.*)|*.*";

// "Name (*.x)|*.x|..." as the file dialog takes it: the names, by ";;".
QString DialogFilter(const char* filter) {
  const QStringList parts = QString(filter).split('|');
  QStringList names;
  for (int k = 0; k < parts.size(); k += 2) names << parts[k];
  return names.join(";;");
}

// The folder part of a stored path ("" when it has none).
std::string FolderOf(const std::string& stored) {
  const std::size_t slash = stored.find_last_of('\\');
  return slash == std::string::npos ? std::string() : stored.substr(0, slash);
}

std::string DialogFile(QWidget* parent, bool save, const QString& filter, const QString& suffix,
                       const std::string& startPath) {
  QFileDialog dialog(parent, QString(),
                     QString::fromStdString(platform::nativePath(FolderOf(startPath)).string()), filter);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(suffix);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return platform::storedPath(dialog.selectedFiles().front().toStdString());
}

}  // namespace

PanelCommands::PanelCommands(CKorvaneApp& app, CKorvaneDoc& doc, CMainFrame& frame, PanelServices services)
    : QObject(&frame), m_app(app), m_doc(doc), m_frame(frame), m_services(std::move(services)) {
  if (!m_services.chooseFile) m_services.chooseFile = DialogFile;
  Add(kCmdChangeDepth, "Change Depth ...", &PanelCommands::OnChangeDepth);
  Add(kCmdSettings, "&Settings ...", &PanelCommands::OnSettings);
  Add(kCmdCalibrate, "Calibrate Encoder ...", &PanelCommands::OnCalibrate);
  Add(kCmdResetOdometer, "Reset", &PanelCommands::OnResetOdometer);
  Add(kCmdFonts, "&Fonts ...", &PanelCommands::OnFonts);
  Add(kCmdOdometerColors, "Odometer Colors ...", &PanelCommands::OnOdometerColors);
  Add(kCmdWellSchematic, "&Well Schematic ...", &PanelCommands::OnWellSchematic);
  Add(kCmdToolString, "&Tool String ...", &PanelCommands::OnToolString);
  Add(kCmdSingleEncoderOnly, "Single Encoder Only", &PanelCommands::OnSingleEncoderOnly, true);
  Add(kCmdStartOdometerLog, "Star&t Logging Odometer", &PanelCommands::OnStartOdometerLog);
  Add(kCmdStopOdometerLog, "Sto&p Logging Odometer", &PanelCommands::OnStopOdometerLog);
  Add(kCmdViewOdometerLog, "View Odometer Log ...", &PanelCommands::OnViewOdometerLog);
  Add(kCmdOpenTextFile, "Open Current Text File ...", &PanelCommands::OnOpenTextFile);
  Add(kCmdOpenRawFile, "Open Current KRR Data File ...", &PanelCommands::OnOpenRawFile);
  Add(kCmdSaveWindowPosition, "Save Window Position", &PanelCommands::OnSaveWindowPosition);
  Add(kCmdResetWindowPosition, "Reset Window Position", &PanelCommands::OnResetWindowPosition);
  Add(kCmdDebugOn, "&On", &PanelCommands::OnDebug, true);
  Add(kCmdDebugHex, "&Hex", &PanelCommands::OnHex, true);
  Add(kCmdReversePrimary, "Re&verse Primary", &PanelCommands::OnReversePrimary, true);
  Add(kCmdReverseSecondary, "Reverse Se&condary", &PanelCommands::OnReverseSecondary, true);
  Add(kCmdDepthAlarm, "Enable/Disable Depth Alarm", &PanelCommands::OnDepthAlarm, true);
  Add(kCmdSpeedAlarm, "Enable/Disable Speed Alarm", &PanelCommands::OnSpeedAlarm, true);
  Add(kCmdReconnect, "Reconnect and Set Depth", &PanelCommands::OnReconnect);
  Add(kCmdGetEncoderSettings, "Get Encoder Settings ...", &PanelCommands::OnGetEncoderSettings);
  Add(kCmdSaveEncoderSettings, "Sa&ve Encoder Settings ...", &PanelCommands::OnSaveEncoderSettings);
  Add(kCmdOpenWellSchematic, "&Open Well Schematic ...", &PanelCommands::OnOpenWellSchematic);
  Add(kCmdSaveWellSchematic, "Save &Well Schematic ...", &PanelCommands::OnSaveWellSchematic);
  Add(kCmdSimulateSingle, "&Single Encoder", &PanelCommands::OnSimulateSingle, true);
  Add(kCmdSimulateDual, "&Dual Encoder", &PanelCommands::OnSimulateDual, true);
  Add(kCmdSimUp, "Sim Up ...", &PanelCommands::OnSimUp);
  Add(kCmdSimDown, "Sim Down ...", &PanelCommands::OnSimDown);
  Add(kCmdSimStationary, "Sim Stationary ...", &PanelCommands::OnSimStationary);
  Add(kCmdSimulationSettings, "Simulation settings", &PanelCommands::OnSimulationSettings);
  UpdateCommandUI();
}

QAction* PanelCommands::Add(int id, const QString& text, void (PanelCommands::*handler)(), bool checkable) {
  auto* action = new QAction(text, this);
  action->setObjectName(QString::number(id));
  action->setCheckable(checkable);
  // The handler sets the check marks itself.
  connect(action, &QAction::triggered, this, [this, handler] {
    (this->*handler)();
    UpdateCommandUI();
  });
  m_actions[id] = action;
  return action;
}

QAction* PanelCommands::Action(int id) const {
  const auto it = m_actions.find(id);
  return it == m_actions.end() ? nullptr : it->second;
}

bool PanelCommands::Execute(int id) {
  UpdateCommandUI();
  QAction* action = Action(id);
  if (action == nullptr || !action->isEnabled() || !action->isVisible()) return false;
  action->trigger();
  return true;
}

bool PanelCommands::IsDebug() const { return m_frame.OdometerView()->IsDebug(); }

void PanelCommands::UpdateCommandUI() {
  const bool debug = IsDebug();
  const bool two = m_doc.Encoder().IsTwoEncoderBox();
  const bool logging = m_doc.IsLoggingOdometer();
  const EncoderSimulation& simulation = m_doc.Encoder().Simulation();
  const auto set = [this](int id, bool enabled, std::optional<bool> checked = std::nullopt) {
    QAction* action = Action(id);
    action->setEnabled(enabled);
    if (checked) action->setChecked(*checked);
  };
  for (int id : {kCmdResetOdometer, kCmdSettings}) set(id, !debug);
  set(kCmdWellSchematic, !debug && static_cast<bool>(m_services.wells.editItems));
  set(kCmdToolString, !debug && static_cast<bool>(m_services.wells.editToolString));
  set(kCmdOpenWellSchematic, static_cast<bool>(m_services.wells.openFile));
  set(kCmdSaveWellSchematic, static_cast<bool>(m_services.wells.saveFile));
  Action(kCmdSingleEncoderOnly)->setVisible(two);
  set(kCmdSingleEncoderOnly, two, m_doc.IsSingleEncoderOnly());
  set(kCmdStartOdometerLog, !logging);
  set(kCmdStopOdometerLog, logging);
  const std::optional<std::string> text = QueryLoggerFile(kTextFileValue);
  const std::optional<std::string> raw = QueryLoggerFile(kRawFileValue);
  set(kCmdOpenTextFile, text && NamesFileOfKind(*text, ".txt"));
  set(kCmdOpenRawFile, raw && NamesFileOfKind(*raw, ".krr"));
  set(kCmdDebugOn, true, debug);
  set(kCmdDebugHex, debug, m_frame.OdometerView()->IsHex());
  set(kCmdReversePrimary, debug, m_doc.IsReversed(0));
  set(kCmdReverseSecondary, debug && two, m_doc.IsReversed(1));
  set(kCmdDepthAlarm, !debug && !m_doc.DepthAlarms().Depths().empty(), m_doc.IsDepthAlarmOn());
  set(kCmdSpeedAlarm, !debug && m_doc.SpeedLimit() > 0, m_doc.IsSpeedAlarmOn());
  set(kCmdOdometerColors, m_frame.OdometerView()->IsOdometerStyle());
  set(kCmdSimulateSingle, true, simulation.IsOn() && simulation.ProductId() == 1);
  set(kCmdSimulateDual, true, simulation.IsOn() && simulation.ProductId() == 2);
  UpdateDialogBar();
}

void PanelCommands::UpdateDialogBar() {
  const bool debug = IsDebug();
  const bool two = m_doc.Encoder().IsTwoEncoderBox();
  OMainDialogBar* bar = m_frame.DialogBar();
  bar->Span()->setEnabled(!debug);
  bar->Tracking()->setEnabled(!debug);
  bar->Secondary()->setEnabled(debug ? two : !bar->IsTracking());
}

QMenu* PanelCommands::FillMenus(QMenuBar* menuBar) {
  const auto fill = [this](QMenu* menu, std::initializer_list<int> ids) {
    for (int id : ids) {
      if (id == 0) {
        menu->addSeparator();
      } else {
        menu->addAction(Action(id));
      }
    }
    connect(menu, &QMenu::aboutToShow, this, &PanelCommands::UpdateCommandUI);
  };
  QMenu* file = menuBar->addMenu("&File");
  fill(file, {kCmdOpenWellSchematic, kCmdSaveWellSchematic, 0, kCmdGetEncoderSettings,
              kCmdSaveEncoderSettings, 0, kCmdSaveWindowPosition, kCmdResetWindowPosition, 0,
              kCmdViewOdometerLog, kCmdOpenTextFile, kCmdOpenRawFile});
  fill(menuBar->addMenu("&Edit"),
       {kCmdChangeDepth, kCmdSettings, kCmdSingleEncoderOnly, kCmdCalibrate, kCmdWellSchematic,
        kCmdToolString, 0, kCmdResetOdometer, kCmdReconnect, 0, kCmdFonts, kCmdOdometerColors});
  fill(menuBar->addMenu("&Alarms"),
       {kCmdDepthAlarm, kCmdSpeedAlarm, 0, kCmdStartOdometerLog, kCmdStopOdometerLog});
  QMenu* debug = menuBar->addMenu("&Debug");
  fill(debug, {kCmdDebugOn, kCmdDebugHex, 0, kCmdReversePrimary, kCmdReverseSecondary});
  fill(debug->addMenu("Simulate Encoder"), {kCmdSimulateSingle, kCmdSimulateDual});
  fill(debug, {kCmdSimUp, kCmdSimDown, kCmdSimStationary, kCmdSimulationSettings});
  return file;
}

void PanelCommands::RefreshViews(int hint) { m_frame.UpdateAllViews(hint); }

void PanelCommands::SaveDisplay() {
  m_frame.CollectDisplaySettings();
  m_app.SaveGaugeFile();
}

void PanelCommands::OnChangeDepth() {
  const UnitsPageData& units = m_doc.Settings().m_units;
  const int unit = static_cast<int>(units.m_nDepthUnit);
  const double factor = units.GetDepthFactor();
  const QString primary = TwoDecimals(m_doc.Primary().m_dDepth * factor);
  CChangePrimaryDlg chooser(primary, &m_frame);
  m_services.run(chooser);
  const int choice = chooser.Choice();
  m_nSettingsPage = -1;
  if (choice >= CChangePrimaryDlg::kEncoder && choice <= CChangePrimaryDlg::kAlarms) {
    m_nSettingsPage = choice - 1;
    QMetaObject::invokeMethod(
        this, [this] { Execute(kCmdSettings); }, Qt::QueuedConnection);
  } else if (choice == CChangePrimaryDlg::kPrimary) {
    CChangeDepth1Dlg dialog(primary, &m_frame);
    if (m_services.run(dialog) != QDialog::Accepted) return;
    // A typed depth that is no number, or not finite, is refused.
    const std::optional<double> metres = ParseTypedDepth(dialog.DepthText(), units.GetDepthLabel());
    if (metres) m_frame.DialogBar()->SetPrimaryDepth(*metres * factor, unit);
  } else if (choice == CChangePrimaryDlg::kSecondary) {
    const double offset = m_doc.SecondaryOffset() * (unit == 1 ? kFeetPerMetre : 1.0);
    CChangeSecondaryDlg dialog(TwoDecimals(m_doc.Secondary().m_dDepth * factor), TwoDecimals(offset),
                               m_frame.IsTracking(), &m_frame);
    if (m_services.run(dialog) != QDialog::Accepted) return;
    m_frame.SetTracking(dialog.IsTracking());
    if (!dialog.IsTracking()) {
      const std::optional<double> metres = ParseTypedDepth(dialog.DepthText(), units.GetDepthLabel());
      if (metres) m_frame.DialogBar()->SetSecondaryDepth(*metres * factor, unit);
    } else {
      const std::optional<double> typed = ParseTypedDepth(dialog.OffsetText(), "m");
      if (typed) m_doc.SetSecondaryOffset(unit == 1 ? *typed / kFeetPerMetre : *typed);
    }
  }
}

void PanelCommands::OnSettings() {
  const int page = m_nSettingsPage;
  m_nSettingsPage = -1;
  if (!RunSettingsSheet(m_doc, page, m_services.run, &m_frame)) return;
  m_frame.OdometerView()->Relayout();
  RefreshViews(kHintNewValues);
}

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

void PanelCommands::OnWellSchematic() {
  if (!m_services.wells.editItems(&m_frame, static_cast<int>(m_doc.DepthUnit()))) return;
  m_frame.SetModifiedFlag(true);
  RefreshViews(kHintItemsChanged);
}

void PanelCommands::OnToolString() {
  const std::optional<ToolString> tool = m_services.wells.editToolString(&m_frame);
  if (!tool) return;
  m_doc.SetToolString(tool->top, tool->bottom);
  RefreshViews(kHintNewValues);
}

void PanelCommands::OnSingleEncoderOnly() { m_doc.ToggleSingleEncoderOnly(); }
void PanelCommands::OnStartOdometerLog() { m_doc.OnStartOdometerLog(); }
void PanelCommands::OnStopOdometerLog() { m_doc.OnStopOdometerLog(); }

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

void PanelCommands::OnReconnect() {
  if (!m_doc.OnReconnect()) return;
  m_frame.OdometerView()->StartReconnectBanner();
  // The depth in the dialog bar is set again on the new link.
  emit m_frame.command(kCmdPrimaryDepth);
}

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

void PanelCommands::OnGetEncoderSettings() {
  const std::optional<int> page = ChooseEncoderPage();
  if (!page) return;
  const std::string path =
      ChooseFile(false, DialogFilter(kEncoderFilter), "enc", m_doc.Session().m_strEncoderRecordPath);
  if (path.empty() || !m_doc.LoadEncoderRecordFile(*page, path)) return;
  m_frame.OdometerView()->Relayout();
  RefreshViews(kHintNewValues);
}

void PanelCommands::OnSaveEncoderSettings() {
  const std::optional<int> page = ChooseEncoderPage();
  if (!page) return;
  const std::string path =
      ChooseFile(true, DialogFilter(kEncoderFilter), "enc", m_doc.Session().m_strEncoderRecordPath);
  if (!path.empty()) m_doc.SaveEncoderRecordFile(*page, path);
}

void PanelCommands::OnOpenWellSchematic() {
  const std::string path =
      ChooseFile(false, DialogFilter(kWellFilter), "wsm", m_doc.Session().m_strWellSchematicPath);
  if (path.empty() || !m_services.wells.openFile(path)) return;
  m_doc.Session().m_strWellSchematicPath = path;
  RefreshViews(kHintItemsChanged);
}

void PanelCommands::OnSaveWellSchematic() {
  const std::string path =
      ChooseFile(true, DialogFilter(kWellFilter), "wsm", m_doc.Session().m_strWellSchematicPath);
  if (path.empty() || !m_services.wells.saveFile(path)) return;
  m_doc.Session().m_strWellSchematicPath = path;
  m_frame.SetModifiedFlag(false);
}

void PanelCommands::OnSimulateSingle() {
  m_doc.SimulateSingleEncoder();
  m_frame.OdometerView()->Relayout();
}

void PanelCommands::OnSimulateDual() {
  m_doc.SimulateDualEncoder();
  m_frame.OdometerView()->Relayout();
}

void PanelCommands::RunSimulationDialog(int direction,
                                        const std::function<void(double speed, int direction)>& apply) {
  const ODepthSpeed primary = m_doc.Primary();
  OSimDlg dialog(m_doc.Encoder().Simulation().LineSpeed() * primary.m_dSpeedFactor, direction,
                 primary.m_strSpeedLabel, &m_frame);
  if (m_services.run(dialog) == QDialog::Accepted) apply(dialog.Speed(), dialog.Direction());
}

void PanelCommands::OnSimUp() {
  if (!m_doc.Encoder().Simulation().IsOn()) OnSimulateSingle();
  if (m_doc.Encoder().Simulation().LineSpeed() == 0) m_doc.Encoder().Simulation().SetLineSpeed(10.0);
  RunSimulationDialog(OSimDlg::kUp, [this](double speed, int) { m_doc.SimUp(speed); });
}

void PanelCommands::OnSimDown() {
  if (!m_doc.Encoder().Simulation().IsOn()) OnSimulateSingle();
  if (m_doc.Encoder().Simulation().LineSpeed() == 0) m_doc.Encoder().Simulation().SetLineSpeed(10.0);
  RunSimulationDialog(OSimDlg::kDown, [this](double speed, int) { m_doc.SimDown(speed); });
}

void PanelCommands::OnSimStationary() { m_doc.SimStationary(); }

void PanelCommands::OnSimulationSettings() {
  const std::int32_t speed = m_doc.Encoder().Simulation().Speed();
  const int direction = speed < 0 ? OSimDlg::kUp : speed == 0 ? OSimDlg::kTime : OSimDlg::kDown;
  RunSimulationDialog(direction,
                      [this](double entered, int chosen) { m_doc.SetSimulationSpeed(entered, chosen); });
}

}  // namespace fathomel
