// The document's graph file and report template, and the template commands.
#include "KRReport/document/CKRReportDoc.h"
#include "KRReport/document/GraphFile.h"
#include "KRReport/document/ReportTemplate.h"
#include "KRReport/files/ArchiveFile.h"
#include "KRReport/files/OpenFailure.h"
#include "KRReport/files/ReportPaths.h"
#include "KRReport/settings/ReportSettings.h"
#include "shared/files/FileSizeLimits.h"

namespace krreport {
namespace {

constexpr const char* kSaveFailedText = "Failed to save document.";
// The only setting value that selects the Original format; every other value writes the Current
// one.
constexpr int kOriginalFormatChoice = 1;

}  // namespace

// Lends the document's members to CGraphFile::Load by reference, so a successful load changes them
// directly. The raw path is the exception: the file holds wide text and the document a stored
// string, so it passes through a local and is converted only after success.
bool CKRReportDoc::ReadGraphFile(const std::string& path) {
  std::u16string rawPath;
  GraphFileParts parts{
      m_nVersionToWrite, m_nDataVersion, m_dReservedFactor,  rawPath,  m_reportData, {&FirstGraph()},
      m_jobSummary,      m_dFluidDepth,  m_dSpecificGravity, m_events, path};
  // Two results are needed: a foreign tag makes Load return false without throwing, so the archive
  // call alone cannot tell that nothing was applied.
  bool read = false;
  const bool opened = LoadArchiveFile(
      NativeOf(path), [&](platform::Archive& ar) { read = CGraphFile::Load(ar, parts); }, kOpenFailedText,
      korvane::kRecordingFileLimit);
  if (!opened || !read) return false;
  m_strRawDataPath = StoredOfWide(rawPath);
  SetModifiedFlag(false);
  return true;
}

// Writes one record for each view that has a graph, in view order. The order matters because a
// later load keeps only the first record.
bool CKRReportDoc::WriteGraphFile(const std::string& path) {
  std::u16string rawPath = WideOfStored(m_strRawDataPath);
  std::vector<CGraph*> graphs;
  for (ReportDocView* view : m_views)
    if (view->HasGraph()) graphs.push_back(view->GetGraph());
  // With no view graph to store, the document's first graph is written, so the file still has a
  // record to load from.
  if (graphs.empty()) graphs.push_back(&FirstGraph());
  GraphFileParts parts{m_nVersionToWrite, m_nDataVersion, m_dReservedFactor,  rawPath,  m_reportData, graphs,
                       m_jobSummary,      m_dFluidDepth,  m_dSpecificGravity, m_events, GetPathName()};
  const GraphFileFormat format = m_host.Settings().m_graphFormat.m_nFileVersionToSave == kOriginalFormatChoice
                                     ? GraphFileFormat::Original
                                     : GraphFileFormat::Current;
  return SaveArchiveFile(
      NativeOf(path), [&](platform::Archive& ar) { CGraphFile::Store(ar, parts, format); }, kSaveFailedText);
}

bool CKRReportDoc::LoadReportTemplate(const std::filesystem::path& file, int& kind) {
  ReportTemplateParts parts{&FirstGraph(), m_jobSummary, m_host.Settings().m_bIncludeJobSummary != 0};
  // A local copy, so the caller's kind changes only when the template loaded; the folder the
  // template names is not passed on.
  std::int32_t dataKind = kind;
  std::u16string folder;
  if (!CReportTemplate::LoadReportTemplate(file, parts, dataKind, folder)) return false;
  kind = dataKind;
  return true;
}

bool CKRReportDoc::SaveReportTemplate(const std::filesystem::path& file, int kind,
                                      const std::u16string& folder) {
  // The same include setting is used for saving and loading, and it decides whether header items
  // are exchanged with the graph's values.
  ReportTemplateParts parts{&FirstGraph(), m_jobSummary, m_host.Settings().m_bIncludeJobSummary != 0};
  return CReportTemplate::SaveReportTemplate(file, parts, kind, folder);
}

// The template's data kind is for recordings only: loading one keeps the document's.
void CKRReportDoc::OnLoadReportTemplate() {
  const std::string path = m_host.ChooseReportTemplate(true);
  int kind = 0;
  // A cancelled chooser gives an empty path and ends here, before anything is loaded or redrawn.
  if (path.empty() || !LoadReportTemplate(NativeOf(path), kind)) return;
  for (ReportDocView* view : m_views) view->Invalidate();
}

void CKRReportDoc::OnSaveReportTemplate() {
  const std::string path = m_host.ChooseReportTemplate(false);
  if (!path.empty()) SaveReportTemplate(NativeOf(path), m_reportData.m_nDataKind, u"");
}

}  // namespace krreport
