/*
 * Wires the channel list, calibration, acquisition engine, timer chain, gauge programs and pipe
 * server together, and runs their start, settings changes and close. LoadSettings comes first,
 * because it builds the entries and unit factors that StartChannels works on. Tick then passes one
 * sample at a time through the chain, using the entries that the channel list owns and other parts
 * share. A change from a dialog updates the running state first and is then saved, through the
 * dialog's own save if there is one.
 */
#include "Scrivo/core/LoggerCore.h"

#include "Scrivo/devices/OFlowDevice.h"
#include "Scrivo/settings/StoredChannels.h"

namespace scrivo {

// The inverse of StoredUnitsOf. Both must carry the same nine fields, or a unit choice would be
// lost between a save and the next load.
UnitSelections SelectionsOf(const UnitSettings& stored) {
  UnitSelections s;
  s.depth = static_cast<int>(stored.depth);
  s.speed = static_cast<int>(stored.speed);
  s.tension = static_cast<int>(stored.tension);
  s.pressure = static_cast<int>(stored.pressure);
  s.temperature = static_cast<int>(stored.temperature);
  s.volume = static_cast<int>(stored.volume);
  s.flowRateTime = static_cast<int>(stored.flowRateTime);
  s.lineThickness = static_cast<int>(stored.lineThickness);
  s.tach = static_cast<int>(stored.tach);
  return s;
}

UnitSettings StoredUnitsOf(const UnitSelections& s) {
  UnitSettings stored;
  stored.depth = static_cast<std::uint32_t>(s.depth);
  stored.speed = static_cast<std::uint32_t>(s.speed);
  stored.tension = static_cast<std::uint32_t>(s.tension);
  stored.pressure = static_cast<std::uint32_t>(s.pressure);
  stored.temperature = static_cast<std::uint32_t>(s.temperature);
  stored.volume = static_cast<std::uint32_t>(s.volume);
  stored.flowRateTime = static_cast<std::uint32_t>(s.flowRateTime);
  stored.lineThickness = static_cast<std::uint32_t>(s.lineThickness);
  stored.tach = static_cast<std::uint32_t>(s.tach);
  return stored;
}

namespace {

// An event log given to the engine itself is kept; an empty one falls back to the core's log.
OSharedData::Services EngineServices(const LoggerCore::Services& services) {
  OSharedData::Services engine = services.engine;
  if (!engine.eventLog) engine.eventLog = services.eventLog;
  return engine;
}

}  // namespace

// Members initialise in declaration order, not in the order listed here: m_services is filled
// before the others read it, and m_engine exists before m_chain takes a reference to it. Keep that
// order in the class.
LoggerCore::LoggerCore(Services services)
    : m_services(std::move(services)),
      m_channels(m_services.eventLog),
      m_calibration(m_channels, [this] { UpdateChannelLabels(); }),
      m_engine(std::make_unique<OSharedData>(EngineServices(m_services))),
      m_processes(m_services.processes ? m_services.processes : std::make_shared<SuiteProcesses>()),
      m_gaugeChannels(m_channels.m_aryDataSettings),
      m_chain(*m_engine, m_channels.m_aryDataSettings) {
  SuiteProgramManager::Services programs;
  programs.eventLog = m_services.eventLog;
  programs.saveSettings = [this] { SaveFromDialog(); };
  programs.resetFlowTotal = [this](int index) {
    auto& entries = m_channels.m_aryDataSettings;
    if (index < 0 || index >= static_cast<int>(entries.size())) return;
    // The cast gives null both for an entry without a device and for a device of another class, so
    // a reset on such a channel does nothing.
    if (auto* flow = dynamic_cast<OFlowDevice*>(entries[static_cast<std::size_t>(index)].pDevice))
      flow->ResetTotal();
  };
  programs.onCalibrationChanged = [this](int slot) { m_calibration.OnCalibrationChanged(slot); };
  programs.onCalibrationReset = [this](int slot) { m_calibration.OnCalibrationReset(slot); };
  m_programs = std::make_unique<SuiteProgramManager>(m_gaugeChannels, m_processIds, *m_processes, programs);

  PipeServices pipe;
  pipe.eventLog = m_services.eventLog;
  pipe.writeToSink = m_services.writeToSink;
  pipe.timeService = m_services.timeService;
  pipe.forwardToDepthPanel = m_services.forwardToDepthPanel;
  pipe.dataPeriod = m_services.pipeDataPeriod;
  // Whatever data type runs, a client gets data type 0 as its reader and processing step leave it.
  pipe.fillRecord = [this](korvane::SampleRecord& record) {
    if (!m_engine->Measured()) return false;
    m_engine->ReadRegular(record);
    // A processor of its own for each call, on the caller's record. Unlike the timer's chain, this
    // path publishes nothing.
    SampleProcessor(m_channels.m_aryDataSettings).ProcessRegular(record);
    return true;
  };
  m_pipe = std::make_unique<SuitePipeServer>(std::move(pipe));
}

LoggerCore::~LoggerCore() { Shutdown(); }

void LoggerCore::Log(const std::string& text) const {
  if (m_services.eventLog) m_services.eventLog(text);
}

void LoggerCore::UpdateChannelLabels() const {
  if (m_services.updateChannelLabels) m_services.updateChannelLabels();
}

// The order matters: the units are set before the data type, because new entries take their unit
// from them, and the stored channels go last, onto entries that already exist. The steps run
// whatever the load result says, on what m_settings then holds; the caller gets the result to
// judge.
SettingsLoad LoggerCore::LoadSettings() {
  const SettingsLoad result = scrivo::LoadSettings(m_services.settingsPath, m_settings);
  m_engine->ApplyStoredSettings(m_settings.engine.ranges, m_settings.engine.averagingTimes);
  m_channels.m_units = SelectionsOf(m_settings.units);
  m_channels.SetDataType(static_cast<int>(m_settings.dataType));
  m_channels.BuildDevices();
  ApplyStoredChannels(m_settings.channels, m_channels.m_aryDataSettings);
  m_factors = ApplyUnitFactors(m_channels.m_units);
  return result;
}

// Needs LoadSettings before it, for the entries and m_factors. The template is read before the
// devices are initialised, and the gauges open last, when units and calibrations are in place.
void LoggerCore::StartChannels() {
  m_processIds.Create();
  ApplyUnitsToChannels(m_channels.m_aryDataSettings, m_channels.m_units, m_factors);
  m_calibration.ReadCalibrationTemplate();
  m_calibration.InitDevices();
  UpdateChannelLabels();
  m_programs->OpenConfiguredGauges();
}

void LoggerCore::StartAcquisition() { m_engine->Start(); }

void LoggerCore::StartPipeServer() { m_pipe->StartPipeServer(); }

const korvane::SampleRecord& LoggerCore::Tick() { return m_chain.Run(DataType()); }

// Leaves the data type to the caller, since SaveSettings stores the running type and
// SaveNextDataType the coming one.
void LoggerCore::CollectSettings() {
  m_settings.engine.ranges = m_engine->Ranges();
  m_settings.engine.averagingTimes = m_engine->AveragingTimes();
  m_settings.units = StoredUnitsOf(m_channels.m_units);
  m_settings.channels = StoredChannelsOf(m_channels.m_aryDataSettings);
}

bool LoggerCore::SaveSettings(bool dataTypeChanged) {
  CollectSettings();
  m_settings.dataType = static_cast<std::uint32_t>(m_channels.GetDataType());
  return scrivo::SaveSettings(m_services.settingsPath, m_settings, dataTypeChanged);
}

void LoggerCore::SaveFromDialog() {
  if (m_services.saveSettings) {
    m_services.saveSettings();
  } else {
    SaveSettings();
  }
}

// With type 0 running and 3 chosen, the file gets type 3 while type 0 keeps running. A later
// SaveSettings would write 0 again, so this has to be the last save of a session. The text and
// serial defaults also replace the values in m_settings.
bool LoggerCore::SaveNextDataType() {
  if (m_channels.GetNextDataType() == m_channels.GetDataType()) return false;
  m_settings.SetDefaultTextSettings();
  m_settings.SetDefaultSerialSettings();
  CollectSettings();
  m_settings.dataType = static_cast<std::uint32_t>(m_channels.GetNextDataType());
  return scrivo::SaveSettings(m_services.settingsPath, m_settings, true);
}

void LoggerCore::Shutdown() {
  if (m_bShutDown) return;
  // Set before the steps, so the destructor's call after an explicit close returns at once.
  // IsShutDown is therefore already true while the threads are still being joined.
  m_bShutDown = true;
  const OutputHooks& outputs = m_services.outputs;
  if (outputs.stop) outputs.stop();
  m_pipe->StopPipeServer();  // joins the server thread and every connection
  if (outputs.join) outputs.join();
  m_engine->Shutdown();
  m_channels.DeleteDevices();
  m_processIds.Close();
  m_programs->SetClosing();
}

void LoggerCore::OnUnitsChosen(const UnitSelections& chosen) {
  // Copied before the overwrite, because the text columns are compared old against new further
  // down.
  const UnitSelections before = m_channels.m_units;
  m_channels.m_units = chosen;
  UpdateChannelLabels();
  m_factors = ApplyUnitFactors(chosen);
  ApplyUnitsToChannels(m_channels.m_aryDataSettings, chosen, m_factors);
  // The second label update follows the conversion of the entries; the first one ran with the new
  // units but the old entry values.
  UpdateChannelLabels();
  SaveFromDialog();
  // Without text recording, or when no output column is affected, the text thread runs on
  // undisturbed.
  if (m_settings.text.recordText != 0 && AnyColumnUnitChanged(m_settings.text.outputKinds, before, chosen)) {
    Log(kUnitsChangedEvent);
    if (m_services.outputs.restartTextThread) m_services.outputs.restartTextThread();
  }
}

void LoggerCore::OnRangesChosen(const std::array<std::uint32_t, 4>& ranges) {
  m_engine->SetRanges(ranges);
  SaveFromDialog();
}

void LoggerCore::OnAveragingTimesChosen(const std::array<double, 4>& seconds) {
  m_engine->SetAveragingTimes(seconds);
  SaveFromDialog();
}

// A position without an entry keeps an empty caption, and entries with a slot outside 0 to 8 are
// skipped. If two entries name one slot, the later one in the list wins.
std::array<std::string, kValuePositions> LoggerCore::ChannelCaptions() const {
  std::array<std::string, kValuePositions> captions;
  for (const DATASETTINGS_T& e : m_channels.m_aryDataSettings) {
    if (e.nSlot >= 0 && e.nSlot < kValuePositions)
      captions[static_cast<std::size_t>(e.nSlot)] = ChannelLabelOf(e);
  }
  return captions;
}

}  // namespace scrivo
