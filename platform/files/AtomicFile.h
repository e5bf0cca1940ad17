#pragma once
// Saves are atomic: the bytes go to a temporary file beside the target, are
// flushed to disk, and the temporary file is renamed over the target. A crash
// or a full disk never leaves half a file. The temporary file is created with
// its final mode, so a private file is never readable by others on the way.
// Each save first removes the temporaries that killed writers left in its
// folder (platform/files/TemporaryFiles.h).

#include <sys/types.h>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
inline namespace files {

// Owner read and write only: settings, window lists.
inline constexpr mode_t kPrivateFileMode = 0600;

// Returns false (and leaves the target untouched) when any step fails. The
// saved file gets `mode` when given, else the mode of the file it replaces,
// else 0666 less the umask.
// The same save written piece by piece: the temporary file is created at
// once, commit() flushes it and renames it over the target; a writer that was
// not committed (or whose writes failed) removes its temporary file.
class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(std::filesystem::path target, std::optional<mode_t> mode = std::nullopt);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  bool ok() const { return fd_ >= 0 && ok_; }
  bool write(const void* data, std::size_t length);
  // False (and the target untouched) when any step failed.
  bool commit();

 private:
  void discard();

  std::filesystem::path target_;
  std::string temporary_;
  int fd_ = -1;
  bool ok_ = false;
};

bool writeFileAtomically(const std::filesystem::path& target, const void* data, std::size_t length,
                         std::optional<mode_t> mode = std::nullopt);
bool writeFileAtomically(const std::filesystem::path& target, const std::vector<std::uint8_t>& bytes,
                         std::optional<mode_t> mode = std::nullopt);
bool writeFileAtomically(const std::filesystem::path& target, std::string_view text,
                         std::optional<mode_t> mode = std::nullopt);

}  // namespace files
}  // namespace platform
