#pragma once
// Stored Windows paths ("C:\Vessikon\Korvane\x.cal") stay as the suite holds
// them in files, the registry and dialogs; they become native paths only where
// a file is opened (docs/paths.md):
//   C:\a\b      -> $KORVANE_DRIVE_C/a/b      (default: the home folder)
//   D:\a        -> $KORVANE_DRIVES/D/a       (default: ~/.local/share/korvane/drives)
//   \a          -> the root of drive C:
//   a\b         -> a/b (relative stays relative)
//   /abs/path   -> kept (a native path stored earlier)
// Windows names are case-insensitive: every component that exists is matched
// case-insensitively (the exact spelling first, then the first in NTFS order);
// the missing tail is kept as written. Stored text is Windows-1252, native
// names are UTF-8.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
inline namespace files {

std::filesystem::path driveCRoot();
std::filesystem::path drivesRoot();
// The folder of a drive letter (either case): driveCRoot() for C, else drivesRoot()/<LETTER>.
std::filesystem::path driveRoot(char letter);

std::filesystem::path nativePath(std::string_view stored);

// The reverse: below a drive root -> "X:\..."; a relative path -> backslashes;
// anything else keeps its native form.
std::string storedPath(const std::filesystem::path& native);

// The wide programs (the report program) keep every character of a name:
// their stored text is UTF-8 where the 8-bit programs' is Windows-1252.
std::filesystem::path nativePathUtf8(std::string_view stored);
std::string storedPathUtf8(const std::filesystem::path& native);

// A path that names its drive ("C:\a", "d:/a"). A command-line argument
// in this form is a stored path; any other is a native one.
bool hasDriveLetter(std::string_view path);

// The two parts of a stored path around its last separator (a backslash;
// pass "\\/" where a forward slash separates too): the folder before it
// ("" when there is none) and the file name after it (the whole path when
// there is none).
std::string storedFolder(std::string_view stored, std::string_view separators = "\\");
std::string storedFileName(std::string_view stored, std::string_view separators = "\\");

// Orders names as NTFS does: unit by unit after upper-casing; names equal but
// for case fall back to their bytes so that the order is total.
bool lessNoCase(std::string_view nativeA, std::string_view nativeB);
bool equalNoCase(std::string_view nativeA, std::string_view nativeB);

// Wildcard match as FindFirstFile does it: '*' and '?', case-insensitive,
// "*.*" matches every name.
bool matchesWildcard(std::string_view nativeName, std::string_view pattern);

// The entries of a folder whose names match `pattern`, sorted with lessNoCase.
// An unreadable or missing folder gives an empty list.
std::vector<std::filesystem::directory_entry> listDirectory(const std::filesystem::path& dir,
                                                            std::string_view pattern = "*");

}  // namespace files
}  // namespace platform
