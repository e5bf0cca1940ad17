/*
 * Extends the last picture of a growing recording when a byte key shows that the page is otherwise
 * the same. The caller builds a key with PageKey and offers it to DrawNewSamples; on false it
 * draws the whole page and passes the key to NoteWholeDraw. The stored key and sample count
 * describe what the image already shows, so they must stay in step with it.
 */
#include "KRReport/ui/graphdraw/LiveRedraw.h"

#include <cstdint>
#include <cstring>

#include "KRReport/data/CReportData.h"
#include "KRReport/graph/CGraph.h"
#include "KRReport/ui/graphdraw/GraphDC.h"
#include "KRReport/ui/graphdraw/GraphPainter.h"
#include "platform/files/Archive.h"

namespace krreport {
namespace {

// Copies the raw bytes of the value, so T must be plain data; a type owning memory would add its
// pointers instead of its contents.
template <class T>
void Append(std::vector<std::uint8_t>& key, const T& value) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
  key.insert(key.end(), bytes, bytes + sizeof(T));
}

// Which object the graph points to (its address, not its contents).
void AppendAddress(std::vector<std::uint8_t>& key, const void* object) {
  Append(key, reinterpret_cast<std::uintptr_t>(object));
}

}  // namespace

std::vector<std::uint8_t> LiveRedraw::PageKey(const CGraph& graph, const RECT& page, std::uint32_t extra) {
  platform::Archive ar = platform::Archive::forStoring();
  graph.WriteRecordFields(ar);
  std::vector<std::uint8_t> key = ar.bytes();
  Append(key, page);
  Append(key, extra);
  AppendAddress(key, graph.m_pReportData);
  AppendAddress(key, graph.m_pJobComments);
  AppendAddress(key, graph.m_pEvents);
  Append(key, graph.m_bShowReadout);
  Append(key, graph.m_nFirstSample);
  // The first sample's time is added because another recording could sit at the same address. The
  // sample count is not appended, since growth alone must leave the key equal.
  if (graph.m_pReportData != nullptr) {
    Append(key, graph.m_pReportData->m_ftFirst);
    Append(key, graph.GetDataKind());
  }
  return key;
}

void LiveRedraw::NoteWholeDraw(CGraph& graph, std::vector<std::uint8_t> key) {
  m_key = std::move(key);
  m_nDrawnSamples = graph.m_pReportData != nullptr ? graph.m_pReportData->GetSampleCount() : 0;
}

bool LiveRedraw::DrawNewSamples(CGraph& graph, QImage& image, const std::vector<std::uint8_t>& key) {
  // An empty key means that no whole draw was noted or that Forget was called.
  if (m_key.empty() || key != m_key || graph.m_pReportData == nullptr) return false;
  // The read-out box follows the samples; it is drawn with the page.
  if (graph.m_bShowReadout != 0) return false;
  const int count = graph.m_pReportData->GetSampleCount();
  // Fewer samples than drawn cannot be shown by adding to the picture. An equal count is a success
  // with nothing to do.
  if (count < m_nDrawnSamples) return false;
  if (count == m_nDrawnSamples) return true;
  // Each trace goes on from its last drawn sample, so the join is drawn again.
  const std::int32_t first = graph.m_nFirstSample;
  // With 100 samples drawn this starts at index 99. The maximum keeps a later start set by the
  // graph and avoids -1 when nothing was drawn yet.
  graph.m_nFirstSample = std::max(first, m_nDrawnSamples - 1);
  {
    platform::GdiPainter painter(image);
    GraphDC dc(painter);
    GraphPainter(graph, dc).DrawTraces(graph.m_rcPlot);
  }
  // The field is part of the page key, so leaving it raised would make the next key differ and
  // force a whole draw.
  graph.m_nFirstSample = first;
  m_nDrawnSamples = count;
  return true;
}

}  // namespace krreport
