/*
 * Turns a tree of registry keys into bytes and back, and finds, adds and removes keys and values
 * in that tree. Storing goes from serializeRegistry into the recursive writeKey; loading goes from
 * parseRegistry into RegistryReader, whose readKey takes the fields in the order writeKey put
 * them, so the two must change together. Every lookup rests on compareNames, which also sets the
 * order of the sub-keys and decides what the reader counts as a duplicate. Bad input leaves as an
 * ArchiveError, so a caller gets a tree only after the whole input has been accepted.
 */
#include "platform/registry/RegistryTree.h"

#include <algorithm>
#include <cstring>

#include "platform/files/Archive.h"

namespace platform {
inline namespace registry {
namespace {

constexpr char kTag[4] = {'K', 'R', 'E', 'G'};
constexpr std::uint32_t kVersion = 1;
// u16 name length + u32 value count + u32 sub-key count.
constexpr std::size_t kMinKeyBytes = 2 + 4 + 4;
// u16 name length + u32 type + u32 data length.
constexpr std::size_t kMinValueBytes = 2 + 4 + 4;

// Upper case of a Windows-1252 character: ASCII, the accented letters and
// the four letters of the 0x80 row that have a capital.
unsigned char foldCase(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 0x20);
  // 0xF7 is the division sign: it sits among the small letters but has no capital. Folding it
  // would give 0xD7, the multiplication sign, and make two different names equal.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 0x20);
  switch (c) {
    case 0x9A:
      return 0x8A;  // s caron
    case 0x9C:
      return 0x8C;  // oe
    case 0x9E:
      return 0x8E;  // z caron
    case 0xFF:
      return 0x9F;  // y diaeresis
    default:
      return c;
  }
}

// The first pair of folded bytes that differs decides; if there is none, the shorter name comes
// first, so "Font" sorts before "fonts" and equals "FONT". The order goes by byte value and does
// not depend on the locale.
int compareNames(std::string_view a, std::string_view b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char x = foldCase(static_cast<unsigned char>(a[i]));
    unsigned char y = foldCase(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

void writeName(Archive& out, std::string_view name) {
  out.write<std::uint16_t>(static_cast<std::uint16_t>(name.size()));
  out.writeBytes(name.data(), name.size());
}

[[noreturn]] void damaged(const std::string& what) {
  throw ArchiveError(ArchiveError::Cause::BadFormat, "registry data: " + what);
}

void writeKey(Archive& out, const RegistryNode& key, std::size_t depth) {
  // The key handed to serializeRegistry has depth 0, so 512 levels below it are written and the
  // next one throws. The limit also bounds the recursion.
  if (depth > RegistryNode::kMaxDepth) damaged("keys nested too deep");
  writeName(out, key.name());
  out.write<std::uint32_t>(static_cast<std::uint32_t>(key.values().size()));
  for (const RegistryValue& value : key.values()) {
    writeName(out, value.name);
    out.write<std::uint32_t>(value.type);
    out.write<std::uint32_t>(static_cast<std::uint32_t>(value.data.size()));
    out.writeBytes(value.data.data(), value.data.size());
  }
  out.write<std::uint32_t>(static_cast<std::uint32_t>(key.subKeys().size()));
  for (const RegistryNode& sub : key.subKeys()) {
    writeKey(out, sub, depth + 1);
  }
}

}  // namespace

// Reads the byte form into nodes; a friend of RegistryNode so that it can
// fill the lists in file order and check them as it goes.
class RegistryReader {
 public:
  explicit RegistryReader(const std::vector<std::uint8_t>& bytes) : in_(Archive::forLoading(bytes)) {}

  RegistryNode readFile() {
    char tag[4];
    in_.readBytes(tag, sizeof tag);
    if (std::memcmp(tag, kTag, sizeof tag) != 0) damaged("not a registry file");
    if (in_.read<std::uint32_t>() != kVersion) damaged("unknown version");
    RegistryNode top = readKey(0);
    if (in_.remaining() != 0) damaged("bytes after the last key");
    return top;
  }

 private:
  // The length is checked before the bytes are read. An empty name passes, because the default
  // value has one and the top key may; readKey refuses it for sub-keys.
  std::string readName(std::size_t maxLength) {
    std::uint16_t length = in_.read<std::uint16_t>();
    if (length > maxLength) damaged("name too long");
    std::vector<std::uint8_t> raw = in_.readBytes(length);
    return std::string(raw.begin(), raw.end());
  }

  RegistryNode readKey(std::size_t depth) {
    if (depth > RegistryNode::kMaxDepth) damaged("keys nested too deep");
    RegistryNode key(readName(RegistryNode::kMaxKeyNameLength));
    std::uint32_t valueCount = in_.read<std::uint32_t>();
    // A value with an empty name and no data still takes 10 bytes, so 100 remaining bytes can hold
    // at most 10 values. The count is held against that before the loop relies on it.
    in_.requireItems(valueCount, kMinValueBytes);
    for (std::uint32_t i = 0; i < valueCount; ++i) {
      RegistryValue value;
      value.name = readName(RegistryNode::kMaxValueNameLength);
      value.type = in_.read<std::uint32_t>();
      value.data = in_.readBytes(in_.read<std::uint32_t>());
      // Names that differ only in case count as the same, such as "Path" and "PATH". findValue
      // returns the first match, so a second one could never be reached.
      if (key.findValue(value.name) != nullptr) damaged("value named twice");
      key.values_.push_back(std::move(value));
    }
    std::uint32_t subKeyCount = in_.read<std::uint32_t>();
    in_.requireItems(subKeyCount, kMinKeyBytes);
    for (std::uint32_t i = 0; i < subKeyCount; ++i) {
      RegistryNode sub = readKey(depth + 1);
      // A backslash separates the levels of a key path, so a name containing one could not be
      // addressed. The top key does not pass through this test.
      if (sub.name().empty() || sub.name().find('\\') != std::string::npos) damaged("bad key name");
      if (key.findSubKey(sub.name()) != nullptr) damaged("key named twice");
      key.subKeys_.push_back(std::move(sub));
    }
    // The file may list sub-keys in another order, while subKey() finds its insertion place by
    // binary search and needs them sorted. Duplicates are already refused, so no two names tie and
    // the result is the same for any file order.
    std::sort(key.subKeys_.begin(), key.subKeys_.end(), [](const RegistryNode& a, const RegistryNode& b) {
      return registryNameLess(a.name(), b.name());
    });
    return key;
  }

  Archive in_;
};

bool registryNamesEqual(std::string_view a, std::string_view b) { return compareNames(a, b) == 0; }

bool registryNameLess(std::string_view a, std::string_view b) { return compareNames(a, b) < 0; }

// The search is linear and works on an unsorted list too, which readKey needs while it is still
// filling one. The pointer leads into the vector and holds only until a sub-key is added or
// removed here.
RegistryNode* RegistryNode::findSubKey(std::string_view name) {
  auto it = std::find_if(subKeys_.begin(), subKeys_.end(),
                         [&](const RegistryNode& k) { return registryNamesEqual(k.name_, name); });
  return it == subKeys_.end() ? nullptr : &*it;
}

const RegistryNode* RegistryNode::findSubKey(std::string_view name) const {
  return const_cast<RegistryNode*>(this)->findSubKey(name);
}

RegistryNode& RegistryNode::subKey(std::string_view name, bool* created) {
  RegistryNode* existing = findSubKey(name);
  if (created != nullptr) *created = existing == nullptr;
  if (existing != nullptr) return *existing;
  // Finds the first sub-key not less than the name, so "Beta" goes between "alpha" and "Gamma".
  // Inserting may move the siblings, so references to them taken earlier must not be used
  // afterwards.
  auto at = std::lower_bound(
      subKeys_.begin(), subKeys_.end(), name,
      [](const RegistryNode& k, std::string_view n) { return registryNameLess(k.name_, n); });
  return *subKeys_.insert(at, RegistryNode(std::string(name)));
}

bool RegistryNode::removeSubKey(std::string_view name) {
  RegistryNode* existing = findSubKey(name);
  if (existing == nullptr) return false;
  // The pointer's distance from the start of the vector is the index to erase. The whole subtree
  // goes with the key; whether it still has sub-keys is not asked here.
  subKeys_.erase(subKeys_.begin() + (existing - subKeys_.data()));
  return true;
}

const RegistryValue* RegistryNode::findValue(std::string_view name) const {
  auto it = std::find_if(values_.begin(), values_.end(),
                         [&](const RegistryValue& v) { return registryNamesEqual(v.name, name); });
  return it == values_.end() ? nullptr : &*it;
}

void RegistryNode::setValue(std::string_view name, std::uint32_t type, std::vector<std::uint8_t> data) {
  // Dropping const is allowed because this method is not const itself and the value belongs to
  // this node. An existing value keeps its place, so enumeration order does not change.
  auto existing = const_cast<RegistryValue*>(findValue(name));
  if (existing == nullptr) {
    values_.push_back({std::string(name), type, std::move(data)});
    return;
  }
  existing->type = type;
  existing->data = std::move(data);
}

bool RegistryNode::removeValue(std::string_view name) {
  const RegistryValue* existing = findValue(name);
  if (existing == nullptr) return false;
  values_.erase(values_.begin() + (existing - values_.data()));
  return true;
}

void RegistryNode::replaceContent(RegistryNode&& other) {
  // Both lists are moved, not copied, so `other` should not be read for its content afterwards.
  values_ = std::move(other.values_);
  subKeys_ = std::move(other.subKeys_);
}

std::vector<std::uint8_t> serializeRegistry(const RegistryNode& key) {
  Archive out = Archive::forStoring();
  out.writeBytes(kTag, sizeof kTag);
  out.write<std::uint32_t>(kVersion);
  writeKey(out, key, 0);
  return out.bytes();
}

RegistryNode parseRegistry(const std::vector<std::uint8_t>& bytes) {
  return RegistryReader(bytes).readFile();
}

}  // namespace registry
}  // namespace platform
