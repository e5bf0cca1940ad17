/*
 * Builds the text shown when a file cannot be opened or saved, from its path, a message and a
 * reason sentence. ArchiveFailureReason maps an archive error's cause to such a sentence and goes
 * back to the file system where the cause alone says too little.
 */
#include "KRReport/files/OpenFailure.h"

#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "KRReport/files/ReportPaths.h"

namespace krreport {

std::string OpenFailureText(std::string_view storedPath, std::string_view message, std::string_view reason) {
  std::string text = PathInMessage(storedPath) + "\n" + std::string(message);
  // An empty reason leaves two lines, with no blank third one.
  if (!reason.empty()) text += "\n" + std::string(reason);
  return text;
}

std::string NotFoundReason() { return "The file does not exist."; }

std::string NotRegularFileReason() { return "It is not a regular file."; }

std::string TooLargeReason(std::uintmax_t size, std::uintmax_t limit) {
  return "It is too large: " + std::to_string(size) + " bytes, at most " + std::to_string(limit) + ".";
}

std::string NoMemoryReason(const std::filesystem::path& native) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(native, ec);
  // The size is only a detail here, so failing to get it shortens the sentence instead of
  // throwing.
  if (ec) return "There is not enough memory to read it.";
  return "There is not enough memory to read its " + std::to_string(size) + " bytes.";
}

std::string DamagedReason(std::size_t byte) { return "It is damaged at byte " + std::to_string(byte) + "."; }

std::string UnreadableReason(const std::filesystem::path& native) {
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(native, ec))) return NotFoundReason();
  if (!std::filesystem::exists(native, ec)) return NotFoundReason();  // a link to nothing
  // strerror must use errno right after access fails, before another call can change it.
  if (::access(native.c_str(), R_OK) != 0)
    return std::string("It cannot be read: ") + std::strerror(errno) + ".";
  return "It cannot be read.";
}

std::string ArchiveFailureReason(const std::filesystem::path& native, const platform::ArchiveError& error,
                                 std::size_t maxBytes, std::size_t byte) {
  using Cause = platform::ArchiveError::Cause;
  std::error_code ec;
  switch (error.cause()) {
    case Cause::OpenFailed:
      return UnreadableReason(native);
    case Cause::NotRegularFile:
      return NotRegularFileReason();
    case Cause::TooLarge: {
      const std::uintmax_t size = std::filesystem::file_size(native, ec);
      // The file may have gone since it was refused; then only the limit can be named.
      return ec ? "It is larger than " + std::to_string(maxBytes) + " bytes."
                : TooLargeReason(size, maxBytes);
    }
    case Cause::WriteFailed:
      return "It cannot be written.";
    case Cause::EndOfFile:
    case Cause::BadFormat:
    case Cause::BadSeek:
      break;
  }
  // The error's own offset wins; an error without one and an archive that stood at 120 give "It is
  // damaged at byte 120."
  return DamagedReason(error.offset().value_or(byte));
}

}  // namespace krreport
