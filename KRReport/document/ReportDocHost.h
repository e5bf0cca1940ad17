#pragma once
// What the report document asks of the program around it: the application's
// settings, its job-summary template, the file choosers, the main frame's
// tab captions and the Event dialog. The window layer implements it; tests
// give a scripted one.

#include <QString>
#include <functional>
#include <string>

#include "KRReport/data/CReportData.h"
#include "KRReport/export/PromptedExport.h"

namespace krreport {

class CKRReportDoc;
class CGraphCommentsCollect;
class ReportSettings;

class ReportDocHost {
 public:
  virtual ~ReportDocHost() = default;

  // The framework's caption of a document without a name.
  virtual QString UntitledName() const { return QStringLiteral("Untitled"); }
  virtual ReportSettings& Settings() = 0;
  // The job-summary template every new document starts with.
  virtual const CGraphCommentsCollect* JobSummaryTemplate() const { return nullptr; }
  // The data-file chooser in save mode (".krg") proposing `proposed` (a stored
  // path; empty proposes nothing): a stored path, empty when cancelled.
  virtual std::string ChooseSavePath(const std::string& proposed) = 0;
  // The report-template chooser (open or save mode) starting from the default
  // report template; the choice becomes the default. A stored path, empty when cancelled.
  virtual std::string ChooseReportTemplate(bool open) {
    (void)open;
    return {};
  }
  virtual void RefreshTabs() = 0;
  // The Event dialog; `firstTime` is the first sample's time, 0 without samples.
  virtual void RunEventsDialog(CKRReportDoc& doc, FileTime64 firstTime) = 0;
  // The Event dialog on the event at `eventIndex`, or (-1) on a new event at `time`.
  virtual void RunEventDialog(CKRReportDoc& doc, int eventIndex, FileTime64 time) = 0;
  // An export's save file dialog, starting at `proposed` (a stored path, may
  // be empty), with the default extension and the Windows filter; it asks
  // before overwriting. The chosen path, empty when cancelled.
  virtual std::string ChooseExportPath(const std::string& proposed, const char* extension,
                                       const char* filter) {
    (void)proposed, (void)extension, (void)filter;
    return {};
  }
  // Runs a long read (an import, a refresh): `work` reports to the progress
  // it is given, which throws ReadCancelled when the operator cancels. The
  // program runs it off its window thread behind a progress bar, so the
  // windows paint meanwhile; here it runs in place.
  virtual void RunLongRead(const std::function<void(const ReadProgress&)>& work) { work({}); }
  // The Export Properties dialog for `dataKind`; false when cancelled.
  virtual bool RunExportDialog(std::int32_t dataKind, ExportChoices& choices) {
    (void)dataKind, (void)choices;
    return false;
  }
};

}  // namespace krreport
