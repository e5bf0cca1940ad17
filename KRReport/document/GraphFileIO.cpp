// The document's graph file and report template, and the template commands.
#include "KRReport/document/CKRReportDoc.h"
#include "KRReport/files/ArchiveFile.h"
#include "KRReport/files/GraphFile.h"
#include "KRReport/files/ReportTemplate.h"
#include "KRReport/settings/ReportSettings.h"
#include "platform/files/WindowsPath.h"
#include "platform/text/Windows1252.h"
#include "shared/files/FileSizeLimits.h"

namespace krreport {
namespace {

constexpr const char* kOpenFailedText = "Failed to open document.";
constexpr const char* kSaveFailedText = "Failed to save document.";
constexpr int kOriginalFormatChoice = 1;

}  // namespace

bool CKRReportDoc::ReadGraphFile(const std::string& path) {
  std::u16string rawPath;
  GraphFileParts parts{m_nVersionToWrite,  m_nDataVersion,  m_dReservedFactor, rawPath,
                       m_reportData,       {&FirstGraph()}, m_jobSummary,      m_dFluidDepth,
                       m_dSpecificGravity, m_events,        GetPathName()};
  bool read = false;
  const bool opened = LoadArchiveFile(
      platform::nativePath(path), [&](platform::Archive& ar) { read = CGraphFile::Load(ar, parts); },
      kOpenFailedText, korvane::kRecordingFileLimit);
  if (!opened || !read) return false;
  m_strRawDataPath = platform::utf16ToWindows1252(rawPath);
  SetModifiedFlag(false);
  return true;
}

bool CKRReportDoc::WriteGraphFile(const std::string& path) {
  std::u16string rawPath = platform::windows1252ToUtf16(m_strRawDataPath);
  std::vector<CGraph*> graphs;
  for (ReportDocView* view : m_views)
    if (view->HasGraph()) graphs.push_back(view->GetGraph());
  if (graphs.empty()) graphs.push_back(&FirstGraph());
  GraphFileParts parts{m_nVersionToWrite, m_nDataVersion, m_dReservedFactor,  rawPath,  m_reportData, graphs,
                       m_jobSummary,      m_dFluidDepth,  m_dSpecificGravity, m_events, GetPathName()};
  const GraphFileFormat format = m_host.Settings().m_graphFormat.m_nFileVersionToSave == kOriginalFormatChoice
                                     ? GraphFileFormat::Original
                                     : GraphFileFormat::Current;
  return SaveArchiveFile(
      platform::nativePath(path), [&](platform::Archive& ar) { CGraphFile::Store(ar, parts, format); },
      kSaveFailedText);
}

bool CKRReportDoc::LoadReportTemplate(const std::filesystem::path& file, int& kind) {
  ReportTemplateParts parts{&FirstGraph(), m_jobSummary, m_host.Settings().m_bIncludeJobSummary != 0};
  std::int32_t dataKind = kind;
  std::u16string folder;
  if (!CReportTemplate::LoadReportTemplate(file, parts, dataKind, folder)) return false;
  kind = dataKind;
  return true;
}

bool CKRReportDoc::SaveReportTemplate(const std::filesystem::path& file, int kind,
                                      const std::u16string& folder) {
  ReportTemplateParts parts{&FirstGraph(), m_jobSummary, m_host.Settings().m_bIncludeJobSummary != 0};
  return CReportTemplate::SaveReportTemplate(file, parts, kind, folder);
}

// The template's data kind is for recordings only: loading one keeps the document's.
void CKRReportDoc::OnLoadReportTemplate() {
  const std::string path = m_host.ChooseReportTemplate(true);
  int kind = 0;
  if (path.empty() || !LoadReportTemplate(platform::nativePath(path), kind)) return;
  for (ReportDocView* view : m_views) view->Invalidate();
}

void CKRReportDoc::OnSaveReportTemplate() {
  const std::string path = m_host.ChooseReportTemplate(false);
  if (!path.empty()) SaveReportTemplate(platform::nativePath(path), m_reportData.m_nDataKind, u"");
}

}  // namespace krreport
