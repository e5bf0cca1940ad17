#pragma once
// What the logger's main dialog owns and does without windows: the settings
// file, the channel list with its devices and calibration template, the
// acquisition engine, the process-ID map, the gauge programs, the main
// timer's chain, the units and the suite pipe server; the start and the
// orderly close. The dialog (Scrivo/ui/CScrivo3Dlg) calls it on its
// user-interface thread.
//
// The recording, text and serial outputs plug in through OutputHooks: the
// close stops every output's run flag first, then joins the outputs, the
// pipe server (every connection) and the engine's threads, and only then
// deletes the devices and closes the blocks.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Scrivo/acquisition/OSharedData.h"
#include "Scrivo/channels/ChannelCalibration.h"
#include "Scrivo/channels/ChannelSettings.h"
#include "Scrivo/core/MainTimerChain.h"
#include "Scrivo/pipe/DepthPanelForward.h"
#include "Scrivo/pipe/SuitePipeServer.h"
#include "Scrivo/programs/DataSettingsChannels.h"
#include "Scrivo/programs/SuiteProcesses.h"
#include "Scrivo/programs/SuiteProgramManager.h"
#include "Scrivo/settings/SettingsFile.h"
#include "Scrivo/units/LoggerUnits.h"
#include "shared/blocks/CSharedProcessIDMap.h"

namespace scrivo {

// The recording, text and serial outputs as the dialog drives them.
struct OutputHooks {
  std::function<void()> onNewRecording;       // start step 27 and "&File > &New Recording"
  std::function<void()> restartSerialOutput;  // start step 30, after the serial options
  std::function<void()> restartTextThread;    // a text column changed its unit
  std::function<void()> stop;                 // clear every run flag, signal the wake event
  std::function<void()> join;                 // wait for every output thread to end
  // The File Output switches (32787, 32788) and the start's last step, the free-space check.
  std::function<void()> rawOutput, textOutput, checkDiskSpace;
  // Each output adds its own stop and join step to the ones already there.
  void AddStop(std::function<void()> step) { Chain(stop, std::move(step)); }
  void AddJoin(std::function<void()> step) { Chain(join, std::move(step)); }
  // The outputs' commands and dialogs (menu and double click).
  std::function<void()> textFormat, textHeader, chooseTextEditor, sampleRate, selectRecordingFolder,
      viewTextFile, cleanUp, serialOption, graphLayout, timeFrame, graphSettings;
  // Set by the live displays, called by the raw recording thread once per written record
  // with the data settings as that thread's own pass left them (its own copy, so the graph
  // never reads entries other threads are rewriting).
  std::function<void(const std::vector<DATASETTINGS_T>& pass)> feedGraph;

 private:
  static void Chain(std::function<void()>& hook, std::function<void()> step) {
    if (!hook) {
      hook = std::move(step);
      return;
    }
    hook = [first = std::move(hook), second = std::move(step)] {
      first();
      second();
    };
  }
};

class LoggerCore {
 public:
  static constexpr const char* kUnitsChangedEvent = "Units changed!";

  struct Services {
    std::function<void(const std::string&)> eventLog;
    std::function<void(const std::string&)> writeToSink;
    OSharedData::Services engine;  // its eventLog is set from eventLog
    std::string settingsPath = kSettingsFilePath;
    std::shared_ptr<const SuiteProcesses> processes;  // none: the programs beside the logger
    TimeService* timeService = nullptr;               // none: pipe clients cannot set the clock
    DepthPanelForward forwardToDepthPanel;
    std::function<void()> updateChannelLabels;
    std::function<void()> saveSettings;  // the dialog's save (it adds the window position)
    std::chrono::milliseconds pipeDataPeriod{50};
    OutputHooks outputs;
  };

  explicit LoggerCore(Services services);
  ~LoggerCore();  // Shutdown
  LoggerCore(const LoggerCore&) = delete;
  LoggerCore& operator=(const LoggerCore&) = delete;

  // Start: the settings file (engine section, units, channel list) and the unit factors.
  SettingsLoad LoadSettings();
  // Start: the process-ID map, the units on the entries, the template and
  // the devices' calibrations, the gauge programs of the channels.
  void StartChannels();
  // Start: the acquisition engine.
  void StartAcquisition();
  // Start, after the first recording: the pipe server.
  void StartPipeServer();
  // One main-timer tick: reader, processing step and publisher of the running data type.
  const korvane::SampleRecord& Tick();

  // The settings file from the current state; `dataTypeChanged` writes no channel entries.
  bool SaveSettings(bool dataTypeChanged = false);
  // Close step 1: another data type chosen for the next start is saved with
  // the default text and serial settings. False when the choice is the running type.
  bool SaveNextDataType();
  // Close steps 4 to 11. Final; also run by the destructor.
  void Shutdown();
  bool IsShutDown() const { return m_bShutDown; }

  // The Units dialog's OK with the new selections.
  void OnUnitsChosen(const UnitSelections& chosen);
  // The Analog Range and Time Sample dialogs' OK.
  void OnRangesChosen(const std::array<std::uint32_t, 4>& ranges);
  void OnAveragingTimesChosen(const std::array<double, 4>& seconds);

  std::string ChannelLabelOf(const DATASETTINGS_T& entry) const { return ChannelLabel(entry, Units()); }
  // The nine captions by button position.
  std::array<std::string, kValuePositions> ChannelCaptions() const;

  OSharedData& Engine() { return *m_engine; }
  ChannelSettings& Channels() { return m_channels; }
  const ChannelSettings& Channels() const { return m_channels; }
  SuiteProgramManager& Programs() { return *m_programs; }
  ChannelCalibration& Calibration() { return m_calibration; }
  SettingsFile& Settings() { return m_settings; }
  const UnitSelections& Units() const { return m_channels.m_units; }
  const UnitFactors& Factors() const { return m_factors; }
  const SuitePipeServer& PipeServer() const { return *m_pipe; }
  const SuiteProcesses& Processes() const { return *m_processes; }
  int DataType() const { return m_channels.GetDataType(); }
  void Log(const std::string& text) const;

  // The raw data file being recorded (set by the recording), stored form.
  std::string m_strCurrentRawFile;
  // The job fields last confirmed in the Header dialog (the Pason output sends Number and Well).
  std::string m_strHeaderNumber, m_strHeaderClient, m_strHeaderField, m_strHeaderWell;

 private:
  void UpdateChannelLabels() const;
  void CollectSettings();
  void SaveFromDialog();

  Services m_services;
  SettingsFile m_settings;
  ChannelSettings m_channels;
  ChannelCalibration m_calibration;
  UnitFactors m_factors;
  std::unique_ptr<OSharedData> m_engine;
  korvane::CSharedProcessIDMap m_processIds;
  std::shared_ptr<const SuiteProcesses> m_processes;
  DataSettingsChannels m_gaugeChannels;
  std::unique_ptr<SuiteProgramManager> m_programs;
  MainTimerChain m_chain;
  std::unique_ptr<SuitePipeServer> m_pipe;
  bool m_bShutDown = false;
};

UnitSelections SelectionsOf(const UnitSettings& stored);
UnitSettings StoredUnitsOf(const UnitSelections& selections);

}  // namespace scrivo
