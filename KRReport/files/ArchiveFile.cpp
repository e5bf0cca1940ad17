/*
 * Runs a caller's read or write function on an archive and turns its failures into a message box
 * and a false result. Loading fills the archive from the file before calling the function; saving
 * calls the function first and writes the file afterwards. Exceptions other than those caught here
 * pass on to the caller.
 */
#include "KRReport/files/ArchiveFile.h"

#include <new>
#include <string>

#include "KRReport/files/OpenFailure.h"
#include "KRReport/files/ReportPaths.h"
#include "platform/messagebox/Prompter.h"

namespace krreport {
namespace {

// A message with "%s" takes the file's stored path there and the reason
// after it; any other is worded as every open failure is (OpenFailure.h).
bool Failed(const char* form, const std::filesystem::path& path, const std::string& reason) {
  // Returns false in both cases, so a caller can show the message and report failure in one
  // statement.
  std::string text(form);
  if (std::size_t at = text.find("%s"); at != std::string::npos) {
    text.replace(at, 2, PathInMessage(StoredOf(path)));
    text += "\n" + reason;
  } else {
    text = OpenFailureText(StoredOf(path), text, reason);
  }
  platform::messageBox(text, platform::mb::OK);
  return false;
}

}  // namespace

bool LoadArchiveFile(const std::filesystem::path& path, const std::function<void(platform::Archive&)>& read,
                     const char* failureMessage, std::size_t maxBytes) {
  // Lives outside the try because the archive is gone by the time the outer handler runs; it stays
  // 0 when loading itself fails.
  std::size_t position = 0;
  try {
    platform::Archive ar = platform::Archive::loadFile(path, maxBytes);
    try {
      read(ar);
    } catch (const platform::ArchiveError&) {
      position = ar.position();
      throw;
    }
    return true;
  } catch (const platform::ArchiveError& error) {
    return Failed(failureMessage, path, ArchiveFailureReason(path, error, maxBytes, position));
  } catch (const std::bad_alloc&) {
    return Failed(failureMessage, path, NoMemoryReason(path));
  }
}

bool SaveArchiveFile(const std::filesystem::path& path, const std::function<void(platform::Archive&)>& write,
                     const char* failureMessage) {
  try {
    platform::Archive ar = platform::Archive::forStoring(path.string());
    write(ar);
    // Reached only when write has returned, so a throw from it leaves saveFile uncalled.
    ar.saveFile(path);
    return true;
  } catch (const platform::ArchiveError& error) {
    return Failed(failureMessage, path, ArchiveFailureReason(path, error, 0, 0));
  }
}

}  // namespace krreport
