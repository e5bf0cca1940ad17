#pragma once
// The tab-separated text export of the graph's traces: a short tool header,
// a names line and a units line, then one row per tenth of a second (clock
// time) or per sample (elapsed time) inside the graph's time window.

#include <string>
#include <vector>

#include "KRReport/comments/CGraphComment.h"
#include "KRReport/export/ExportLayout.h"
#include "KRReport/export/ExportOutput.h"

namespace krreport {

// Lines 1 to 4: the tool, the start date and the start time (local) of the first sample.
void WriteTextExportHeader(std::string& out, FileTime64 firstSampleTime);
// The whole file; empty when the set holds no sample.
void WriteTextExport(ExportOutput& output, const CKorvaneData& set, const ExportLayout& layout,
                     std::vector<CGraphComment*> sortedEvents);
std::string BuildTextExport(const CKorvaneData& set, const ExportLayout& layout,
                            std::vector<CGraphComment*> sortedEvents);

inline constexpr const char* kTextExtension = "txt";
inline constexpr const char* kTextFilter = "Palstrom Text File (*.txt)|*.txt|All Files (*.*)|*.*||";

}  // namespace krreport
