#pragma once
// The depth panel's document and controller without its windows: it owns the
// encoder box link and both depth channels, runs the acquisition and
// depth-alarm threads, applies the settings pages to the channels, publishes
// the depth block, reads the weight block, and on every 200 ms step hands new
// samples on and checks the alarms. The windows (and tests) drive it.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "Fathomel/acquisition/OEncoder.h"
#include "Fathomel/acquisition/SequenceStamp.h"
#include "Fathomel/alarms/DepthAlarmCheck.h"
#include "Fathomel/alarms/DepthAlarmThread.h"
#include "Fathomel/channels/ODepthSpeed.h"
#include "Fathomel/channels/OTVD.h"
#include "Fathomel/document/DocumentSession.h"
#include "Fathomel/document/LoggerStart.h"
#include "Fathomel/document/OdometerLog.h"
#include "Fathomel/document/OverspeedWindow.h"
#include "Fathomel/settings/EncoderSettingsFile.h"
#include "Fathomel/thickness/LineThicknessPoll.h"
#include "shared/blocks/OSharedDepth.h"
#include "shared/blocks/OSharedLineThickness.h"
#include "shared/blocks/OSharedWeight.h"

namespace fathomel {

// View hints of the document's view updates.
// kHintItemsChanged: the well items changed; the views fetch them again.
enum ViewHint : int {
  kHintNewValues = 0,
  kHintUnitsChanged = 2,
  kHintLineThickness = 3,
  kHintItemsChanged = 4
};

// The tool string's offsets from the zero reference, metres.
struct ToolString {
  double top = 0;
  double bottom = 0;
};

// What the document uses around it; every member has a working default.
struct DocumentServices {
  platform::hid::Backend* backend = nullptr;  // the process's backend
  platform::SoundSink* sound = nullptr;       // the process's libcanberra sink
  LogLine log;                                // the message log
  std::string workingFolder;                  // stored path; the folder the files are looked for below
  LoggerStarter logger = InstallFolderLogger();
  // The settings sheet the start opens when the primary pulses are 0; true
  // on OK, by which it has applied and saved the settings
  // (OnSettingsAccepted), as the settings command does.
  std::function<bool()> runSettingsSheet;
  std::function<void(int hint)> updateViews;
  // Writes the display file at the close, from Session().
  std::function<void()> saveDisplayFile;
  OverspeedWindow* overspeedWindow = nullptr;
  EncoderSimulation::Sleep simulationSleep = nullptr;
  CMatTool* lineThicknessUnit = nullptr;  // theMatTool
  LineThicknessPoll::Sleep lineThicknessSleep = nullptr;
};

class CKorvaneDoc {
 public:
  explicit CKorvaneDoc(DocumentServices services = {}, DocumentSession session = {});
  ~CKorvaneDoc();
  CKorvaneDoc(const CKorvaneDoc&) = delete;
  CKorvaneDoc& operator=(const CKorvaneDoc&) = delete;

  bool OnNewDocument();
  void OnCloseDocument();

  void ApplySettings();
  void ApplyUnits();
  void RestoreSession();
  // The 200 ms step; returns the primary direction.
  std::uint32_t OnTimerUpdate();

  // The settings sheet's OK: clamps, saves the encoder file and applies.
  void OnSettingsAccepted();
  void SaveEncoderFile();
  void SetUnitSystem(bool imperial);

  // Depth presets (commands 1006 and 1007).
  // The dialog bar's texts ("100", "30.5m", "12F"; the depth unit when none is given).
  void OnSetPrimaryDepth(const std::string& text);
  void OnSetSecondaryDepth(const std::string& text);
  // The calibration result into the primary page; saves and applies. False
  // (nothing changed) for 0 pulses or a distance that is not positive.
  bool ApplyCalibration(std::int32_t counts, double distance, std::int32_t unit);

  // The dialog bar's "View" box: a span between 10 and 300 longer than the
  // tool sets the track window; the text is kept in every case.
  void OnTrackSpan(const std::string& text) { SetTrackSpan(text); }
  // Track span text, tracking and the document's rows, for the display file.
  bool IsTracking() const { return m_session.m_bTracking != 0; }
  void SetTracking(bool on) { m_session.m_bTracking = on ? 1 : 0; }
  std::uint32_t DepthUnit() const { return m_settings.m_units.m_nDepthUnit; }

  // Debug mode: the text as a whole number straight to the counter of
  // `channel` (0 primary; 1 secondary, only with a two-encoder box).
  void PresetRawCount(int channel, const std::string& text);

  // Menu commands on the document's members.
  void ResetOdometers();
  bool IsSingleEncoderOnly() const {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_session.m_bSingleEncoderOnly != 0;
  }
  void ToggleSingleEncoderOnly();
  bool IsReversed(int channel) const;
  void ToggleReverse(int channel);
  // The tool string dialog's offsets, metres.
  void SetToolString(double top, double bottom);
  double SecondaryOffset() const;
  void SetSecondaryOffset(double metres);
  bool IsDepthAlarmOn() const { return m_depthAlarms.IsOn(); }
  bool IsSpeedAlarmOn() const { return m_bSpeedAlarmOn; }
  // Closes and reopens the box link and restarts the acquisition; false
  // (nothing done) while a reconnect runs or before the acquisition started.
  bool OnReconnect();
  bool IsReconnecting() const { return m_bReconnecting.load(); }
  void ClearReconnecting() { m_bReconnecting = false; }
  // An `.enc` record into or out of encoder page `page` (0 primary, 1
  // secondary). Loading applies and saves the settings and keeps the path;
  // a file that cannot be read changes nothing.
  bool LoadEncoderRecordFile(int page, const std::string& path);
  bool SaveEncoderRecordFile(int page, const std::string& path);
  EncoderPageData& EncoderPage(int page) { return page == 1 ? m_settings.m_secondary : m_settings.m_primary; }

