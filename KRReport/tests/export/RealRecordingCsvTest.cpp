// A recording written by the logger's own writer, imported and exported as
// CSV through a graph, then read back by Python's csv module: event texts
// with commas, quotes and line breaks keep every column where it belongs.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <fstream>

#include "KRReport/data/CReportData.h"
#include "KRReport/datatypes/TraceDataTypes.h"
#include "KRReport/export/CsvExport.h"
#include "KRReport/export/DocumentExports.h"
#include "KRReport/export/GraphExportLayout.h"
#include "KRReport/graph/CGraph.h"
#include "KRReport/tests/export/ExportFixtures.h"
#include "platform/files/WindowsPath.h"
#include "shared/calibration/CCalibrationTemplate.h"
#include "shared/files/FileSizeLimits.h"
#include "shared/records/RawDataFile.h"
#include "shared/records/SampleRecord.h"

namespace krreport {
namespace {

using namespace krreport::test;

// Takes 200 samples through the whole chain: WriteRecording stores them in a raw file, CReportData
// imports it, ExportGraphCsv writes the columns chosen by the graph's axes, and a Python process
// parses the result. Python serves as an independent judge of the quoting. At 20 samples a second
// the recording spans T to T + 9.95 s, inside the graph's window of 10 s, so each sample gives one
// row.
constexpr int kSamples = 200;
const FileTime64 T = Utc(2024, 3, 5, 14, 0, 0);

// ASSERT_TRUE leaves just this function when it fails, so the caller goes on; its own ASSERT_TRUE
// on ReadRawFile guards the rest of the test.
void WriteRecording(const std::filesystem::path& path) {
  korvane::RawDataFile file;
  ASSERT_TRUE(file.Create(path, 0));
  const korvane::DataTypeLayout& layout = korvane::DataTypeLayoutOf(0);
  korvane::SampleRecord record(0);
  record.SetCode(layout.code);
  for (int s = 0; s < kSamples; ++s) {
    // The multiplication comes before the division, so the step is exactly 500000 ticks, or 50 ms.
    // One record is reused for all samples, and each pass overwrites its stamp and each field of
    // the layout.
    record.SetStamp(T + static_cast<FileTime64>(s) * kSecond / 20);
    for (std::size_t f = 0; f < layout.fields.size(); ++f) {
      record.SetValue(layout.fields[f], static_cast<double>(s) * 1.5 + static_cast<double>(f));
    }
    ASSERT_TRUE(file.Append(record));
  }
}

// Python checks each row against the header's width and prints the event column.
const char* kReader = R"(
import csv, sys
with open(sys.argv[1], newline='', encoding='cp1252') as f:
    rows = list(csv.reader(f))
width = len(rows[0])
for row in rows[1:]:
    if len(row) == width:
        print(row[-1].replace('\r\n', '|').replace('\t', '>'))
    elif len(row) != width - 1:
        sys.exit('row of %d columns: %r' % (len(row), row))
print('rows', len(rows) - 1, 'width', width)
)";

TEST(RealRecordingCsv, PythonsCsvReaderFindsEveryColumnInPlace) {
  const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
  // The test depends on an installed interpreter and is skipped, not failed, without one.
  if (python.isEmpty()) GTEST_SKIP() << "python3 is not installed";
  const std::filesystem::path dir = platform::nativePath("C:\\Job");
  std::filesystem::create_directories(dir);
  WriteRecording(dir / "run.krr");
  CReportData data;
  platform::Archive ar = platform::Archive::loadFile(dir / "run.krr", korvane::kRecordingFileLimit);
  ASSERT_TRUE(data.ReadRawFile(ar));

  TraceDataTypeLists().Build(TraceChannelNames{}, korvane::calibration::CCalibrationTemplate{});
  CGraph graph;
  // The graph keeps a plain pointer to data, which is declared first and therefore destroyed after
  // the graph.
  graph.m_pReportData = &data;
  graph.m_axis[CGraph::kLeftOuter].AxisType = 0x0001;  // first pressure
  graph.m_axis[CGraph::kLeftOuter].Units = 1;
  graph.m_axis[CGraph::kRightOuter].AxisType = 0x000C;  // voltage channel 2
  graph.m_axis[CGraph::kLeftInner].AxisType = 0x0005;   // primary depth
  graph.m_axis[CGraph::kLeftInner].Units = 1;
  // The unknown type must add no column: the header expected below names three traces for four
  // axes set.
  graph.m_axis[CGraph::kRightInner].AxisType = 0x00FF;  // no such trace
  graph.m_ftOrigin = T;
  graph.m_ftEnd = T + 10 * kSecond;

  CGraphCommentsCollect events;
  const std::u16string texts[] = {u"Pump on",      u"3,000 psi reached", u"Operator said \"hold\"",
                                  u"two\r\nlines", u"tab\there",         u"caf\u00e9, 50\u00b0"};
  // Events fall half a second apart, which is ten samples, so each of the six gets a row of its
  // own. The other 194 rows end without an event cell, which is why the reader accepts rows one
  // column short.
  for (int i = 0; i < 6; ++i) {
    events.InsertSorted(static_cast<std::int64_t>(T + static_cast<FileTime64>(i) * kSecond / 2), 0, u"e",
                        texts[i]);
  }
  ASSERT_TRUE(ExportGraphCsv("C:\\Job\\run.csv", graph, data, events, true));

  std::ifstream in(dir / "run.csv", std::ios::binary);
  std::string header;
  std::getline(in, header);
  // getline removes the line feed only, so the carriage return remains. Depth stands before CCL
  // although its axis is set after it above, so the columns do not follow the order of these
  // assignments.
  EXPECT_EQ(header, "DATE,TIME,Pressure(kPa),Depth(ft),CCL(V),Events\r");

  QProcess process;
  process.start(python, {QStringLiteral("-c"), QString::fromLatin1(kReader),
                         QString::fromStdString((dir / "run.csv").string())});
  // A process that does not finish within 60 s fails here. A row of wrong width makes the script
  // call sys.exit with a message, which gives a nonzero exit code and puts the message on standard
  // error.
  ASSERT_TRUE(process.waitForFinished(60000));
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  EXPECT_EQ(process.readAllStandardOutput().toStdString(),
            "Pump on\n3,000 psi reached\nOperator said \"hold\"\ntwo|lines\ntab>here\ncaf\u00e9, 50\u00b0\n"
            "rows 200 width 6\n");

  // The events export: the fixed flow columns, one row per event.
  const std::string eventsCsv =
      BuildEventsCsv(data.GetActiveSet(), EventsExportLayout(graph), Sorted(events), {});
  // These columns do not follow the graph's axes: Depth and CCL are absent although the graph
  // shows them, and date and time share one column.
  EXPECT_EQ(eventsCsv.substr(0, eventsCsv.find("\r\n")),
            "DATE TIME,Pressure(kPa),None(kPa),Temperature(C),None(L/min),None(m3),Events");
  EXPECT_EQ(std::count(eventsCsv.begin(), eventsCsv.end(), '\n'), 1 + 6 + 1);  // one event holds a line break
}

}  // namespace
}  // namespace krreport
