/*
 * Carries out the logger window's recording and text file commands. AddRecordingOutputs creates
 * one shared object and fills the hooks with functions that hold it. A command either goes
 * straight to the RecordingControl, or first runs a dialog and stores the result once it was
 * accepted. Settings are changed in place in the core's settings object, so each path has to see
 * to it that they are saved.
 */
#include "Scrivo/ui/RecordingOutputs.h"

#include <memory>

#include "Scrivo/recording/RecordingControl.h"
#include "Scrivo/recording/RecordingFolder.h"
#include "Scrivo/recording/SaveRate.h"
#include "Scrivo/recording/TextColumns.h"
#include "Scrivo/settings/LoggerValues.h"
#include "Scrivo/settings/PathFiles.h"
#include "Scrivo/ui/CAskToCleanDlg.h"
#include "Scrivo/ui/CDirFileDlg.h"
#include "Scrivo/ui/CDlgChooseTextEditor.h"
#include "Scrivo/ui/CHeaderDlg.h"
#include "Scrivo/ui/CSaveRate.h"
#include "Scrivo/ui/CScrivo3Dlg.h"
#include "Scrivo/ui/CTextOutputDlg.h"
#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "platform/process/TextEditor.h"
#include "shared/widgets/FileChooser.h"

namespace scrivo {
namespace {

constexpr const char* kAskChangeFolder = "Do you want to change the current folder?";

class RecordingOutputs {
 public:
  // `hooks` are the dialog's own, alive as long as it is.
  RecordingOutputs(CScrivo3Dlg& dialog, const OutputHooks& hooks) : m_dialog(dialog), m_hooks(hooks) {}

  // Creates the control at the first command that needs it. Its services capture this object,
  // which therefore must stay at one address; the shared pointer in AddRecordingOutputs sees to
  // that.
  RecordingControl& Control() {
    if (!m_control) {
      RecordingControl::Services s;
      s.saveSettings = [this] { m_dialog.SaveSettings(); };
      s.runTextOutputOptions = [this] { return RunTextOutputOptions(); };
      s.checkOldDataFolders = [this] { CheckOldDataFolders(); };
      s.feedGraph = [this](const std::vector<DATASETTINGS_T>& pass) {
        // The hook is looked up at each pass through the reference to the hooks, so one that is
        // set after the control was created still takes effect. An unset hook skips the pass.
        if (m_hooks.feedGraph) m_hooks.feedGraph(pass);
      };
      m_control = std::make_unique<RecordingControl>(Core(), std::move(s));
    }
    return *m_control;
  }
  // Stop and Join use m_control directly, because Control() would create a control just to shut it
  // down.
  void Stop() {
    if (m_control) m_control->Stop();
  }
  void Join() {
    if (m_control) m_control->Join();
  }

  void OnTextFormat() {
    if (RunTextOutputOptions()) Control().OnTextFormatChosen();
  }
  void OnTextHeader();
  void OnChooseTextEditor();
  void OnSaveRate();
  void OnSelectRecordingFolder();
  void OnViewTextFile();
  void OnCleanUp();

 private:
  LoggerCore& Core() { return m_dialog.Core(); }
  bool RunTextOutputOptions();
  void CheckOldDataFolders();
  bool RunDirFileDlg(const std::vector<std::string>& folders, bool check);

