#pragma once
// One registry key in memory with its values and sub-keys, and the byte form
// in which a key and everything below it is stored: the file of a root and a
// key saved with regSaveKey share it (docs/registry.md).
//
// Names are 8-bit text (Windows-1252) kept as first written and compared
// without regard to case. Sub-keys are kept in that order (as the registry
// enumerates them); values in the order they were first set.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
inline namespace registry {

struct RegistryValue {
  std::string name;
  std::uint32_t type = 0;
  std::vector<std::uint8_t> data;
};

class RegistryNode {
 public:
  // Limits of names, as the registry has them.
  static constexpr std::size_t kMaxKeyNameLength = 255;
  static constexpr std::size_t kMaxValueNameLength = 16383;
  // Deepest nesting a file may hold.
  static constexpr std::size_t kMaxDepth = 512;

  RegistryNode() = default;
  explicit RegistryNode(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  const std::vector<RegistryValue>& values() const { return values_; }
  const std::vector<RegistryNode>& subKeys() const { return subKeys_; }

  RegistryNode* findSubKey(std::string_view name);
  const RegistryNode* findSubKey(std::string_view name) const;
  // The sub-key of that name, added in order when missing (`created` tells).
  RegistryNode& subKey(std::string_view name, bool* created = nullptr);
  bool removeSubKey(std::string_view name);

  const RegistryValue* findValue(std::string_view name) const;
  // Replaces the data and type of a value that exists (its name keeps its spelling).
  void setValue(std::string_view name, std::uint32_t type, std::vector<std::uint8_t> data);
  bool removeValue(std::string_view name);

  // Takes the values and sub-keys of `other`; the name stays.
  void replaceContent(RegistryNode&& other);

 private:
  std::string name_;
  std::vector<RegistryValue> values_;
  std::vector<RegistryNode> subKeys_;

  friend class RegistryReader;
};

// Registry names compare without regard to case (Windows-1252 letters).
bool registryNamesEqual(std::string_view a, std::string_view b);
bool registryNameLess(std::string_view a, std::string_view b);

// The byte form of a key and everything below it. Throws ArchiveError for
// keys nested deeper than kMaxDepth, which parseRegistry would refuse.
std::vector<std::uint8_t> serializeRegistry(const RegistryNode& key);
// Reads that form; throws ArchiveError on anything damaged (short, bad tag or
// version, a count or length beyond the bytes, names too long, duplicates,
// nesting too deep, bytes left over).
RegistryNode parseRegistry(const std::vector<std::uint8_t>& bytes);

}  // namespace registry
}  // namespace platform
