/*
 * Words the refusals of files too big to hold, and looks up the size they quote.
 */
#include "KRReport/files/FileRefusal.h"

#include <system_error>

namespace krreport {

std::string TooLargeMessage(const std::string& shownName, std::uint64_t size, std::uint64_t maxBytes) {
  return "Cannot open " + shownName + ": the file is too large (" + std::to_string(size) +
         " bytes; at most " + std::to_string(maxBytes) + " can be read).";
}

std::string NoMemoryMessage(const std::string& shownName, std::uint64_t size) {
  return "Cannot open " + shownName + ": not enough memory to read its " + std::to_string(size) + " bytes.";
}

std::uint64_t FileSizeOf(const std::filesystem::path& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  // On failure file_size yields the largest value, not 0, hence the check; an empty file also
  // gives 0, so callers cannot tell the two apart.
  return error ? 0 : static_cast<std::uint64_t>(size);
}

}  // namespace krreport
