/*
 * Writes the samples inside the layout's time window as tab-separated rows under a tool header, a
 * line of names and a line of units. The layout's time axis decides between one elapsed column and
 * separate date and clock columns, and the heads and the rows both branch on it, so they must
 * change together. Events come from a queue built on the sorted list and are placed on the rows as
 * their time is reached.
 */
#include "KRReport/export/TextExport.h"

#include "KRReport/export/EventQueue.h"
#include "KRReport/export/ExportText.h"

namespace krreport {
namespace {

void AppendLocal(std::string& out, FileTime64 time, const char* format) {
  LocalTimeText text(format);
  if (!text.Format(time, out)) out += kInvalidDateTime;
}

void AppendColumnHeads(std::string& out, const ExportLayout& layout) {
  const bool elapsed = layout.m_time.m_bElapsed;
  out += elapsed ? "Elapsed Time" : "Date\tReal Time";
  for (const ExportColumn& column : layout.m_columns) {
    out += '\t';
    out += Narrow(column.m_pUnits->m_strName);
  }
  out += "\tEvents";
  out += kLineEnd;
  // The units line needs as many leading fields as the names line: one for elapsed time, two for
  // date and clock.
  if (elapsed) {
    out += Narrow(units::CTimeUnits().GetUnitInParens(layout.m_time.m_nTimeUnit));
  } else {
    out += "(MM/dd/yyyy)\t(HH:mm:ss)";
  }
  for (const ExportColumn& column : layout.m_columns) {
    out += '\t';
    out += Narrow(column.m_pUnits->GetUnitInParens(column.m_nUnit));
  }
  out += kLineEnd;
}

}  // namespace

void WriteTextExportHeader(std::string& out, FileTime64 firstSampleTime) {
  out += "Serial Number of Tool:\tKORVANEDATA";
  out += kLineEnd;
  out += "Start Date:\t";
  AppendLocal(out, firstSampleTime, "%m/%d/%Y");
  out += "\t(MM/dd/yyyy)";
  out += kLineEnd;
  out += "Start Time:\t";
  AppendLocal(out, firstSampleTime, "%H:%M:%S");
  out += "\t(HH:mm:ss 24-hour)";
  out += kLineEnd;
  out += kLineEnd;
}

void WriteTextExport(ExportOutput& output, const CKorvaneData& set, const ExportLayout& layout,
                     std::vector<CGraphComment*> sortedEvents) {
  std::string& out = output.Text();
  const int count = set.GetSampleCount();
  if (count == 0) return;
  WriteTextExportHeader(out, set.GetSampleTime(0));
  AppendColumnHeads(out, layout);
  const ExportTimeAxis& axis = layout.m_time;
  const int first = set.FindSampleAtTime(axis.m_ftStart, 0, count - 1);
  // With no sample found for the window start, the file ends after its heads.
  if (first < 0) return;
  EventQueue events(std::move(sortedEvents));
  LocalTimeText date("%m/%d/%Y");
  LocalTimeText clock("%H:%M:%S");
  FileTime64 lastTenth = 0;
  for (int i = first; i < count; ++i) {
    const FileTime64 time = set.GetSampleTime(i);
    if (time > axis.m_ftEnd) break;
    if (axis.m_bElapsed) {
      AppendFixed(out, axis.Elapsed(time), 2);
    } else {
      // One row per tenth of a second: the first sample of each.
      const FileTime64 tenth = time / 1000000;
      // Samples at 0.00, 0.04 and 0.12 s give rows for the first and third. The test on i keeps
      // the first row whatever lastTenth starts as. A skipped sample does not ask the queue for
      // events.
      if (i > first && tenth == lastTenth) continue;
      lastTenth = tenth;
      if (!date.Format(time, out)) out += kInvalidDateTime;
      out += '\t';
      if (!clock.Format(time, out)) out += kInvalidDateTime;
      out += '.';
      // Times count 100 ns ticks, so 12.37 s is 123,700,000 ticks, tenth is 123 and the digit is
      // 3.
      out += static_cast<char>('0' + tenth % 10);
    }
    for (const ExportColumn& column : layout.m_columns) {
      out += '\t';
      column.AppendValue(out, set, i);
    }
    if (const CGraphComment* event = events.TakeDue(time)) {
      out += '\t';
      AppendTabField(out, event->m_strText);
    }
    out += kLineEnd;
    output.EndRow();
  }
}

std::string BuildTextExport(const CKorvaneData& set, const ExportLayout& layout,
                            std::vector<CGraphComment*> sortedEvents) {
  // The event list is moved out when the lambda runs, so it serves one run only.
  return ExportToText([&](ExportOutput& out) { WriteTextExport(out, set, layout, std::move(sortedEvents)); });
}

}  // namespace krreport
