#pragma once
// What every shared-memory block has in common: a 4096-byte named mapping with
// a named mutex of its own, whose names carry the instance number (none for
// instance 0). The record copies under the mutex are SharedBlock's; the block
// classes (OSharedWeight, CSharedFlow, ...) only give their names, their
// record and how many bytes a read and a write copy.
//
// Block names that no suite program creates or opens: "KR_Sharedproccessed",
// "KR_VAVEVAZERUV_WIRELESS_SHARED", "KR_VEZ_WIRELESS_SHARED", "KR_ZOVO_INSTR_SHARED".

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/ipc/NamedMutex.h"
#include "platform/ipc/SharedMemory.h"

namespace korvane {
inline namespace blocks {

// The fixed facts of one block class.
struct SharedBlockLayout {
  std::string_view mappingName;  // without the instance number
  std::string_view mutexName;
  std::string_view viewContext;  // error-box context when the view cannot be mapped
  bool createKeepsMapping;       // Create on a mapped object returns true at once
};

inline constexpr std::string_view kViewOfFileContext = "ViewOfFile";
// The raw block and the process-ID map name their view failures so.
inline constexpr std::string_view kSharedUnprocessedContext = "SharedUnprocessedKR";

class SharedBlockBase {
 public:
  using Access = platform::SharedMemory::Access;
  static constexpr std::size_t kMappingSize = 4096;

  // base + the decimal instance number when the instance is 1 or more.
  static std::string MakeName(std::string_view base, int instance);

  // Creates the block or opens it when another program has it, and maps it;
  // true when mapped. Failures are shown through ReportSystemError.
  bool Create();
  // Unmaps and closes; the object can be created again.
  void Close();

  bool IsMapped() const { return mapping_.isOpen(); }
  int Instance() const { return instance_; }
  std::string MappingName() const { return MakeName(layout_.mappingName, instance_); }
  std::string MutexName() const { return MakeName(layout_.mutexName, instance_); }

 protected:
  SharedBlockBase(const SharedBlockLayout& layout, int instance, Access access);
  ~SharedBlockBase() { Close(); }
  SharedBlockBase(const SharedBlockBase&) = delete;
  SharedBlockBase& operator=(const SharedBlockBase&) = delete;

  bool IsWritable() const { return mapping_.isWritable(); }
  platform::NamedMutex& Mutex() const { return mutex_; }
  void* View() const { return mapping_.data(); }

 private:
  const SharedBlockLayout& layout_;
  int instance_;
  Access access_;
  mutable platform::NamedMutex mutex_;
  platform::SharedMemory mapping_;
};

}  // namespace blocks
}  // namespace korvane
