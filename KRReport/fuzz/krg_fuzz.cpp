// Opening any bytes as a whole graph file: a refused or damaged file changes
// nothing of the document; a loaded one saves a file that opens again.
#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"
#include "KRReport/comments/CGraphCommentsCollect.h"
#include "KRReport/files/GraphFile.h"
#include "KRReport/graph/CGraph.h"

namespace {

// Keeps one object for every part of a graph file, so that Save and Open work on the same state.
struct Document {
  std::int32_t versionToWrite = 7;
  std::int32_t dataVersion = 0;
  double reserved = 1.0;
  std::u16string rawPath;
  krreport::CReportData data;
  krreport::CGraph graph;
  krreport::CGraphCommentsCollect jobSummary;
  double fluidDepth = 0.0;
  double gravity = 1.0;
  krreport::CGraphCommentsCollect events;

  // CGraph's constructor leaves m_pReportData null, so the graph is pointed at this document's own
  // data once both members exist.
  Document() { graph.m_pReportData = &data; }
  krreport::GraphFileParts Parts() {
    return {versionToWrite, dataVersion, reserved, rawPath, data, {&graph},
            jobSummary,     fluidDepth,  gravity,  events,  ""};
  }
  platform::Archive::Bytes Save() {
    platform::Archive ar = platform::Archive::forStoring();
    krreport::GraphFileParts parts = Parts();
    krreport::CGraphFile::Store(ar, parts, krreport::GraphFileFormat::Current);
    return ar.bytes();
  }
  bool Open(const platform::Archive::Bytes& bytes) {
    platform::Archive ar = platform::Archive::forLoading(bytes);
    krreport::GraphFileParts parts = Parts();
    return krreport::CGraphFile::Load(ar, parts);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  krreport::fuzz::Setup();
  Document doc;
  // The untouched document is kept as stored bytes, which lets a later comparison cover whatever a
  // store writes without comparing members one by one.
  const platform::Archive::Bytes before = doc.Save();
  // Stays false when Load throws, so an exception and a plain refusal go through the same
  // unchanged-document check.
  bool opened = false;
  try {
    opened = doc.Open(platform::Archive::Bytes(data, data + size));
  } catch (const platform::ArchiveError&) {
  }
  if (!opened) {
    if (doc.Save() != before) std::abort();
    return 0;
  }
  // A load must leave the graph on this document's data, not on another holder.
  if (doc.graph.m_pReportData != &doc.data) std::abort();
  krreport::fuzz::ReadEverySample(doc.data);
  Document again;
  try {
    // Only success is required of the second load; the bytes of the two documents are not
    // compared.
    if (!again.Open(doc.Save())) std::abort();
  } catch (const platform::ArchiveError&) {
    std::abort();
  }
  return 0;
}
