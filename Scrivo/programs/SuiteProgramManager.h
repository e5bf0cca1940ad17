#pragma once
// The main dialog's management of the gauge programs of its channels: the
// nine gauge buttons with their 500 ms lock-out, opening (starting or
// adopting) and closing a channel's program, the programs of the configured
// channels at start, the close-all question's two steps, and the receiving
// side of WM_GAUGE_NOTIFY. Everything runs on the dialog's thread.
//
// The process-ID map is changed one slot at a time under its mutex, so a
// program that writes its own slot meanwhile is never undone. A process id
// counts as a channel's program only while it runs under that program's
// name.

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "Scrivo/programs/GaugeChannel.h"
#include "Scrivo/programs/SuiteProcesses.h"
#include "shared/blocks/CSharedProcessIDMap.h"

namespace scrivo {

class SuiteProgramManager {
 public:
  static constexpr int kGaugeButtons = 9;
  static constexpr int kFirstGaugeButton = 1065;
  static constexpr std::chrono::milliseconds kLockOut{500};
  static constexpr const char* kCloseAllQuestion =
      "Do you want to close all other Korvane programs before closing Scrivo?";

  struct Services {
    std::function<void(const std::string&)> eventLog;
    // The settings file is saved after a button changed a program's state.
    std::function<void()> saveSettings;
    // The flow device of channel entry `index` resets its total.
    std::function<void(int index)> resetFlowTotal;
    // Notices 100 and 101 with the sender's slot.
    std::function<void(int slot)> onCalibrationChanged;
    std::function<void(int slot)> onCalibrationReset;
    std::function<std::chrono::steady_clock::time_point()> now = std::chrono::steady_clock::now;
  };

  SuiteProgramManager(GaugeChannelStore& channels, korvane::CSharedProcessIDMap& map,
                      const SuiteProcesses& processes, Services services);

  // Opens or closes the program of entry `index`; true when the channel is
  // now as asked, false when nothing could be done (also for index -1).
  bool LaunchGauge(bool open, int index);
  // A click on gauge button `position` (0 to 8).
  void OnGaugeButton(int position);
  int FindEntryByButton(int position) const;
  // At the dialog's start: adopt the running programs, start the open ones.
  void OpenConfiguredGauges();
  bool NoSuiteProgramRunning() const;
  void CloseAllGauges();
  // The close's question: asked only while another suite program runs; on
  // Yes every open program of the channels is closed.
  void AskToCloseAllGauges();
  // The icon resource of each button position (0 none): the kind of entry position + 2.
  std::array<int, kGaugeButtons> SetGaugeButtonIcons() const;

  // WM_GAUGE_NOTIFY: code 100 to 104, the sender's slot; always 0.
  std::int64_t OnGaugeNotify(std::uint64_t code, std::int64_t slot);
  void GaugeOpened(int slot);
  void GaugeClosed(int slot);
  void ResetGaugeValue(int slot);

  // The last step of the dialog's close: notices are ignored from now on.
  void SetClosing() { m_bClosing = true; }
  bool LockOutRunning() const;
  // The check members of the nine buttons (1 = its program is open).
  const std::array<int, kGaugeButtons>& GaugeChecks() const { return m_aryGaugeCheck; }

 private:
  bool OpenGauge(GaugeChannel& e, int index);
  bool CloseGauge(GaugeChannel& e, int index);
  void AdoptOrStart(GaugeChannel& e, int index, const korvane::ProcessIDMapBlock& ids);
  // The first entry that `matches`, -1 when none does.
  int FirstEntry(const std::function<bool(const GaugeChannel&)>& matches) const;
  std::uint32_t SlotId(int slot) const;
  bool IsProgramOfKind(std::uint32_t processId, int kind) const;
  std::optional<std::uint32_t> StartProgramOfKind(int kind) const;
  void SetCheck(const GaugeChannel& e, bool checked);
  void Log(const std::string& text) const;

  GaugeChannelStore& m_channels;
  korvane::CSharedProcessIDMap& m_map;
  const SuiteProcesses& m_processes;
  Services m_services;
  std::array<int, kGaugeButtons> m_aryGaugeCheck{};
  std::chrono::steady_clock::time_point m_lockOutEnd{};
  bool m_bClosing = false;
};

}  // namespace scrivo
