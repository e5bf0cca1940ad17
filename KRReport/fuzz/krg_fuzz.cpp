// Opening any bytes as a whole graph file: a refused or damaged file changes
// nothing of the document; a loaded one saves a file that opens again.
#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"
#include "KRReport/tests/graph/GraphDocument.h"

using Document = krreport::graphfixtures::GraphDocument;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  krreport::fuzz::Setup();
  Document doc;
  const platform::Archive::Bytes before = doc.Save();
  bool opened = false;
  try {
    opened = doc.Load(platform::Archive::Bytes(data, data + size));
  } catch (const platform::ArchiveError&) {
  }
  if (!opened) {
    if (doc.Save() != before) std::abort();
    return 0;
  }
  if (doc.graph.m_pReportData != &doc.data) std::abort();
  krreport::fuzz::ReadEverySample(doc.data);
  Document again;
  try {
    if (!again.Load(doc.Save())) std::abort();
  } catch (const platform::ArchiveError&) {
    std::abort();
  }
  return 0;
}
