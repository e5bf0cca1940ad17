#pragma once
// The recording timer of a report view: it ticks every 50 ms, takes a live
// sample every max(1, trunc(sample interval x 20)) ticks and asks for a
// refresh (auto-scale, follow, redraw) every fourth tick.

#include <QObject>
#include <QTimer>
#include <functional>

namespace krreport {

class LiveTimer : public QObject {
  Q_OBJECT

 public:
  static constexpr int kTickMilliseconds = 50;
  static constexpr int kTicksPerRefresh = 4;

  // The ticks between samples at an interval in seconds (any value, even one
  // not finite, gives a count from 1 to a day's ticks).
  static int TicksPerSample(double sampleInterval);

  LiveTimer(std::function<void()> sample, std::function<void()> refresh, QObject* parent = nullptr);
  void Start(double sampleInterval);
  void Stop();
  bool IsRunning() const { return m_timer.isActive(); }
  // One tick, as the timer gives it.
  void Tick();

 private:
  QTimer m_timer;
  std::function<void()> m_sample;
  std::function<void()> m_refresh;
  int m_nTicksPerSample = 1;
  long long m_nTick = 0;
};

}  // namespace krreport
