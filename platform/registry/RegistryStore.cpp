/*
 * Keeps two registry trees in one file per root and offers key and value calls on them that return
 * 0 or an errno value. A call turns its handle into a root and a path, locks that root, reads the
 * whole tree, works on it and, if it changed, writes the whole tree back before the lock is
 * released. Trees are not kept between calls; the process holds just the table of open handles.
 * Other processes may therefore change or delete a key while a handle to it is open.
 */
#include "platform/registry/RegistryStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <unordered_map>

#include "platform/files/Archive.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/BoundedFile.h"
#include "platform/files/CreateFileExclusively.h"
#include "platform/files/SetAside.h"
#include "platform/messagebox/Prompter.h"
#include "platform/registry/RegistryTree.h"

namespace platform {
inline namespace registry {
namespace {

// A root file or a saved key above this size is refused (and never written).
constexpr std::size_t kMaxFileBytes = 64u << 20;

// An open key is a path from its root and not a pointer, because each call loads a new tree.
// `access` is what the opener asked for; withKey tests it.
struct OpenKey {
  RegKey root;
  std::vector<std::string> path;
  std::uint32_t access = 0;
};

// The process's open key handles.
class HandleTable {
 public:
  // Handles climb in steps of four, the first being 0x104. Past kLastHandle the count restarts at
  // kFirstHandle, and the loop skips numbers still open after such a restart.
  RegKey add(OpenKey key) {
    std::lock_guard<std::mutex> guard(lock_);
    do {
      next_ = next_ >= kLastHandle ? kFirstHandle : next_ + 4;
    } while (keys_.count(next_) != 0);
    keys_.emplace(next_, std::move(key));
    return RegKey(next_);
  }

  // Copies the entry out under the lock, so the caller can go on without it while another thread
  // closes the handle. The two roots are not in the table: they have an empty path and full
  // access.
  int find(RegKey handle, OpenKey& out) {
    if (handle == HKEY_CURRENT_USER || handle == HKEY_LOCAL_MACHINE) {
      out = {handle, {}, KEY_ALL_ACCESS};
      return 0;
    }
    std::lock_guard<std::mutex> guard(lock_);
    auto it = keys_.find(handle.value());
    if (it == keys_.end()) return EBADF;
    out = it->second;
    return 0;
  }

  // Closing a root succeeds and does nothing; closing another handle twice gives EBADF, unless its
  // number was given out again.
  int remove(RegKey handle) {
    if (handle == HKEY_CURRENT_USER || handle == HKEY_LOCAL_MACHINE) return 0;
    std::lock_guard<std::mutex> guard(lock_);
    return keys_.erase(handle.value()) != 0 ? 0 : EBADF;
  }

 private:
  static constexpr std::uint32_t kFirstHandle = 0x100;
  static constexpr std::uint32_t kLastHandle = 0x7FFFFFF0;
  std::mutex lock_;
  std::unordered_map<std::uint32_t, OpenKey> keys_;
  std::uint32_t next_ = kFirstHandle;
};

// A function-local static is built on first use, and C++ makes that safe between threads.
HandleTable& handles() {
  static HandleTable table;
  return table;
}

// Names the root's data file, its lock file and its top node alike.
const char* rootName(RegKey root) {
  return root == HKEY_LOCAL_MACHINE ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER";
}

// Never 0, since callers would take that for success.
int lastError() { return errno != 0 ? errno : EIO; }

// "a\b\c" -> {a, b, c}; "" -> {}. Empty or over-long parts are refused.
int splitPath(std::string_view text, std::vector<std::string>& parts) {
  parts.clear();
  if (text.empty()) return 0;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = text.find('\\', start);
    std::string_view part = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
    // This also refuses a leading, trailing or doubled backslash: "a\" yields "a" and then an
    // empty part.
    if (part.empty() || part.size() > RegistryNode::kMaxKeyNameLength) return EINVAL;
    parts.emplace_back(part);
    if (end == std::string_view::npos) return 0;
    start = end + 1;
  }
}

// Returns nullptr at the first missing part, and `from` itself for a count of 0. The count lets
// regDeleteKey stop one level above its target.
RegistryNode* walk(RegistryNode& from, const std::vector<std::string>& path, std::size_t count) {
  RegistryNode* node = &from;
  for (std::size_t i = 0; i < count && node != nullptr; ++i) {
    node = node->findSubKey(path[i]);
  }
  return node;
}

RegistryNode* walk(RegistryNode& from, const std::vector<std::string>& path) {
  return walk(from, path, path.size());
}

int ensurePrivateFolder(const std::filesystem::path& folder) {
  // An error here can be ignored: if the parent is missing, the mkdir below fails and reports it.
  std::error_code ignored;
  std::filesystem::create_directories(folder.parent_path(), ignored);
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return lastError();
  // EEXIST says only that something has this name, so its type and owner are checked as well.
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return lastError();
  if (!S_ISDIR(info.st_mode)) return ENOTDIR;
  if (info.st_uid != ::getuid()) return EACCES;
  // Tightens a folder open to others: 0755 & 077 is 055, so it becomes 0700; for 0700 the result
  // is 0 and nothing is done.
  if ((info.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0) return lastError();
  return 0;
}

// 0, EFBIG above the size limit, EINVAL for anything but a regular file, or
// the errno of the open or read.
int readWholeFile(const std::filesystem::path& file, std::vector<std::uint8_t>& bytes) {
  return readFileBounded(file, kMaxFileBytes, bytes).error;
}

// The byte form of a key for a file; a tree the file could not hold (too
// large, too deep) is refused and nothing is written.
int serialize(const RegistryNode& key, std::vector<std::uint8_t>& bytes) {
  try {
    bytes = serializeRegistry(key);
  } catch (const ArchiveError&) {
    return EINVAL;
  }
  return bytes.size() > kMaxFileBytes ? EFBIG : 0;
}

// EBADMSG is the sign by which loadRoot knows a damaged file.
int parseFile(const std::vector<std::uint8_t>& bytes, RegistryNode& out) {
  try {
    out = parseRegistry(bytes);
    return 0;
  } catch (const ArchiveError&) {
    return EBADMSG;
  }
}

// The lock of one root file, held for one call.
class RootLock {
 public:
  RootLock() = default;
  RootLock(const RootLock&) = delete;
  RootLock& operator=(const RootLock&) = delete;
  ~RootLock() {
    if (fd_ >= 0) ::close(fd_);  // releases the lock
  }

  int acquire(RegKey root, bool exclusive) {
    std::filesystem::path folder = registryFolder();
    // The lock file lives in this folder, so the folder must exist first.
    if (int rc = ensurePrivateFolder(folder); rc != 0) return rc;
    // The lock has a file of its own because loadRoot may move the data file aside; a lock on that
    // one would go with it.
    std::filesystem::path path = folder / (std::string(rootName(root)) + ".lock");
    // Stored in the member at once, so the destructor closes it even when flock fails below.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return lastError();
    // Waits until the lock is free; a signal merely restarts the wait.
    while (::flock(fd_, exclusive ? LOCK_EX : LOCK_SH) != 0) {
      if (errno != EINTR) return lastError();
    }
    return 0;
  }

 private:
  int fd_ = -1;
};

std::string damagedRootNotice(const std::filesystem::path& file, const std::filesystem::path& aside) {
  return "The Korvane settings file\n" + file.string() +
         "\nis damaged and cannot be read. It has been kept as\n" + aside.string() +
         "\nand the programs go on with fresh settings, which are saved again from now on.\n"
         "Check the settings of the Korvane programs and set again what is missing.";
}

// Reads the root's tree. A damaged file is moved aside and the root starts
// empty, so that the programs can save their settings again; `notice` then
// tells the user where the damaged file went (shown once the lock is released).
int loadRoot(RegKey root, RegistryNode& top, std::string& notice) {
  const std::filesystem::path file = registryFile(root);
  std::vector<std::uint8_t> bytes;
  int rc = readWholeFile(file, bytes);
  if (rc == 0) rc = parseFile(bytes, top);
  // A file over the size limit is treated like a damaged one.
  if (rc == EBADMSG || rc == EFBIG) {
    // Readers hold the lock shared: another one may have moved it away already.
    int error = 0;
    const std::filesystem::path aside = setFileAside(file, error);
    if (!aside.empty()) notice = damagedRootNotice(file, aside);
    // ENOENT from the move means another reader was quicker: the root starts empty, without a
    // second notice. After other failures of the move `rc` keeps its error, so the call ends
    // before anything is saved over the file.
    if (!aside.empty() || error == ENOENT) rc = ENOENT;
  }
  // A root without a file is an empty one and no error; the file appears with the first save.
  if (rc == ENOENT) {
    top = RegistryNode(rootName(root));
    return 0;
  }
  return rc;
}

int saveRoot(RegKey root, const RegistryNode& top) {
  std::vector<std::uint8_t> bytes;
  // The bytes are complete and within the limit before the file is touched.
  if (int rc = serialize(top, bytes); rc != 0) return rc;
  std::filesystem::path file = registryFile(root);
  // Cleared so that a failure which sets no errno comes out as EIO and not as some older error.
  errno = 0;
  if (!writeFileAtomically(file, bytes, kPrivateFileMode)) return lastError();
  return 0;
}

// Runs `work(top, changed)` on the root's tree under its lock and writes the
// tree back when the work succeeded and changed it.
template <typename Work>
int withRootLocked(RegKey root, bool exclusive, std::string& notice, Work&& work) {
  // Lives until the function returns, so the load, the work and the save form one step for other
  // processes. Without that, two writers could read the same tree and the later save would undo
  // the earlier one.
  RootLock lock;
  if (int rc = lock.acquire(root, exclusive); rc != 0) return rc;
  RegistryNode top;
  if (int rc = loadRoot(root, top, notice); rc != 0) return rc;
  // Work run under a shared lock must leave this false, since a save needs the exclusive lock.
  bool changed = false;
  int rc = work(top, changed);
  // Failed work is not saved; whatever it did to the tree vanishes with `top`.
  if (rc == 0 && changed) rc = saveRoot(root, top);
  return rc;
}

template <typename Work>
int withRoot(RegKey root, bool exclusive, Work&& work) {
  std::string notice;
  const int rc = withRootLocked(root, exclusive, notice, std::forward<Work>(work));
  // Shown here and not in loadRoot because a box waits for the user, and other programs would wait
  // for the lock as long.
  if (!notice.empty()) messageBox(notice, mb::OK | mb::ICONWARNING);
  return rc;
}

// Runs `work(node)` on the key that a handle names.
template <typename Work>
int withKey(RegKey handle, std::uint32_t needed, bool exclusive, Work&& work) {
  // The handle and its rights are checked before any lock or file is touched.
  OpenKey key;
  if (int rc = handles().find(handle, key); rc != 0) return rc;
  // All needed bits must be present; a mask of 0 asks for none.
  if ((key.access & needed) != needed) return EACCES;
  return withRoot(key.root, exclusive, [&](RegistryNode& top, bool& changed) {
    // The key may have been deleted since it was opened; then the handle is still valid but the
    // call gives ENOENT.
    RegistryNode* node = walk(top, key.path);
    return node == nullptr ? ENOENT : work(*node, changed);
  });
}

int writeNewFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  static std::atomic<unsigned> counter{0};
  // Pid and counter keep processes and threads apart: saving "a.kreg" in process 812 first uses
  // ".a.kreg.saving.812.1". The temporary file is in the target's folder, so the move stays within
  // one folder.
  std::filesystem::path temp =
      file.parent_path() / ("." + file.filename().string() + ".saving." + std::to_string(::getpid()) + "." +
                            std::to_string(++counter));
  errno = 0;
  if (!writeFileAtomically(temp, bytes, kPrivateFileMode)) return lastError();
  const int rc = moveWithoutReplacing(temp, file);
  // A failed move leaves no temporary file behind.
  if (rc != 0) ::unlink(temp.c_str());
  return rc;
}

}  // namespace

std::filesystem::path registryFolder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored, as it would make the folder depend on the current one.
  if (config != nullptr && config[0] == '/') {
    return std::filesystem::path(config) / "korvane";
  }
  const char* home = std::getenv("HOME");
  std::string homeDir = home != nullptr && home[0] != '\0' ? home : "";
  // With HOME unset or empty, the home folder comes from the user database.
  if (homeDir.empty()) {
    struct passwd entry {};
    struct passwd* found = nullptr;
    char buffer[4096];
    if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr) {
      homeDir = found->pw_dir;
    }
  }
  return std::filesystem::path(homeDir) / ".config" / "korvane";
}

