#pragma once
// What the report document asks of the program around it: the application's
// defaults and choosers, the main frame's tab captions, the recent-file list
// and the file formats that other modules read and write. The window layer
// implements it; tests give a scripted one.

#include <string>

#include "KRReport/data/CReportData.h"

namespace krreport {

class CKRReportDoc;
class CGraphCommentsCollect;

class ReportDocHost {
 public:
  virtual ~ReportDocHost() = default;

  // The framework's caption of a document without a name.
  virtual std::string UntitledName() const { return "Untitled"; }

  // Application defaults (report settings and the current graph format).
  virtual int DefaultDataKind() const = 0;
  virtual void SetDefaultDataKind(int kind) = 0;
  virtual std::string DefaultReportTemplatePath() const = 0;
  virtual void SetShowLiveValues(bool show) = 0;
  virtual bool XContinuousUpdate() const = 0;
  virtual int YContinuousUpdate() const = 0;
  // The job-summary template every new document starts with.
  virtual const CGraphCommentsCollect* JobSummaryTemplate() const { return nullptr; }

  // The data-file chooser in save mode (".krg"); false when cancelled.
  virtual bool ChooseSavePath(std::string& path) = 0;
  virtual void AddToRecentFiles(const std::string& path) = 0;
  virtual void RefreshTabs() = 0;

  // Preferences: the graph file's version to save (1 the original format)
  // and whether templates carry the job summary unchanged.
  virtual int FileVersionToSave() const { return 0; }
  virtual bool IncludeJobSummary() const { return false; }
  // The Event dialog; `firstTime` is the first sample's time, 0 without samples.
  virtual void RunEventsDialog(CKRReportDoc& doc, FileTime64 firstTime) = 0;
};

}  // namespace krreport
