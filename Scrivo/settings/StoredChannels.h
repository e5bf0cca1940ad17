#pragma once
// The channel entries' nine stored fields between the settings file and the
// channel list.

#include <vector>

#include "Scrivo/channels/DATASETTINGS_T.h"
#include "Scrivo/settings/SettingsFile.h"

namespace scrivo {

std::vector<StoredChannel> StoredChannelsOf(const std::vector<DATASETTINGS_T>& list);
// Stored entry i replaces those fields of entry i of a freshly built list;
// stored entries past the list's end are dropped.
void ApplyStoredChannels(const std::vector<StoredChannel>& stored, std::vector<DATASETTINGS_T>& list);

}  // namespace scrivo
