/*
 * Forwards the logger's registry calls unchanged to the suite's shared wrapper, which does the
 * work and keeps the open key.
 */
#include "Scrivo/ORegistry.h"

namespace scrivo {

// The policy passed here is what sets this wrapper's behaviour apart; the other methods add
// nothing.
ORegistry::ORegistry(RegKey root) : m_registry(root, korvane::ORegistryPolicy::Logger()) {}

ORegistry::~ORegistry() = default;  // the wrapper closes and reports

bool ORegistry::CreateKey(const std::string& subKey, std::uint32_t* disposition, int* error) {
  return m_registry.CreateKey(subKey, disposition, error);
}

bool ORegistry::QueryString(const std::string& name, std::string& value, int* error) {
  return m_registry.QueryString(name, value, error);
}

bool ORegistry::SetString(const std::string& name, const std::string& value, int* error) {
  return m_registry.SetString(name, value, error);
}

}  // namespace scrivo
