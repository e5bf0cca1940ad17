/*
 * Builds a FileChooser description for each kind of file and hands it to one private Run, which
 * shows it and stores the chosen path. Chooser fills in the common settings together with a folder
 * memory kept in the registry under the identity's name. StartAt then sets the starting folder,
 * which the ChooserStart rules derive from that remembered folder and, for some kinds, from the
 * current path. The caller's string is written only after a choice.
 */
#include "KRReport/ui/ReportFileChoosers.h"

#include "KRReport/files/ReportPaths.h"
#include "KRReport/ui/FrameProfile.h"
#include "shared/registry/ORegistry.h"
#include "shared/widgets/FileChooser.h"

namespace krreport {
namespace {

const std::string kChooserKey = std::string(kProfileKey) + "\\Choosers";

// An identity's folder as a stored value in the profile.
korvane::FolderMemory MemoryOf(ChooserIdentity identity) {
  const std::string name = ChooserGuid(identity);
  // Both callbacks hold their own copy of the name, because the returned memory is used after this
  // function has ended.
  return {[name] {
            korvane::ORegistry key(platform::HKEY_CURRENT_USER, kChooserKey, true);
            std::string folder;
            // Without the key the folder stays empty, which the callers take as nothing
            // remembered.
            if (key.GetKey()) key.QueryStringQuiet(name, folder);
            return folder;
          },
          [name](const std::string& folder) {
            korvane::ORegistry key(platform::HKEY_CURRENT_USER, kChooserKey, false);
            if (key.GetKey()) key.SetString(name, folder);
          }};
}

std::string Remembered(const korvane::FolderMemory& memory) {
  const std::string folder = memory.read();
  // An empty folder is returned as it is, without going through the path conversion.
  return folder.empty() ? folder : NativeOf(folder).string();
}

korvane::FileChooser Chooser(korvane::ChooserMode mode, const char* filter, ChooserIdentity identity) {
  korvane::FileChooser chooser;
  chooser.mode = mode;
  chooser.filter = QString::fromLatin1(filter);
  chooser.askOverwrite = true;
  chooser.utf8Paths = true;
  chooser.memory = MemoryOf(identity);
  return chooser;
}

// Where each chooser starts is the report's own rule (ChooserStart), the
// remembered folder among its inputs.
korvane::FileChooser& StartAt(korvane::FileChooser& chooser, const ChooserStart& start) {
  // The folder is always replaced, but the file only when the rule supplies one. A name set on the
  // chooser earlier, such as the path proposed for saving, therefore survives an empty start.file.
  chooser.folder = StoredOf(start.folder);
  if (!start.file.empty()) chooser.file = StoredOf(start.file);
  return chooser;
}

}  // namespace

bool ReportFileChoosers::Run(const korvane::FileChooser& chooser, std::string& path) {
  const std::optional<std::string> chosen = korvane::ChooseFile(m_run, m_owner, chooser);
  // A cancelled dialog leaves `path` with its old value.
  if (!chosen) return false;
  path = *chosen;
  return true;
}

bool ReportFileChoosers::ChooseDataFile(std::string& path, bool open, ChooserIdentity memory) {
  // Saving ignores the caller's identity and shares the folder memory of Open.
  if (!open) memory = ChooserIdentity::Open;
  // Filters are pairs of label and pattern separated by "|" and closed by "||"; the open filter
  // holds two such pairs, the save filter one.
  korvane::FileChooser chooser =
      open ? Chooser(korvane::ChooserMode::Open,
                     "Data files (*.krg *.krr)|*.krg;*.krr|QMR files (*.krm)|*.krm||", memory)
           : Chooser(korvane::ChooserMode::Save, "Report files (*.krg)|*.krg||", memory);
  if (!open) {
    chooser.defaultExtension = QStringLiteral("krg");
    chooser.file = path;
  }
  return Run(StartAt(chooser, StartOfDataChooser(Remembered(chooser.memory))), path);
}

bool ReportFileChoosers::ChooseLogo(std::string& logoPath) {
  korvane::FileChooser chooser = Chooser(korvane::ChooserMode::Open,
                                         "Logo (*.png *.jpg *.emf *.gif *.bmp *.tif *.tiff)|"
                                         "*.png;*.jpg;*.emf;*.gif;*.bmp;*.tif;*.tiff|All files (*)|*.*||",
                                         ChooserIdentity::Logo);
  chooser.caption = QStringLiteral("Select Logo");
  // `logoPath` is both input and output: the current logo helps to decide where the dialog starts,
  // then the choice replaces it.
  return Run(StartAt(chooser, StartOfLogoChooser(logoPath, Remembered(chooser.memory))), logoPath);
}

bool ReportFileChoosers::ChooseReportTemplate(std::string& path, bool open) {
  korvane::FileChooser chooser = Chooser(open ? korvane::ChooserMode::Open : korvane::ChooserMode::Save,
                                         "Report Template (*.kpt)|*.kpt||", ChooserIdentity::ReportTemplate);
  if (!open) chooser.defaultExtension = QStringLiteral("kpt");
  return Run(StartAt(chooser, StartOfTemplateChooser(path, open, Remembered(chooser.memory))), path);
}

bool ReportFileChoosers::ChooseExportFile(std::string& path, const std::string& proposed,
                                          const char* extension, const char* filter) {
  // Built by hand rather than through Chooser, so it has no identity and gets no registry folder
  // memory.
  korvane::FileChooser chooser;
  chooser.mode = korvane::ChooserMode::Save;
  chooser.filter = QString::fromLatin1(filter);
  chooser.defaultExtension = QString::fromLatin1(extension);
  chooser.file = proposed;
  chooser.askOverwrite = true;
  chooser.utf8Paths = true;
  // Without a proposal (a live recording) it starts in the data folder.
  return Run(StartAt(chooser, StartOfDataChooser({})), path);
}

}  // namespace krreport
