/*
 * Computes where each heading, label and raw value stands in the list for the two layouts. Labels
 * and values both get their position from ValueCell, which keeps a channel label one column to the
 * left of its value. Modes other than 0 and 1 are stopped before ValueCell is reached and yield
 * empty results.
 */
#include "Scrivo/display/RawDataRows.h"

#include "Scrivo/core/MainTimerChain.h"
#include "platform/text/CLocaleText.h"

namespace scrivo {
namespace {

constexpr int kChannels = 4;
constexpr const char* kGroups[3] = {"Analog", "Digital", "Accumulator"};

// Where value `channel` of group `group` (analog, rate, count) stands.
RawListCell ValueCell(int mode, int group, int channel) {
  // Each group takes five rows, its heading and four channels: group 2, channel 3 lands in row 2 *
  // 5 + 1 + 3 = 14, the last of the fifteen.
  if (mode == 0) return {group * (kChannels + 1) + 1 + channel, 1, {}};
  // Label and value columns alternate, so group 1 has its values in column 3 and its labels in
  // column 2.
  return {channel, 2 * group + 1, {}};
}

}  // namespace

std::vector<RawListColumn> RawListColumns(int mode) {
  if (mode == 0) return {{"Channels", 80}, {"Data", 80}};
  if (mode == 1)
    return {{"Analog", 60}, {"Data", 60}, {"Digital", 60}, {"Data", 60}, {"Accumulator", 80}, {"Data", 80}};
  return {};
}

int RawListRowCount(int mode) { return mode == 0 ? 15 : mode == 1 ? kChannels : 0; }

std::vector<RawListCell> RawListLabels(int mode) {
  std::vector<RawListCell> cells;
  for (int group = 0; group < 3; ++group) {
    if (mode == 0) cells.push_back({group * (kChannels + 1), 0, kGroups[group]});
    if (mode != 0 && mode != 1) continue;
    for (int channel = 0; channel < kChannels; ++channel) {
      const RawListCell at = ValueCell(mode, group, channel);
      std::string label =
          mode == 0 ? platform::formatC("  Chn %d", channel + 1) : platform::formatC("Chn %d", channel + 1);
      cells.push_back({at.row, at.column - 1, std::move(label)});
    }
  }
  return cells;
}

std::vector<RawListCell> RawListValues(int mode, const korvane::RawAcquisitionRecord& raw) {
  std::vector<RawListCell> cells;
  if (mode != 0 && mode != 1) return cells;
  const auto texts = RawValueTexts(raw);
  std::size_t next = 0;  // the texts run group by group, as the cells do
  for (int group = 0; group < 3; ++group) {
    for (int channel = 0; channel < kChannels; ++channel) {
      RawListCell cell = ValueCell(mode, group, channel);
      cell.text = texts[next++];
      cells.push_back(std::move(cell));
    }
  }
  return cells;
}

}  // namespace scrivo
