#pragma once
// The report settings file "C:\Vessikon\report.kps" (with "default.kps" read
// in its place until the first exit writes "report.kps"): a record archive of
// 32-bit words and wide strings, written in layout 3; layouts 1 and 2 of
// older programs are read too.
//
// A file that cannot be read whole changes nothing (the caller keeps its
// defaults) and is left as it is; saves are atomic and private.

#include <filesystem>

#include "KRReport/settings/ReportSettings.h"
#include "platform/files/Archive.h"

namespace krreport {

class ReportSettingsFile {
 public:
  static constexpr std::uint32_t kLayout = 3;

  static std::filesystem::path ReportPath();
  static std::filesystem::path DefaultPath();

  // Reads the archive into `settings`; throws platform::ArchiveError when short or damaged.
  static void Load(platform::Archive& ar, ReportSettings& settings);
  static void Store(platform::Archive& ar, const ReportSettings& settings);

 private:
  static void LoadLayout3(platform::Archive& ar, ReportSettings& settings);
  static void LoadOlderLayout(platform::Archive& ar, ReportSettings& settings);
};

// At start: true when a settings file was read to its end; otherwise `settings` is unchanged.
bool LoadReportSettings(ReportSettings& settings);
// At exit: writes "report.kps"; false (silently) when it cannot.
bool SaveReportSettings(const ReportSettings& settings);

}  // namespace krreport
