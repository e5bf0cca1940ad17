#include "Calorin/LiveCapture.h"

#include "Calorin/CalorinEngine.h"

namespace calorin {

LiveCapture::LiveCapture(int channel, bool frequencyInput, QObject* parent)
    : QObject(parent), m_nChannel(channel), m_bFrequency(frequencyInput) {
  m_timer.setInterval(CalorinEngine::kTickMilliseconds);
  connect(&m_timer, &QTimer::timeout, this, &LiveCapture::Sample);
}

LiveCapture::~LiveCapture() { Stop(); }

void LiveCapture::Start() {
  m_nCount = 0;
  m_dSum = 0.0;
  m_pRaw = std::make_unique<korvane::RawReaders>();
  m_timer.start();
}

void LiveCapture::Stop() {
  m_timer.stop();
  m_pRaw.reset();
}

void LiveCapture::Sample() {
  korvane::RawAcquisitionRecord first;
  korvane::RawAcquisitionRecord second;
  if (m_pRaw) {
    m_pRaw->Read(first, second);
  }
  m_dSum += m_bFrequency ? CalorinEngine::ChannelFrequency(m_nChannel, first, second)
                         : CalorinEngine::ChannelVolts(m_nChannel, first, second);
  ++m_nCount;
  emit meanChanged(Mean());
}

}  // namespace calorin
