#pragma once
// What the report document asks of the program around it: the application's
// settings, its job-summary template, the Save As chooser, the main frame's
// tab captions and the Event dialog. The window layer implements it; tests
// give a scripted one.

#include <QString>
#include <string>

#include "KRReport/data/CReportData.h"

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
  // The data-file chooser in save mode (".krg"): a stored path, empty when cancelled.
  virtual std::string ChooseSavePath() = 0;
  virtual void RefreshTabs() = 0;
  // The Event dialog; `firstTime` is the first sample's time, 0 without samples.
  virtual void RunEventsDialog(CKRReportDoc& doc, FileTime64 firstTime) = 0;
};

}  // namespace krreport
