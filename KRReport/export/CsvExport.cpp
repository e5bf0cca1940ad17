/*
 * Writes the graph and the events exports as comma-separated text through one row writer, so both
 * lay out time and value columns alike. Each writes the header, then walks the samples in time
 * order, asks the event queue once per row for a due event and lets ExportOutput pass full chunks
 * on after the row. The graph export writes its rows whether or not an event is due, while the
 * events export writes just those where one is. The Build functions run the same code into memory.
 */
#include "KRReport/export/CsvExport.h"

#include <algorithm>

#include "KRReport/export/EventQueue.h"
#include "KRReport/export/ExportText.h"

namespace krreport {
namespace {

// Keeps references to the data set and the layout, so both must outlive the writer. The two clock
// texts cache their last second, which is why AppendRow is not const.
class CsvWriter {
 public:
  CsvWriter(const CKorvaneData& set, const ExportLayout& layout, const CsvOptions& options)
      : m_set(set),
        m_layout(layout),
        m_separator(options.m_bCommaDateTime ? ',' : ' '),
        m_date("%m/%d/%Y"),
        m_clock("%H:%M:%S") {}

  void AppendHeader(std::string& out) const {
    // The heading tests the same separator that AppendClock puts between date and time, so heading
    // and rows split into the same number of columns.
    out += m_layout.m_time.m_bElapsed ? "TIME" : (m_separator == ',' ? "DATE,TIME" : "DATE TIME");
    for (const ExportColumn& column : m_layout.m_columns) {
      out += ',';
      out += Narrow(column.m_pUnits->GetCompactCaption(column.m_nUnit));
    }
    out += ",Events";
    out += kLineEnd;
  }

  // The row of sample i without its event and line end.
  void AppendRow(std::string& out, int i) {
    // Elapsed time fills one column with two decimals; clock time fills one or two, depending on
    // the separator.
    const FileTime64 time = m_set.GetSampleTime(i);
    if (m_layout.m_time.m_bElapsed) {
      AppendFixed(out, m_layout.m_time.Elapsed(time), 2);
    } else {
      AppendClock(out, time);
    }
    for (const ExportColumn& column : m_layout.m_columns) {
      out += ',';
      column.AppendValue(out, m_set, i);
    }
  }

 private:
  void AppendClock(std::string& out, FileTime64 time) {
    if (!m_date.Format(time, out)) out += kInvalidDateTime;
    out += m_separator;
    if (!m_clock.Format(time, out)) out += kInvalidDateTime;
    // Hundredths are cut, not rounded.
    const unsigned hundredths = static_cast<unsigned>((time / 100000) % 100);
    out += '.';
    out += static_cast<char>('0' + hundredths / 10);
    out += static_cast<char>('0' + hundredths % 10);
  }

  const CKorvaneData& m_set;
  const ExportLayout& m_layout;
  char m_separator;
  LocalTimeText m_date;
  LocalTimeText m_clock;
};

// The comma belongs to the event, so a row without one ends right after its last value.
void AppendEvent(std::string& out, const CGraphComment& event) {
  out += ',';
  AppendCsvField(out, event.m_strText);
}

}  // namespace

void WriteGraphCsv(ExportOutput& out, const CKorvaneData& set, const ExportLayout& layout,
                   std::vector<CGraphComment*> sortedEvents, const CsvOptions& options) {
  CsvWriter writer(set, layout, options);
  EventQueue events(std::move(sortedEvents));
  std::string& text = out.Text();
  writer.AppendHeader(text);
  const int count = set.GetSampleCount();
  // Stays -1 for an empty set, which the loop condition turns into a file with just the header.
  // The window's end is not consulted: rows run on to the last sample.
  const int first = count > 0 ? set.FindSampleAtTime(layout.m_time.m_ftStart, 0, count - 1) : -1;
  for (int i = std::max(first, 0); first >= 0 && i < count; ++i) {
    writer.AppendRow(text, i);
    // At most one event is taken per row. Two events that both start at 10:00:00 therefore land on
    // the first row at or after that time and on the row following it.
    if (const CGraphComment* event = events.TakeDue(set.GetSampleTime(i))) AppendEvent(text, *event);
    text += kLineEnd;
    out.EndRow();
  }
}

void WriteEventsCsv(ExportOutput& out, const CKorvaneData& set, ExportLayout layout,
                    std::vector<CGraphComment*> sortedEvents, const CsvOptions& options) {
  const int count = set.GetSampleCount();
  // The layout is a copy, so moving its origin to the first sample leaves the caller's layout
  // alone. Elapsed times here count from the start of the data, not from the graph's origin.
  if (count > 0) layout.m_time.m_ftOrigin = set.GetSampleTime(0);
  CsvWriter writer(set, layout, options);
  EventQueue events(std::move(sortedEvents));
  std::string& text = out.Text();
  writer.AppendHeader(text);
  for (int i = 0; i < count; ++i) {
    // The queue must be asked at every sample, since a row is written just when it hands out an
    // event. With samples each second and an event at 5.4 s, the row of second 6 is the one
    // written.
    const CGraphComment* event = events.TakeDue(set.GetSampleTime(i));
    if (!event) continue;
    writer.AppendRow(text, i);
    AppendEvent(text, *event);
    text += kLineEnd;
    out.EndRow();
  }
}

std::string BuildGraphCsv(const CKorvaneData& set, const ExportLayout& layout,
                          std::vector<CGraphComment*> sortedEvents, const CsvOptions& options) {
  return ExportToText(
      [&](ExportOutput& out) { WriteGraphCsv(out, set, layout, std::move(sortedEvents), options); });
}

std::string BuildEventsCsv(const CKorvaneData& set, ExportLayout layout,
                           std::vector<CGraphComment*> sortedEvents, const CsvOptions& options) {
  return ExportToText([&](ExportOutput& out) {
    WriteEventsCsv(out, set, std::move(layout), std::move(sortedEvents), options);
  });
}

}  // namespace krreport
