#pragma once
// The comma-separated exports: the graph's traces from the start of its time
// window to the end of the data, and the events export (five fixed flow
// columns, only the rows at which events fall). The text is what the file
// holds: 8-bit, lines ending in a carriage return and a line feed.

#include <string>
#include <vector>

#include "KRReport/comments/CGraphComment.h"
#include "KRReport/export/ExportLayout.h"
#include "KRReport/export/ExportOutput.h"

namespace krreport {

struct CsvOptions {
  // The "Separate Date and Time by Comma" preference.
  bool m_bCommaDateTime = false;
};

void WriteGraphCsv(ExportOutput& out, const CKorvaneData& set, const ExportLayout& layout,
                   std::vector<CGraphComment*> sortedEvents, const CsvOptions& options);
// The layout's columns are the events export's fixed columns; its origin is
// taken from the first sample.
void WriteEventsCsv(ExportOutput& out, const CKorvaneData& set, ExportLayout layout,
                    std::vector<CGraphComment*> sortedEvents, const CsvOptions& options);

// The same in memory.
std::string BuildGraphCsv(const CKorvaneData& set, const ExportLayout& layout,
                          std::vector<CGraphComment*> sortedEvents, const CsvOptions& options);
std::string BuildEventsCsv(const CKorvaneData& set, ExportLayout layout,
                           std::vector<CGraphComment*> sortedEvents, const CsvOptions& options);

// The save dialog's extension and filter of both exports.
inline constexpr const char* kCsvExtension = "csv";
inline constexpr const char* kCsvFilter = "Comma Delimited Text File (*.csv)|*.csv|All Files (*.*)|*.*||";

}  // namespace krreport
