#pragma once
// The logger window's commands, named once (New Recording and About are the
// framework's kCmdFileNew and kCmdAppAbout).

namespace scrivo {

enum CommandId : int {
  kCmdAboutBox = 16,  // the window's own About item
  kCmdSampleRate = 32771,
  kCmdSelectRecordingFolder = 32772,
  kCmdOptionAnalog = 32773,
  kCmdOptionTimeSample = 32774,
  kCmdCleanUp = 32776,
  kCmdSaveWindowPosition = 32779,
  kCmdDataTypeSelection = 32780,
  kCmdSerialOption = 32784,
  kCmdEvents = 32785,
  kCmdRawOutput = 32787,
  kCmdTextOutput = 32788,
  kCmdViewTextFile = 32790,
  kCmdTextFormat = 32791,
  kCmdUnits = 32792,
  kCmdTextHeader = 32793,
  kCmdViewRecordingFolder = 32794,
  kCmdTimeFrame = 32796,
  kCmdGraphLayout = 32797,
  kCmdShowReport = 32798,
  kCmdOpenRecording = 32799,
  kCmdChooseTextEditor = 32802,
  kCmdShowGraph = 32804,
  kCmdResetWindowPosition = 32805,  // Ctrl+Backspace
  kCmdShowChannels = 32806,
};

}  // namespace scrivo
