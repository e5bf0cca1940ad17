/*
 * Finds the logo file, decides by its extension how it may be read, and loads it.
 */
#include "KRReport/ui/ReportLogo.h"

#include <QString>
#include <filesystem>

#include "KRReport/files/ReportPaths.h"
#include "platform/messagebox/Prompter.h"

namespace krreport {

std::optional<platform::LogoPicture> LoadReportLogo(const std::u16string& logoFile) {
  if (logoFile.empty()) return std::nullopt;
  const std::filesystem::path path = NativeOf(StoredOfWide(logoFile));
  // With an error code the test does not throw; a path that cannot be examined counts as no file.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  // Only the file name is searched, so a dot in a folder name does not count. "logo.v2.EMF" yields
  // ".EMF", which matches in any case.
  const std::u16string name = path.filename().u16string();
  const std::size_t dot = name.rfind(u'.');
  if (dot == std::u16string::npos) return std::nullopt;
  const bool metafile =
      QString::fromStdU16String(name.substr(dot)).compare(QStringLiteral(".emf"), Qt::CaseInsensitive) == 0;
  std::optional<platform::LogoPicture> logo = platform::LogoPicture::fromFile(
      path, metafile ? platform::LogoPicture::Accept::MetafileOnly : platform::LogoPicture::Accept::Any);
  if (!logo) platform::messageBox("Could not load Logo", platform::mb::OK);
  return logo;
}

}  // namespace krreport
