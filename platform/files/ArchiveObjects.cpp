// The framework's references before stored objects. Tags (16-bit): 0 null;
// 0xFFFF a new class follows (schema u16, name length u16, 8-bit name);
// 0x8000 | index a class already in the map; below 0x7FFF an object already
// in the map. Indexes from 0x7FFF on take the long form: 0x7FFF, then a
// 32-bit tag with the class bit at 0x80000000.
#include <algorithm>

#include "platform/files/Archive.h"

namespace platform {
inline namespace files {
namespace {

constexpr std::uint16_t kNullTag = 0;
constexpr std::uint16_t kNewClassTag = 0xFFFF;
constexpr std::uint16_t kClassTag = 0x8000;
constexpr std::uint16_t kLongTag = 0x7FFF;
constexpr std::uint32_t kLongClassTag = 0x80000000u;

}  // namespace

std::uint32_t Archive::addToMap(MapEntry entry) {
  objectMap_.push_back(std::move(entry));
  return static_cast<std::uint32_t>(objectMap_.size());
}

void Archive::writeObjectTag(std::uint32_t classIndex) {
  if (classIndex < kLongTag) {
    write<std::uint16_t>(static_cast<std::uint16_t>(kClassTag | classIndex));
    return;
  }
  write<std::uint16_t>(kLongTag);
  write<std::uint32_t>(kLongClassTag | classIndex);
}

void Archive::writeObjectClass(std::string_view className, std::uint16_t schema) {
  auto known = std::find_if(objectMap_.begin(), objectMap_.end(),
                            [&](const MapEntry& e) { return e.isClass && e.className == className; });
  if (known != objectMap_.end()) {
    writeObjectTag(static_cast<std::uint32_t>(known - objectMap_.begin()) + 1);
  } else {
    write<std::uint16_t>(kNewClassTag);
    write<std::uint16_t>(schema);
    write<std::uint16_t>(static_cast<std::uint16_t>(className.size()));
    writeBytes(className.data(), className.size());
    addToMap({true, std::string(className), schema});
  }
  addToMap({});  // the object itself
}

void Archive::writeNullObject() { write<std::uint16_t>(kNullTag); }

std::uint32_t Archive::readObjectTag(std::uint16_t tag) {
  if (tag != kLongTag) {
    if (!(tag & kClassTag)) fail(ArchiveError::Cause::BadFormat, "reference to a shared object");
    return tag & ~kClassTag;
  }
  const auto longTag = read<std::uint32_t>();
  if (!(longTag & kLongClassTag)) fail(ArchiveError::Cause::BadFormat, "reference to a shared object");
  return longTag & ~kLongClassTag;
}

bool Archive::readObjectClass(std::string& className, std::uint16_t* schema) {
  const auto tag = read<std::uint16_t>();
  if (tag == kNullTag) return false;
  MapEntry entry;
  if (tag == kNewClassTag) {
    entry.isClass = true;
    entry.schema = read<std::uint16_t>();
    const auto length = read<std::uint16_t>();
    Bytes name = readBytes(length);
    entry.className.assign(name.begin(), name.end());
    addToMap(entry);
  } else {
    const std::uint32_t index = readObjectTag(tag);
    if (index == 0 || index > objectMap_.size() || !objectMap_[index - 1].isClass) {
      fail(ArchiveError::Cause::BadFormat, "object of an unknown class");
    }
    entry = objectMap_[index - 1];
  }
  addToMap({});
  className = entry.className;
  if (schema) *schema = entry.schema;
  return true;
}

}  // namespace files
}  // namespace platform
