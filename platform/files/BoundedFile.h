#pragma once
// Reading a whole file with a cap on its size. Every reader of a stored file
// (settings, gauge, calibration, schematic, recording, graph ...) names the
// largest file its kind can be: a larger file, or anything but a regular
// file (a folder, a pipe, a device), is refused before it is read, so a
// damaged or foreign file can neither hold the program nor exhaust its memory.
// The file is read with plain read() calls in bounded chunks.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {
inline namespace files {

enum class FileReadStatus {
  Read,
  OpenFailed,      // not there, no access ... (error: the errno of open)
  NotRegularFile,  // a folder, a pipe, a device
  TooLarge,        // above the cap (also one that grew past it while read)
  ReadFailed,      // error: the errno of read
};

struct FileRead {
  FileReadStatus status = FileReadStatus::Read;
  int error = 0;
  bool ok() const { return status == FileReadStatus::Read; }
};

// Reads the file at `path` into `bytes` (left empty unless it succeeds).
FileRead readFileBounded(const std::filesystem::path& path, std::size_t maxBytes,
                         std::vector<std::uint8_t>& bytes);
// The same for a text file, its bytes as they are (8-bit text).
FileRead readFileBounded(const std::filesystem::path& path, std::size_t maxBytes, std::string& text);

}  // namespace files
}  // namespace platform
