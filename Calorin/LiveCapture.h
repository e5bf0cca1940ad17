#pragma once
// The calibration dialog's live capture of one calibration point: every
// 500 ms the channel's frequency (RTD input) or voltage is added, and the
// running mean is what the operator takes as the point's input.

#include <QObject>
#include <QTimer>
#include <memory>

#include "shared/blocks/RawReaders.h"

namespace calorin {

class LiveCapture : public QObject {
  Q_OBJECT

 public:
  LiveCapture(int channel, bool frequencyInput, QObject* parent = nullptr);
  ~LiveCapture() override;

  void Start();
  void Stop();
  bool IsRunning() const { return m_timer.isActive(); }
  // Adds the channel's current value; public so a test can step it.
  void Sample();
  double Mean() const { return m_nCount > 0 ? m_dSum / m_nCount : 0.0; }
  int Count() const { return m_nCount; }

 signals:
  void meanChanged(double mean);

 private:
  int m_nChannel;
  bool m_bFrequency;
  int m_nCount = 0;
  double m_dSum = 0.0;
  QTimer m_timer;
  std::unique_ptr<korvane::RawReaders> m_pRaw;
};

}  // namespace calorin
