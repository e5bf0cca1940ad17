#pragma once
// A named shared-memory object that lives as long as somebody uses it, as a
// Windows page-file mapping does: the POSIX object "/korvane.<ns>.<name>"
// (mode 0600) plus two companion lock files in the runtime folder:
//   shm.<name>.gate  held exclusively for the few calls of an open or a close;
//   shm.<name>.lock  held shared by every user for as long as it maps the object.
// An opener that can take the user lock exclusively knows nobody uses the
// object and empties it; a closer that can take it exclusively is the last
// user and removes the object. A process that dies drops its locks with it,
// so a block left by a killed last user is emptied by the next opener.
// docs/ipc.md describes the protocol for programs outside the suite.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace platform {
inline namespace ipc {

class SharedMemory {
 public:
  enum class Access { ReadWrite, ReadOnly };
  // The step that failed: finding or creating the object, or mapping it.
  enum class Stage { None, Object, View };

  struct Result {
    int error = 0;  // errno value, 0 on success
    Stage stage = Stage::None;
    explicit operator bool() const { return error == 0; }
  };

  // Runs once, on the zero-filled memory of an object this opener created,
  // before any other user can map it.
  using Initialiser = std::function<void(void* memory)>;

  SharedMemory() = default;
  ~SharedMemory();
  SharedMemory(SharedMemory&& other) noexcept;
  SharedMemory& operator=(SharedMemory&& other) noexcept;
  SharedMemory(const SharedMemory&) = delete;
  SharedMemory& operator=(const SharedMemory&) = delete;

  // Creates the object of `size` bytes, or opens it when another user has it,
  // and maps all of it. An open object is closed first. An initialiser needs
  // read-write access.
  Result open(std::string_view name, std::size_t size, Access access = Access::ReadWrite,
              const Initialiser& initialise = {});
  void close();

  bool isOpen() const { return memory_ != nullptr; }
  bool isWritable() const { return isOpen() && access_ == Access::ReadWrite; }
  // True when this open found nobody using the object and started it from zeros.
  bool wasCreated() const { return created_; }
  void* data() const { return memory_; }
  std::size_t size() const { return size_; }
  // The POSIX name, "/korvane.<ns>.<name>".
  const std::string& objectName() const { return objectName_; }

 private:
  void swap(SharedMemory& other) noexcept;

  std::string objectName_;
  std::string gatePath_;
  void* memory_ = nullptr;
  std::size_t size_ = 0;
  Access access_ = Access::ReadWrite;
  bool created_ = false;
  int userLock_ = -1;  // descriptor holding the shared user lock
};

}  // namespace ipc
}  // namespace platform
