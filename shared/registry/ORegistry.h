#pragma once
// The suite's registry key wrapper: one open key below a root key, typed
// values, enumeration, and whole keys saved to and restored from files.
//
// The full form (the report program's, also the weight program's) creates
// "SOFTWARE\Vessikon" at construction and falls back from the local machine
// to the current user when the local machine's key cannot be had; its
// failures are shown only while its error display is on. The older form of
// the other programs remembers its root only (no fallback) and reports what
// its ORegistryPolicy names; the logger wraps it in Scrivo/ORegistry.h.
//
// The store behind it is private to the user (platform/registry/RegistryStore.h):
// keys are not created open to every account as the suite's were. Error
// codes are errno values.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/registry/RegistryStore.h"
#include "shared/registry/ORegistryPolicy.h"

namespace korvane {
inline namespace registry {

class ORegistry {
 public:
  using RegKey = platform::RegKey;

  static constexpr const char* kBaseKey = "SOFTWARE\\Vessikon";
  // Query, set, create sub-key, enumerate, notify, delete and read control.
  static constexpr std::uint32_t kKeyAccess = 0x3001F;
  static constexpr std::uint32_t kReadAccess = platform::KEY_READ;
  // The string reads take at most this many characters (and the terminator).
  static constexpr std::size_t kMaxStringLength = 199;

  // Full form. A null root means the local machine with the fallback to the
  // current user.
  explicit ORegistry(bool readOnly);
  ORegistry();
  explicit ORegistry(RegKey root);
  ORegistry(RegKey root, int unused);
  ORegistry(RegKey root, int unused, bool errorDisplay);
  ORegistry(RegKey root, const std::string& subKey);
  ORegistry(RegKey root, const std::string& subKey, bool readOnly);
  ORegistry(RegKey root, const std::string& subKey, bool readOnly, bool errorDisplay);
  // Older form: remembers the root, opens nothing.
  ORegistry(RegKey root, const ORegistryPolicy& policy);
  ~ORegistry();

  ORegistry(const ORegistry&) = delete;
  ORegistry& operator=(const ORegistry&) = delete;

  RegKey GetRootKey() const { return m_hRootKey; }
  RegKey GetKey() const { return m_hKey; }

  // Every call returns true on success; `error` receives the error code (0 on success).
  bool Close(int* error = nullptr);
  bool CreateKey(const std::string& subKey, std::uint32_t* disposition = nullptr, int* error = nullptr);
  bool OpenKey(const std::string& subKey, bool readOnly, std::uint32_t* disposition = nullptr,
               int* error = nullptr);
  bool OpenKeyReadOnly(const std::string& subKey, int* error = nullptr);
  bool OpenKeyAllAccess(const std::string& subKey, int* error = nullptr);
  // The open key becomes the root (it stays open); the sub-key below it is
  // opened read-only (read-only objects) or created. CreateSubKey, the older
  // form's call, always creates. Both fail (EBADF) when no key is open.
  bool OpenSubKey(const std::string& subKey, std::uint32_t* disposition = nullptr, int* error = nullptr);
  bool CreateSubKey(const std::string& subKey, std::uint32_t* disposition = nullptr, int* error = nullptr);
  bool DeleteKey(const std::string& subKey, int* error = nullptr);
  bool DeleteValue(const std::string& name, int* error = nullptr);

  // The name (and data) must fit the caller's lengths: a name of nameLength
  // characters or more, or data above dataLength bytes, fails.
  bool EnumKey(std::uint32_t index, std::string& name, std::uint32_t nameLength, int* error = nullptr);
  bool EnumValue(std::uint32_t index, std::string& name, std::uint32_t nameLength,
                 std::vector<std::uint8_t>& data, std::uint32_t dataLength, int* error = nullptr);

  // Reads do not look at the stored type; a value of another type gives its bytes.
  bool QueryDWord(const std::string& name, std::uint32_t& value, int* error = nullptr);
  bool QueryString(const std::string& name, std::string& value, int* error = nullptr);
  bool QueryStringQuiet(const std::string& name, std::string& value, int* error = nullptr);
  bool QueryDouble(const std::string& name, double& value, int* error = nullptr);
  bool QueryExpandString(const std::string& name, std::string& value, int* error = nullptr);
  bool QueryBinary(const std::string& name, void* buffer, std::uint32_t size, int* error = nullptr);

  bool SetDWord(const std::string& name, std::uint32_t value, int* error = nullptr);
  bool SetString(const std::string& name, const std::string& value, int* error = nullptr);
  bool SetDouble(const std::string& name, double value, int* error = nullptr);
  bool SetExpandString(const std::string& name, const std::string& value, int* error = nullptr);
  bool SetBinary(const std::string& name, const void* data, std::uint32_t size, int* error = nullptr);

  // Create (or open read-only) the sub-key below `root`; a null root means the
  // local machine, then the current user. `root` becomes the root that worked
  // (null when none); `key` stays open on success.
  static bool CreateBaseKey(const std::string& subKey, RegKey& root, RegKey& key);
  static bool OpenBaseKey(const std::string& subKey, RegKey& root, RegKey& key);
  // The key and everything below it to a new file (a stored path such as
  // "C:\..."); fails when the file exists. Neither this nor RestoreKey needs
  // a privilege ("SeBackupPrivilege", "SeRestorePrivilege" on Windows): the
  // store belongs to the user.
  static bool SaveKey(const std::string& file, RegKey key);
  // Replaces the key's values and sub-keys by such a file's content.
  static bool RestoreKey(const std::string& file, RegKey key);

  // Shows the error box when this form shows failures at all; else returns 0.
  int ReportError(int error, const char* sourceFile, int line, const std::string& context);

 private:
  void InitBase(const std::string& subKey, RegKey root, bool readOnly, bool keepOpen);
  void Report(RegistryFailure failure, int error, int line, const std::string& context);
  // Drops the open key without a report (the older calls that replace it).
  void ReleaseKey();
  void MakeKeyTheRoot();
  bool RefuseSubKey(const std::string& subKey, bool readOnly, std::uint32_t* disposition, int* error);
  int ReadValue(const std::string& name, std::vector<std::uint8_t>& data);
  bool ReadString(const std::string& name, std::string& value, int* error, RegistryFailure failure, int line);
  bool WriteValue(const std::string& name, std::uint32_t type, const void* data, std::size_t size, int* error,
                  RegistryFailure failure, int line, const std::string& context);

  ORegistryPolicy m_policy = ORegistryPolicy::ReportProgram();
  int m_nErrorDisplay = 0;
  int m_nReadOnly = 0;
  RegKey m_hRootKey;
  RegKey m_hKey;
  RegKey m_hOwnedRoot;  // an open key that OpenSubKey made the root
};

}  // namespace registry
}  // namespace korvane
