/*
 * Starts, configures, steps and closes the panel's document. OnNewDocument opens the box, pushes
 * the settings into both channels, restores the saved session and then starts the logger, the
 * shared blocks and the threads; OnCloseDocument stops the threads and saves the session. In
 * between, OnTimerUpdate copies the newest primary values under m_lock and checks the alarms on
 * the copies. Changed settings reach the channels through ApplySettings, or through ApplyUnits
 * when only labels and factors differ.
 */
#include "Fathomel/document/CKorvaneDoc.h"

#include <cctype>
#include <optional>

#include "Fathomel/document/DepthPanelSlot.h"
#include "Fathomel/document/DepthText.h"
#include "Fathomel/settings/DepthUnits.h"
#include "platform/messagebox/Prompter.h"
#include "platform/process/TerminationSignals.h"
#include "platform/sound/CanberraSoundSink.h"
#include "platform/text/CLocaleText.h"

namespace fathomel {
namespace {

std::unique_ptr<platform::SoundSink> OwnSoundUnless(const platform::SoundSink* given) {
  if (given != nullptr) return nullptr;
  return std::make_unique<platform::CanberraSoundSink>("Fathomel");
}

// Only unit 1 is converted, from feet; a value with any other unit passes through as metres.
double InMetres(double value, std::int32_t unit) { return unit == 1 ? value * kMetresPerFoot : value; }

}  // namespace

// Members are built in the order the class declares them. m_services and m_pOwnSound have to stay
// ahead of m_alarmThread, which takes a reference to whichever sink is in use. The initialisers
// read m_services because the parameter has been moved from.
CKorvaneDoc::CKorvaneDoc(DocumentServices services, DocumentSession session)
    : m_services(std::move(services)),
      m_pOwnSound(OwnSoundUnless(m_services.sound)),
      m_pOverspeed(m_services.overspeedWindow != nullptr ? m_services.overspeedWindow : &m_headlessOverspeed),
      m_session(std::move(session)),
      m_encoder(m_services.backend, m_services.simulationSleep),
      m_alarmThread(m_services.sound != nullptr ? *m_services.sound : *m_pOwnSound),
      m_lineThicknessUnit(m_services.lineThicknessUnit, m_services.lineThicknessSleep) {
  FindEncoderFile(m_services.workingFolder, m_strEncoderFilePath);
  m_settings = LoadEncoderFile(m_strEncoderFilePath, [this](const std::string& line) { Log(line); });
}

// Destroying a std::thread that is still joinable ends the program, so the acquisition thread is
// joined here even when OnCloseDocument never ran.
CKorvaneDoc::~CKorvaneDoc() { StopThreads(); }

void CKorvaneDoc::Log(const std::string& text) const {
  if (m_services.log) m_services.log(text);
}

void CKorvaneDoc::UpdateViews(int hint) const {
  if (m_services.updateViews) m_services.updateViews(hint);
}

bool CKorvaneDoc::UsesSecondaryEncoder() const {
  if (!m_encoder.IsTwoEncoderBox()) return false;
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  return m_session.m_bSingleEncoderOnly == 0;
}

bool CKorvaneDoc::OnNewDocument() {
  // A termination signal while a box of the start is open ends the start:
  // nothing is started after it.
  if (!m_encoder.IsOpen() && !m_encoder.OpenBox()) {
    platform::messageBox("Please connect Korvane to USB when ready");
    if (platform::terminationRequested()) return false;
    m_encoder.StartReconnect();
  }
  if (m_settings.m_primary.m_nPulsesPerRev == 0) {
    platform::messageBox("Encoder settings need to be setup.\nPlease enter the values on the next screen.");
    if (platform::terminationRequested()) return false;
    // Set before the sheet opens, so that cancelling it still leaves a divisor other than 0 for
    // ApplySettings.
    m_settings.m_primary.m_nPulsesPerRev = 500;
    // The sheet's OK applies and saves the settings itself.
    if (m_services.runSettingsSheet) m_services.runSettingsSheet();
    if (platform::terminationRequested()) return false;
  }
  ApplySettings();
  RestoreSession();
  {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // Replaces the window that SetTrackSpan centred on the depth: a restored span of 40 at depth 0
    // changes from -20..20 to 0..40. If the saved text was refused, the span is still the default
    // 50.
    m_dTrackTop = 0;
    m_dTrackBottom = m_dTrackSpan;
  }
  m_lineThicknessUnit.Configure(m_settings.m_primary.m_bAutoDetectLTU != 0, m_settings.m_primary.m_nLTUSpeed);
  m_lineThicknessUnit.Start();
  StartLogger(m_services.logger);
  m_lineThicknessBlock.Create();
  m_weightBlock.Create();
  // Comes after the settings and the session, so the first sample already meets the scale, the
  // jump limit and the restored odometers.
  StartAcquisition();
  StartDepthAlarm();
  return true;
}

bool CKorvaneDoc::StartAcquisition() {
  // Assigning to a std::thread that is still joinable would end the program.
  if (m_acquisitionThread.joinable()) return true;
  // Set before the thread exists, so that it cannot find the false left by StopThreads.
  m_bAcquisitionRunning = true;
  m_acquisitionThread = std::thread([this] { AcquisitionThread(); });
  return true;
}

bool CKorvaneDoc::StartDepthAlarm() {
  m_alarmThread.Start();
  return true;
}

void CKorvaneDoc::StopThread(std::thread& thread) {
  if (thread.joinable()) thread.join();
}

void CKorvaneDoc::StopThreads() {
  // Both stop requests have to precede the join, which otherwise could wait for ever.
  m_bAcquisitionRunning = false;
  m_encoder.RequestStop();
  StopThread(m_acquisitionThread);
  m_alarmThread.Stop();
}

void CKorvaneDoc::OnCloseDocument() {
  // A second call does nothing, so the files are not written twice.
  if (m_bClosed) return;
  m_bClosed = true;
  CloseWindowTitledFathomel();
  StopThreads();
  m_encoder.CloseBox();
  m_depthAlarms.Clear();
  m_pOverspeed->Hide();
  m_lineThicknessUnit.Close();
  m_lineThicknessBlock.Close();
  m_weightBlock.Close();
  {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // The acquisition thread has ended, so these totals are final. They have to be in m_session
    // before saveDisplayFile writes it; RestoreSession puts them back at the next start.
    m_session.m_aryOdometers = {m_primary.m_dOdometer, m_secondary.m_dOdometer};
  }
  if (m_services.saveDisplayFile) m_services.saveDisplayFile();
  if (m_odometerLog.IsLogging()) OnStopOdometerLog();
  WithdrawDepthPanel();
}

void CKorvaneDoc::ApplySettings() {
  {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_primary.m_bReverse = m_settings.m_primary.m_bReverse == 1;
    m_secondary.m_bReverse = m_settings.m_secondary.m_bReverse == 1;
    m_tvd.SetPairs({});  // no page fills the table: the vertical depth is the measured one
    const EncoderPageData* pages[] = {&m_settings.m_primary, &m_settings.m_secondary};
    ODepthSpeed* channels[] = {&m_primary, &m_secondary};
    for (int i = 0; i < 2; ++i) {
      const double pulses = static_cast<double>(pages[i]->m_nPulsesPerRev);
      // Example: a distance of 0.5 per revolution over 500 pulses gives a scale of 0.001. With 0
      // pulses the floating-point division gives infinity or NaN, which SetScale ignores, so the
      // channel keeps its earlier scale.
      channels[i]->SetScale(pages[i]->GetDistancePerRev() / pulses, pages[i]->GetMinimumDepth());
    }
  }
  std::vector<double> depths;
  const bool depthOn = m_settings.m_alarms.GetDepthAlarms(depths);
  m_depthAlarms.SetAlarms(std::move(depths), depthOn);
  m_bSpeedAlarmOn = m_settings.m_alarms.GetSpeedAlarm(m_dSpeedLimit);
  // Has to follow GetSpeedAlarm, because the overspeed text is built from m_dSpeedLimit.
  ApplyUnits();
}

void CKorvaneDoc::ApplyUnits() {
  const UnitsPageData& units = m_settings.m_units;
  {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    for (ODepthSpeed* channel : {&m_primary, &m_secondary}) {
      channel->m_strDepthLabel = units.GetDepthLabel();
      channel->m_dDepthFactor = units.GetDepthFactor();
      channel->m_strSpeedLabel = units.GetSpeedLabel();
      channel->m_dSpeedFactor = units.GetSpeedFactor();
      channel->m_strOdometerLabel = units.GetDistanceLabel();
      channel->m_dOdometerFactor = units.GetDistanceFactor();
    }
    m_nDepthUnit = units.m_nDepthUnit;
  }
  // The limit is stored unconverted and multiplied only for display: 20 with a factor of 3.28
  // shows as 65.60.
  m_pOverspeed->SetText(platform::formatC("Speed Exceeded %.2f%s", m_dSpeedLimit * units.GetSpeedFactor(),
                                          units.GetSpeedLabel().c_str()));
  UpdateViews(kHintUnitsChanged);
}

void CKorvaneDoc::RestoreSession() {
  SetTrackSpan(m_session.m_strSpanText);
  m_dToolTop = InMetres(m_session.m_dToolTop, m_session.m_nToolTopUnit);
  m_dToolBottom = InMetres(m_session.m_dToolBottom, m_session.m_nToolBottomUnit);
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  m_primary.m_dOdometer = m_session.m_aryOdometers[0];
  m_secondary.m_dOdometer = m_session.m_aryOdometers[1];
}

void CKorvaneDoc::SetTrackSpan(const std::string& text) {
  const std::optional<double> span = ParseDepthText(text, m_settings.m_units.GetDepthLabel());
  // Both bounds are exclusive, so 10 and 300 are refused. A span of 50 at depth 100 gives the
  // window 75 to 125.
  if (span && *span > 10 && *span < 300 && *span > m_dToolTop + m_dToolBottom) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_dTrackSpan = *span;
    m_dTrackTop = m_primary.m_dDepth - *span / 2;
    m_dTrackBottom = m_dTrackTop + *span;
  }
  std::string lower = text;
  // The cast matters because tolower is undefined for negative char values.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  m_session.m_strSpanText = lower;
}

