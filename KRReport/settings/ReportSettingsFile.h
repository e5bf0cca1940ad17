#pragma once
// The report settings file "C:\Vessikon\report.kps" (with "default.kps" read
// in its place until the first exit writes "report.kps"): a record archive of
// 32-bit words and wide strings, written in layout 3; layouts 1 and 2 of
// older programs are read too.
//
// A damaged file keeps the values read before the damage; the user is told
// once, naming the file, and a damaged "report.kps" is moved aside before the
// save at exit writes a new one. Saves are atomic and private.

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

// At start: true when a settings file was read to its end. Without one the
// defaults stay; a damaged one gives its values up to the damage and a message.
bool LoadReportSettings(ReportSettings& settings);
// At exit: writes "report.kps"; false, with a message naming it, when it cannot.
bool SaveReportSettings(const ReportSettings& settings);

}  // namespace krreport
