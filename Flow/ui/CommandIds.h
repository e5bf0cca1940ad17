#pragma once
// The flow meter's menu commands (About is the framework's kCmdAppAbout).

namespace rivulon {

enum CommandId : int {
  kCmdAboutBox = 16,
  kCmdCalibrations = 32771,
  kCmdResetVolume = 32772,
  kCmdDecimals = 32774,
  kCmdSignalType = 32775,
  kCmdUnits = 32776,
  kCmdAlwaysOnTop = 32778,
  kCmdSetWindowPosition = 32779,
  kCmdMoveHome = 32780,
};

}  // namespace rivulon
