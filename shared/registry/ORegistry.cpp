/*
 * Keeps one key open below a root key and turns store calls into typed reads and writes that
 * return a bool and hand back an error code. Constructors without a policy go through InitBase,
 * which settles the root by creating or opening a base key; the policy one only stores the root.
 * Key calls then open m_hKey below that root, and value calls act on whatever m_hKey holds, so a
 * key must be opened first. Going down to a sub-key turns the open key into the root, which the
 * object then owns.
 */
#include "shared/registry/ORegistry.h"

#include <cerrno>
#include <charconv>
#include <cstring>

#include "platform/files/WindowsPath.h"

namespace korvane {
inline namespace registry {
namespace {

constexpr const char* kSource = "ORegistry";
// The source lines the reports of key opens give.
constexpr int kCreateKeyLine = 367;
constexpr int kOpenReadOnlyLine = 335;

bool done(int rc, int* error) {
  if (error != nullptr) *error = rc;
  return rc == 0;
}

// atof in the C locale: leading blanks, an optional sign, then what parses; 0.0 otherwise.
double parseDouble(const std::string& text) {
  const char* first = text.c_str();
  const char* last = first + text.size();
  while (first < last && (*first == ' ' || *first == '\t' || *first == '\n' || *first == '\r')) ++first;
  // from_chars does not accept a leading plus, so it is skipped here; a minus is left for it to
  // parse.
  if (first < last && *first == '+') ++first;
  double value = 0.0;
  // Text after the number is ignored: "12.5 m" gives 12.5, while "abc" or a number out of range
  // gives 0.0.
  if (std::from_chars(first, last, value).ec != std::errc()) return 0.0;
  return value;
}

// "%f" in the C locale.
std::string formatDouble(double value) {
  // The largest double has 309 digits before the point; with sign, point and six decimals that
  // makes 317 characters, so the conversion cannot run out of room and its error code needs no
  // test.
  char buffer[400];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
  return std::string(buffer, result.ptr);
}

// The base-key rule: a null root means the local machine, and only then the
// current user when the local machine fails.
bool baseKey(int (*open)(platform::RegKey, const std::string&, platform::RegKey*), const std::string& subKey,
             platform::RegKey& root, platform::RegKey& key) {
  platform::RegKey given = root;
  platform::RegKey first = given ? given : platform::HKEY_LOCAL_MACHINE;
  // Cleared before the attempts so that it stays null when none works. The caller's choice lives
  // on in given, since only a null one allows the second attempt.
  root = platform::RegKey();
  if (open(first, subKey, &key) == 0) {
    root = first;
    return true;
  }
  key = platform::RegKey();
  if (!given && open(platform::HKEY_CURRENT_USER, subKey, &key) == 0) {
    root = platform::HKEY_CURRENT_USER;
    return true;
  }
  key = platform::RegKey();
  return false;
}

}  // namespace

ORegistry::ORegistry(bool readOnly) : m_nReadOnly(readOnly ? 1 : 0) {
  InitBase(kBaseKey, RegKey(), readOnly, false);
}

ORegistry::ORegistry() : ORegistry(RegKey()) {}

ORegistry::ORegistry(RegKey root) : ORegistry(root, 0) {}

ORegistry::ORegistry(RegKey root, int) {
  // The local machine is passed on as null so that it too gets the fallback to the current user.
  // The form with errorDisplay passes it as given and so gets none.
  InitBase(kBaseKey, root == platform::HKEY_LOCAL_MACHINE ? RegKey() : root, false, false);
}

ORegistry::ORegistry(RegKey root, int, bool errorDisplay) : m_nErrorDisplay(errorDisplay ? 1 : 0) {
  InitBase(kBaseKey, root, false, false);
}

ORegistry::ORegistry(RegKey root, const std::string& subKey) { InitBase(subKey, root, false, true); }

ORegistry::ORegistry(RegKey root, const std::string& subKey, bool readOnly)
    : ORegistry(root, subKey, readOnly, false) {}

ORegistry::ORegistry(RegKey root, const std::string& subKey, bool readOnly, bool errorDisplay)
    : m_nErrorDisplay(errorDisplay ? 1 : 0), m_nReadOnly(readOnly ? 1 : 0) {
  InitBase(subKey, root, readOnly, true);
}

ORegistry::ORegistry(RegKey root, const ORegistryPolicy& policy) : m_policy(policy), m_hRootKey(root) {}

ORegistry::~ORegistry() {
  Close();
  // m_hRootKey is not closed as such: it is either a key this object does not own or a copy of
  // m_hOwnedRoot, which is closed here once.
  if (m_hOwnedRoot) platform::regCloseKey(m_hOwnedRoot);
}

void ORegistry::InitBase(const std::string& subKey, RegKey root, bool readOnly, bool keepOpen) {
  if (readOnly) {
    OpenBaseKey(subKey, root, m_hKey);
  } else {
    CreateBaseKey(subKey, root, m_hKey);
  }
  // CreateBaseKey and OpenBaseKey have changed root to the one that worked, or to null, so later
  // opens go to the same place. Without keepOpen the base key is closed again and value calls need
  // a new open.
  m_hRootKey = root;
  if (!keepOpen) Close();
}

void ORegistry::Report(RegistryFailure failure, int error, int line, const std::string& context) {
  if ((m_policy.reported & failure) != 0) {
    ReportError(error, kSource, line, context);
  }
}

int ORegistry::ReportError(int error, const char* sourceFile, int line, const std::string& context) {
  // The error display flag counts only under a policy that asks for it; other policies go on to
  // the box or the system report whatever the flag says.
  if (m_policy.onlyWithErrorDisplay && m_nErrorDisplay == 0) return 0;
  if (m_policy.form) return ShowErrorBox(*m_policy.form, error, sourceFile, line, context);
  return ReportSystemError(error, sourceFile, line, context);
}

void ORegistry::ReleaseKey() {
  if (m_hKey) platform::regCloseKey(m_hKey);
  // Forgotten whatever regCloseKey returned, unlike in Close, so the caller can count on a null
  // key.
  m_hKey = RegKey();
}

bool ORegistry::Close(int* error) {
  if (!m_hKey) return done(0, error);
  int rc = platform::regCloseKey(m_hKey);
  if (rc != 0) {
    Report(kFailClose, rc, 405, {});  // the key stays set
    return done(rc, error);
  }
  m_hKey = RegKey();
  return done(0, error);
}

bool ORegistry::CreateKey(const std::string& subKey, std::uint32_t* disposition, int* error) {
  // The old key goes before the attempt, so a failure leaves no key open rather than the previous
  // one. The disposition is written on success only.
  Close();
  std::uint32_t how = 0;
  int rc = platform::regCreateKey(m_hRootKey, subKey, kKeyAccess, &m_hKey, &how);
  if (rc != 0) {
    m_hKey = RegKey();
    Report(kFailCreateKey, rc, kCreateKeyLine, subKey);
  } else if (disposition != nullptr) {
    *disposition = how;
  }
  return done(rc, error);
}

bool ORegistry::OpenKey(const std::string& subKey, bool readOnly, std::uint32_t* disposition, int* error) {
  if (!readOnly) return CreateKey(subKey, disposition, error);
  Close();
  // A plain open has no disposition to give, so it is 0 here even when the open fails.
  if (disposition != nullptr) *disposition = 0;
  int rc = platform::regOpenKey(m_hRootKey, subKey, kReadAccess, &m_hKey);
  if (rc != 0) {
    m_hKey = RegKey();
    Report(kFailOpenReadOnly, rc, kOpenReadOnlyLine, subKey);
  }
  return done(rc, error);
}

bool ORegistry::OpenKeyReadOnly(const std::string& subKey, int* error) {
  return OpenKey(subKey, true, nullptr, error);
}

bool ORegistry::OpenKeyAllAccess(const std::string& subKey, int* error) {
  ReleaseKey();
  // Asks for full access through regOpenKey, where OpenKey without readOnly would go through
  // regCreateKey. A failure reaches the caller only, not Report.
  int rc = platform::regOpenKey(m_hRootKey, subKey, kKeyAccess, &m_hKey);
  if (rc != 0) m_hKey = RegKey();
  return done(rc, error);
}

void ORegistry::MakeKeyTheRoot() {
  if (m_hOwnedRoot) platform::regCloseKey(m_hOwnedRoot);
  // Ownership moves from m_hKey to m_hOwnedRoot. m_hKey is then cleared without closing, because
  // the Close in the following open would otherwise shut the new root.
  m_hRootKey = m_hOwnedRoot = m_hKey;
  m_hKey = RegKey();
}

// Without an open key there is nothing to go below: the call fails as an open
// below a null key does, and the root stays (the sub-key is not made under it).
bool ORegistry::RefuseSubKey(const std::string& subKey, bool readOnly, std::uint32_t* disposition,
                             int* error) {
  if (readOnly) {
    if (disposition != nullptr) *disposition = 0;
    Report(kFailOpenReadOnly, EBADF, kOpenReadOnlyLine, subKey);
  } else {
    Report(kFailCreateKey, EBADF, kCreateKeyLine, subKey);
  }
  return done(EBADF, error);
}

bool ORegistry::OpenSubKey(const std::string& subKey, std::uint32_t* disposition, int* error) {
  if (!m_hKey) return RefuseSubKey(subKey, m_nReadOnly != 0, disposition, error);
  // The root moves before the open is tried and does not move back. If the open fails, the former
  // key is the root and m_hKey is null, so a retry must use OpenKey or CreateKey; OpenSubKey would
  // give EBADF.
  MakeKeyTheRoot();
  return OpenKey(subKey, m_nReadOnly != 0, disposition, error);
}

bool ORegistry::CreateSubKey(const std::string& subKey, std::uint32_t* disposition, int* error) {
  if (!m_hKey) return RefuseSubKey(subKey, false, disposition, error);
  MakeKeyTheRoot();
  return CreateKey(subKey, disposition, error);
}

bool ORegistry::DeleteKey(const std::string& subKey, int* error) {
  // The sub-key is looked up below the open key, not below the root as in CreateKey.
  int rc = platform::regDeleteKey(m_hKey, subKey);
  if (rc != 0) Report(kFailDeleteKey, rc, 420, subKey);
  return done(rc, error);
}

bool ORegistry::DeleteValue(const std::string& name, int* error) {
  return done(platform::regDeleteValue(m_hKey, name), error);
}

bool ORegistry::EnumKey(std::uint32_t index, std::string& name, std::uint32_t nameLength, int* error) {
  std::string found;
  int rc = platform::regEnumKey(m_hKey, index, &found);
  // With nameLength 8 a name of 7 characters passes and one of 8 fails, which leaves room for a
  // terminator. The caller's name is untouched on failure.
  if (rc == 0 && found.size() >= nameLength) rc = EOVERFLOW;
  if (rc == 0) name = found;
  return done(rc, error);
}

bool ORegistry::EnumValue(std::uint32_t index, std::string& name, std::uint32_t nameLength,
                          std::vector<std::uint8_t>& data, std::uint32_t dataLength, int* error) {
  std::string foundName;
  std::uint32_t type = 0;
  std::vector<std::uint8_t> foundData;
  int rc = platform::regEnumValue(m_hKey, index, &foundName, &type, &foundData);
  if (rc == 0 && (foundName.size() >= nameLength || foundData.size() > dataLength)) rc = EOVERFLOW;
  if (rc != 0) return done(rc, error);
  name = foundName;
  data = foundData;
  done(0, error);
  // Under a policy without enumValueAnyType, a value that is not REG_SZ gives false with error 0
  // and with name and data filled. A loop over the values must look at the error to tell this from
  // a failed call.
  return m_policy.enumValueAnyType || type == platform::REG_SZ;
}

int ORegistry::ReadValue(const std::string& name, std::vector<std::uint8_t>& data) {
  std::uint32_t type = 0;
  return platform::regQueryValue(m_hKey, name, &type, &data);
}

bool ORegistry::QueryDWord(const std::string& name, std::uint32_t& value, int* error) {
  std::vector<std::uint8_t> data;
  int rc = ReadValue(name, data);
  if (rc == 0 && data.size() > sizeof value) rc = EOVERFLOW;
  if (rc != 0) {
    Report(kFailQueryDWord, rc, 561, name);
    return done(rc, error);
  }
  // On a little-endian machine the stored bytes 34 12 turn a caller's 0xAABBCCDD into 0xAABB1234,
  // so set value beforehand if short data is possible.
  std::memcpy(&value, data.data(), data.size());  // a shorter value fills the low bytes only
  return done(0, error);
}

bool ORegistry::ReadString(const std::string& name, std::string& value, int* error, RegistryFailure failure,
                           int line) {
  std::vector<std::uint8_t> data;
  int rc = ReadValue(name, data);
  std::string text(data.begin(), data.end());
  text = text.substr(0, text.find('\0'));
  // The text ends at the first NUL, if there is one. 200 bytes pass only with a NUL among them,
  // and 201 bytes fail even when the text before the NUL is short.
  if (rc == 0 && (text.size() > kMaxStringLength || data.size() > kMaxStringLength + 1)) rc = EOVERFLOW;
  if (rc != 0) {
    Report(failure, rc, line, name);
    return done(rc, error);
  }
  value = text;
  return done(0, error);
}

bool ORegistry::QueryString(const std::string& name, std::string& value, int* error) {
  return ReadString(name, value, error, kFailQueryString, 602);
}

bool ORegistry::QueryStringQuiet(const std::string& name, std::string& value, int* error) {
  // An empty failure has no bit to match the policy's mask, so Report shows nothing.
  return ReadString(name, value, error, RegistryFailure{}, 602);
}

bool ORegistry::QueryDouble(const std::string& name, double& value, int* error) {
  std::string text;
  if (!QueryString(name, text, error)) return false;
  // Text that is not a number still counts as success and gives 0.0; only a failed string read
  // returns false.
  value = parseDouble(text);
  return true;
}

bool ORegistry::QueryExpandString(const std::string& name, std::string& value, int* error) {
  // The stored text comes back as it is; no step here replaces %NAME% parts.
  return ReadString(name, value, error, kFailQueryExpandString, 669);
}

bool ORegistry::QueryBinary(const std::string& name, void* buffer, std::uint32_t size, int* error) {
  std::vector<std::uint8_t> data;
  int rc = ReadValue(name, data);
  if (rc == 0 && data.size() > size) rc = EOVERFLOW;
  if (rc != 0) {
    Report(kFailQueryBinary, rc, 523, name);
    return done(rc, error);
  }
  // Shorter data fills only the front of the buffer, and its length is not given back. The test
  // keeps a possibly null pointer of an empty vector away from memcpy.
  if (!data.empty()) std::memcpy(buffer, data.data(), data.size());
  return done(0, error);
}

bool ORegistry::WriteValue(const std::string& name, std::uint32_t type, const void* data, std::size_t size,
                           int* error, RegistryFailure failure, int line, const std::string& context) {
  int rc = platform::regSetValue(m_hKey, name, type, data, size);
  if (rc != 0) Report(failure, rc, line, context);
  return done(rc, error);
}

bool ORegistry::SetDWord(const std::string& name, std::uint32_t value, int* error) {
  // Shifts put the low byte first on every machine: 0x12345678 is stored as 78 56 34 12.
  std::uint8_t bytes[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                           static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
  return WriteValue(name, platform::REG_DWORD, bytes, sizeof bytes, error, kFailSetDWord, 541, name);
}

bool ORegistry::SetString(const std::string& name, const std::string& value, int* error) {
  // The size leaves out the terminator, which ReadString does not need. Length is not checked
  // here, yet text above kMaxStringLength cannot be read back.
  return WriteValue(name, platform::REG_SZ, value.data(), value.size(), error, kFailSetString, 579, name);
}

bool ORegistry::SetDouble(const std::string& name, double value, int* error) {
  // Six decimals are kept: 0.1234567 becomes "0.123457" and 0.0000001 becomes "0.000000".
  return SetString(name, formatDouble(value), error);
}

bool ORegistry::SetExpandString(const std::string& name, const std::string& value, int* error) {
  return WriteValue(name, platform::REG_EXPAND_SZ, value.data(), value.size(), error, kFailSetExpandString,
                    646, name);
}

bool ORegistry::SetBinary(const std::string& name, const void* data, std::uint32_t size, int* error) {
  // namedBinaryWrites changes only the context of a failure report; the value is written under its
  // name either way.
  return WriteValue(name, platform::REG_BINARY, data, size, error, kFailSetBinary, 480,
                    m_policy.namedBinaryWrites ? name : std::string());
}

bool ORegistry::CreateBaseKey(const std::string& subKey, RegKey& root, RegKey& key) {
  // A lambda without captures converts to the function pointer baseKey takes. It fixes the access
  // mask, so creating and opening share one fallback rule.
  return baseKey([](RegKey parent, const std::string& path,
                    RegKey* result) { return platform::regCreateKey(parent, path, kKeyAccess, result); },
                 subKey, root, key);
}

bool ORegistry::OpenBaseKey(const std::string& subKey, RegKey& root, RegKey& key) {
  return baseKey([](RegKey parent, const std::string& path,
                    RegKey* result) { return platform::regOpenKey(parent, path, kReadAccess, result); },
                 subKey, root, key);
}

bool ORegistry::SaveKey(const std::string& file, RegKey key) {
  // Acts on the key passed in. As a static call it has no policy to report by, so the error code
  // is reduced to false.
  return platform::regSaveKey(key, platform::nativePath(file)) == 0;
}

bool ORegistry::RestoreKey(const std::string& file, RegKey key) {
  return platform::regRestoreKey(key, platform::nativePath(file)) == 0;
}

}  // namespace registry
}  // namespace korvane
