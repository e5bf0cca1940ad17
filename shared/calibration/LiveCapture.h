#pragma once
// A calibration dialog's live capture of one calibration point: every 500 ms
// one input of the raw records is added, and the running mean is what the
// operator takes as the point's input.

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

#include "shared/blocks/RawReaders.h"

namespace korvane {
inline namespace calibration {

class LiveCapture : public QObject {
  Q_OBJECT

 public:
  static constexpr int kTickMilliseconds = 500;
  // The input sampled from the two raw records (block 0, block 2).
  using Input = std::function<double(const RawAcquisitionRecord&, const RawAcquisitionRecord&)>;

  explicit LiveCapture(Input input, QObject* parent = nullptr);
  ~LiveCapture() override;

  void Start();
  void Stop();
  bool IsRunning() const { return m_timer.isActive(); }
  // Adds the input's current value; public so a test can step it.
  void Sample();
  double Mean() const { return m_nCount > 0 ? m_dSum / m_nCount : 0.0; }
  int Count() const { return m_nCount; }

 signals:
  void meanChanged(double mean);

 private:
  Input m_input;
  int m_nCount = 0;
  double m_dSum = 0.0;
  QTimer m_timer;
  std::unique_ptr<RawReaders> m_pRaw;
};

}  // namespace calibration
}  // namespace korvane
