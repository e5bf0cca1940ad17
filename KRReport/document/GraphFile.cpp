/*
 * Writes and reads the graph file as one fixed sequence of fields, in which the version number
 * decides which sections exist. Store writes straight from the document's parts. Load works on a
 * Staged holder: ReadGraphs fills its graph, and Adopt moves everything across after the last
 * field has been read. A section added to one direction needs the same place and the same version
 * limit in the other.
 */
#include "KRReport/document/GraphFile.h"

#include <memory>
#include <optional>
#include <utility>

#include "KRReport/comments/CGraphCommentsCollect.h"
#include "KRReport/data/CReportData.h"
#include "KRReport/files/OpenFailure.h"
#include "KRReport/graph/CGraph.h"
#include "KRReport/graph/GraphTags.h"
#include "platform/messagebox/Prompter.h"

namespace krreport {
namespace {

// Four tags are accepted on reading, while Store writes PRNG alone; the tag read also steers how
// the report data and graphs are read.
bool IsGraphFileTag(std::uint32_t tag) {
  return tag == kTagPRNG || tag == kTagORNG || tag == kTagNRNG || tag == kTagMRNG;
}

// The smallest graph record (version 0 with empty strings).
constexpr std::size_t kMinGraphRecord = 4 + 2 + 2 + 6 * 4 + 16 + 64 + 92;

}  // namespace

// The optional members stay empty when the file's version lacks the section, and Adopt then leaves
// the document's own values alone.
struct CGraphFile::Staged {
  std::int32_t dataVersion = 0;
  double reservedFactor = 0.0;
  std::u16string rawDataPath;
  std::unique_ptr<CReportData> reportData = std::make_unique<CReportData>();
  std::optional<CGraph> graph;
  std::optional<CGraphCommentsCollect> jobSummary;
  std::optional<std::pair<double, double>> bottomHole;
  std::optional<CGraphCommentsCollect> events;
};

void CGraphFile::Store(platform::Archive& ar, GraphFileParts& parts, GraphFileFormat format) {
  ar.write<std::uint32_t>(kTagPRNG);
  // Both version fields are set before any section is written because the graph records below are
  // laid out by dataVersion.
  parts.versionToWrite = format == GraphFileFormat::Original ? kOriginalVersion : kCurrentVersion;
  parts.dataVersion = parts.versionToWrite;
  ar.write<std::int32_t>(parts.versionToWrite);
  ar.write<double>(parts.reservedFactor);
  ar.writeWideString(parts.rawDataPath);
  parts.reportData.SerializeByVersion(ar, "PRNG");
  ar.write<std::uint32_t>(static_cast<std::uint32_t>(parts.graphs.size()));
  for (CGraph* graph : parts.graphs) graph->SerializeRecord(ar, parts.dataVersion);
  parts.jobSummary.Serialize(ar);
  // Version 5 stops here; version 7 goes on with two zero doubles and the events, which Load
  // expects from versions 6 and 7 on.
  if (parts.versionToWrite > 6) {
    ar.write<double>(0.0);
    ar.write<double>(0.0);
    parts.events.m_nTimedForm = 1;
    parts.events.Serialize(ar);
  }
}

bool CGraphFile::Load(platform::Archive& ar, GraphFileParts& parts) {
  const auto tag = ar.read<std::uint32_t>();
  if (!IsGraphFileTag(tag)) {
    const std::string text = parts.pathName.empty() ? std::string(kInvalidFileText)
                                                    : OpenFailureText(parts.pathName, kInvalidFileText, {});
    platform::messageBox(text, platform::mb::OK | platform::mb::ICONSTOP);
    return false;
  }
  Staged staged;
  staged.dataVersion = ar.read<std::int32_t>();
  staged.reservedFactor = ar.read<double>();
  staged.rawDataPath = ar.readWideString();
  if (staged.dataVersion == 0) {
    staged.reportData->SerializeAdvanceOnly(ar);
  } else {
    staged.reportData->SerializeByVersion(ar, FileTagText(tag));
  }
  // Starts from a copy of the first view's graph, so whatever the record does not set keeps its
  // present value.
  if (!parts.graphs.empty()) staged.graph.emplace(*parts.graphs.front());
  ReadGraphs(ar, tag, staged);
  if (staged.dataVersion >= 3) staged.jobSummary.emplace().Serialize(ar);
  if (staged.dataVersion >= 6) {
    // Read in its own statement so that the depth is taken from the file before the gravity,
    // whatever order arguments are evaluated in.
    const auto depth = ar.read<double>();
    staged.bottomHole.emplace(depth, ar.read<double>());
  }
  if (staged.dataVersion >= 7) staged.events.emplace().Serialize(ar);
  Adopt(parts, staged);
  return true;
}

void CGraphFile::ReadGraphs(platform::Archive& ar, std::uint32_t tag, Staged& staged) {
  const auto count = ar.read<std::uint32_t>();
  // Checks the count against 204 bytes a record, the sum of kMinGraphRecord, before the loop
  // relies on it.
  ar.requireItems(count, kMinGraphRecord);
  for (std::uint32_t i = 0; i < count; ++i) {
    // A document has one view; further records are read past.
    CGraph spare;
    CGraph& graph = (i == 0 && staged.graph) ? *staged.graph : spare;
    graph.m_pReportData = staged.reportData.get();
    graph.m_nDocTag = tag;
    graph.SerializeRecord(ar, staged.dataVersion);
  }
}

void CGraphFile::Adopt(GraphFileParts& parts, Staged& staged) {
  parts.dataVersion = staged.dataVersion;
  parts.reservedFactor = staged.reservedFactor;
  parts.rawDataPath = std::move(staged.rawDataPath);
  parts.reportData.SwapContents(*staged.reportData);
  if (staged.graph && !parts.graphs.empty()) {
    // The staged report data dies with the holder, so the pointer must be turned to the document's
    // data before the graph is copied over.
    staged.graph->m_pReportData = &parts.reportData;
    *parts.graphs.front() = *staged.graph;
  }
  if (staged.jobSummary) {
    // The swap leaves the old items to be destroyed with the holder; the timed form is carried
    // over separately.
    parts.jobSummary.SwapItems(*staged.jobSummary);
    parts.jobSummary.m_nTimedForm = staged.jobSummary->m_nTimedForm;
  }
  if (staged.bottomHole) std::tie(parts.fluidDepth, parts.specificGravity) = *staged.bottomHole;
  if (staged.events) {
    parts.events.SwapItems(*staged.events);
    parts.events.m_nTimedForm = staged.events->m_nTimedForm;
  }
}

}  // namespace krreport
