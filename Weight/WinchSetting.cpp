/*
 * Keeps one registry flag that tells whether the winch control is taken. TakeAtStart's result must
 * go back to ReleaseAtEnd: 0 clears the flag, any other value leaves it to its holder.
 */
#include "Weight/WinchSetting.h"

#include "shared/registry/ORegistry.h"

namespace heftor {

namespace {

constexpr const char* kValueName = "SingleWinchFlag";

}  // namespace

WinchSetting::WinchSetting(std::string settingsKey) : m_strKey(std::move(settingsKey) + "\\WinchControl") {}

std::int32_t WinchSetting::Read() const {
  korvane::ORegistry key(platform::HKEY_CURRENT_USER, m_strKey, false, false);
  std::uint32_t value = 0;
  if (!key.GetKey() || !key.QueryDWord(kValueName, value)) {
    return 0;
  }
  return static_cast<std::int32_t>(value);
}

void WinchSetting::Write(std::int32_t value) const {
  korvane::ORegistry key(platform::HKEY_CURRENT_USER, m_strKey, false, false);
  if (key.GetKey()) {
    key.SetDWord(kValueName, static_cast<std::uint32_t>(value));
  }
}

std::int32_t WinchSetting::TakeAtStart(const std::function<int()>& runningCopies) const {
  std::int32_t copy = Read();
  if (copy == 0) {
    Write(1);
  } else if (runningCopies() <= 1) {
    // The marker stayed set with no other copy running, so this instance adopts it; it needs no
    // write.
    copy = 0;
  }
  return copy;
}

void WinchSetting::ReleaseAtEnd(std::int32_t copy) const {
  if (copy == 0) {
    Write(0);
  }
}

}  // namespace heftor
