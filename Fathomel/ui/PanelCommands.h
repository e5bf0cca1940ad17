#pragma once
// The depth panel's commands (menus, toolbar, dialog bar) with their enable
// rules, and the dialogs they run: the depth-change flow, the settings
// sheet, the calibration, the encoder record and well schematic files, the
// odometer log, the logger's current files and the simulation. It answers
// for the document in the frame's command chain; the frame's actions are
// named by their command ids.

#include <QObject>
#include <functional>
#include <optional>
#include <string>

#include "Fathomel/document/CKorvaneDoc.h"
#include "Fathomel/document/LoggerFiles.h"
#include "shared/commands/CommandTarget.h"
#include "shared/widgets/DialogRunner.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace fathomel {

class CKorvaneApp;
class CMainFrame;

// What the well schematic module gives the commands: its editor (true on
// OK), the tool string dialog (offsets in metres, nullopt on Cancel) and its
// `.wsm` files. A command whose hook is missing stays disabled.
struct WellSchematicHooks {
  std::function<bool(QWidget* parent, int depthUnit)> editItems;
  std::function<std::optional<ToolString>(QWidget* parent)> editToolString;
  std::function<bool(const std::string& stored)> openFile;
  std::function<bool(const std::string& stored)> saveFile;
};

struct PanelServices {
  korvane::DialogRunner run = korvane::ModalRunner();
  FileOpeners openers = DesktopFileOpeners();
  // A file dialog (`filter` in the Windows form, starting in the folder of
  // `startPath`): the chosen stored path, empty on Cancel (by default the
  // suite's chooser through `run`).
  std::function<std::string(QWidget* parent, bool save, const QString& filter, const QString& suffix,
                            const std::string& startPath)>
      chooseFile;
  WellSchematicHooks wells;
};

class PanelCommands : public QObject, public korvane::CommandTarget {
  Q_OBJECT

 public:
  PanelCommands(CKorvaneApp& app, CKorvaneDoc& doc, CMainFrame& frame, PanelServices services);

  QAction* Action(int id) const;
  // Runs the command when its rules enable it; false otherwise.
  bool Execute(int id);
  // Enable and check marks of every action and of the dialog bar's controls.
  void UpdateCommandUI();
  // Only the dialog bar's controls (every tick).
  void UpdateDialogBar();
  // The menus; returns the File menu.
  QMenu* FillMenus(QMenuBar* bar);
  PanelServices& Services() { return m_services; }

  // The depth-change flow, also started by a click on a depth row.
  void OnChangeDepth();
  // The settings sheet at the page to open, which is then forgotten.
  void OnSettings();
  int SettingsPageToOpen() const { return m_nSettingsPage; }

 private:
  void Add(int id, const QString& text, void (PanelCommands::*handler)(), UpdateHandler update = {});
  // A command with a check mark.
  void AddCheck(int id, const QString& text, void (PanelCommands::*handler)(), UpdateHandler update);
  void AddFileCommands();
  void AddEditCommands();
  void AddAlarmCommands();
  void AddDebugCommands();
  bool IsDebug() const;
  void RefreshViews(int hint);
  void SaveDisplay();
  void OnResetOdometer();
  void OnFonts();
  void OnOdometerColors();
  void OnWellSchematic();
  void OnToolString();
  void OnSingleEncoderOnly();
  void OnStartOdometerLog();
  void OnStopOdometerLog();
  void OnViewOdometerLog();
  void OnOpenTextFile();
  void OnOpenRawFile();
  void OnSaveWindowPosition();
  void OnResetWindowPosition();
  void OnDebug();
  void OnHex();
  void OnReversePrimary();
  void OnReverseSecondary();
  void OnDepthAlarm();
  void OnSpeedAlarm();
  void OnReconnect();
  void OnCalibrate();
  void OnGetEncoderSettings();
  void OnSaveEncoderSettings();
  void OnOpenWellSchematic();
  void OnSaveWellSchematic();
  void OnSimulateSingle();
  void OnSimulateDual();
  void OnSimUp();
  void OnSimDown();
  void OnSimStationary();
  void OnSimulationSettings();
  void RunSimulationDialog(int direction, const std::function<void(double speed, int direction)>& apply);
  // The encoder page the record commands work on: 0, 1, or nullopt on Cancel.
  std::optional<int> ChooseEncoderPage();
  std::string ChooseFile(bool save, const QString& filter, const QString& suffix, const std::string& start);

  CKorvaneApp& m_app;
  CKorvaneDoc& m_doc;
  CMainFrame& m_frame;
  PanelServices m_services;
  int m_nSettingsPage = -1;
};

}  // namespace fathomel
