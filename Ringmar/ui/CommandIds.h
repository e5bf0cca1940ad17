#pragma once
// The collar-locator meter's context-menu commands (Exit is the framework's
// kCmdAppExit).

namespace ringmar {

enum CommandId : int {
  kCmdAboutBox = 16,
  kCmdGain = 32773,
  kCmdZero = 32774,
  kCmdChannel = 32775,
};

}  // namespace ringmar
