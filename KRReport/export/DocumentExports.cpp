/*
 * Joins the document's data, graph and events to the export writers. Each command hands SaveExport
 * a lambda, which runs before SaveExport returns, so capturing the arguments by reference is
 * sound. The layout and the sorted events are made afresh inside the lambda, from the graph and
 * collection as they are at that moment.
 */
#include "KRReport/export/DocumentExports.h"

#include "KRReport/comments/CGraphCommentsCollect.h"
#include "KRReport/data/CReportData.h"
#include "KRReport/export/CsvExport.h"
#include "KRReport/export/DepthExport.h"
#include "KRReport/export/ExportFile.h"
#include "KRReport/export/GraphExportLayout.h"
#include "KRReport/export/TextExport.h"

namespace krreport {
namespace {

// The vector holds pointers to the collection's comments, so the collection must stay unchanged
// until the export is done. The time order is what EventQueue relies on: it looks only at its
// front entry, and a later event placed first would hold back those behind it.
std::vector<CGraphComment*> SortedEvents(const CGraphCommentsCollect& events) {
  std::vector<CGraphComment*> sorted;
  events.GetSortedByTime(sorted);
  return sorted;
}

}  // namespace

bool ExportGraphCsv(const std::string& path, const CGraph& graph, const CReportData& data,
                    const CGraphCommentsCollect& events, bool commaDateTime) {
  return SaveExport(path, [&](ExportOutput& out) {
    WriteGraphCsv(out, data.GetActiveSet(), GraphExportLayout(graph), SortedEvents(events), {commaDateTime});
  });
}

bool ExportEventsCsv(const std::string& path, const CGraph& graph, const CReportData& data,
                     const CGraphCommentsCollect& events, bool commaDateTime) {
  return SaveExport(path, [&](ExportOutput& out) {
    WriteEventsCsv(out, data.GetActiveSet(), EventsExportLayout(graph), SortedEvents(events),
                   {commaDateTime});
  });
}

bool ExportGraphText(const std::string& path, const CGraph& graph, const CReportData& data,
                     const CGraphCommentsCollect& events) {
  return SaveExport(path, [&](ExportOutput& out) {
    WriteTextExport(out, data.GetActiveSet(), GraphExportLayout(graph), SortedEvents(events));
  });
}

bool ExportDepth(const std::string& path, const CReportData& data) {
  // Read once before the file is opened, so one unit holds for the header and all rows.
  const bool feet = DepthExportInFeet();
  return SaveExport(path, [&](ExportOutput& out) { WriteDepthExport(out, data.GetActiveSet(), feet); });
}

bool HasExportData(const CReportData& data) {
  // Both conditions are needed: a data kind must be set and at least one sample present.
  return data.m_nDataKind != kNoData && data.GetSampleCount() > 0;
}

bool ExportWithChoices(const std::string& path, const CReportData& data, const ExportChoices& choices,
                       const PressureNames& names) {
  // Checked before SaveExport, so with no data the file at that path is not touched.
  if (!HasExportData(data)) return false;
  return SaveExport(path, [&](ExportOutput& out) {
    WritePromptedExport(out, data.GetActiveSet(), data.m_nDataKind, choices, names);
  });
}

}  // namespace krreport
