#pragma once
// The message of a file that could not be opened (or saved) names the file
// and says why, so that with several files on the command line the operator
// knows which one failed (docs/report.md): the stored path, the program's
// own message, and the reason when it is known.
//
//   C:\Korvane Data\2026-12-18\KRData-1151.krr
//   Failed to open document.
//   The file does not exist.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/files/Archive.h"

namespace krreport {

// The document's own message when a file does not open.
inline constexpr char kOpenFailedText[] = "Failed to open document.";

// The whole text, UTF-8 as the program's message boxes take it; `reason` may
// be empty.
std::string OpenFailureText(std::string_view storedPath, std::string_view message, std::string_view reason);

// The reasons, one sentence each.
std::string NotFoundReason();
std::string NotRegularFileReason();
std::string TooLargeReason(std::uintmax_t size, std::uintmax_t limit);
// The memory to hold the file at `native` could not be had.
std::string NoMemoryReason(const std::filesystem::path& native);
std::string DamagedReason(std::size_t byte);
// Why the file at `native` could not be opened or read: missing, no access ...
std::string UnreadableReason(const std::filesystem::path& native);

// The reason an archive read or write of the file at `native` failed;
// `byte`, when the error carries none, is where the archive stood.
std::string ArchiveFailureReason(const std::filesystem::path& native, const platform::ArchiveError& error,
                                 std::size_t maxBytes, std::size_t byte);

}  // namespace krreport
