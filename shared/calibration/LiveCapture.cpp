/*
 * Averages one input over timer ticks. Start opens the readers and the timer calls Sample until
 * Stop; inputs of 1.0 and 2.0 give a mean of 1.5.
 */
#include "shared/calibration/LiveCapture.h"

#include <utility>

namespace korvane {
inline namespace calibration {

LiveCapture::LiveCapture(Input input, QObject* parent) : QObject(parent), m_input(std::move(input)) {
  m_timer.setInterval(kTickMilliseconds);
  connect(&m_timer, &QTimer::timeout, this, &LiveCapture::Sample);
}

LiveCapture::~LiveCapture() { Stop(); }

void LiveCapture::Start() {
  m_nCount = 0;
  m_dSum = 0.0;
  m_pRaw = std::make_unique<RawReaders>();
  m_timer.start();
}

void LiveCapture::Stop() {
  // Sum and count stay, so Mean still answers until the next Start.
  m_timer.stop();
  m_pRaw.reset();
}

void LiveCapture::Sample() {
  RawAcquisitionRecord first;
  RawAcquisitionRecord second;
  // Without readers the input gets default-constructed records.
  if (m_pRaw) {
    m_pRaw->Read(first, second);
  }
  m_dSum += m_input(first, second);
  ++m_nCount;
  emit meanChanged(Mean());
}

}  // namespace calibration
}  // namespace korvane