std::uint32_t CKorvaneDoc::OnTimerUpdate() {
  // Stands before the early return, so the thickness is polled even when no depth sample has
  // arrived.
  PollLineThickness();
  double depth = 0;
  double speed = 0;
  std::uint32_t direction = kStationary;
  {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (!m_bNewSample) return m_primary.m_nDirection;
    depth = m_primary.m_dDepth;
    direction = m_primary.m_nDirection;
    speed = m_primary.m_dSpeed;
    // Cleared under the same lock as the copies, so a sample that arrives later sets it again and
    // is not lost.
    m_bNewSample = false;
  }
  // Views and alarms run after this function has released the lock, so slow drawing does not hold
  // up the channels.
  UpdateViews(kHintNewValues);
  if (m_depthAlarms.Check(depth, direction)) m_alarmThread.Raise();
  switch (CheckOverspeed(m_bSpeedAlarmOn, speed, m_dSpeedLimit, m_pOverspeed->IsVisible())) {
    case OverspeedAction::Show:
      m_pOverspeed->Show();
      break;
    case OverspeedAction::Hide:
      m_pOverspeed->Hide();
      break;
    case OverspeedAction::None:
      break;
  }
  return direction;
}

void CKorvaneDoc::OnSettingsAccepted() {
  UnitsPageData& units = m_settings.m_units;
  // A value out of range becomes 1, not the nearest bound: 5 turns into 1. This comes before the
  // save so that the file gets the corrected value.
  if (units.m_nDepthDecimals < 1 || units.m_nDepthDecimals > 3) units.m_nDepthDecimals = 1;
  units.ClampDecimals();
  SaveEncoderFile();
  ApplySettings();
  // ApplySettings does not pass these two values on, so the unit is told separately.
  m_lineThicknessUnit.OnSettingsAccepted(m_settings.m_primary.m_bAutoDetectLTU != 0,
                                         m_settings.m_primary.m_nLTUSpeed);
  UpdateViews(kHintNewValues);
}

