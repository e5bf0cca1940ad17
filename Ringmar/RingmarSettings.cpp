/*
 * Loads the settings over a default-filled struct and writes them back under the same value names.
 * Load reads the machine scope first, then the user scope; the two fill different fields, so
 * neither overrides the other. The helpers leave a field untouched when its stored value is
 * missing or unusable, which is how the defaults survive. Save writes the fields as they are, so
 * the range checks apply on reading.
 */
#include "Ringmar/RingmarSettings.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "Ringmar/CRingmarApp.h"
#include "shared/registry/ORegistry.h"

namespace ringmar {

namespace {

constexpr const char* kChannel = "CCLChn";
constexpr const char* kGain = "Gain";
constexpr const char* kZero = "CCLZero";
constexpr const char* kMaxGain = "MaxGain";
constexpr const char* kWindow = "AppWindow";
constexpr const char* kWindowSize = "AppWindowSize";

// Both halves of "%d,%d", or nothing.
std::optional<std::pair<int, int>> readPair(korvane::ORegistry& reg, const char* name) {
  std::string text;
  int a = 0, b = 0;
  if (!reg.QueryStringQuiet(name, text) || text.find(',') == std::string::npos) return std::nullopt;
  // Text after the second number is ignored, while "12,x" converts one number and is refused.
  if (std::sscanf(text.c_str(), "%d,%d", &a, &b) != 2) return std::nullopt;
  return std::pair{a, b};
}

std::string pairText(int a, int b) {
  // Two ints of up to 11 characters, the comma and the terminator need 24 bytes.
  char text[32];
  std::snprintf(text, sizeof text, "%d,%d", a, b);
  return text;
}

void readDouble(korvane::ORegistry& reg, const char* name, double& value) {
  // Read into a local, so that a failed query, infinity or NaN cannot disturb the caller's
  // default.
  double read = 0;
  if (reg.QueryDouble(name, read) && std::isfinite(read)) value = read;
}

void loadMachine(RingmarSettings& s) {
  korvane::ORegistry reg(platform::HKEY_LOCAL_MACHINE, CRingmarApp::SettingsKey(), false, false);
  std::uint32_t dword = 0;
  // A channel or maximum gain out of range would index past the record or
  // divide by zero: such a value keeps the default.
  if (reg.QueryDWord(kChannel, dword) && CCLChannel::IsValidChannel(static_cast<int>(dword))) {
    s.channel = static_cast<int>(dword);
  }
  if (reg.QueryDWord(kMaxGain, dword) && dword >= kMinMaxGain && dword <= kMaxMaxGain) {
    s.maxGain = static_cast<int>(dword);
  }
  readDouble(reg, kGain, s.gain);
  readDouble(reg, kZero, s.zero);
}

void loadUser(RingmarSettings& s) {
  korvane::ORegistry reg(platform::HKEY_CURRENT_USER, CRingmarApp::SettingsKey(), false, false);
  auto place = readPair(reg, kWindow);
  auto size = readPair(reg, kWindowSize);
  // Place and size count only as a pair: with one of them missing or malformed, the window stays
  // unset.
  if (place && size) s.window = WindowPlace{place->first, place->second, size->first, size->second};
}

}  // namespace

RingmarSettings RingmarSettings::Load() {
  RingmarSettings s;
  loadMachine(s);
  loadUser(s);
  return s;
}

void RingmarSettings::Save() const {
  {
    korvane::ORegistry reg(platform::HKEY_LOCAL_MACHINE, CRingmarApp::SettingsKey(), false, false);
    reg.SetDWord(kChannel, static_cast<std::uint32_t>(channel));
    reg.SetDouble(kGain, gain);
    reg.SetDouble(kZero, zero);
    reg.SetDWord(kMaxGain, static_cast<std::uint32_t>(maxGain));
  }
  // Without a window the stored place and size are left as they were, not overwritten with zeros.
  if (!window) return;
  korvane::ORegistry reg(platform::HKEY_CURRENT_USER, CRingmarApp::SettingsKey(), false, false);
  reg.SetString(kWindow, pairText(window->left, window->top));
  reg.SetString(kWindowSize, pairText(window->width, window->height));
}

}  // namespace ringmar
