#pragma once
// The report program's file choosers: data files (open and save), the logo
// and the report template. Each remembers its last folder under its own
// identity in the program's profile; a cancel returns false and changes nothing.

#include <string>

#include "KRReport/app/ChooserStart.h"

class QFileDialog;
class QWidget;

namespace krreport {

class ReportFileChoosers {
 public:
  void SetOwner(QWidget* owner) { m_owner = owner; }

  // Open mode: "*.krg;*.krr" and "*.krm" with the given folder memory; save
  // mode: "*.krg" with Open's memory. `path` is native.
  bool ChooseDataFile(std::string& path, bool open, ChooserIdentity memory);
  bool ChooseLogo(std::string& logoPath);
  bool ChooseReportTemplate(std::string& path, bool open);
  // An export's save dialog starting at `proposed` (a stored path), with the
  // default extension and the Windows filter; Qt's dialog asks before overwriting.
  bool ChooseExportFile(std::string& path, const std::string& proposed, const char* extension,
                        const char* filter);

 private:
  bool Run(QFileDialog& dialog, ChooserIdentity identity, const ChooserStart& start, std::string& path);

  QWidget* m_owner = nullptr;
};

}  // namespace krreport
