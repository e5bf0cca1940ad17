#pragma once
// Which channels the five live graph panes carry per data type, their
// set-up from the channel list, the feed of one written record, and the
// time frame choices.

#include <cstdint>
#include <span>
#include <vector>

#include "Scrivo/channels/DATASETTINGS_T.h"
#include "Scrivo/display/GraphTraces.h"

namespace scrivo::live {

inline constexpr int kGraphPanes = 5;

// How many panes, from pane 0, data type `dataType` uses.
int PaneCount(int dataType);
// Whether data type `dataType` uses pane 0 to 4.
bool PaneUsed(int dataType, int pane);
// Whether a channel of `kind` belongs in `pane`: a data type of several
// panes gives each one kind (pressure, second pressure, temperature, second
// temperature, tach); the others put every kind from 2 to 29 in pane 0.
bool PaneTakesKind(int dataType, int pane, int kind);
// Whether the data type's panes carry one channel each, selected at set-up
// (those of several panes).
bool SingleChannelPanes(int dataType);

// One pane's traces from the channel list: every graphed entry of its
// kinds, in list order. In a data type of one pane each entry takes its
// trace index in `nTrace`.
void SetupPane(GraphTraces& graph, int dataType, int pane, std::vector<DATASETTINGS_T>& entries,
               int timeFrame, int width, int height);
// One written record: the graphed entries' last values and the Time
// entry's head, then the commit.
void FeedPane(GraphTraces& graph, int dataType, int pane, const std::vector<DATASETTINGS_T>& pass);

struct TimeFrameChoice {
  const char* text;
  int seconds;
};
// "30 Sec" to "1 Hour", in the dialog's order.
std::span<const TimeFrameChoice> TimeFrameChoices();
// The index of the choice of `seconds`, -1 for none.
int TimeFrameChoiceOf(int seconds);
// A stored time frame within the choices' range: 0 (or a damaged value)
// would give a span of nothing, a huge one an unbounded history.
int ClampTimeFrame(std::uint32_t stored);

}  // namespace scrivo::live