  CScrivo3Dlg& m_dialog;
  const OutputHooks& m_hooks;
  std::unique_ptr<RecordingControl> m_control;
};

// Returns true only when the options were accepted. It changes the settings in memory and doesn't
// save them itself.
bool RecordingOutputs::RunTextOutputOptions() {
  TextSettings& text = Core().Settings().text;
  // The default columns go into the settings before the dialog runs, so they remain even after a
  // cancel.
  if (text.outputKinds.empty()) text.outputKinds = DefaultTextColumns();
  CTextOutputDlg dialog(&m_dialog);
  // Taken before the columns are replaced, since RebuildTextColumns needs both the old and the new
  // state. The new state isn't stored as a flag here; it takes effect through the rebuilt columns.
  const bool elapsedBefore = text.ElapsedTime();
  dialog.m_nDataType = Core().DataType();
  dialog.m_nSeparator = static_cast<int>(text.separator);
  dialog.m_nDateFormat = static_cast<int>(text.dateFormat);
  dialog.m_bFixedWidth = text.fixedWidth != 0;
  dialog.m_bElapsedTime = elapsedBefore;
  dialog.m_aryColumns = text.outputKinds;
  if (dialog.exec() != QDialog::Accepted) return false;
  text.outputKinds = RebuildTextColumns(dialog.m_aryColumns, elapsedBefore, dialog.m_bElapsedTime).columns;
  text.separator = static_cast<std::uint32_t>(dialog.m_nSeparator);
  text.dateFormat = static_cast<std::uint32_t>(dialog.m_nDateFormat);
  text.fixedWidth = dialog.m_bFixedWidth ? 1 : 0;
  return true;
}

void RecordingOutputs::OnTextHeader() {
  CHeaderDlg dialog(&m_dialog);
  if (dialog.exec() != QDialog::Accepted) return;
  // The header texts go into the core's own members and not into its settings.
  LoggerCore& core = Core();
  core.m_strHeaderClient = dialog.m_fields.client;
  core.m_strHeaderField = dialog.m_fields.field;
  core.m_strHeaderWell = dialog.m_fields.well;
  core.m_strHeaderNumber = dialog.m_fields.number;
}

void RecordingOutputs::OnChooseTextEditor() {
  CDlgChooseTextEditor dialog(&m_dialog, m_dialog.FileDialogRunner());
  dialog.m_strTextEditor = ReadTextEditorPath();
  if (dialog.exec() != QDialog::Accepted) return;
  platform::messageBox(dialog.m_strTextEditor, platform::mb::OK);
  WriteTextEditorPath(dialog.m_strTextEditor);
}

void RecordingOutputs::OnSaveRate() {
  CSaveRate dialog(&m_dialog);
  // The settings hold an interval while the dialog works with a rate, so the value is converted on
  // the way in and ApplySaveRate gets the rate.
  dialog.m_dRate = SaveRateOf(Core().Settings().saveInterval);
  if (dialog.exec() == QDialog::Accepted) Control().ApplySaveRate(dialog.m_dRate);
}

void RecordingOutputs::OnSelectRecordingFolder() {
  const std::string current = GetDataFolder();
  korvane::FileChooser chooser;
  chooser.mode = korvane::ChooserMode::Folder;
  chooser.caption = QStringLiteral("Select Recording Folder");
  chooser.folder = current;
  const std::optional<std::string> chosen =
      korvane::ChooseFile(m_dialog.FileDialogRunner(), &m_dialog, chooser);
  if (!chosen) return;
  // Trailing separators are removed down to a length of three, so "D:\Data\" becomes "D:\Data"
  // while the root "D:\" keeps its separator.
  std::string folder = *chosen;
  while (folder.size() > 3 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  // The current folder is compared with its closing backslash: choosing "D:\Data" when the current
  // one is "D:\Data\" ends here without a question.
  if (folder + "\\" == current) return;  // names that differ in case are two folders here
  if (platform::messageBox(kAskChangeFolder, platform::mb::YESNO) != platform::mb::IDYES) return;
  // The folder is kept in two places, the logger value and the path file, and both have to be
  // written to stay in step.
  SetLoggerValue(kDataFileValue, folder);
  WriteDataFilePath(folder);
}

void RecordingOutputs::OnViewTextFile() {
  const std::string file = Control().TextFile();
  // With no text file there is nothing to open.
  if (file.empty()) return;
  platform::openInTextEditor(platform::nativePath(ReadTextEditorPath()), platform::nativePath(file));
}

bool RecordingOutputs::RunDirFileDlg(const std::vector<std::string>& folders, bool check) {
  CDirFileDlg dialog(
      [this](const std::string& folder) {
        // Both folders are looked up again for each deletion, so the call gets the data folder and
        // the recording's day folder as they are at that moment.
        return DeleteFolderTree(folder, GetDataFolder(), Control().RecordingDayFolder());
      },
      &m_dialog);
  dialog.SetFolders(folders);
  dialog.m_bCleanupCheck = check;
  // The result is ignored on purpose: the check box state is returned however the dialog was
  // closed.
  dialog.exec();
  return dialog.m_bCleanupCheck;
}

void RecordingOutputs::CheckOldDataFolders() {
  const std::vector<std::string> folders = ListDataFolders(GetDataFolder());
  if (folders.empty() || !AnyFolderOlderThanCleanupAge(folders, platform::clock().systemTimeAsFileTime()))
    return;
  SettingsFile& settings = Core().Settings();
  CAskToCleanDlg ask(&m_dialog);
  // The two flags have opposite senses: askCleanUp 0 shows as a ticked "don't ask".
  ask.m_bDontAsk = settings.askCleanUp == 0;
  if (ask.exec() == QDialog::Accepted) {
    // After a yes, the answer only presets the check box of the folder dialog, whose final state
    // is what gets stored. With "don't ask" ticked the box starts clear, and askCleanUp becomes 0
    // unless it is ticked there.
    settings.askCleanUp = RunDirFileDlg(folders, !ask.m_bDontAsk) ? 1 : 0;
  } else {
    settings.askCleanUp = ask.m_bDontAsk ? 0 : 1;
  }
  m_dialog.SaveSettings();  // the answer holds even when nothing else saves before the close
}

// The command goes straight to the folder dialog: unlike CheckOldDataFolders, it neither looks at
// the age of the folders nor asks first.
void RecordingOutputs::OnCleanUp() {
  const std::vector<std::string> folders = ListDataFolders(GetDataFolder());
  if (folders.empty()) return;
  SettingsFile& settings = Core().Settings();
  settings.askCleanUp = RunDirFileDlg(folders, settings.askCleanUp != 0) ? 1 : 0;
  m_dialog.SaveSettings();
}

}  // namespace

void AddRecordingOutputs(CScrivo3Dlg& dialog, OutputHooks& outputs) {
  // Each hook holds a share of the object, so it lives until the last of them is gone. It refers
  // back to the dialog and the hooks without owning them, so neither may move or go away before
  // it.
  auto r = std::make_shared<RecordingOutputs>(dialog, outputs);
  outputs.onNewRecording = [r] { r->Control().OnNewRecording(); };
  outputs.restartTextThread = [r] { r->Control().RestartTextThread(); };
  outputs.rawOutput = [r] { r->Control().OnRawOutput(); };
  outputs.textOutput = [r] { r->Control().OnTextOutput(); };
  outputs.checkDiskSpace = [r] { r->Control().CheckDiskSpace(); };
  outputs.textFormat = [r] { r->OnTextFormat(); };
  outputs.textHeader = [r] { r->OnTextHeader(); };
  outputs.chooseTextEditor = [r] { r->OnChooseTextEditor(); };
  outputs.sampleRate = [r] { r->OnSaveRate(); };
  outputs.selectRecordingFolder = [r] { r->OnSelectRecordingFolder(); };
  outputs.viewTextFile = [r] { r->OnViewTextFile(); };
  outputs.cleanUp = [r] { r->OnCleanUp(); };
  outputs.AddStop([r] { r->Stop(); });
  outputs.AddJoin([r] { r->Join(); });
}

}  // namespace scrivo
