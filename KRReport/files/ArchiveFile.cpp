#include "KRReport/files/ArchiveFile.h"

#include <string>

#include "platform/messagebox/Prompter.h"

namespace krreport {
namespace {

bool Failed(const char* form, const std::filesystem::path& path) {
  std::string text(form);
  if (std::size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, path.string());
  platform::messageBox(text, platform::mb::OK);
  return false;
}

}  // namespace

bool LoadArchiveFile(const std::filesystem::path& path, const std::function<void(platform::Archive&)>& read,
                     const char* failureMessage, std::size_t maxBytes) {
  try {
    platform::Archive ar = platform::Archive::loadFile(path, maxBytes);
    read(ar);
    return true;
  } catch (const platform::ArchiveError&) {
    return Failed(failureMessage, path);
  }
}

bool SaveArchiveFile(const std::filesystem::path& path, const std::function<void(platform::Archive&)>& write,
                     const char* failureMessage) {
  try {
    platform::Archive ar = platform::Archive::forStoring(path.string());
    write(ar);
    ar.saveFile(path);
    return true;
  } catch (const platform::ArchiveError&) {
    return Failed(failureMessage, path);
  }
}

}  // namespace krreport
