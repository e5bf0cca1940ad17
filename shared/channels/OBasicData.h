#pragma once
// An input-channel descriptor: names one input of the acquisition box by its
// channel number, takes that input's value out of a raw acquisition record
// handed in by its device, and damps it with a moving average.

#include <mutex>
#include <vector>

#include "shared/records/RawAcquisitionRecord.h"

namespace korvane {
inline namespace channels {

// Length of one counter period of the acquisition box, in seconds.
constexpr double kCounterPeriodSeconds = 0.050173782015;

// Damping rings never grow beyond this many slots, whatever a calibration
// file or a dialog asks for.
constexpr int kMaxDampingRing = 100000;

// Ring length for an average count from a calibration (0 or less: no averaging).
int DampingRingLength(long long count);
// Ring length for a damping time span in seconds: the span in counter periods,
// truncated toward zero. NaN, infinities and spans below one period give 1.
int DampingRingLengthForSpan(double seconds);

// How channel numbers name inputs.
enum class ChannelNumbering {
  // The logger, the pressure program: 1 to 4 are the first box's inputs, 5 to
  // 8 the same inputs of the second box's record, which the device hands in.
  TwoBoxes,
  // The weight program: numbers above 8 become 4, and every number reads the
  // words of the first box's layout (c + 2, c + 14), also 5 to 8.
  WeightProgram,
};

class OBasicData {
 public:
  static constexpr int kAnalogInput = 0;
  static constexpr int kDigitalInput = 1;

  OBasicData(const OBasicData&) = delete;
  OBasicData& operator=(const OBasicData&) = delete;
  virtual ~OBasicData() = default;

  // The damped value of the channel taken from `record`.
  virtual double GetValue(const RawAcquisitionRecord& record);

  void SetChannel(int n);
  int GetChannel() const { return m_nChannel; }
  int GetInputType() const { return m_nInputType; }
  ChannelNumbering GetNumbering() const { return m_numbering; }

  // Replaces the ring by one of n slots (clamped to 1 .. kMaxDampingRing),
  // every slot seeded with the old ring's first slot once a value has been
  // taken; before that the new ring waits for its first value.
  void ResizeAverage(int n);
  int GetAverageLength() const;

  // One step of the moving average. The first finite x fills the whole ring,
  // so the damping starts from the first measured value, never from zeros.
  // A non-finite x is not taken into the ring: the previous damped value is
  // returned and the ring stays as it was.
  double Average(double x);

 protected:
  OBasicData(int inputType, ChannelNumbering numbering);

  // The 32-bit word `index` (0 .. 22) of the record's little-endian layout.
  static std::uint32_t RecordWord(const RawAcquisitionRecord& record, int index);
  // Word of the channel's input in a record whose first input of this kind
  // sits at word `firstWord` (channel 1).
  int WordOfChannel(int firstWord) const;

  int m_nChannel = 1;

 private:
  mutable std::mutex m_lock;
  double m_dSum = 0.0;
  std::vector<double> m_ring;  // empty: no ring yet, values pass through
  int m_nIndex = 0;
  int m_nLength = 1;
  bool m_bPrimed = false;  // the ring holds measured values
  double m_dLast = 0.0;    // last value passed through while there is no ring
  const int m_nInputType;
  const ChannelNumbering m_numbering;
};

}  // namespace channels
}  // namespace korvane
