/*
 * Builds the shared live capture around a callback that picks one channel's value from the two raw
 * records. Channel and input kind are captured by value, so they stay fixed for the object's life.
 */
#include "Calorin/LiveCapture.h"

#include "Calorin/CalorinEngine.h"

namespace calorin {

LiveCapture::LiveCapture(int channel, bool frequencyInput, QObject* parent)
    : korvane::LiveCapture(
          [channel, frequencyInput](const korvane::RawAcquisitionRecord& first,
                                    const korvane::RawAcquisitionRecord& second) {
            return frequencyInput ? CalorinEngine::ChannelFrequency(channel, first, second)
                                  : static_cast<double>(CalorinEngine::ChannelVolts(channel, first, second));
          },
          parent) {}

}  // namespace calorin
