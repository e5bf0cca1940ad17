#pragma once
// The exports as the document's commands run them, once the file is chosen:
// each writes its file atomically and answers whether it was written.
//
//   File > "Export CSV..."                 ExportGraphCsv
//   Event dialog, "Export Events"          ExportEventsCsv
//   toolbar text export                    ExportGraphText
//   "Export Depth (YYYY-MM-DD)"            ExportDepth
//   "Another Export (prompt)..."           ExportWithChoices (after the Export Properties dialog)
//
// The graph is the first view's; the data set is the document's active one.

#include <string>

#include "KRReport/export/PromptedExport.h"

namespace krreport {

class CGraph;
class CGraphCommentsCollect;
class CReportData;

bool ExportGraphCsv(const std::string& path, const CGraph& graph, const CReportData& data,
                    const CGraphCommentsCollect& events, bool commaDateTime);
bool ExportEventsCsv(const std::string& path, const CGraph& graph, const CReportData& data,
                     const CGraphCommentsCollect& events, bool commaDateTime);
bool ExportGraphText(const std::string& path, const CGraph& graph, const CReportData& data,
                     const CGraphCommentsCollect& events);
// In the depth panel's unit (DepthExportInFeet).
bool ExportDepth(const std::string& path, const CReportData& data);
// False without writing when there is no data (see HasExportData).
bool ExportWithChoices(const std::string& path, const CReportData& data, const ExportChoices& choices,
                       const PressureNames& names);

// Whether the prompted export has anything to write; else the document shows kNoDataMessage.
bool HasExportData(const CReportData& data);

}  // namespace krreport
