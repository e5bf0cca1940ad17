// The report template: its header bytes, the header-key mapping of the job
// summary, and loads that apply nothing unless the whole file read.
#include <gtest/gtest.h>

#include <filesystem>

#include "KRReport/comments/CGraphCommentsCollect.h"
#include "KRReport/document/ReportTemplate.h"
#include "KRReport/graph/CGraph.h"
#include "KRReport/tests/graph/GraphFixtures.h"
#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"

namespace krreport {
namespace {

using namespace graphfixtures;
using platform::Archive;

// The document side of a template: the parts refer to this object's own graph and job summary, so
// a load through them changes the document itself. Save and Load share one serializer, and the
// direction comes from how the archive was opened.
struct Document {
  CGraph graph;
  CGraphCommentsCollect jobSummary;
  bool include = false;

  ReportTemplateParts Parts() { return {&graph, jobSummary, include}; }
  // Kind and folder are taken by value, which gives the two-way serializer variables of its own to
  // work on.
  Bytes Save(std::int32_t kind, std::u16string folder = {}) {
    Archive ar = Archive::forStoring();
    ReportTemplateParts parts = Parts();
    CReportTemplate::SerializeReportTemplate(ar, parts, kind, folder);
    return ar.bytes();
  }
  void Load(const Bytes& bytes, std::int32_t& kind, std::u16string& folder) {
    Archive ar = Archive::forLoading(bytes);
    ReportTemplateParts parts = Parts();
    CReportTemplate::SerializeReportTemplate(ar, parts, kind, folder);
  }
};

// Copies labels and texts into plain pairs, so whole lists can be compared in order with one
// check.
std::vector<std::pair<std::u16string, std::u16string>> Items(const CGraphCommentsCollect& list) {
  std::vector<std::pair<std::u16string, std::u16string>> items;
  for (int i = 0; i < list.GetCount(); ++i)
    items.emplace_back(list.GetAt(i)->m_strLabel, list.GetAt(i)->m_strText);
  return items;
}

TEST(ReportTemplate, TheHeaderIsTempLateVersionKindAndFolder) {
  Document doc;
  const Bytes bytes = doc.Save(9, u"C:\\Jobs");
  ByteBuilder head;
  // The eight letters stand raw, without a length in front, followed by the version 1, the kind 9
  // and the folder. Only this beginning is compared, and the size check keeps std::equal from
  // running past a short file.
  head.raw({'T', 'E', 'M', 'P', 'L', 'A', 'T', 'E'}).u32(1).i32(9).wide(u"C:\\Jobs").u32(1);
  ASSERT_GE(bytes.size(), head.bytes.size());
  EXPECT_TRUE(std::equal(head.bytes.begin(), head.bytes.end(), bytes.begin()));
}

TEST(ReportTemplate, HeaderKeysMatchByTheirBeginningInAnyCase) {
  struct Case {
    const char16_t* label;
    int key;
  };
  // More than the first letter counts: Wonder and WitnessBy give different keys, and a lone S
  // gives none. Date: finds nothing either, although CALDATE is a key, because a match has to
  // start at the beginning of the label.
  for (const Case& c :
       {Case{u"LEASE #", 3}, Case{u"Wonder", 7}, Case{u"WitnessBy", 5}, Case{u"title", 0},
        Case{u"CalInfo", 9}, Case{u"SNX", 8}, Case{u"Company:", 2}, Case{u"S", -1}, Case{u"Date:", -1}}) {
    EXPECT_EQ(CReportTemplate::MatchHeaderKey(c.label), c.key) << std::string(c.label, c.label + 3);
  }
}

TEST(ReportTemplate, SavingMapsTheGraphIntoTheStoredSummaryOnly) {
  Document doc;
  doc.graph.m_strTitle = u"Frac 3";
  doc.graph.m_strRemark = u"windy";
  doc.graph.m_aryDetails = {u"Acme", u"L-7", u"2026-12-17", u"Dec 1"};
  // Operator is no header key and passes through. The other two labels are header keys in
  // different case, so their old texts must not reach the file.
  doc.jobSummary.Add(u"Operator", u"Kim");
  doc.jobSummary.Add(u"calinfo", u"old");
  doc.jobSummary.Add(u"TITLE", u"stale");
  const Bytes bytes = doc.Save(1);
  // The document's own job summary is as it was.
  EXPECT_EQ(Items(doc.jobSummary).size(), 3u);
  EXPECT_EQ(doc.jobSummary.GetAt(2)->m_strText, u"stale");

  Document other;
  // Three entries, fewer than a load fills, with a date that the template does not carry.
  other.graph.m_aryDetails = {u"x", u"x", u"keep date"};
  std::int32_t kind = 0;
  std::u16string folder;
  other.Load(bytes, kind, folder);
  EXPECT_EQ(kind, 1);
  using Item = std::pair<std::u16string, std::u16string>;
  // Entries that are not header keys come first, then the header values taken from the graph. The
  // old calinfo entry is gone without a successor, since the graph has no text for it, and the
  // third detail has no key and is not stored.
  EXPECT_EQ(Items(other.jobSummary), (std::vector<Item>{{u"Operator", u"Kim"},
                                                        {u"TITLE", u"Frac 3"},
                                                        {u"REMARK", u"windy"},
                                                        {u"COMPANY", u"Acme"},
                                                        {u"LEASE", u"L-7"},
                                                        {u"CALDATE", u"Dec 1"}}));
  EXPECT_EQ(other.graph.m_strTitle, u"Frac 3");
  // Loading grows the array from three entries to ten. It is asserted because the next checks
  // index into it.
  ASSERT_EQ(other.graph.m_aryDetails.size(), 10u);
  EXPECT_EQ(other.graph.m_aryDetails[0], u"Acme");
  // No stored key maps to this place, so the text the document had before survives the load.
  EXPECT_EQ(other.graph.m_aryDetails[2], u"keep date");
  EXPECT_EQ(other.graph.m_aryDetails[3], u"Dec 1");
}

TEST(ReportTemplate, WithTheJobSummaryIncludedItMovesUnchanged) {
  Document doc;
  // With the flag set on both sides the summary is stored as it is: neither the title T replaces
  // its TITLE entry on saving, nor does that entry replace the title on loading.
  doc.include = true;
  doc.graph.m_strTitle = u"T";
  doc.jobSummary.Add(u"TITLE", u"from the summary");
  const Bytes bytes = doc.Save(2);
  Document other;
  other.include = true;
  other.graph.m_strTitle = u"mine";
  std::int32_t kind = 0;
  std::u16string folder;
  other.Load(bytes, kind, folder);
  EXPECT_EQ(Items(other.jobSummary), Items(doc.jobSummary));
  EXPECT_EQ(other.graph.m_strTitle, u"mine");
}

TEST(ReportTemplate, APartialOrForeignFileChangesNothing) {
  Document doc;
  doc.graph.m_nGraphFormat = 4;
  doc.graph.m_strTitle = u"Frac";
  doc.jobSummary.Add(u"A", u"B");
  const Bytes whole = doc.Save(3);

  Bytes foreign = whole;
  // Byte 4 is the L of the opening letters, so the file no longer starts with the expected word
  // although its length and the rest are intact.
  foreign[4] = 'X';
  // One file lacks just its last byte, one stops after 30 bytes, and one has the wrong opening.
  // The first is the strictest: nearly everything has been read when the load fails, so values may
  // be applied only after the last read.
  for (const Bytes& bad :
       {Bytes(whole.begin(), whole.end() - 1), Bytes(whole.begin(), whole.begin() + 30), foreign}) {
    Document other;
    other.jobSummary.Add(u"mine", u"");
    std::int32_t kind = 7;
    std::u16string folder = u"same";
    EXPECT_THROW(other.Load(bad, kind, folder), platform::ArchiveError);
    // The file holds 4 here, so 0 shows that the format was not applied. Kind and folder must keep
    // the caller's values as well.
    EXPECT_EQ(other.graph.m_nGraphFormat, 0);
    EXPECT_TRUE(other.graph.m_aryDetails.empty());
    EXPECT_EQ(Items(other.jobSummary).front().first, u"mine");
    EXPECT_EQ(kind, 7);
    EXPECT_EQ(folder, u"same");
  }
}

TEST(ReportTemplate, FileOperationsShowTheirMessageAndReturnAnExistingFolder) {
  // Collects message boxes instead of showing them, so the test can run unattended and read their
  // texts.
  platform::ScopedRecordingPrompter boxes;
  const std::filesystem::path dir = platform::nativePath("C:\\Templates");
  std::filesystem::create_directories(dir);
  Document doc;
  doc.graph.m_nGraphFormat = 2;
  const std::filesystem::path file = dir / "a.kpt";
  ReportTemplateParts parts = doc.Parts();
  ASSERT_TRUE(CReportTemplate::SaveReportTemplate(file, parts, 5, u"C:\\Templates"));

  Document other;
  ReportTemplateParts otherParts = other.Parts();
  std::int32_t kind = 0;
  std::u16string folder = u"unchanged";
  ASSERT_TRUE(CReportTemplate::LoadReportTemplate(file, otherParts, kind, folder));
  EXPECT_EQ(kind, 5);
  // The folder was saved without a closing backslash and comes back with one.
  EXPECT_EQ(folder, u"C:\\Templates\\");
  EXPECT_EQ(other.graph.m_nGraphFormat, 2);

  // This folder does not exist. The load still succeeds, but leaves the caller's folder alone.
  ASSERT_TRUE(CReportTemplate::SaveReportTemplate(file, parts, 5, u"C:\\Nowhere\\"));
  folder = u"unchanged";
  ASSERT_TRUE(CReportTemplate::LoadReportTemplate(file, otherParts, kind, folder));
  EXPECT_EQ(folder, u"unchanged");
  // None of the successful calls may show a box, which also makes the next text the first one
  // recorded.
  EXPECT_TRUE(boxes->shown().empty());

  EXPECT_FALSE(CReportTemplate::LoadReportTemplate(dir / "missing.kpt", otherParts, kind, folder));
  ASSERT_EQ(boxes->texts().size(), 1u);
  // The message names the file by its stored path and says why.
  EXPECT_EQ(
      boxes->texts()[0],
      "Report Template: C:\\Templates\\missing.kpt\n Could not load the file.\nThe file does not exist.");
}

}  // namespace
}  // namespace krreport
