#pragma once
// The depth panel's menu and toolbar commands. Each action is named by its
// id (objectName), so tests and the frame find it by number.

namespace fathomel {

enum CommandId : int {
  kCmdRestore = 32776,
  kCmdSettings = 32786,
  kCmdSingleEncoderOnly = 32798,
  kCmdWellSchematicPanes = 32804,
  kCmdCalibrate = 32809,
  kCmdResetWindowPosition = 32812,
  kCmdAnotherDepth = 32816,
  kCmdToggleSecondaryDepth = 32817,
  kCmdOdometerColors = 32818,
  // The panel's other commands.
  kCmdChangeDepth = 32830,
  kCmdResetOdometer,
  kCmdFonts,
  kCmdWellSchematic,
  kCmdToolString,
  kCmdStartOdometerLog,
  kCmdStopOdometerLog,
  kCmdViewOdometerLog,
  kCmdOpenTextFile,
  kCmdOpenRawFile,
  kCmdSaveWindowPosition,
  kCmdDebugOn,
  kCmdDebugHex,
  kCmdReversePrimary,
  kCmdReverseSecondary,
  kCmdDepthAlarm,
  kCmdSpeedAlarm,
  kCmdReconnect,
  kCmdGetEncoderSettings,
  kCmdSaveEncoderSettings,
  kCmdOpenWellSchematic,
  kCmdSaveWellSchematic,
  kCmdSimulateSingle,
  kCmdSimulateDual,
  kCmdSimUp,
  kCmdSimDown,
  kCmdSimStationary,
  kCmdSimulationSettings
};

}  // namespace fathomel
