#pragma once
// A shared-memory block holding one record type; see SharedBlockBase. A read
// copies the first ReadBytes of the record out, a write the first WriteBytes in
// (the whole record unless the class says otherwise); the sizes are constants
// so the copy under the mutex stays a few moves. A copy waits for the mutex as
// long as another program holds it, unless the caller passes its stop flag:
// once that is set the copy is skipped, so a stopped peer never holds up the
// caller's shutdown.

#include <atomic>
#include <cstddef>
#include <cstring>

#include "shared/blocks/SharedBlockBase.h"

namespace korvane {
inline namespace blocks {

template <class Record, std::size_t ReadBytes = sizeof(Record), std::size_t WriteBytes = sizeof(Record)>
class SharedBlock : public SharedBlockBase {
  static_assert(ReadBytes <= sizeof(Record) && WriteBytes <= sizeof(Record));
  static_assert(sizeof(Record) <= kMappingSize);

 public:
  using RecordType = Record;

  // Copies the record out under the block's mutex; the caller's record is left
  // as it was (and false returned) when the block is not mapped or the stop
  // flag ended the wait.
  bool Read(Record& out, const std::atomic<bool>* stopRequested = nullptr) const {
    if (!IsMapped()) {
      return false;
    }
    platform::NamedMutexLock lock(Mutex(), stopRequested);
    if (lock.owns()) {
      std::memcpy(static_cast<void*>(&out), View(), ReadBytes);
    }
    return lock.owns();
  }

  // Copies the record in under the block's mutex; a no-op when the block is
  // not mapped for writing.
  void Write(const Record& in, const std::atomic<bool>* stopRequested = nullptr) {
    if (!IsWritable()) {
      return;
    }
    platform::NamedMutexLock lock(Mutex(), stopRequested);
    if (lock.owns()) {
      std::memcpy(View(), &in, WriteBytes);
    }
  }

 protected:
  SharedBlock(const SharedBlockLayout& layout, int instance, Access access)
      : SharedBlockBase(layout, instance, access) {}

  // Reads the record, lets `change` edit it and writes it back, all under one
  // hold of the mutex; false when it did not run.
  template <class Change>
  bool Update(Change&& change) {
    if (!IsWritable()) {
      return false;
    }
    platform::NamedMutexLock lock(Mutex());
    if (!lock.owns()) {
      return false;
    }
    Record record;
    std::memcpy(&record, View(), sizeof record);
    change(record);
    std::memcpy(View(), &record, sizeof record);
    return true;
  }
};

}  // namespace blocks
}  // namespace korvane
