// The document's graph file and report template. The raw-data path travels
// in the file in its stored (Windows) form, so that files of either suite
// find their raw data.
#include <QString>

#include "KRReport/document/CKRReportDoc.h"
#include "KRReport/files/ArchiveFile.h"
#include "KRReport/files/GraphFile.h"
#include "KRReport/files/ReportTemplate.h"
#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"

namespace krreport {
namespace {

constexpr const char* kOpenFailedText = "Failed to open document.";
constexpr const char* kSaveFailedText = "Failed to save document.";
constexpr int kOriginalFormatChoice = 1;

std::u16string StoredPathOf(const std::string& native) {
  if (native.empty()) return {};
  return QString::fromStdString(platform::storedPath(native)).toStdU16String();
}

std::string NativePathOf(const std::u16string& stored) {
  if (stored.empty()) return {};
  return platform::nativePath(QString::fromStdU16String(stored).toStdString()).string();
}

}  // namespace

bool CKRReportDoc::ReadGraphFile(const std::string& path) {
  std::u16string rawPath;
  GraphFileParts parts{m_nVersionToWrite,  m_nDataVersion,  m_dReservedFactor, rawPath,
                       *m_reportData,      {&FirstGraph()}, m_jobSummary,      m_dFluidDepth,
                       m_dSpecificGravity, m_events,        m_strPathName};
  bool read = false;
  const bool opened = LoadArchiveFile(
      platform::nativePath(path), [&](platform::Archive& ar) { read = CGraphFile::Load(ar, parts); },
      kOpenFailedText);
  if (!opened || !read) return false;
  m_strRawDataPath = NativePathOf(rawPath);
  SetModifiedFlag(false);
  return true;
}

bool CKRReportDoc::WriteGraphFile(const std::string& path) {
  std::u16string rawPath = StoredPathOf(m_strRawDataPath);
  std::vector<CGraph*> graphs;
  for (ReportDocView* view : m_views)
    if (view->HasGraph()) graphs.push_back(view->GetGraph());
  if (graphs.empty()) graphs.push_back(&FirstGraph());
  GraphFileParts parts{m_nVersionToWrite, m_nDataVersion, m_dReservedFactor,  rawPath,  *m_reportData, graphs,
                       m_jobSummary,      m_dFluidDepth,  m_dSpecificGravity, m_events, m_strPathName};
  const GraphFileFormat format = m_host.FileVersionToSave() == kOriginalFormatChoice
                                     ? GraphFileFormat::Original
                                     : GraphFileFormat::Current;
  return SaveArchiveFile(
      platform::nativePath(path), [&](platform::Archive& ar) { CGraphFile::Store(ar, parts, format); },
      kSaveFailedText);
}

bool CKRReportDoc::LoadReportTemplate(const std::string& path, int& kind) {
  ReportTemplateParts parts{&FirstGraph(), m_jobSummary, m_host.IncludeJobSummary()};
  std::int32_t dataKind = kind;
  std::u16string folder;
  if (!CReportTemplate::Load(platform::nativePath(path), parts, dataKind, folder)) return false;
  kind = dataKind;
  return true;
}

}  // namespace krreport
