/*
 * Keeps a named list of layout entries, each owned through its own heap pointer, and stores or
 * loads them as one section with the entries' sections nested inside. Add drops null pointers, so
 * the other methods dereference entries without a check.
 */
#include "gauges/framework/records/OLayoutEntryArray.h"

#include "gauges/framework/records/RecordFields.h"
#include "shared/files/CArchivePos.h"

namespace gauges {
inline namespace records {

namespace {
// Smallest layout entry record: leading word, end, empty name, version.
constexpr std::size_t kMinEntryBytes = 13;
}  // namespace

OLayoutEntryArray::OLayoutEntryArray(const OLayoutEntryArray& other) : name(other.name) {
  for (const auto& entry : other.entries_) {
    entries_.push_back(std::make_unique<OLayoutEntry>(*entry));
  }
}

// Copies first and then moves the copy in, so a failed allocation leaves this array unchanged; the
// last step is the defaulted move assignment, not a call back into this one.
OLayoutEntryArray& OLayoutEntryArray::operator=(const OLayoutEntryArray& other) {
  if (this != &other) {
    OLayoutEntryArray copy(other);
    *this = std::move(copy);
  }
  return *this;
}

void OLayoutEntryArray::Add(std::unique_ptr<OLayoutEntry> entry) {
  if (entry) {
    entries_.push_back(std::move(entry));
  }
}

OLayoutEntry& OLayoutEntryArray::GetAt(long index) {
  if (index < 0 || index >= GetSize()) {
    throw std::out_of_range("layout entry index " + std::to_string(index));
  }
  return *entries_[static_cast<std::size_t>(index)];
}

const OLayoutEntry& OLayoutEntryArray::GetAt(long index) const {
  return const_cast<OLayoutEntryArray*>(this)->GetAt(index);
}

void OLayoutEntryArray::Serialize(platform::Archive& ar) {
  if (ar.isStoring()) {
    std::uint32_t at = korvane::writeEndPlaceholder(ar, korvane::EndPlaceholder::StartPosition);
    ar << name << kVersion << static_cast<std::uint32_t>(entries_.size());
    for (auto& entry : entries_) {
      entry->Serialize(ar);
    }
    korvane::patchSectionEnd(ar, at);
    return;
  }
  RequireLoading(ar);
  RemoveAll();
  auto end = ar.read<std::uint32_t>();
  name = ar.readString();  // the entries' names are cut, the array's is not
  auto version = ar.read<std::uint32_t>();
  if (version >= 1) {
    auto count = ar.read<std::uint32_t>();
    // The smallest record takes 4 + 4 + 1 + 4 = 13 bytes, so a count of 100 calls for at least
    // 1300; the count is checked before the loop allocates.
    ar.requireItems(count, kMinEntryBytes);
    for (std::uint32_t i = 0; i < count; ++i) {
      auto entry = std::make_unique<OLayoutEntry>();
      // Added only once read whole, so an entry that fails halfway never joins the list.
      entry->Serialize(ar);
      Add(std::move(entry));
    }
  }
  korvane::seekSectionEnd(ar, end, ar.position());
}

bool OLayoutEntryArray::operator==(const OLayoutEntryArray& other) const {
  if (name != other.name || entries_.size() != other.entries_.size()) {
    return false;
  }
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (!(*entries_[i] == *other.entries_[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace records
}  // namespace gauges
