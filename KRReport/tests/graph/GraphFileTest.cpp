// The graph file: hand-made files of every tag, byte-identical round trips,
// the Original format, and refused or damaged files that change nothing.
#include <gtest/gtest.h>

#include "KRReport/comments/CGraphCommentsCollect.h"
#include "KRReport/data/CReportData.h"
#include "KRReport/document/GraphFile.h"
#include "KRReport/graph/CGraph.h"
#include "KRReport/graph/GraphTags.h"
#include "KRReport/tests/graph/GraphDocument.h"
#include "KRReport/tests/graph/GraphFixtures.h"
#include "platform/messagebox/Prompter.h"

namespace krreport {
namespace {

using namespace graphfixtures;
using platform::Archive;

using Document = GraphDocument;

// The fixture's values differ from a new document's, for example 1.5 against a default of 1.0, so
// each check shows that the field was really read.
TEST(GraphFile, ACurrentFileLoadsWholeAndSavesByteForByte) {
  const Bytes file = CurrentFile();
  Document doc;
  ASSERT_TRUE(doc.Load(file));
  EXPECT_EQ(doc.dataVersion, 7);
  EXPECT_EQ(doc.reserved, 1.5);
  EXPECT_EQ(doc.rawPath, u"C:\\Korvane Data\\run.krr");
  EXPECT_EQ(doc.data.m_nDataKind, kAdvance);
  EXPECT_EQ(doc.data.GetSampleCount(), 1);
  EXPECT_EQ(doc.data.m_ftFirst, kSampleTime);
  EXPECT_EQ(doc.graph.m_strTitle, u"Well 7");
  EXPECT_EQ(doc.graph.m_nDocTag, FileTag("PRNG"));
  EXPECT_EQ(doc.graph.m_pReportData, &doc.data);
  EXPECT_EQ(doc.jobSummary.GetCount(), 2);
  EXPECT_EQ(doc.jobSummary.GetAt(0)->m_strText, u"Acme");
  // An empty slot still counts as an entry: the summary has two, and the second is a null pointer
  // that callers must check for.
  EXPECT_EQ(doc.jobSummary.GetAt(1), nullptr);
  EXPECT_EQ(doc.events.GetCount(), 1);
  EXPECT_EQ(doc.events.GetAt(0)->m_timeStart, static_cast<std::int64_t>(kSampleTime));
  // Loading and saving must lose nothing, including fields that the checks above do not look at.
  EXPECT_EQ(doc.Save(), file);
}

TEST(GraphFile, TheOriginalFormatIsVersion5AndEndsAfterTheJobSummary) {
  Document doc;
  ASSERT_TRUE(doc.Load(CurrentFile()));
  const Bytes original = doc.Save(GraphFileFormat::Original);
  // Store writes back through the parts it is given, so saving in the Original format changes the
  // document's own version numbers from 7 to 5.
  EXPECT_EQ(doc.versionToWrite, 5);
  EXPECT_EQ(doc.dataVersion, 5);
  ByteBuilder events;
  Events(events);
  const Bytes current = CurrentFile();
  // The 16 bytes are the two doubles between the job summary and the events, fluid depth and
  // gravity, which version 5 leaves out together with the events.
  ASSERT_EQ(original.size(), current.size() - 16 - events.bytes.size());
  // The first eight bytes are the tag and the version. From there on the shorter file matches the
  // start of the current one.
  EXPECT_TRUE(std::equal(original.begin() + 8, original.end(), current.begin() + 8));
  // The version is stored low byte first, so byte 4 holds the 5.
  EXPECT_EQ(original[4], 5);

  Document reopened;
  ASSERT_TRUE(reopened.Load(original));
  EXPECT_EQ(reopened.events.GetCount(), 0);
  EXPECT_EQ(reopened.jobSummary.GetCount(), 2);
  EXPECT_EQ(reopened.data.GetSampleCount(), 1);
}

TEST(GraphFile, OlderTagsReadByTheirVersionGates) {
  // The block holds the report-data bytes as that tag and version lay them out. The last field
  // says whether a job summary follows the graph; in these cases it does for versions 3 and 4 but
  // not for 0 and 2.
  struct Case {
    const char* tag;
    std::int32_t version;
    Bytes block;
    bool jobSummary;
  };
  const Case cases[] = {
      {"ORNG", 4, ByteBuilder().u32(2).u16(0).u16(0).u16(0).bytes, true},
      {"NRNG", 2, ByteBuilder().u32(1).u16(0).u16(0).bytes, false},
      {"MRNG", 3, ByteBuilder().u32(1).u16(0).u16(0).bytes, true},
      {"MRNG", 0, ByteBuilder().u16(0).bytes, false},  // the Advance-only block
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " " + std::to_string(c.version));
    ByteBuilder b;
    b.raw({static_cast<std::uint8_t>(c.tag[0]), static_cast<std::uint8_t>(c.tag[1]),
           static_cast<std::uint8_t>(c.tag[2]), static_cast<std::uint8_t>(c.tag[3])});
    // The graph record carries its own version, so a version 6 record can sit inside a file with
    // an older tag.
    b.i32(c.version).f64(1.0).wide(u"").raw(c.block).u32(1).raw(Version6({}, 0, 1));
    if (c.version < 1 && std::string_view(c.tag) == "MRNG") b.wide(u"SN-1");  // read after an earliest record
    if (c.jobSummary) JobSummary(b);
    Document doc;
    // An entry put in beforehand tells the two outcomes apart: a summary in the file replaces it
    // and gives two entries, and a file without one leaves this single entry alone.
    doc.jobSummary.Add(u"kept", u"");
    ASSERT_TRUE(doc.Load(b.bytes));
    EXPECT_EQ(doc.dataVersion, c.version);
    EXPECT_EQ(doc.graph.m_nDocTag, FileTag(c.tag));
    EXPECT_EQ(doc.jobSummary.GetCount(), c.jobSummary ? 2 : 1);
    EXPECT_EQ(doc.jobSummary.GetAt(0)->m_strLabel, c.jobSummary ? u"Company:" : u"kept");
  }
}

TEST(GraphFile, AGraphCountOfZeroGoesOnWithTheJobSummary) {
  ByteBuilder b;
  b.raw({'P', 'R', 'N', 'G'}).i32(5).f64(1.0).wide(u"");
  AdvanceBlock(b);
  // No graph record follows a zero count, so the next bytes are already the job summary and the
  // document's graph keeps its title.
  b.u32(0);
  JobSummary(b);
  Document doc;
  doc.graph.m_strTitle = u"untouched";
  ASSERT_TRUE(doc.Load(b.bytes));
  EXPECT_EQ(doc.graph.m_strTitle, u"untouched");
  EXPECT_EQ(doc.jobSummary.GetCount(), 2);
}

TEST(GraphFile, AForeignTagShowsInvalidFileAndChangesNothing) {
  platform::ScopedRecordingPrompter recording;
  Document doc;
  doc.rawPath = u"before";
  Bytes raw = CurrentFile();
  // The tag of a raw recording. The rest of the file stays valid, so the tag alone causes the
  // refusal, which is a message and a false result, not an exception.
  raw[0] = 'K', raw[1] = 'R', raw[2] = 'N', raw[3] = '2';
  EXPECT_FALSE(doc.Load(raw));
  ASSERT_EQ(recording->shown().size(), 1u);
  EXPECT_EQ(recording->shown()[0].text, "invalid file");
  EXPECT_EQ(recording->shown()[0].style & platform::mb::ICONSTOP, platform::mb::ICONSTOP);
  EXPECT_EQ(doc.rawPath, u"before");
}

TEST(GraphFile, ADamagedFileThrowsAndChangesNothing) {
  const Bytes file = CurrentFile();
  // The cuts fall in different fields: byte 6 is inside the version, byte 40 inside the raw path,
  // and the last one drops a single byte from the end of the events. Even then the document is
  // unchanged, so loaded values may be handed over only after the whole file has been read.
  for (std::size_t cut : {std::size_t{6}, std::size_t{40}, file.size() / 2, file.size() - 1}) {
    SCOPED_TRACE(cut);
    Document doc;
    doc.rawPath = u"before";
    doc.graph.m_strTitle = u"before";
    doc.events.Add(u"e", u"");
    EXPECT_THROW(doc.Load(Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(cut))),
                 platform::ArchiveError);
    EXPECT_EQ(doc.rawPath, u"before");
    EXPECT_EQ(doc.graph.m_strTitle, u"before");
    EXPECT_EQ(doc.events.GetCount(), 1);
    EXPECT_EQ(doc.data.GetSampleCount(), 0);
  }
}

}  // namespace
}  // namespace krreport
