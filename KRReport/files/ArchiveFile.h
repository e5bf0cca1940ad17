#pragma once
// Loading and saving one of the report's record files as a whole: a load
// reads into a fresh object that the caller adopts only on success, a save is
// atomic; a failure shows the file's message (its "%s" replaced by the stored
// path) and why it failed.
// A file above `maxBytes` (the cap of its kind, shared/files/FileSizeLimits.h)
// or one that is not a regular file fails before it is read. A message
// without "%s" is worded as every open failure is (OpenFailure.h).

#include <filesystem>
#include <functional>

#include "platform/files/Archive.h"
#include "shared/files/FileSizeLimits.h"

namespace krreport {

bool LoadArchiveFile(const std::filesystem::path& path, const std::function<void(platform::Archive&)>& read,
                     const char* failureMessage, std::size_t maxBytes = korvane::kReportRecordFileLimit);
bool SaveArchiveFile(const std::filesystem::path& path, const std::function<void(platform::Archive&)>& write,
                     const char* failureMessage);

}  // namespace krreport
