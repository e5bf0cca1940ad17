#pragma once
// A shared-memory block holding one record type; see SharedBlockBase.

#include <cassert>
#include <cstring>

#include "shared/SharedBlockBase.h"

namespace korvane {

template <class Record>
class SharedBlock : public SharedBlockBase {
 public:
  // Copies the record out (only the layout's read bytes); the caller's record
  // is left as it was when the block is not mapped.
  void Read(Record& out) const { ReadBytes(&out); }
  // Copies the record in (only the layout's write bytes); a no-op when the
  // block is not mapped for writing.
  void Write(const Record& in) { WriteBytes(&in); }

 protected:
  SharedBlock(const SharedBlockLayout& layout, int instance, Access access)
      : SharedBlockBase(layout, instance, access) {
    assert(layout.readBytes <= sizeof(Record) && layout.writeBytes <= sizeof(Record));
  }

  // Reads the record, lets `change` edit it and writes it back, all under one
  // hold of the mutex.
  template <class Change>
  bool Update(Change&& change) {
    return UpdateView([&](void* view) {
      Record record;
      std::memcpy(&record, view, sizeof record);
      change(record);
      std::memcpy(view, &record, sizeof record);
    });
  }
};

}  // namespace korvane
