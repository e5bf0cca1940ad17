#pragma once
// Loading and saving one of the report's record files as a whole: a load
// reads into a fresh object that the caller adopts only on success, a save is
// atomic; a failure shows the file's message (its "%s" replaced by the path).

#include <filesystem>
#include <functional>

#include "platform/files/Archive.h"

namespace krreport {

bool LoadArchiveFile(const std::filesystem::path& path, const std::function<void(platform::Archive&)>& read,
                     const char* failureMessage);
bool SaveArchiveFile(const std::filesystem::path& path, const std::function<void(platform::Archive&)>& write,
                     const char* failureMessage);

}  // namespace krreport
