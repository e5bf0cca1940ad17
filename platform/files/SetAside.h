#pragma once
// Keeping a damaged file: before a program goes on with fresh values (and
// later saves over the file's name), the damaged file is moved to a new name
// beside it, "<stem>.damaged-<YYYYMMDD-HHMMSS>[-n]<extension>", never
// replacing a file, so that nothing the user had is lost.

#include <filesystem>

namespace platform {
inline namespace files {

// The name the file was kept under; empty, with `error` set to the errno,
// when it could not be moved (ENOENT: someone else moved it first).
std::filesystem::path setFileAside(const std::filesystem::path& file, int& error);

}  // namespace files
}  // namespace platform
