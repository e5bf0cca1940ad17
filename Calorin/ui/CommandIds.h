#pragma once
// The temperature display's menu commands (About is the framework's kCmdAppAbout).

namespace calorin {

enum CommandId : int {
  kCmdCalibrations = 32771,
  kCmdDamping = 32772,
  kCmdFrontColor = 32773,
  kCmdDecimals = 32774,
  kCmdBackgroundColor = 32775,
  kCmdSetWindowPosition = 32779,
  kCmdMoveHome = 32780,
};

}  // namespace calorin
