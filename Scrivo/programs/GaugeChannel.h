#pragma once
// What the program management reads and writes of a channel entry. The main
// dialog's channel list hands entries out by copy and takes them back
// ("the entry is stored"), so this view is copied in and out the same way.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace scrivo {

struct GaugeChannel {
  int nKind = 0;                  // the channel kind, also its GaugeSlot
  int bHasGauge = 0;              // the channel has a program and a gauge button
  int bGaugeOpen = 0;             // its program is open
  std::uint32_t dwProcessId = 0;  // the program's process id, 0 none
  std::uint32_t hProcess = 0;     // the id again when the logger started it (it may end it), else 0
  int nSlot = -1;                 // the channel's place 0 to 8; its button is 1065 + nSlot
  std::string strKey;             // shown in event lines
};

// The channel list as the program management sees it.
class GaugeChannelStore {
 public:
  virtual ~GaugeChannelStore() = default;
  virtual int GetSize() const = 0;
  virtual GaugeChannel GetAt(int index) const = 0;
  virtual void SetAt(int index, const GaugeChannel& channel) = 0;
};

// A channel list of its own (tests, and the start before the main dialog).
class GaugeChannelVector : public GaugeChannelStore {
 public:
  explicit GaugeChannelVector(std::vector<GaugeChannel> channels = {}) : m_channels(std::move(channels)) {}
  int GetSize() const override { return static_cast<int>(m_channels.size()); }
  GaugeChannel GetAt(int index) const override { return m_channels.at(static_cast<std::size_t>(index)); }
  void SetAt(int index, const GaugeChannel& channel) override {
    m_channels.at(static_cast<std::size_t>(index)) = channel;
  }

 private:
  std::vector<GaugeChannel> m_channels;
};

}  // namespace scrivo
