#include "shared/blocks/SharedBlockBase.h"

#include "shared/errors/ReportSystemError.h"

namespace korvane {
inline namespace blocks {

SharedBlockBase::SharedBlockBase(const SharedBlockLayout& layout, int instance, Access access)
    : layout_(layout), instance_(instance), access_(access) {}

std::string SharedBlockBase::MakeName(std::string_view base, int instance) {
  std::string name(base);
  if (instance >= 1) {
    name += std::to_string(instance);
  }
  return name;
}

bool SharedBlockBase::Create() {
  if (IsMapped() && layout_.createKeepsMapping) {
    return true;
  }
  if (!mutex_.isOpen()) {
    std::string mutexName = MutexName();
    if (int error = mutex_.open(mutexName)) {
      ReportSystemError(error, __FILE__, __LINE__, mutexName);
      return false;
    }
  }
  // A new mapping replaces the old one only once it is open, so the block
  // never loses its last user on the way.
  platform::SharedMemory mapping;
  std::string mappingName = MappingName();
  platform::SharedMemory::Result result = mapping.open(mappingName, kMappingSize, access_);
  if (!result) {
    bool inView = result.stage == platform::SharedMemory::Stage::View;
    ReportSystemError(result.error, __FILE__, __LINE__,
                      inView ? std::string(layout_.viewContext) : mappingName);
    return false;
  }
  mapping_ = std::move(mapping);
  return true;
}

void SharedBlockBase::Close() {
  mapping_.close();
  mutex_.close();
}

}  // namespace blocks
}  // namespace korvane
