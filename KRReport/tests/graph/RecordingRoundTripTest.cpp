// A recording written by the logger's raw data file writer, imported, given a
// graph, a job summary and events, saved as a graph file on disk and opened
// again: the same traces, axes, comments and data, and the same bytes.
#include <gtest/gtest.h>

#include "KRReport/comments/CGraphCommentsCollect.h"
#include "KRReport/data/CReportData.h"
#include "KRReport/document/GraphFile.h"
#include "KRReport/graph/CGraph.h"
#include "KRReport/tests/graph/GraphDocument.h"
#include "platform/files/WindowsPath.h"
#include "shared/files/FileSizeLimits.h"
#include "shared/records/RawDataFile.h"

namespace krreport {
namespace {

// Timestamps here are 64-bit tick counts with 10,000,000 ticks to the second, so the samples
// written below stand one second apart.
constexpr std::uint64_t kStart = 134'100'000'000'000'000ull;
constexpr int kSamples = 120;

using Document = graphfixtures::GraphDocument;

std::filesystem::path WriteRecording() {
  const std::filesystem::path path = platform::nativePath("C:\\Korvane Data\\KRData-0001.krr");
  std::filesystem::create_directories(path.parent_path());
  korvane::RawDataFile file;
  EXPECT_TRUE(file.Create(path, 0));
  korvane::SampleRecord record(0);
  for (int i = 0; i < kSamples; ++i) {
    record.SetStamp(kStart + static_cast<std::uint64_t>(i) * 10'000'000);
    // Fills the record from byte 12 in four-byte steps, and the bound keeps the last float inside
    // it. The value depends on both sample and offset: sample 2 at offset 16 holds 2 * 1.5 + 16 =
    // 19. Neighbouring fields therefore differ, and a mixed-up channel or row would show.
    for (std::size_t at = 12; at + 4 <= record.Size(); at += 4) {
      record.SetF32(at, static_cast<float>(i) * 1.5f + static_cast<float>(at));
    }
    EXPECT_TRUE(file.Append(record));
  }
  // Closed before the path is handed back, because the caller reads the file straight away.
  file.Close();
  return path;
}

TEST(RecordingRoundTrip, AGraphFileOfARecordingReopensWithEverything) {
  Document doc;
  const std::filesystem::path raw = WriteRecording();
  platform::Archive input = platform::Archive::loadFile(raw, korvane::kRecordingFileLimit);
  ASSERT_TRUE(doc.data.ReadRawFile(input));
  ASSERT_EQ(doc.data.GetSampleCount(), kSamples);
  doc.rawPath = u"C:\\Korvane Data\\KRData-0001.krr";
  // Three of the four axes get a trace, each with its own colour and limits. The untouched fourth
  // is the one expected to come back hidden.
  doc.graph.m_axis[CGraph::kLeftOuter] = {0x0001, 0, 1, 0x0000FF, 5000.0, 0.0};
  doc.graph.m_axis[CGraph::kRightOuter] = {0x0005, 2, 0, 0x00FF00, 3000.0, 1000.0};
  doc.graph.m_axis[CGraph::kLeftInner] = {0x0004, 1, 0, 0xFF0000, 500.0, 0.0};
  doc.graph.m_strTitle = u"Frac stage 3";
  doc.graph.m_aryDetails = {u"Acme", u"Lease 7"};
  doc.graph.m_bElapsed = doc.graph.m_bStartSet = 1;
  // The window runs from second 10 to second 90, inside the 120 recorded seconds and different
  // from the full span, so a range recomputed from the data would not pass for the stored one.
  doc.graph.SetTimeRange(kStart + 100'000'000, kStart + 900'000'000);
  doc.jobSummary.Add(u"Company:", u"Acme");
  doc.events.InsertSorted(static_cast<std::int64_t>(kStart + 300'000'000), 0, u"Event", u"Pump on");

  const std::filesystem::path graphPath = platform::nativePath("C:\\Korvane Data\\stage3.krg");
  // This archive stays alive after saving, since its bytes are the reference for the last check.
  platform::Archive out = platform::Archive::forStoring();
  GraphFileParts parts = doc.Parts();
  CGraphFile::Store(out, parts, GraphFileFormat::Current);
  out.saveFile(graphPath);

  Document reopened;
  platform::Archive in = platform::Archive::loadFile(graphPath, korvane::kRecordingFileLimit);
  GraphFileParts reopenedParts = reopened.Parts();
  ASSERT_TRUE(CGraphFile::Load(in, reopenedParts));
  // The loader has to consume the file exactly; leftover bytes would mean that reading and writing
  // disagree on the layout.
  EXPECT_EQ(in.remaining(), 0u);

  EXPECT_EQ(reopened.graph.m_axis, doc.graph.m_axis);
  EXPECT_EQ(reopened.graph.m_strTitle, u"Frac stage 3");
  EXPECT_EQ(reopened.graph.m_aryDetails, doc.graph.m_aryDetails);
  EXPECT_EQ(reopened.graph.m_bScaleHidden, (std::array<std::int32_t, 4>{0, 0, 0, 1}));
  FileTime64 from = 0;
  FileTime64 to = 0;
  // Set by hand, so the two checks below cover the stored ends and not this flag. The first
  // document holds 1 here too, which keeps the final byte comparison fair.
  reopened.graph.m_bStartSet = 1;
  reopened.graph.GetTimeRange(from, to);
  EXPECT_EQ(from, kStart + 100'000'000);
  EXPECT_EQ(to, kStart + 900'000'000);
  EXPECT_EQ(reopened.rawPath, doc.rawPath);
  ASSERT_EQ(reopened.jobSummary.GetCount(), 1);
  EXPECT_EQ(reopened.jobSummary.GetAt(0)->m_strText, u"Acme");
  ASSERT_EQ(reopened.events.GetCount(), 1);
  EXPECT_EQ(reopened.events.GetAt(0)->m_strText, u"Pump on");

  // These are assertions because the loop below indexes both sets up to kSamples.
  ASSERT_EQ(reopened.data.m_nDataKind, doc.data.m_nDataKind);
  ASSERT_EQ(reopened.data.GetSampleCount(), kSamples);
  const CKorvaneData& before = doc.data.GetActiveSet();
  const CKorvaneData& after = reopened.data.GetActiveSet();
  for (int i = 0; i < kSamples; ++i) {
    ASSERT_EQ(after.GetSampleTime(i), before.GetSampleTime(i));
    // The same three codes as on the axes, each split into the kind and channel that GetValue
    // takes.
    for (std::uint32_t code : {0x0001u, 0x0005u, 0x0004u}) {
      int kind = 0;
      int channel = 0;
      CGraph::DecodeTraceType(code, kind, channel);
      ASSERT_EQ(after.GetValue(i, kind, channel), before.GetValue(i, kind, channel)) << i << " " << code;
    }
  }

  // Storing the reopened parts again also catches fields that loading dropped or altered but that
  // no check above names.
  platform::Archive again = platform::Archive::forStoring();
  CGraphFile::Store(again, reopenedParts, GraphFileFormat::Current);
  EXPECT_EQ(again.bytes(), out.bytes());
}

}  // namespace
}  // namespace krreport
