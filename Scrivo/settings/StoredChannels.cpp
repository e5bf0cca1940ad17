/*
 * Copies nine fields per channel between the live channel list and the records kept in the
 * settings file. Entries are matched by position alone, so the list must be in the same order when
 * saved and when restored. Other members of a live entry are not touched.
 */
#include "Scrivo/settings/StoredChannels.h"

#include <algorithm>

namespace scrivo {

std::vector<StoredChannel> StoredChannelsOf(const std::vector<DATASETTINGS_T>& list) {
  std::vector<StoredChannel> stored;
  stored.reserve(list.size());
  for (const DATASETTINGS_T& e : list) {
    // The initialiser is positional, so its order must follow the declaration of StoredChannel.
    // Negative values wrap to unsigned here and come back unchanged through the casts in
    // ApplyStoredChannels.
    stored.push_back({static_cast<std::uint32_t>(e.nKind), static_cast<std::uint32_t>(e.nUnit),
                      static_cast<std::uint32_t>(e.bGaugeOpen), static_cast<std::uint32_t>(e.bHasGauge),
                      static_cast<std::uint32_t>(e.bEnabled), static_cast<std::uint32_t>(e.bGraph),
                      e.crColour, static_cast<std::uint32_t>(e.nTrace), static_cast<std::uint32_t>(e.nSlot)});
  }
  return stored;
}

void ApplyStoredChannels(const std::vector<StoredChannel>& stored, std::vector<DATASETTINGS_T>& list) {
  // With 3 stored entries and a list of 5, the last two keep their freshly built values; the list
  // is never resized.
  for (std::size_t i = 0; i < std::min(stored.size(), list.size()); ++i) {
    const StoredChannel& s = stored[i];
    DATASETTINGS_T& e = list[i];
    e.nKind = static_cast<std::int32_t>(s.nKind);
    e.nUnit = static_cast<std::int32_t>(s.nUnit);
    e.bGaugeOpen = static_cast<std::int32_t>(s.bGaugeOpen);
    e.bHasGauge = static_cast<std::int32_t>(s.bHasGauge);
    e.bEnabled = static_cast<std::int32_t>(s.bEnabled);
    e.bGraph = static_cast<std::int32_t>(s.bGraph);
    e.crColour = s.crColour;
    e.nTrace = static_cast<std::int32_t>(s.nTrace);
    e.nSlot = static_cast<std::int32_t>(s.nSlot);
  }
}

}  // namespace scrivo
