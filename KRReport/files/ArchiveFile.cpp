#include "KRReport/files/ArchiveFile.h"

#include <new>
#include <string>

#include "KRReport/files/FileRefusal.h"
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
  } catch (const platform::ArchiveError& error) {
    if (error.cause() != platform::ArchiveError::Cause::TooLarge) return Failed(failureMessage, path);
    platform::messageBox(TooLargeMessage(path.string(), FileSizeOf(path), maxBytes), platform::mb::OK);
    return false;
  } catch (const std::bad_alloc&) {
    platform::messageBox(NoMemoryMessage(path.string(), FileSizeOf(path)), platform::mb::OK);
    return false;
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