std::filesystem::path registryFile(RegKey root) {
  return registryFolder() / (std::string(rootName(root)) + ".kreg");
}

int regCreateKey(RegKey parent, std::string_view subKey, std::uint32_t access, RegKey* result,
                 std::uint32_t* disposition) {
  OpenKey base;
  std::vector<std::string> relative;
  if (int rc = handles().find(parent, base); rc != 0) return rc;
  if (int rc = splitPath(subKey, relative); rc != 0) return rc;
  std::uint32_t done = REG_OPENED_EXISTING_KEY;
  // The lock is exclusive from the start, because only a look at the tree shows whether something
  // must be created.
  int rc = withRoot(base.root, true, [&](RegistryNode& top, bool& changed) {
    RegistryNode* node = walk(top, base.path);
    if (node == nullptr) return ENOENT;
    // An existing key is opened without a write and without the create right. An empty `subKey`
    // ends here too and opens the parent once more.
    if (walk(*node, relative) != nullptr) return 0;
    if ((base.access & KEY_CREATE_SUB_KEY) == 0) return EACCES;
    // For "a\b\c" with only "a" present, this steps into "a" and creates "b" and "c".
    for (const std::string& part : relative) {
      node = &node->subKey(part);
    }
    changed = true;
    done = REG_CREATED_NEW_KEY;
    return 0;
  });
  if (rc != 0) return rc;
  // The handle is made only after the tree is saved, so a failed save leaves none behind. It
  // carries the access asked for here, not the parent's.
  base.path.insert(base.path.end(), relative.begin(), relative.end());
  *result = handles().add({base.root, std::move(base.path), access});
  if (disposition != nullptr) *disposition = done;
  return 0;
}

