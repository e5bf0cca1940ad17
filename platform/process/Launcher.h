#pragma once
// Starting the suite's programs. A program is named as the suite names it
// ("Heftor.exe") and is always the sibling executable in the install folder
// (the folder of the running executable): "Heftor.exe" means <install>/Heftor.
// It starts from its absolute path with an argument list: no shell, no search
// of PATH or of the current folder. The started program is not our child (it
// is handed to the system's reaper through a double fork), so no zombie stays
// behind when it ends; its process id is returned for notices and termination.

#include <sys/types.h>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
inline namespace process {

// The folder of the running executable.
std::filesystem::path installFolder();

// The executable that `programName` names in `folder`: a trailing ".exe" is
// dropped and the name is matched exactly first, then without regard to case.
// nullopt for names with a folder part, "." or "..", and for files that are
// missing or not executable.
std::optional<std::filesystem::path> resolveProgram(const std::filesystem::path& folder,
                                                    std::string_view programName);

// resolveProgram(installFolder(), programName).
std::optional<std::filesystem::path> siblingProgram(std::string_view programName);

// Starts `program` (an absolute path) with `arguments` in the current folder
// and environment. Returns the new process's id, nullopt when it could not be
// started (including a program that cannot be executed).
std::optional<pid_t> launchProgram(const std::filesystem::path& program,
                                   const std::vector<std::string>& arguments);

// siblingProgram + launchProgram.
std::optional<pid_t> launchSibling(std::string_view programName, const std::vector<std::string>& arguments);

// Ends a process of ours at once (as TerminateProcess does). False when it
// does not run or belongs to someone else.
bool terminateProcess(pid_t pid);

}  // namespace process
}  // namespace platform
