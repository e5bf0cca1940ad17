#pragma once
// Where recordings go: the day folder of the recording folder and the file
// names in it, the subfolders the clean-up offers, their age, the deletion of
// one of them, and the free space left for recordings. Paths are the stored
// (Windows) form; they become native only where a file is touched.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/time/Clock.h"

namespace scrivo {

using EventLog = std::function<void(const std::string&)>;

inline constexpr char kDefaultFolderEvent[] = "Test --- Default folder:  ";
inline constexpr char kNewFileEvent[] = "Test --- New file:  ";
inline constexpr char kCannotCreateDayFolder[] =
    "Cannot create directory.\nFile will be created in program directory";
// A folder older than this (30 days, in FILETIME units) is offered for clean-up.
inline constexpr std::uint64_t kCleanupAge = 25920000000000ULL;
inline constexpr std::uint64_t kLowDiskSpace = 10485760;  // 10 MB
inline constexpr char kLowDiskSpaceMessage[] =
    "Disk has less than 10MB available to user.\nPlease free up disk space";

// The path of a raw data file a recording started at `now` gets: the day
// folder "%Y-%m-%d" of `folder` (created, one level), "KRData-%H%M.krr".
// A name taken by an earlier recording of that minute (its raw or its text
// file) gets "-2", "-3" ... as CreateUniqueFile would make it, so the line
// logged names the file the recording makes. When the day folder cannot be
// made the error is reported and the name is ".\KRData-%H%M.krr", in the
// current directory. Logs the folder and the file.
std::string MakeRecordingFileName(const std::string& folder, platform::FileTime now, const EventLog& log);
// The same for the recording folder and the time now.
std::string MakeRecordingFileName(const EventLog& log = {});

// Creates `path` or, when a file of that name exists, the first free one of
// "<stem>-2<ext>", "<stem>-3<ext>" ..., so two recordings started in one
// minute never share a file. `create` must open the native path exclusively
// (EEXIST when it exists). The stored path created, or nullopt (errno kept).
std::optional<std::string> CreateUniqueFile(const std::string& path,
                                            const std::function<bool(const std::string& native)>& create);
// `path` with its extension replaced by `extension` (".txt").
std::string WithExtension(const std::string& path, const std::string& extension);

// The subfolders of `folder` (ending in "\"), "<folder><name>", in listing
// order; names beginning with "." and symbolic links are left out.
std::vector<std::string> ListDataFolders(const std::string& folder);
// The creation time of a folder (its change time where the file system keeps none).
std::optional<platform::FileTime> FolderCreationTime(const std::string& folder);
// Whether any of the folders was created more than kCleanupAge before `now`.
bool AnyFolderOlderThanCleanupAge(const std::vector<std::string>& folders, platform::FileTime now);

// Deletes `folder` with its contents, true when the folder itself went. Only
// a direct subfolder of `recordingFolder` is touched; symbolic links are
// never followed (a link inside is removed as a link); names beginning with
// "." are skipped (so their folder stays); the folder `activeFolder` (the one
// being recorded into, may be empty) and any folder holding it stay whole.
bool DeleteFolderTree(const std::string& folder, const std::string& recordingFolder,
                      const std::string& activeFolder);

// Bytes available to the user on the volume of `folder`; nullopt with errno on failure.
std::optional<std::uint64_t> FreeBytesAvailable(const std::string& folder);

}  // namespace scrivo