int regOpenKey(RegKey parent, std::string_view subKey, std::uint32_t access, RegKey* result) {
  OpenKey base;
  std::vector<std::string> relative;
  if (int rc = handles().find(parent, base); rc != 0) return rc;
  if (int rc = splitPath(subKey, relative); rc != 0) return rc;
  // The full path is joined first, so one walk from the root finds both a vanished parent and a
  // missing subkey.
  base.path.insert(base.path.end(), relative.begin(), relative.end());
  int rc = withRoot(base.root, false,
                    [&](RegistryNode& top, bool&) { return walk(top, base.path) != nullptr ? 0 : ENOENT; });
  if (rc != 0) return rc;
  *result = handles().add({base.root, std::move(base.path), access});
  return 0;
}

int regCloseKey(RegKey key) { return handles().remove(key); }

// `type` and `data` may be null when not wanted. ENOENT stands for a missing value as well as a
// missing key.
int regQueryValue(RegKey key, std::string_view name, std::uint32_t* type, std::vector<std::uint8_t>* data) {
  return withKey(key, KEY_QUERY_VALUE, false, [&](RegistryNode& node, bool&) {
    const RegistryValue* value = node.findValue(name);
    if (value == nullptr) return ENOENT;
    if (type != nullptr) *type = value->type;
    if (data != nullptr) *data = value->data;
    return 0;
  });
}

