#pragma once
// The main dialog's channel list as the program management sees it: each
// entry handed out as a GaugeChannel and its fields stored back.

#include <vector>

#include "Scrivo/channels/DATASETTINGS_T.h"
#include "Scrivo/programs/GaugeChannel.h"

namespace scrivo {

class DataSettingsChannels : public GaugeChannelStore {
 public:
  explicit DataSettingsChannels(std::vector<DATASETTINGS_T>& list) : m_aryDataSettings(list) {}
  int GetSize() const override;
  GaugeChannel GetAt(int index) const override;
  void SetAt(int index, const GaugeChannel& channel) override;

 private:
  std::vector<DATASETTINGS_T>& m_aryDataSettings;
};

}  // namespace scrivo
