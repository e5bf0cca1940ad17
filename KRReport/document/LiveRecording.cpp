/*
 * Keeps the recording state and guards it with m_bLive: a start while live is refused, and samples
 * or a stop while idle do nothing.
 */
#include "KRReport/document/LiveRecording.h"

#include "KRReport/files/ReportPaths.h"
#include "platform/messagebox/Prompter.h"

namespace krreport {
namespace {

// One minute in 100-nanosecond units: 60 x 10,000,000.
constexpr FileTime64 kTicksPerMinute = 600000000;

}  // namespace

std::filesystem::path LiveRecording::DefaultTemplateFile(const ReportSettings& settings) {
  if (settings.m_strDefaultTemplate.empty()) return {};
  std::filesystem::path file = NativeOf(StoredOfWide(settings.m_strDefaultTemplate));
  // With an error code the test answers false instead of throwing when the path cannot be
  // examined.
  std::error_code error;
  return std::filesystem::is_regular_file(file, error) ? file : std::filesystem::path{};
}

bool LiveRecording::StartRecording(ReportSettings& settings, const TemplateLoader& loadTemplate) {
  if (m_bLive) return false;
  if (m_data.GetSampleCount() > 0) {
    if (platform::messageBox(kOverwriteQuestion, platform::mb::YESNO) != platform::mb::IDYES) return false;
    // Every set, as a new graph starts: old samples of the recorded kind would
    // otherwise run on before the new ones.
    m_data.RemoveAll();
  }
  int kind = 0;
  const std::filesystem::path templateFile = DefaultTemplateFile(settings);
  if (!templateFile.empty() && loadTemplate) kind = loadTemplate(templateFile);
  // A missing template, or a loader answering 0, falls back to the default kind. A template of
  // kind 3 records kind 3 and makes 3 the next default.
  if (kind == 0) kind = settings.m_nDefaultDataKind;
  m_data.m_nDataKind = kind;
  settings.m_nDefaultDataKind = kind;
  m_data.StartLive();
  m_bLive = true;
  return true;
}

void LiveRecording::TakeLiveSample() {
  if (m_bLive) m_data.TakeLiveSample();
}

void LiveRecording::Stop(ReportSettings& settings) {
  if (!m_bLive) return;
  m_bLive = false;
  settings.m_bShowLiveValues = 0;
}

// Five minutes add 3,000,000,000 to the first time, more than 32 bits hold, hence the 64-bit
// product.
FileTime64 LiveRecording::EndTimeForMinutes(int minutes) const {
  if (minutes <= 0) return 0;
  return m_data.m_ftFirst + static_cast<FileTime64>(minutes) * kTicksPerMinute;
}

}  // namespace krreport