int regSetValue(RegKey key, std::string_view name, std::uint32_t type, const void* data, std::size_t size) {
  if (name.size() > RegistryNode::kMaxValueNameLength) return EINVAL;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  // Null `data` stores an empty value, whatever `size` says.
  std::vector<std::uint8_t> copy(bytes, bytes + (bytes != nullptr ? size : 0));
  return withKey(key, KEY_SET_VALUE, true, [&](RegistryNode& node, bool& changed) {
    // `copy` can be moved away because the work runs at most once per call.
    node.setValue(name, type, std::move(copy));
    changed = true;
    return 0;
  });
}

int regDeleteValue(RegKey key, std::string_view name) {
  return withKey(key, KEY_SET_VALUE, true, [&](RegistryNode& node, bool& changed) {
    // One result serves twice: a missing value gives ENOENT and also leaves the file unwritten.
    changed = node.removeValue(name);
    return changed ? 0 : ENOENT;
  });
}

int regDeleteKey(RegKey parent, std::string_view subKey) {
  std::vector<std::string> relative;
  if (int rc = splitPath(subKey, relative); rc != 0) return rc;
  // An empty path would name the parent itself, which has no last part to remove.
  if (relative.empty()) return EINVAL;
  return withKey(parent, 0, true, [&](RegistryNode& node, bool& changed) {
    // For "a\b\c" this walks two parts to "b", from which "c" is then removed.
    RegistryNode* above = walk(node, relative, relative.size() - 1);
    RegistryNode* target = above != nullptr ? above->findSubKey(relative.back()) : nullptr;
    if (target == nullptr) return ENOENT;
    // A key with subkeys is refused, so a caller deletes a branch from its leaves upwards.
    if (!target->subKeys().empty()) return ENOTEMPTY;
    changed = above->removeSubKey(relative.back());
    return 0;
  });
}

