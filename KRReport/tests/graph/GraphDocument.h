#pragma once
// The pieces a report document hands to the graph file, held as the document
// holds them, for the file's tests and fuzz harness.

#include <cstdint>
#include <string>

#include "KRReport/comments/CGraphCommentsCollect.h"
#include "KRReport/data/CReportData.h"
#include "KRReport/document/GraphFile.h"
#include "KRReport/graph/CGraph.h"

namespace krreport::graphfixtures {

struct GraphDocument {
  std::int32_t versionToWrite = 7;
  std::int32_t dataVersion = 0;
  double reserved = 1.0;
  std::u16string rawPath;
  CReportData data;
  CGraph graph;
  CGraphCommentsCollect jobSummary;
  double fluidDepth = 0.0;
  double gravity = 1.0;
  CGraphCommentsCollect events;

  GraphDocument() { graph.m_pReportData = &data; }
  GraphFileParts Parts() {
    return {versionToWrite, dataVersion, reserved, rawPath, data, {&graph},
            jobSummary,     fluidDepth,  gravity,  events,  ""};
  }
  bool Load(const platform::Archive::Bytes& bytes) {
    platform::Archive ar = platform::Archive::forLoading(bytes);
    GraphFileParts parts = Parts();
    return CGraphFile::Load(ar, parts);
  }
  platform::Archive::Bytes Save(GraphFileFormat format = GraphFileFormat::Current) {
    platform::Archive ar = platform::Archive::forStoring();
    GraphFileParts parts = Parts();
    CGraphFile::Store(ar, parts, format);
    return ar.bytes();
  }
};

}  // namespace krreport::graphfixtures
