#pragma once
// A named array of layout entries that owns its entries.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "gauges/framework/records/OLayoutEntry.h"
#include "platform/files/Archive.h"

namespace gauges {
inline namespace records {

class OLayoutEntryArray {
 public:
  OLayoutEntryArray() = default;
  OLayoutEntryArray(const OLayoutEntryArray& other);
  OLayoutEntryArray& operator=(const OLayoutEntryArray& other);
  OLayoutEntryArray(OLayoutEntryArray&&) = default;
  OLayoutEntryArray& operator=(OLayoutEntryArray&&) = default;

  void Add(std::unique_ptr<OLayoutEntry> entry);
  // Throws std::out_of_range for an index outside the array.
  OLayoutEntry& GetAt(long index);
  const OLayoutEntry& GetAt(long index) const;
  long GetSize() const { return static_cast<long>(entries_.size()); }
  void RemoveAll() { entries_.clear(); }

  // Loading replaces the entries; entries read before a failure stay.
  void Serialize(platform::Archive& ar);

  std::string name;

  bool operator==(const OLayoutEntryArray& other) const;

  static constexpr std::uint32_t kVersion = 1;

 private:
  std::vector<std::unique_ptr<OLayoutEntry>> entries_;
};

}  // namespace records
}  // namespace gauges
