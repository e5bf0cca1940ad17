#pragma once
// The raw recording: a new raw data file (tag of the data type) in the day
// folder, then, pass after pass on the recorder's thread, the data type's
// sample record appended whenever RawWriteDecision says so. Each written
// record goes to the live graph's feed with the thread's own entries as the
// pass left them. One recording at a time: a new one starts only once the
// previous thread has ended.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Scrivo/recording/OutputThread.h"
#include "Scrivo/recording/RecordingServices.h"

namespace scrivo {

class RawRecorder {
 public:
  static constexpr const char* kCreateFailedEvent = "krr file is failed to create!";
  static constexpr const char* kStartEvent = " .krr file start recording!";
  static constexpr const char* kStillRunningEvent = ".krr recording still ends; no new file";
  static constexpr int kIdlePauseMs = 20;

  using GraphFeed = std::function<void(const std::vector<DATASETTINGS_T>& pass)>;

  RawRecorder(RecordingServices services, GraphFeed feedGraph);

  // Makes the file (creating a free name: an earlier file is never
  // replaced), sets "KRR File" and starts the thread with its own copy of
  // the entries. False when the file cannot be created (box and event line)
  // or the previous recording's thread has not ended.
  bool Start(int dataType, double saveInterval, std::vector<DATASETTINGS_T> entries);
  void Stop() { m_thread.Stop(); }
  bool WaitForEnd() { return m_thread.WaitForEnd(); }
  void Join(const std::function<void()>& releaseBoxes) { m_thread.Join(releaseBoxes); }
  bool Running() const { return m_thread.Running(); }
  // The stored path of the file created last ("KRR File"); empty before the first.
  std::string CurrentFile() const;

 private:
  struct Run;
  void RecordRawThread(const std::atomic<bool>& run, Run& recording) const;

  RecordingServices m_services;
  GraphFeed m_feedGraph;
  mutable std::mutex m_fileLock;
  std::string m_strRawFile;
  OutputThread m_thread;
};

}  // namespace scrivo
