/*
 * Picks the channel entries that a live graph pane draws and passes them to that pane's
 * GraphTraces. SetupPane builds the traces and must run before FeedPane, because a value whose
 * kind has no trace is dropped. Both use the same Graphed filter, so set-up and feed agree on the
 * entries as long as their graph flags and kinds agree.
 */
#include "Scrivo/display/GraphPanes.h"

#include <algorithm>

#include "Scrivo/channels/ChannelKind.h"
#include "Scrivo/channels/DataType.h"

namespace scrivo::live {
namespace {

// Indexed by pane number, and consulted only for data types with more than one pane.
constexpr int kPaneKinds[kGraphPanes] = {kKindPressure, kKindPressure2, kKindTemperature, kKindTemperature2,
                                         kKindTach};

constexpr TimeFrameChoice kChoices[] = {{"30 Sec", 30},   {"1 Min", 60},    {"5 Min", 300},
                                        {"10 Min", 600},  {"15 Min", 900},  {"20 Min", 1200},
                                        {"30 Min", 1800}, {"45 Min", 2700}, {"1 Hour", 3600}};

bool Graphed(const DATASETTINGS_T& e, int dataType, int pane) {
  return e.bGraph != 0 && PaneTakesKind(dataType, pane, e.nKind);
}

}  // namespace

bool SingleChannelPanes(int dataType) { return PaneCount(dataType) > 1; }

int PaneCount(int dataType) { return DataTypeTraitsOf(dataType).nGraphPanes; }

bool PaneUsed(int dataType, int pane) { return pane >= 0 && pane < PaneCount(dataType); }

bool PaneTakesKind(int dataType, int pane, int kind) {
  // This test also keeps a negative pane from indexing kPaneKinds.
  if (!PaneUsed(dataType, pane)) return false;
  if (SingleChannelPanes(dataType)) return kind == kPaneKinds[pane];
  return kind >= 2 && kind <= 29;
}

void SetupPane(GraphTraces& graph, int dataType, int pane, std::vector<DATASETTINGS_T>& entries,
               int timeFrame, int width, int height) {
  graph.SetExtent(width, height);
  graph.RemoveAllTraces();
  for (DATASETTINGS_T& e : entries) {
    if (!Graphed(e, dataType, pane)) continue;
    const auto kind = static_cast<std::uint32_t>(e.nKind);
    const int index = graph.AddTrace(kind, e.crColour);
    // Units are set by kind, so the trace must exist first.
    graph.SetTraceUnit(kind, e.nUnit, e.dUnitFactor, e.dUnitFactor2);
    if (SingleChannelPanes(dataType)) {
      graph.m_nSelectedTrace = index;
    } else {
      e.nTrace = index;
    }
  }
  graph.SetTimeFrame(timeFrame);
}

void FeedPane(GraphTraces& graph, int dataType, int pane, const std::vector<DATASETTINGS_T>& pass) {
  for (const DATASETTINGS_T& e : pass) {
    if (Graphed(e, dataType, pane)) {
      graph.SetCurrentValue(e.dValue, static_cast<std::uint32_t>(e.nKind));
    } else if (e.nKind == kKindTime) {
      graph.AddHeader({e.dwRecordCode, e.ftTime});
    }
  }
  graph.CommitSample();
}

std::span<const TimeFrameChoice> TimeFrameChoices() { return kChoices; }

int TimeFrameChoiceOf(int seconds) {
  for (std::size_t i = 0; i < std::size(kChoices); ++i) {
    if (kChoices[i].seconds == seconds) return static_cast<int>(i);
  }
  return -1;
}

int ClampTimeFrame(std::uint32_t stored) {
  // Clamping while still unsigned turns 0xFFFFFFFF into 3600; a cast first would make it negative.
  // A value such as 45 passes unchanged although it matches no choice.
  return static_cast<int>(std::clamp<std::uint32_t>(stored, 30, 3600));
}

}  // namespace scrivo::live
