#pragma once
// The report template (.kpt): the first graph's settings record, the job
// summary (carrying the graph's title, remark and job entries under header
// keys) and a data kind, moved from one document to another.

#include <filesystem>
#include <string>

#include "platform/files/Archive.h"

namespace krreport {

class CGraph;
class CGraphCommentsCollect;

// The document's pieces a template reads and writes.
struct ReportTemplateParts {
  CGraph* graph;  // the first view's graph; without one nothing is read or written
  CGraphCommentsCollect& jobSummary;
  // The "Include Job Summary in the Report" preference: the job summary moves
  // unchanged and the header keys are not mapped.
  bool includeJobSummary = false;
};

class CReportTemplate {
 public:
  static constexpr std::uint32_t kVersion = 1;
  static constexpr const char* kLoadFailedText = "Report Template: %s\n Could not load the file.";
  static constexpr const char* kSaveFailedText = "Report Template: %s\n Could not save the file.";

  // Both directions of the file. A load applies nothing unless the whole
  // file read; a file without the "TEMP" "LATE" tags throws ArchiveError. A
  // save leaves the document's job summary as it was.
  static void SerializeReportTemplate(platform::Archive& ar, ReportTemplateParts& parts,
                                      std::int32_t& dataKind, std::u16string& folder);

  // The document's operations: false after the file's message. A load gives
  // the folder read only when it names an existing folder (with a trailing
  // "\"); otherwise `folder` is left as it was.
  static bool LoadReportTemplate(const std::filesystem::path& path, ReportTemplateParts& parts,
                                 std::int32_t& dataKind, std::u16string& folder);
  static bool SaveReportTemplate(const std::filesystem::path& path, ReportTemplateParts& parts,
                                 std::int32_t dataKind, const std::u16string& folder);

  // The index of the header key a job-summary label begins with (any case);
  // -1 for none. Keys in the order they are tried: TITLE, REMARK, COMPANY,
  // LEASE, RECORDBY, WITNESSBY, CALDATE, WO, SN, CALINFO.
  static int MatchHeaderKey(const std::u16string& label);

 private:
  static void Store(platform::Archive& ar, ReportTemplateParts& parts, std::int32_t dataKind,
                    const std::u16string& folder);
  static void LoadInto(platform::Archive& ar, ReportTemplateParts& parts, std::int32_t& dataKind,
                       std::u16string& folder);
};

}  // namespace krreport
