/*
 * Names the file of a new recording, and lists, ages and deletes the subfolders of a recording
 * folder. MakeRecordingFileName only looks for a free name; CreateUniqueFile claims one through an
 * exclusive create and moves to the next variant when the name is taken, so both number their
 * variants through NameVariant. DeleteFolderTree checks the path text first, then works on open
 * folder descriptors down the tree. Folder arguments that get a name appended must already end in
 * a backslash.
 */
#include "Scrivo/recording/RecordingFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "Scrivo/settings/LoggerValues.h"
#include "platform/files/WindowsPath.h"
#include "shared/errors/ReportSystemError.h"

namespace scrivo {
namespace {

// Variant 1 is the plain name, so the last one tried ends in "-999".
constexpr int kMostNameVariants = 999;

// An empty EventLog is allowed; calling one unchecked would throw std::bad_function_call.
void Log(const EventLog& log, const std::string& text) {
  if (log) log(text);
}

// Strips every trailing backslash, so a path made only of them becomes empty, which SubfolderName
// then refuses.
std::string WithoutTrailingBackslash(std::string folder) {
  while (!folder.empty() && folder.back() == '\\') folder.pop_back();
  return folder;
}

// Owns one descriptor and closes it at scope end. A negative value stands for a failed open and is
// not closed; copying is off because two owners would close the same number twice.
class Fd {
 public:
  explicit Fd(int fd) : m_fd(fd) {}
  ~Fd() {
    if (m_fd >= 0) ::close(m_fd);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return m_fd; }

 private:
  int m_fd;
};

// Opens the subfolder `name` of `parent` without following a link.
int OpenFolderAt(int parent, const char* name) {
  return ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Removes what a folder holds; false when anything had to stay.
bool RemoveContents(int folder) {
  // closedir also closes the descriptor the listing was made from, so it gets a duplicate;
  // `folder` stays open for the calls below and still belongs to the caller.
  DIR* listing = ::fdopendir(::dup(folder));
  if (listing == nullptr) return false;
  bool all = true;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat st {};
    // Without AT_SYMLINK_NOFOLLOW a link to a folder would look like a folder; this way it reaches
    // the plain unlinkat below and only the link goes.
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      all = false;
    } else if (S_ISDIR(st.st_mode)) {
      const Fd sub(name[0] == '.' ? -1 : OpenFolderAt(folder, name.c_str()));
      // `all` stands last so that an earlier failure is kept but does not stop this subfolder from
      // being emptied and removed.
      all = sub.get() >= 0 && RemoveContents(sub.get()) &&
            ::unlinkat(folder, name.c_str(), AT_REMOVEDIR) == 0 && all;
    } else if (::unlinkat(folder, name.c_str(), 0) != 0) {
      all = false;
    }
  }
  ::closedir(listing);
  return all;
}

// The name of `folder` when it is a direct subfolder of `recordingFolder`.
std::optional<std::string> SubfolderName(const std::string& folder, const std::string& recordingFolder) {
  // Exactly one backslash ends the prefix, however the setting was written. An empty recording
  // folder leaves just "\", which the length test refuses. With "D:\Rec\" the folder
  // "D:\Rec\2020-01-02" gives "2020-01-02", while "D:\Rec\a\b" is refused for its inner backslash.
  const std::string parent = WithoutTrailingBackslash(recordingFolder) + "\\";
  if (parent.size() < 2 || folder.size() <= parent.size() || folder.compare(0, parent.size(), parent) != 0)
    return std::nullopt;
  const std::string name = folder.substr(parent.size());
  if (name.find_first_of("\\/") != std::string::npos || name == "." || name == "..") return std::nullopt;
  return name;
}

bool HoldsActiveFolder(const std::string& folder, const std::string& activeFolder) {
  if (activeFolder.empty()) return false;
  // The added "/" makes the prefix test stop at whole names: "/rec/day1/" does not match
  // "/rec/day10/", but does match "/rec/day1/sub/".
  const std::string active = platform::nativePath(activeFolder).lexically_normal().string() + "/";
  const std::string candidate = platform::nativePath(folder).lexically_normal().string() + "/";
  return active.size() >= candidate.size() &&
         platform::equalNoCase(active.substr(0, candidate.size()), candidate);
}

// Where the extension of the path's file name begins (its end without one).
std::size_t ExtensionPosition(const std::string& path) {
  // The dot is searched in the file name only, so a dot in a folder name is not taken for an
  // extension. For "D:\a\x.krr" the sizes are 10 and 5 and the dot is at 1, which gives position
  // 6.
  const std::string name = platform::storedFileName(path);
  const std::size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? path.size() : path.size() - name.size() + dot;
}

// Variant n of a file name: the name itself, then "<stem>-n<ext>".
std::string NameVariant(const std::string& path, int n) {
  if (n == 1) return path;
  const std::size_t dot = ExtensionPosition(path);
  return path.substr(0, dot) + "-" + std::to_string(n) + path.substr(dot);
}

// The first variant of a raw file name whose raw and text files are both
// free; the name itself when every variant is taken (the create then fails).
std::string FirstFreeRecordingName(const std::string& path) {
  for (int n = 1; n <= kMostNameVariants; ++n) {
    std::string candidate = NameVariant(path, n);
    std::error_code ec;
    // A leftover text file alone is enough to move on to "-2". A check that fails with an error
    // counts as free and leaves the verdict to the create.
    if (!std::filesystem::exists(platform::nativePath(candidate), ec) &&
        !std::filesystem::exists(platform::nativePath(WithExtension(candidate, ".txt")), ec))
      return candidate;
  }
  return path;
}

}  // namespace

