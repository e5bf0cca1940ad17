/*
 * Stores a graph's settings and job summary as a report template and loads them back.
 * SerializeReportTemplate picks the direction from the archive, and the two path functions wrap it
 * in opening and saving the file. When the job summary is not included as it stands, header items
 * are the bridge: storing fills them from the graph, and loading copies them back into it. Loading
 * works on local copies, so an exception while reading leaves the document's parts unchanged.
 */
#include "KRReport/document/ReportTemplate.h"

#include <array>
#include <optional>

#include "KRReport/comments/CGraphCommentsCollect.h"
#include "KRReport/files/ArchiveFile.h"
#include "KRReport/files/ReportPaths.h"
#include "KRReport/graph/CGraph.h"
#include "KRReport/graph/GraphTags.h"

namespace krreport {
namespace {

// A header key and the graph value it carries: TITLE and REMARK the graph's
// strings (job entry -1, -2), the others a job entry; CALINFO none.
struct HeaderKey {
  const char16_t* key;
  int jobEntry;
};
// The special entries are negative so that they cannot collide with an index into the graph's job
// entries.
constexpr int kTitle = -1;
constexpr int kRemark = -2;
constexpr int kNoValue = -3;
// MatchHeaderKey returns a position in this table, and storing appends items in this order. Keys
// must be in capitals, because only the label is raised before comparing.
constexpr std::array<HeaderKey, 10> kHeaderKeys{{{u"TITLE", kTitle},
                                                 {u"REMARK", kRemark},
                                                 {u"COMPANY", CGraph::kCompany},
                                                 {u"LEASE", CGraph::kLease},
                                                 {u"RECORDBY", CGraph::kRecordedBy},
                                                 {u"WITNESSBY", CGraph::kWitnessedBy},
                                                 {u"CALDATE", CGraph::kCalibratedOn},
                                                 {u"WO", CGraph::kTicket},
                                                 {u"SN", CGraph::kSerialNumber},
                                                 {u"CALINFO", kNoValue}}};
constexpr std::size_t kTemplateJobEntries = 10;

// Only a to z are raised; other characters are compared as they are.
char16_t Upper(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c; }

std::u16string* ValueOf(CGraph& graph, int jobEntry) {
  if (jobEntry == kTitle) return &graph.m_strTitle;
  if (jobEntry == kRemark) return &graph.m_strRemark;
  // Also catches kNoValue, which is negative; the size test covers a graph holding fewer job
  // entries than the table names.
  if (jobEntry < 0 || static_cast<std::size_t>(jobEntry) >= graph.m_aryDetails.size()) return nullptr;
  return &graph.m_aryDetails[static_cast<std::size_t>(jobEntry)];
}

// The job summary as a template stores it: header items replaced by the graph's values.
void MapHeaderItems(CGraph& graph, CGraphCommentsCollect& summary) {
  // The index moves on only when an item is kept: after a removal the next item stands at the same
  // position.
  for (int i = 0; i < summary.GetCount();) {
    const CGraphComment* item = summary.GetAt(i);
    if (item && CReportTemplate::MatchHeaderKey(item->m_strLabel) >= 0) {
      summary.RemoveAt(i);
    } else {
      ++i;
    }
  }
  for (const HeaderKey& key : kHeaderKeys) {
    // CALINFO items were removed above but get no replacement, and a job entry the graph lacks is
    // skipped too.
    if (const std::u16string* value = key.jobEntry == kNoValue ? nullptr : ValueOf(graph, key.jobEntry)) {
      summary.Add(key.key, *value);
    }
  }
}

// The graph values the header items of a loaded job summary carry.
void ApplyHeaderItems(const CGraphCommentsCollect& summary, CGraph& graph) {
  // Sized before the loop so that ValueOf finds a place for entries 0 to 9 even in a graph that
  // held fewer.
  graph.m_aryDetails.resize(kTemplateJobEntries);
  for (int i = 0; i < summary.GetCount(); ++i) {
    const CGraphComment* item = summary.GetAt(i);
    if (!item) continue;
    const int key = CReportTemplate::MatchHeaderKey(item->m_strLabel);
    // Values without an item in the summary stay as they were; if two items match the same key,
    // the later one wins.
    if (key < 0 || kHeaderKeys[static_cast<std::size_t>(key)].jobEntry == kNoValue) continue;
    *ValueOf(graph, kHeaderKeys[static_cast<std::size_t>(key)].jobEntry) = item->m_strText;
  }
}

// The folder a template names, when it exists: with one trailing "\".
std::optional<std::u16string> ExistingFolder(const std::u16string& folder) {
  // "C:\Jobs" and "C:\Jobs\" both come back as "C:\Jobs\" when the folder exists; a name of one
  // character or none is refused.
  if (folder.size() <= 1) return std::nullopt;
  const bool slashed = folder.back() == u'\\';
  const std::u16string bare = slashed ? folder.substr(0, folder.size() - 1) : folder;
  std::error_code ec;
  if (!std::filesystem::is_directory(NativeOf(StoredOfWide(bare)), ec)) {
    return std::nullopt;
  }
  return slashed ? folder : folder + u"\\";
}

}  // namespace

// A label matches when it begins with a key in any letter case: "Remarks" gives 1, and "Wo 12"
// gives 7. The first matching row wins, and -1 means that none did.
int CReportTemplate::MatchHeaderKey(const std::u16string& label) {
  for (std::size_t k = 0; k < kHeaderKeys.size(); ++k) {
    const std::u16string_view key = kHeaderKeys[k].key;
    if (label.size() < key.size()) continue;
    bool match = true;
    for (std::size_t i = 0; i < key.size() && match; ++i) match = Upper(label[i]) == key[i];
    if (match) return static_cast<int>(k);
  }
  return -1;
}

void CReportTemplate::SerializeReportTemplate(platform::Archive& ar, ReportTemplateParts& parts,
                                              std::int32_t& dataKind, std::u16string& folder) {
  // Without a graph nothing is read or written, and no error is raised.
  if (!parts.graph) return;
  if (ar.isStoring()) {
    Store(ar, parts, dataKind, folder);
  } else {
    LoadInto(ar, parts, dataKind, folder);
  }
}

void CReportTemplate::Store(platform::Archive& ar, ReportTemplateParts& parts, std::int32_t dataKind,
                            const std::u16string& folder) {
  // LoadInto reads these four values and the folder in exactly this order, so both must change
  // together.
  ar << kTagTEMP << kTagLATE << kVersion << dataKind;
  ar.writeWideString(folder);
  parts.graph->SerializeSettings(ar);
  if (parts.includeJobSummary) {
    parts.jobSummary.Serialize(ar);
    return;
  }
  // The header items go into a copy, so saving a template leaves the document's own job summary
  // alone.
  CGraphCommentsCollect summary(parts.jobSummary);
  summary.m_nTimedForm = parts.jobSummary.m_nTimedForm;
  MapHeaderItems(*parts.graph, summary);
  summary.Serialize(ar);
}

void CReportTemplate::LoadInto(platform::Archive& ar, ReportTemplateParts& parts, std::int32_t& dataKind,
                               std::u16string& folder) {
  // The second tag is read only when the first one fits; the exception leaves before any part has
  // changed.
  if (ar.read<std::uint32_t>() != kTagTEMP || ar.read<std::uint32_t>() != kTagLATE) {
    throw platform::ArchiveError(platform::ArchiveError::Cause::BadFormat, "not a report template");
  }
  // The version is read only to step past it; it does not affect what follows.
  ar.read<std::uint32_t>();
  const auto kind = ar.read<std::int32_t>();
  std::u16string folderRead = ar.readWideString();
  // Copied from the present graph, so anything the settings do not cover survives the final
  // assignment.
  CGraph graph(*parts.graph);
  graph.SerializeSettings(ar);
  CGraphCommentsCollect summary;
  summary.Serialize(ar);
  if (!parts.includeJobSummary) ApplyHeaderItems(summary, graph);

  *parts.graph = graph;
  // The loaded summary replaces the document's in both modes; the include setting only decides
  // whether its header items also reach the graph.
  parts.jobSummary.SwapItems(summary);
  parts.jobSummary.m_nTimedForm = summary.m_nTimedForm;
  dataKind = kind;
  folder = std::move(folderRead);
}

bool CReportTemplate::LoadReportTemplate(const std::filesystem::path& path, ReportTemplateParts& parts,
                                         std::int32_t& dataKind, std::u16string& folder) {
  std::u16string folderRead;
  if (!LoadArchiveFile(
          path, [&](platform::Archive& ar) { SerializeReportTemplate(ar, parts, dataKind, folderRead); },
          kLoadFailedText)) {
    return false;
  }
  // The caller's folder is replaced only by one that exists on this machine; otherwise it keeps
  // its value and the load still succeeds.
  if (auto existing = ExistingFolder(folderRead)) folder = *existing;
  return true;
}

bool CReportTemplate::SaveReportTemplate(const std::filesystem::path& path, ReportTemplateParts& parts,
                                         std::int32_t dataKind, const std::u16string& folder) {
  // A copy, because the shared routine takes the folder by changeable reference for the sake of
  // loading.
  std::u16string folderToWrite = folder;
  return SaveArchiveFile(
      path, [&](platform::Archive& ar) { SerializeReportTemplate(ar, parts, dataKind, folderToWrite); },
      kSaveFailedText);
}

}  // namespace krreport
