#pragma once
// The report program's file choosers: data files (open and save), the logo
// and the report template. Each remembers its last folder under its own
// identity in the program's profile; a cancel returns false and changes
// nothing. Paths are stored paths; the dialogs run through the owner's runner.

#include <string>
#include <utility>

#include "KRReport/app/ChooserStart.h"
#include "shared/widgets/DialogRunner.h"
#include "shared/widgets/FileChooser.h"

class QWidget;

namespace krreport {

class ReportFileChoosers {
 public:
  void SetOwner(QWidget* owner, korvane::DialogRunner run) {
    m_owner = owner;
    m_run = std::move(run);
  }

  // Open mode: "*.krg;*.krr" and "*.krm" with the given folder memory; save
  // mode: "*.krg" with Open's memory, proposing `path` when it is not empty.
  bool ChooseDataFile(std::string& path, bool open, ChooserIdentity memory);
  bool ChooseLogo(std::string& logoPath);
  bool ChooseReportTemplate(std::string& path, bool open);
  // An export's save dialog proposing `proposed`, with the default extension
  // and the Windows filter; it asks before overwriting.
  bool ChooseExportFile(std::string& path, const std::string& proposed, const char* extension,
                        const char* filter);

 private:
  bool Run(const korvane::FileChooser& chooser, std::string& path);

  QWidget* m_owner = nullptr;
  korvane::DialogRunner m_run = korvane::ModalRunner();
};

}  // namespace krreport
