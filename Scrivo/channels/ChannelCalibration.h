#pragma once
// Keeps the channel entries and the calibration template in step: at start
// the two are merged both ways and every device loads its calibration; when a
// gauge program reports that its device or calibration changed (notice 100)
// or that its calibration or title was set (notice 101), the template is
// merged again and that program's channel reloaded or relabelled. Runs on the
// main dialog's user-interface thread only.

#include <cstdint>
#include <functional>

#include "Scrivo/channels/ChannelSettings.h"

namespace scrivo {

class ChannelCalibration {
 public:
  // Refreshes the main dialog's channel captions from the entries' labels.
  using LabelRefresh = std::function<void()>;

  explicit ChannelCalibration(ChannelSettings& settings, LabelRefresh updateChannelLabels = {});

  // Entries take the template's calibration files and titles; keys the
  // template lacks get the entries' files and labels; the file is rewritten.
  void ReadCalibrationTemplate();
  // Each enabled entry with a calibration file and a device loads it.
  void InitDevices();
  // Notice 100 from the program in `slot`: re-merge and reload its channels.
  void OnCalibrationChanged(std::int64_t slot);
  // Notice 101 from the program in `slot`: re-merge and refresh the labels.
  void OnCalibrationReset(std::int64_t slot);
  // A WM_GAUGE_NOTIFY's code and slot: runs the handler of 100 or 101; false for other codes.
  bool OnGaugeNotify(std::uint64_t code, std::int64_t slot);

 private:
  void UpdateChannelLabels();

  ChannelSettings& m_settings;
  LabelRefresh m_updateChannelLabels;
};

}  // namespace scrivo