int regEnumKey(RegKey key, std::uint32_t index, std::string* name) {
  return withKey(key, KEY_ENUMERATE_SUB_KEYS, false, [&](RegistryNode& node, bool&) {
    // ENODATA marks the end: callers count up from 0 until they get it. The index refers to the
    // tree as loaded by this call, so changes between calls can shift it.
    if (index >= node.subKeys().size()) return ENODATA;
    *name = node.subKeys()[index].name();
    return 0;
  });
}

int regEnumValue(RegKey key, std::uint32_t index, std::string* name, std::uint32_t* type,
                 std::vector<std::uint8_t>* data) {
  // Needs the query right, as regQueryValue does, and not the right to list subkeys.
  return withKey(key, KEY_QUERY_VALUE, false, [&](RegistryNode& node, bool&) {
    if (index >= node.values().size()) return ENODATA;
    const RegistryValue& value = node.values()[index];
    if (name != nullptr) *name = value.name;
    if (type != nullptr) *type = value.type;
    if (data != nullptr) *data = value.data;
    return 0;
  });
}

int regSaveKey(RegKey key, const std::filesystem::path& file) {
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link counts as existing too.
  if (std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return EEXIST;
  std::vector<std::uint8_t> bytes;
  // Only the conversion to bytes runs under the lock; the file is written after its release.
  int rc = withKey(key, 0, false, [&](RegistryNode& node, bool&) { return serialize(node, bytes); });
  return rc != 0 ? rc : writeNewFile(file, bytes);
}

int regRestoreKey(RegKey key, const std::filesystem::path& file) {
  std::vector<std::uint8_t> bytes;
  RegistryNode saved;
  // The file is read and parsed before the lock is taken, so a bad one returns its error with the
  // key unchanged.
  if (int rc = readWholeFile(file, bytes); rc != 0) return rc;
  if (int rc = parseFile(bytes, saved); rc != 0) return rc;
  return withKey(key, 0, true, [&](RegistryNode& node, bool& changed) {
    node.replaceContent(std::move(saved));
    changed = true;
    return 0;
  });
}

}  // namespace registry
}  // namespace platform