  // Odometer log commands.
  void OnStartOdometerLog();
  void OnStopOdometerLog(const std::string& path = kOdometerLogPath);

  // Depth alarm and speed alarm switches (the menu toggles).
  void SetDepthAlarm(bool on);
  void SetSpeedAlarm(bool on);

  // Simulation commands; the entered speed is in the display speed unit.
  void SimulateSingleEncoder();
  void SimulateDualEncoder();
  void SimUp(double enteredSpeed);
  void SimDown(double enteredSpeed);
  void SimStationary();
  // `direction` 0 "Up", 1 "Time", 2 "Down".
  void SetSimulationSpeed(double enteredSpeed, int direction);

  // Text formatters, under the document lock.
  std::string FormatPrimaryDepth() const;
  std::string FormatSecondaryDepth() const;
  std::string FormatPrimaryOdometer() const;
  std::string FormatSecondaryOdometer() const;
  std::string FormatPrimarySpeed() const;
  std::string FormatCompensated() const;
  std::string FormatTVD() const;
  std::string FormatLineThickness() const;
  std::int32_t GetCounts(int channel) const;
  ToolString Tool() const {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return {m_dToolTop, m_dToolBottom};
  }
  // The track window, under the document lock.
  void GetTrack(double& top, double& bottom) const;
  // Takes a thickness reading (millimetres) and publishes it.
  void SetLineThickness(float millimetres);

  EncoderSettings& Settings() { return m_settings; }
  OEncoder& Encoder() { return m_encoder; }
  const DocumentSession& Session() const { return m_session; }
  DocumentSession& Session() { return m_session; }
  std::recursive_mutex& Lock() const { return m_lock; }
  // Copies of the channels taken under the lock.
  ODepthSpeed Primary() const;
  ODepthSpeed Secondary() const;
  const DepthAlarmCheck& DepthAlarms() const { return m_depthAlarms; }
  double SpeedLimit() const { return m_dSpeedLimit; }
  bool IsLoggingOdometer() const { return m_odometerLog.IsLogging(); }
  bool IsAcquiring() const { return m_acquisitionThread.joinable(); }

  // Start the threads unless they run.
  bool StartAcquisition();
  bool StartDepthAlarm();
  // Waits for the thread to end and clears it.
  static void StopThread(std::thread& thread);

 private:
  void AcquisitionThread();
  bool ReadCounter(int channel, std::uint16_t usage, SequenceStamp& stamp);
  struct SharedDepthValues {
    double primaryDepth = 0, secondaryDepth = 0, primarySpeed = 0, secondarySpeed = 0;
  };
  void AfterCycle(bool anyRead, bool primaryRead, korvane::OSharedDepth& depthBlock,
                  platform::FileTime primaryStamp);
  void RecentreTrack();
  void StopThreads();
  void SetTrackSpan(const std::string& text);
  bool UsesSecondaryEncoder() const;
  void UpdateViews(int hint) const;
  void PollLineThickness();
  void Log(const std::string& text) const;
  std::int32_t SimulationCountsPerMinute(double enteredSpeed);
  void EnsureSimulating();

  DocumentServices m_services;
  std::unique_ptr<platform::SoundSink> m_pOwnSound;
  HeadlessOverspeedWindow m_headlessOverspeed;
  OverspeedWindow* m_pOverspeed;
  DocumentSession m_session;
  EncoderSettings m_settings;
  std::string m_strEncoderFilePath;

  OEncoder m_encoder;
  mutable std::recursive_mutex m_lock;  // the document lock
  ODepthSpeed m_primary;
  ODepthSpeed m_secondary;
  bool m_bNewSample = false;
  std::array<std::uint32_t, 2> m_aryHold{};
  OTVD m_tvd;
  double m_dTrackSpan = 50;
  double m_dToolTop = 0;
  double m_dToolBottom = 0;
  double m_dTrackTop = 0;
  double m_dTrackBottom = 0;
  std::int32_t m_nLastPresetCount = 0;

  std::atomic<bool> m_bAcquisitionRunning{true};
  std::atomic<bool> m_bReconnecting{false};
  std::thread m_acquisitionThread;
  DepthAlarmThread m_alarmThread;

  DepthAlarmCheck m_depthAlarms;
  bool m_bSpeedAlarmOn = false;
  double m_dSpeedLimit = 0;
  std::uint32_t m_nDepthUnit = 0;

  float m_fLineThickness = 0;
  korvane::OSharedLineThickness m_lineThicknessBlock;
  LineThicknessPoll m_lineThicknessUnit;
  korvane::OSharedWeight m_weightBlock;
  OdometerLog m_odometerLog;
  bool m_bClosed = false;
};

}  // namespace fathomel
