// Loading any bytes as a report template (the first byte picks whether the job
// summary moves unchanged): a damaged file changes nothing; a loaded template
// saves a file that loads again.
#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"
#include "KRReport/comments/CGraphCommentsCollect.h"
#include "KRReport/document/ReportTemplate.h"
#include "KRReport/graph/CGraph.h"

namespace {

// Serialize runs in either direction, as the archive was opened, so the same call saves and loads.
struct Document {
  krreport::CGraph graph;
  krreport::CGraphCommentsCollect jobSummary;
  bool include = false;

  void Serialize(platform::Archive& ar, std::int32_t& kind, std::u16string& folder) {
    krreport::ReportTemplateParts parts{&graph, jobSummary, include};
    krreport::CReportTemplate::SerializeReportTemplate(ar, parts, kind, folder);
  }
  platform::Archive::Bytes Save() {
    // The kind and folder are locals here, so taking a snapshot cannot disturb the values the
    // caller checks after a failed load.
    platform::Archive ar = platform::Archive::forStoring();
    std::int32_t kind = 1;
    std::u16string folder;
    Serialize(ar, kind, folder);
    return ar.bytes();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  krreport::fuzz::Setup();
  if (size == 0) return 0;
  Document doc;
  doc.include = data[0] & 1;
  // One job entry gives the starting document content that a failed load could lose or change.
  doc.jobSummary.Add(u"Operator", u"Kim");
  const platform::Archive::Bytes before = doc.Save();
  std::int32_t kind = 0;
  std::u16string folder;
  // The first byte was spent on the include flag, so the template starts at the second; an input
  // of one byte loads an empty archive.
  platform::Archive ar = platform::Archive::forLoading(platform::Archive::Bytes(data + 1, data + size));
  try {
    doc.Serialize(ar, kind, folder);
  } catch (const platform::ArchiveError&) {
    // The outputs count as part of the document: kind must still be 0 and folder empty after a
    // throw.
    if (doc.Save() != before || kind != 0 || !folder.empty()) std::abort();
    return 0;
  }
  Document again;
  again.include = doc.include;
  platform::Archive saved = platform::Archive::forLoading(doc.Save());
  try {
    again.Serialize(saved, kind, folder);
  } catch (const platform::ArchiveError&) {
    // The bytes come from the document's own save, so a refusal here is a failure, unlike a
    // refusal of the raw input.
    std::abort();
  }
  return 0;
}
