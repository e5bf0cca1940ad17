/*
 * Works out the folder and proposed file with which a file chooser opens. Each start function
 * tests the present path on disk first, where there is one, and otherwise falls back to the
 * remembered folder and then to the default folder. The disk tests use the error_code overloads,
 * so an unreachable path counts as missing instead of throwing.
 */
#include "KRReport/app/ChooserStart.h"

#include <filesystem>

#include "KRReport/files/ReportPaths.h"

namespace krreport {
namespace {

std::string DefaultFolder() { return NativeOf(kDataFolder).string(); }

std::string RememberedOrDefault(const std::string& remembered) {
  std::error_code ec;
  if (!remembered.empty() && std::filesystem::is_directory(remembered, ec)) return remembered;
  return DefaultFolder();
}

}  // namespace

const char* ChooserGuid(ChooserIdentity identity) {
  switch (identity) {
    case ChooserIdentity::Open:
      return "{5D1C6A40-3E8B-4F7A-9C21-0B7E5A1D2C01}";
    case ChooserIdentity::CreateFromFile:
      return "{5D1C6A40-3E8B-4F7A-9C21-0B7E5A1D2C02}";
    case ChooserIdentity::Logo:
      return "{5D1C6A40-3E8B-4F7A-9C21-0B7E5A1D2C03}";
    // Leaves the switch for the final return, which also serves a value outside the enumeration.
    case ChooserIdentity::ReportTemplate:
      break;
  }
  return "{5D1C6A40-3E8B-4F7A-9C21-0B7E5A1D2C04}";
}

ChooserStart StartOfDataChooser(const std::string& remembered) {
  return {RememberedOrDefault(remembered), {}};
}

ChooserStart StartOfLogoChooser(const std::string& logoPath, const std::string& remembered) {
  // Starts from the fallback with no file; both fields are replaced only when the logo is a
  // regular file.
  ChooserStart start{RememberedOrDefault(remembered), {}};
  std::error_code ec;
  const std::filesystem::path logo = NativeOf(logoPath);
  if (!logoPath.empty() && std::filesystem::is_regular_file(logo, ec)) {
    start.folder = logo.parent_path().string();
    start.file = logo.string();
  }
  return start;
}

ChooserStart StartOfTemplateChooser(const std::string& path, bool open, const std::string& remembered) {
  std::error_code ec;
  const std::filesystem::path given = NativeOf(path);
  if (!path.empty() && std::filesystem::is_regular_file(given, ec))
    return {given.parent_path().string(), given.string()};
  // Reached only when path is no regular file. With open set, a folder is ignored and the
  // remembered one is used.
  if (!open && !path.empty() && std::filesystem::is_directory(given, ec)) return {given.string(), {}};
  return {RememberedOrDefault(remembered), {}};
}

}  // namespace krreport
