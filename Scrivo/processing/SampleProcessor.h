#pragma once
// The per-sample processing step: asks each configured channel's device for
// its value and stores it in the caller's sample record and in the channel's
// entry. One algorithm for every data type; what differs is the field map
// (ChannelFieldMap.h). The reader step has already written the record code,
// the time stamp and the depth block's fields; this step copies those into
// the Date, Time, Depth and Speed entries and writes no depth field.
//
// Runs on the main timer and on the recording, text, serial and pipe writer
// threads at once, each with its own record: it takes no lock (each device
// has its own), allocates nothing, and writes the entries' values only.

#include <vector>

#include "Scrivo/channels/DATASETTINGS_T.h"
#include "shared/records/SampleRecord.h"

namespace scrivo {

class SampleProcessor {
 public:
  explicit SampleProcessor(std::vector<DATASETTINGS_T>& entries) : m_aryDataSettings(entries) {}

  // `record` must be of the data type (normalised; std::invalid_argument otherwise).
  void Process(int dataType, korvane::SampleRecord& record);

  void ProcessRegular(korvane::SampleRecord& r) { Process(kRegular, r); }
  void ProcessFourTemp(korvane::SampleRecord& r) { Process(kFourTemp, r); }
  void ProcessDepthFlowPressTensionTemp(korvane::SampleRecord& r) { Process(kDepthFlowPressTensionTemp, r); }
  void ProcessPressTemp(korvane::SampleRecord& r) { Process(kPressTemp, r); }
  void ProcessDepthPressTensionTemp(korvane::SampleRecord& r) { Process(kDepthPressTensionTemp, r); }
  void ProcessPressTempFlow(korvane::SampleRecord& r) { Process(kPressTempFlow, r); }
  void ProcessDepthPressTensionLineThick(korvane::SampleRecord& r) {
    Process(kDepthPressTensionLineThick, r);
  }
  void ProcessTempPressTach(korvane::SampleRecord& r) { Process(kTempPressTach, r); }
  void ProcessThreePress(korvane::SampleRecord& r) { Process(kThreePress, r); }
  void ProcessDepthTension(korvane::SampleRecord& r) { Process(kDepthTension, r); }
  void ProcessPressTempTach(korvane::SampleRecord& r) { Process(kPressTempTach, r); }

 private:
  std::vector<DATASETTINGS_T>& m_aryDataSettings;
};

}  // namespace scrivo
