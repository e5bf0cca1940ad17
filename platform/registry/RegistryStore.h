#pragma once
// The registry of the suite: keys with typed values below two roots, the
// current user and the local machine. Each root is one file in the user's
// config folder, $XDG_CONFIG_HOME/korvane (default ~/.config/korvane):
// HKEY_CURRENT_USER.kreg and HKEY_LOCAL_MACHINE.kreg, each with a lock file
// beside it (docs/registry.md). Both belong to the user (folder 0700, files
// 0600); there is no access for other accounts.
//
// Every call takes the root's file lock (shared to read, exclusive to change),
// reads the file, and writes it back atomically when it changed, so several
// processes of the user can work on one root at once and always see each
// other's changes. A root file that is damaged (or foreign, or above the
// size limit) is moved aside under a new name beside it, the user is told
// once where it went, and the root starts empty, so that settings save
// again. A root file that cannot be read for another reason (no access,
// not a regular file) is left alone, and every call on that root fails.
//
// Key paths are backslash-separated ("SOFTWARE\Vessikon"); key and value names
// are 8-bit (Windows-1252) text compared without regard to case and stored as
// first written. Type numbers, access masks and dispositions are the
// Windows values. Results are errno values (0 on success) so that they can be
// handed to ReportSystemError:
//   ENOENT     key or value not found (also a key deleted while a handle is open)
//   ENODATA    enumeration index past the last item
//   EBADF      not an open key handle
//   EACCES     a change through a handle opened without the access for it
//   EINVAL     an empty or over-long name, or a key nested deeper than a
//              root file holds (RegistryNode::kMaxDepth levels)
//   ENOTEMPTY  deleting a key that still has sub-keys
//   EEXIST     saving a key to a file that exists
//   EBADMSG    a saved-key file that is damaged
//   EFBIG      a saved-key file above the size limit
//   others     from the file system (EIO, ENOSPC ...)

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
inline namespace registry {

// An open key, or one of the two roots. The null key is 0.
class RegKey {
 public:
  constexpr RegKey() = default;
  constexpr explicit RegKey(std::uint32_t value) : value_(value) {}
  constexpr std::uint32_t value() const { return value_; }
  constexpr explicit operator bool() const { return value_ != 0; }
  friend constexpr bool operator==(RegKey, RegKey) = default;

 private:
  std::uint32_t value_ = 0;
};

inline constexpr RegKey HKEY_CURRENT_USER{0x80000001u};
inline constexpr RegKey HKEY_LOCAL_MACHINE{0x80000002u};

// Value types.
inline constexpr std::uint32_t REG_NONE = 0;
inline constexpr std::uint32_t REG_SZ = 1;
inline constexpr std::uint32_t REG_EXPAND_SZ = 2;
inline constexpr std::uint32_t REG_BINARY = 3;
inline constexpr std::uint32_t REG_DWORD = 4;

// Access rights of a key handle.
inline constexpr std::uint32_t KEY_QUERY_VALUE = 0x0001;
inline constexpr std::uint32_t KEY_SET_VALUE = 0x0002;
inline constexpr std::uint32_t KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr std::uint32_t KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr std::uint32_t KEY_NOTIFY = 0x0010;
inline constexpr std::uint32_t KEY_READ = 0x20019;
inline constexpr std::uint32_t KEY_WRITE = 0x20006;
inline constexpr std::uint32_t KEY_ALL_ACCESS = 0xF003F;

// What regCreateKey did.
inline constexpr std::uint32_t REG_CREATED_NEW_KEY = 1;
inline constexpr std::uint32_t REG_OPENED_EXISTING_KEY = 2;

// The config folder that holds the root files, and the file of a root.
std::filesystem::path registryFolder();
std::filesystem::path registryFile(RegKey root);

// Creates the sub-key path below `parent` (every missing level), or opens it
// when it exists; an empty path opens `parent` itself again. Creating needs
// KEY_CREATE_SUB_KEY on `parent`.
int regCreateKey(RegKey parent, std::string_view subKey, std::uint32_t access, RegKey* result,
                 std::uint32_t* disposition = nullptr);
int regOpenKey(RegKey parent, std::string_view subKey, std::uint32_t access, RegKey* result);
// Closing a root does nothing.
int regCloseKey(RegKey key);

// The value's type and bytes (an empty name is the key's default value).
int regQueryValue(RegKey key, std::string_view name, std::uint32_t* type, std::vector<std::uint8_t>* data);
int regSetValue(RegKey key, std::string_view name, std::uint32_t type, const void* data, std::size_t size);
int regDeleteValue(RegKey key, std::string_view name);
// Deletes a sub-key that has no sub-keys of its own (its values go with it).
int regDeleteKey(RegKey parent, std::string_view subKey);

// The index-th sub-key (in name order) or value (in the order first set).
int regEnumKey(RegKey key, std::uint32_t index, std::string* name);
int regEnumValue(RegKey key, std::uint32_t index, std::string* name, std::uint32_t* type,
                 std::vector<std::uint8_t>* data);

// Writes the key and everything below it to a new file (mode 0600); fails
// with EEXIST, writing nothing, when the file exists.
int regSaveKey(RegKey key, const std::filesystem::path& file);
// Replaces the key's values and sub-keys by a saved file's content. A damaged
// file is refused and nothing changes.
int regRestoreKey(RegKey key, const std::filesystem::path& file);

}  // namespace registry
}  // namespace platform