std::string MakeRecordingFileName(const std::string& folder, platform::FileTime now, const EventLog& log) {
  Log(log, kDefaultFolderEvent + folder);
  // There is no separator here, so `folder` must end in a backslash.
  const std::string day = folder + platform::formatLocalTime(now, "%Y-%m-%d");
  const std::string time = platform::formatLocalTime(now, "-%H%M");
  const std::filesystem::path native = platform::nativePath(day);
  if (::mkdir(native.c_str(), 0777) != 0) {
    // Saved at once, because the is_directory check below can change errno. A day folder that
    // already exists also makes mkdir fail, and that check lets it pass.
    const int error = errno;
    std::error_code ec;
    if (!std::filesystem::is_directory(native, ec)) {
      korvane::ReportSystemError(error, __FILE__, __LINE__, kCannotCreateDayFolder);
      return ".\\KRData" + time + ".krr";
    }
  }
  // The name is looked up and not reserved, so the file itself still has to be created
  // exclusively.
  std::string path = FirstFreeRecordingName(day + "\\KRData" + time + ".krr");
  Log(log, kNewFileEvent + path);
  return path;
}

std::string MakeRecordingFileName(const EventLog& log) {
  return MakeRecordingFileName(GetDataFolder(), platform::clock().systemTimeAsFileTime(), log);
}

std::optional<std::string> CreateUniqueFile(const std::string& path,
                                            const std::function<bool(const std::string& native)>& create) {
  for (int n = 1; n <= kMostNameVariants; ++n) {
    const std::string candidate = NameVariant(path, n);
    if (create(platform::nativePath(candidate).string())) return candidate;
    // `create` must leave its errno untouched. Only EEXIST is worth another name; a full disk or a
    // missing folder would fail for each variant.
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

std::string WithExtension(const std::string& path, const std::string& extension) {
  return path.substr(0, ExtensionPosition(path)) + extension;
}

std::vector<std::string> ListDataFolders(const std::string& folder) {
  std::vector<std::string> folders;
  for (const auto& entry : platform::listDirectory(platform::nativePath(folder), "*.*")) {
    const std::string name = entry.path().filename().string();
    std::error_code ec;
    // is_directory follows links, so links have to be ruled out before it.
    if (name.empty() || name[0] == '.' || entry.is_symlink(ec) || !entry.is_directory(ec)) continue;
    folders.push_back(folder + platform::storedPath(name));
  }
  return folders;
}

std::optional<platform::FileTime> FolderCreationTime(const std::string& folder) {
  struct statx st {};
  if (::statx(AT_FDCWD, platform::nativePath(folder).c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME | STATX_MTIME,
              &st) != 0)
    return std::nullopt;
  // The mask tells which times the file system really supplied; the modification time stands in
  // when there is no birth time.
  const statx_timestamp& t = (st.stx_mask & STATX_BTIME) != 0 ? st.stx_btime : st.stx_mtime;
  return platform::fileTimeFromUnixNanoseconds(static_cast<std::int64_t>(t.tv_sec) * 1000000000LL +
                                               t.tv_nsec);
}

bool AnyFolderOlderThanCleanupAge(const std::vector<std::string>& folders, platform::FileTime now) {
  for (const std::string& folder : folders) {
    const std::optional<platform::FileTime> created = FolderCreationTime(folder);
    // The first comparison keeps a folder dated after `now` from passing as old through a wrapped
    // difference. Exactly 30 days is not yet old enough.
    if (created && *created < now && now - *created > kCleanupAge) return true;
  }
  return false;
}

// False can also mean a partly emptied folder: RemoveContents goes on after a failure, and what it
// has deleted is gone.
bool DeleteFolderTree(const std::string& folder, const std::string& recordingFolder,
                      const std::string& activeFolder) {
  const std::optional<std::string> name = SubfolderName(folder, recordingFolder);
  if (!name || (*name)[0] == '.' || HoldsActiveFolder(folder, activeFolder)) return false;
  const std::filesystem::path native = platform::nativePath(folder);
  const std::filesystem::path parentPath = platform::nativePath(WithoutTrailingBackslash(recordingFolder));
  // Repeats the direct-subfolder test on the native paths, since those are what gets opened and
  // deleted.
  if (native.parent_path().lexically_normal() != parentPath.lexically_normal()) return false;
  const Fd parent(::open(parentPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (parent.get() < 0) return false;
  const std::string nativeName = native.filename().string();
  {
    // The inner scope closes the target before its removal. Working from the parent's descriptor
    // keeps the deletion in the folder opened above even if a path is renamed meanwhile.
    const Fd target(OpenFolderAt(parent.get(), nativeName.c_str()));
    if (target.get() < 0 || !RemoveContents(target.get())) return false;
  }
  return ::unlinkat(parent.get(), nativeName.c_str(), AT_REMOVEDIR) == 0;
}

std::optional<std::uint64_t> FreeBytesAvailable(const std::string& folder) {
  struct statvfs st {};
  if (::statvfs(platform::nativePath(folder).c_str(), &st) != 0) return std::nullopt;
  // f_bavail counts blocks open to ordinary users, in units of f_frsize. The cast comes before the
  // product so that it is computed in 64 bits.
  return static_cast<std::uint64_t>(st.f_bavail) * st.f_frsize;
}

}  // namespace scrivo
