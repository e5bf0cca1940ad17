#pragma once
// One output thread of the logger (raw or text recording): its run flag is
// set before the thread starts and cleared to stop it; the commander waits
// for its end in 10 ms polls. The bound is far above any load (a thread
// pinned to a busy core may take seconds to see its flag): a thread still
// running then is never replaced (its file and members stay its own) and the
// caller logs it. The close joins it, releasing any message box it waits in.

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace scrivo {

class OutputThread {
 public:
  using Body = std::function<void(const std::atomic<bool>& run)>;

  OutputThread() = default;
  ~OutputThread() { Join(); }
  OutputThread(const OutputThread&) = delete;
  OutputThread& operator=(const OutputThread&) = delete;

  // Starts `body`; false (nothing started) while an earlier thread still runs.
  bool Start(Body body);
  void Stop() { m_bRun.store(false); }
  bool Running() const { return m_bAlive.load(); }
  static constexpr std::chrono::milliseconds kEndBound{30000};
  // Up to `limit` for the thread to end; true when it has ended (and was joined).
  bool WaitForEnd(std::chrono::milliseconds limit = kEndBound);
  // Stops the thread and waits for its end, calling `releaseBoxes` every
  // 10 ms meanwhile (a box the thread waits in must not hold the close).
  void Join(const std::function<void()>& releaseBoxes = {});

 private:
  std::atomic<bool> m_bRun{false};
  std::atomic<bool> m_bAlive{false};
  std::thread m_thread;
};

}  // namespace scrivo
