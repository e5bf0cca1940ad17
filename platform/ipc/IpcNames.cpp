/*
 * Builds the shared-memory names and file paths by which processes find each other. Socket and
 * file paths go through runtimeDir(), which creates or checks the folder on every call and so can
 * throw; sharedMemoryName() touches no folder. The namespace is read from the environment each
 * time, so two processes meet only if they see the same value.
 */
#include "platform/ipc/IpcNames.h"
#include "platform/files/WindowsPath.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace platform {
inline namespace ipc {
namespace {

void ensurePrivateDir(const std::filesystem::path& dir) {
  // EEXIST is let through because the folder normally remains from an earlier call; the checks
  // below decide whether it can be used.
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
    throw std::runtime_error("cannot create runtime folder " + dir.string());
  }
  struct stat info {};
  // lstat does not follow links, so a symbolic link is refused even when it leads to a folder of
  // ours.
  if (::lstat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) {
    throw std::runtime_error("runtime folder " + dir.string() + " is not ours");
  }
  // A folder we made is never wider than 0700 (mkdir applies the umask on
  // top); one open to others may already hold objects planted by them.
  if ((info.st_mode & 077) != 0) {
    throw std::runtime_error("runtime folder " + dir.string() + " is open to others");
  }
}

}  // namespace

std::string ipcNamespace() {
  const char* ns = std::getenv("KORVANE_IPC_NAMESPACE");
  if (ns != nullptr && *ns != '\0') {
    return ns;
  }
  return "u" + std::to_string(::getuid());
}

std::filesystem::path runtimeDir() {
  std::string ns = ipcNamespace();
  std::filesystem::path dir;
  const char* xdg = std::getenv("XDG_RUNTIME_DIR");
  if (xdg != nullptr && *xdg != '\0' && std::filesystem::is_directory(xdg)) {
    dir = std::filesystem::path(xdg) / ("korvane-" + ns);
  } else {
    // /tmp is shared by all users, so the uid is part of the name: uid 1000 with the default
    // namespace gets /tmp/korvane-1000-u1000.
    dir = std::filesystem::path("/tmp") / ("korvane-" + std::to_string(::getuid()) + "-" + ns);
  }
  ensurePrivateDir(dir);
  return dir;
}

std::string sharedMemoryName(std::string_view objectName) {
  return "/korvane." + ipcNamespace() + "." + std::string(objectName);
}

std::filesystem::path pipeSocketPath(std::string_view pipeName) {
  return runtimeDir() / ("pipe." + storedFileName(pipeName, "\\/"));
}

std::filesystem::path messageSocketPath(pid_t pid) { return runtimeDir() / ("msg." + std::to_string(pid)); }

std::filesystem::path runtimeFile(std::string_view fileName) { return runtimeDir() / std::string(fileName); }

}  // namespace ipc
}  // namespace platform
