#pragma once
// A graph of the synthetic recording with four traces, drawn onto images at
// a chosen resolution.

#include <QImage>
#include <memory>

#include "KRReport/datatypes/TraceDataTypes.h"
#include "KRReport/graph/CGraph.h"
#include "KRReport/tests/graphdraw/SyntheticRecording.h"
#include "KRReport/ui/graphdraw/GraphRender.h"

namespace krreport::test {

constexpr std::uint32_t kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x008000, kMagenta = 0xFF00FF;

// Tension (left outer), pressure (right outer, dashed), depth (left inner) and
// temperature (right inner, dotted), the window fitted to the data.
inline std::unique_ptr<CGraph> FourTraceGraph(CReportData& data) {
  TraceDataTypeLists().Build(TraceChannelNames{}, korvane::calibration::CCalibrationTemplate{});
  auto graph = std::make_unique<CGraph>();
  graph->m_pReportData = &data;
  struct Trace {
    std::uint32_t code, line, colour;
    double low, high;
  };
  const Trace traces[] = {
      {4, 0, kRed, 0, 2500}, {1, 2, kBlue, 0, 5000}, {5, 0, kGreen, 0, 10000}, {3, 1, kMagenta, 0, 100}};
  for (int s = 0; s < CGraph::kSlotCount; ++s) {
    GRAPHAXIS_T& axis = graph->m_axis[s];
    axis.AxisType = traces[s].code;
    axis.LineType = traces[s].line;
    axis.Color = traces[s].colour;
    axis.LowerLimit = traces[s].low;
    axis.UpperLimit = traces[s].high;
  }
  graph->m_strTitle = u"Well 7 logging run";
  graph->m_aryDetails = {u"Korvane Services", u"Lease 12-B", u"2026-12-17", u"2026-12-01",
                         u"A. Crew",          u"B. Witness", u"T-4471"};
  graph->m_strRemark = u"Synthetic recording";
  graph->m_bShowLegend = 1;
  graph->SetTimeRangeFromData();
  graph->FitTimeAxis(data.m_ftFirst, data.m_ftLast);
  return graph;
}

// A white image of the page size at `dpi`, the graph drawn over all of it.
inline QImage DrawnPage(CGraph& graph, int width, int height, int dpi) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  const int dotsPerMeter = static_cast<int>(dpi / 0.0254 + 0.5);
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  RenderGraph(graph, image, {0, 0, width, height});
  return image;
}

}  // namespace krreport::test
