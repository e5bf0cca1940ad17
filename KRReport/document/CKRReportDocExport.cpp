// The document's export commands: the file is chosen through the program,
// the export written atomically, and a failed write reported.
#include <string>

#include "KRReport/document/CKRReportDoc.h"
#include "KRReport/export/CsvExport.h"
#include "KRReport/export/DocumentExports.h"
#include "KRReport/export/ExportFile.h"
#include "KRReport/export/TextExport.h"
#include "KRReport/settings/ReportSettings.h"
#include "platform/messagebox/Prompter.h"

namespace krreport {
namespace {

// The depth and prompted exports' filter.
constexpr const char* kAsciiFilter = "Ascii Files (*.txt)|*.txt|All Files (*.*)|*.*||";

// Chooses the file and writes it; a write that fails is reported. An import,
// which has no path of its own, proposes its recording's name and folder.
template <class Write>
void ExportTo(CKRReportDoc& doc, ReportDocHost& host, const char* extension, const char* filter,
              Write write) {
  const std::string& named = doc.GetPathName().empty() ? doc.m_strRawDataPath : doc.GetPathName();
  const std::string path = host.ChooseExportPath(ProposeExportName(named), extension, filter);
  if (path.empty()) return;
  if (!write(path))
    platform::messageBox(ExportFailedMessage(path), platform::mb::OK | platform::mb::ICONSTOP);
}

}  // namespace

void CKRReportDoc::OnExportCsv() {
  if (m_views.empty() || !m_views.front()->HasGraph()) return;
  const bool comma = m_host.Settings().m_bSeparateDateTimeByComma != 0;
  ExportTo(*this, m_host, kCsvExtension, kCsvFilter, [&](const std::string& path) {
    return ExportGraphCsv(path, FirstGraph(), m_reportData, m_events, comma);
  });
}

void CKRReportDoc::ExportEventsCsv() {
  if (m_views.empty() || !m_views.front()->HasGraph()) return;
  const bool comma = m_host.Settings().m_bSeparateDateTimeByComma != 0;
  ExportTo(*this, m_host, kCsvExtension, kCsvFilter, [&](const std::string& path) {
    return krreport::ExportEventsCsv(path, FirstGraph(), m_reportData, m_events, comma);
  });
}

void CKRReportDoc::OnExportText() {
  if (m_views.empty() || !m_views.front()->HasGraph()) return;
  ExportTo(*this, m_host, kTextExtension, kTextFilter, [&](const std::string& path) {
    return ExportGraphText(path, FirstGraph(), m_reportData, m_events);
  });
}

void CKRReportDoc::OnExportDepth() {
  ExportTo(*this, m_host, "txt", kAsciiFilter,
           [&](const std::string& path) { return ExportDepth(path, m_reportData); });
}

void CKRReportDoc::OnExportWithDialog() {
  if (!HasExportData(m_reportData)) {
    platform::messageBox(kNoDataMessage);
    return;
  }
  ExportChoices choices;
  if (!m_host.RunExportDialog(m_reportData.m_nDataKind, choices)) return;
  const ReportSettings& settings = m_host.Settings();
  PressureNames names;
  names.m_strFirst = settings.m_strPressureNames[0];
  names.m_strSecond = settings.m_strPressureNames[1];
  ExportTo(*this, m_host, "txt", kAsciiFilter,
           [&](const std::string& path) { return ExportWithChoices(path, m_reportData, choices, names); });
}

}  // namespace krreport
