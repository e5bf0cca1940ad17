#pragma once
// The meter's application name and where its settings live.

#include <string>

namespace ringmar {

class CRingmarApp {
 public:
  static constexpr const char* kAppName = "Ringmar";
  // "SOFTWARE\Vessikon\Korvane\Ringmar\Settings", in both the machine and the user scope.
  static std::string SettingsKey();
};

}  // namespace ringmar
