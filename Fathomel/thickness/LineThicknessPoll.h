#pragma once
// What the depth document does with the line-thickness unit when the "Auto
// Detect LTU" box is set: opens it at start (command 1, a second's pause, the
// sampling speed), takes its latest reading in millimetres on every step or
// tries to open it again, sends the set-up again when the speed changes, and
// closes it at the end.

#include <cstdint>
#include <optional>

#include "Fathomel/thickness/CMatTool.h"

namespace fathomel {

class LineThicknessPoll {
 public:
  using Sleep = void (*)(std::uint32_t milliseconds);
  static constexpr std::uint32_t kSetUpPauseMs = 1000;
  static constexpr float kMillimetresPerInch = 25.4f;

  // `unit` nullptr: theMatTool; `sleep` nullptr: a real pause.
  explicit LineThicknessPoll(CMatTool* unit = nullptr, Sleep sleep = nullptr);

  // The flag and speed of the primary encoder page.
  void Configure(bool autoDetect, std::int32_t speed);
  // Opens the unit when the flag is set; returns whether it is open.
  bool Start();
  // The 200 ms step: the reading in millimetres when the unit is open;
  // otherwise another attempt to open it (nullopt). A reading that is not
  // finite gives nullopt. A unit the link opened again by itself gets its
  // set-up again first.
  std::optional<float> Tick();
  // After the settings sheet: a new speed is sent to an open unit without
  // opening it again (an open adds a reference that no close would drop).
  void OnSettingsAccepted(bool autoDetect, std::int32_t speed);
  // Drops the document's reference.
  void Close();

  bool IsOpened() const { return m_bOpened; }
  CMatTool& Unit() const { return *m_pUnit; }

 private:
  void SendSetUp();

  CMatTool* m_pUnit;
  Sleep m_sleep;
  bool m_bAutoDetect = false;
  std::int32_t m_nSpeed = -1;
  bool m_bOpened = false;
  std::uint32_t m_nReconnections = 0;  // the unit's count at its last set-up
};

}  // namespace fathomel
