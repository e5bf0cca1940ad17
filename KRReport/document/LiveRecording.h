#pragma once
// Live recording in a report document: the start (the overwrite question, the
// data kind from the default report template or the default data source, the
// start of the report data's live sampling), the samples, and the stop. The
// document owns one and asks it; the views' timers drive the samples
// (LiveTimer.h).

#include <functional>

#include "KRReport/data/CReportData.h"
#include "KRReport/settings/ReportSettings.h"

namespace krreport {

class LiveRecording {
 public:
  static constexpr char kOverwriteQuestion[] =
      "This operation will overwrite the existing data in the graph.\nContinue ?";

  explicit LiveRecording(CReportData& data) : m_data(data) {}

  // Loads the default report template into the document and answers its data
  // kind (0 when it names none); called only when the template file exists.
  using TemplateLoader = std::function<int(const std::filesystem::path& file)>;

  // False when already recording or when the user declines to overwrite the
  // data held (a yes clears every data set). The kind recorded becomes the
  // default data kind of `settings`. Recording starts whether or not any
  // program publishes values yet. The caller then marks the document modified.
  bool StartRecording(ReportSettings& settings, const TemplateLoader& loadTemplate);
  // One live sample into the set of the recorded kind (the views' timers call it).
  void TakeLiveSample();
  // Ends the recording; the samples stay.
  void Stop();
  bool IsLive() const { return m_bLive; }

  // Recording for a fixed time: the end of the time window N minutes after the
  // start (0 for N = 0, as the stored end time is).
  FileTime64 EndTimeForMinutes(int minutes) const;

  // The default report template as a file that exists, else empty.
  static std::filesystem::path DefaultTemplateFile(const ReportSettings& settings);

 private:
  CReportData& m_data;
  bool m_bLive = false;
};

}  // namespace krreport