void CKorvaneDoc::SaveEncoderFile() {
  // The qualifier is needed: the bare name would find this member function instead.
  fathomel::SaveEncoderFile(m_strEncoderFilePath, m_settings, [this](const std::string& line) { Log(line); });
}

void CKorvaneDoc::SetUnitSystem(bool imperial) {
  // Changes the settings in memory only; the encoder file is not written here.
  m_settings.m_units.SetImperial(imperial);
  ApplyUnits();
}

void CKorvaneDoc::SetDepthAlarm(bool on) {
  // The page is changed along with the running check, since ApplySettings reloads the check from
  // the page and would otherwise undo the switch.
  m_settings.m_alarms.m_bDepthAlarm = on ? 1 : 0;
  m_depthAlarms.SetOn(on);
}

void CKorvaneDoc::SetSpeedAlarm(bool on) {
  m_settings.m_alarms.m_bSpeedAlarm = on ? 1 : 0;
  m_bSpeedAlarmOn = on;
  // Hidden at once, because OnTimerUpdate does not reach its overspeed check until a new sample
  // arrives.
  if (!on && m_pOverspeed->IsVisible()) m_pOverspeed->Hide();
}

bool CKorvaneDoc::ApplyCalibration(std::int32_t counts, double distance, std::int32_t unit) {
  if (!m_settings.m_primary.ApplyCalibration(counts, distance, unit)) return false;
  SaveEncoderFile();
  // The channels hold a scale derived from the page, so the new calibration takes effect only
  // through this call.
  ApplySettings();
  return true;
}

}  // namespace fathomel
