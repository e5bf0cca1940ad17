#pragma once
// Where the suite's inter-process objects live on Linux. Outside programs and
// tests depend on these names (docs/ipc.md):
//   block N            -> POSIX shared memory "/korvane.<ns>.N"
//   mutex M            -> POSIX shared memory "/korvane.<ns>.M"
//   pipe "\\.\Pipe\P"  -> socket <runtime>/pipe.P
//   process messages   -> socket <runtime>/msg.<pid>
// <ns> is $KORVANE_IPC_NAMESPACE, default "u<uid>"; <runtime> is
// $XDG_RUNTIME_DIR/korvane-<ns>, else /tmp/korvane-<uid>-<ns>, mode 0700.

#include <sys/types.h>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {
inline namespace ipc {

std::string ipcNamespace();

// The runtime folder, created with mode 0700 on first use. Throws
// std::runtime_error when it exists but belongs to another user or is open to others.
std::filesystem::path runtimeDir();

// "/korvane.<ns>.<objectName>" for shm_open.
std::string sharedMemoryName(std::string_view objectName);

// "\\.\Pipe\Name" (any case) or a bare "Name" -> <runtime>/pipe.Name
std::filesystem::path pipeSocketPath(std::string_view pipeName);

std::filesystem::path messageSocketPath(pid_t pid);

// A lock or companion file in the runtime folder: <runtime>/<fileName>.
std::filesystem::path runtimeFile(std::string_view fileName);

}  // namespace ipc
}  // namespace platform
