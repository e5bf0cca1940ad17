#pragma once
// The "SingleWinchFlag" marker (REG_DWORD under the program's settings key
// + "\WinchControl", current user): set while a weight program holds the
// winch control. The instance that takes it clears it when its window closes.

#include <cstdint>
#include <functional>
#include <string>

namespace heftor {

class WinchSetting {
 public:
  explicit WinchSetting(std::string settingsKey);

  // ReadWinchSetting: the marker, 0 when missing or unreadable.
  std::int32_t Read() const;
  // WriteWinchSetting; silent when the key can be neither opened nor created.
  void Write(std::int32_t value) const;

  // At the window's start: takes the marker when it is clear, or when it is
  // set and no other weight program runs (`runningCopies` counts them, this
  // one included; asked only when the marker is set); returns the window's
  // copy (0: this instance holds the marker).
  std::int32_t TakeAtStart(const std::function<int()>& runningCopies) const;
  // At the window's end: clears the marker when this instance holds it.
  void ReleaseAtEnd(std::int32_t copy) const;

  std::string KeyPath() const { return m_strKey; }

 private:
  std::string m_strKey;
};

}  // namespace heftor
