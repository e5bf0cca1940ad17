#pragma once
// The logger's registry wrapper: the suite's wrapper in its older form with
// the logger's reporting (only a failed close or delete is shown, through the
// logger's ReportSystemError). The logger opens its settings key below the
// current user and reads and writes string values; each call can give the
// error code back.

#include <cstdint>
#include <string>

#include "shared/registry/ORegistry.h"

namespace scrivo {

class ORegistry {
 public:
  using RegKey = platform::RegKey;

  // Remembers the root (the logger passes HKEY_CURRENT_USER); no key is open.
  explicit ORegistry(RegKey root);
  // Closes the open key; a failed close is shown through ReportSystemError
  // and the key stays recorded as open.
  ~ORegistry();
  ORegistry(const ORegistry&) = delete;
  ORegistry& operator=(const ORegistry&) = delete;

  // Creates or opens the sub-key of the root and makes it the open key.
  bool CreateKey(const std::string& subKey, std::uint32_t* disposition = nullptr, int* error = nullptr);
  // A string of at most 199 characters; the output is unchanged on failure.
  bool QueryString(const std::string& name, std::string& value, int* error = nullptr);
  bool SetString(const std::string& name, const std::string& value, int* error = nullptr);

 private:
  korvane::ORegistry m_registry;
};

}  // namespace scrivo
