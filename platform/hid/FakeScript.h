#pragma once
// The script language of the simulated devices (docs/hid.md): one step a
// line, '#' starts a comment, numbers decimal or 0x-hex.

#include <string_view>
#include <vector>

#include "platform/hid/FakeBoxModel.h"

namespace platform::hid {

struct FakeStep {
  enum Kind { Report, Timeout, Unplug, WriteFail, StallWrite, Wait, Simulate, Loop } kind;
  std::vector<std::uint8_t> bytes;  // Report
  int amount = 0;                   // milliseconds, or a count of writes
};

// The steps of `text`, with the box's own verbs beside the common ones;
// throws std::invalid_argument naming the line.
std::vector<FakeStep> parseFakeScript(std::string_view text, const std::vector<ScriptVerb>& boxVerbs);

}  // namespace platform::hid
