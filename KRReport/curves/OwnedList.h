#pragma once
// A list that owns its elements, as the report's typed pointer arrays do:
// slots may be empty (read so from a file), every walk skips them, and copying
// clones each element (through its Clone) and drops the empty slots.

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/files/Archive.h"

namespace krreport {

template <class T>
class OwnedList {
 public:
  OwnedList() = default;
  OwnedList(const OwnedList& other) { Copy(other); }
  OwnedList& operator=(const OwnedList& other) {
    Copy(other);
    return *this;
  }
  virtual ~OwnedList() = default;

  int GetCount() const { return static_cast<int>(m_items.size()); }
  // nullptr for an empty slot; an index outside the list throws std::out_of_range.
  T* GetAt(int index) const { return m_items[Checked(index)].get(); }

  T* Add(std::unique_ptr<T> item) {
    m_items.push_back(std::move(item));
    return m_items.back().get();
  }
  // Appends when the index lies outside the list; the item's index.
  int InsertAt(int index, std::unique_ptr<T> item) {
    if (index < 0 || index >= GetCount()) index = GetCount();
    m_items.insert(m_items.begin() + index, std::move(item));
    return index;
  }
  void RemoveAt(int index) { m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(Checked(index))); }
  void RemoveAll() { m_items.clear(); }
  // Exchanges the elements (empty slots included): a load adopts what it read whole.
  void SwapItems(OwnedList& other) noexcept { m_items.swap(other.m_items); }
  // Takes the item out of slot `from` and inserts it at to - 1 when to lies after from, else at to.
  T* Move(int from, int to) {
    std::unique_ptr<T> item = std::move(m_items[Checked(from)]);
    m_items.erase(m_items.begin() + from);
    const int target = std::clamp(to > from ? to - 1 : to, 0, GetCount());
    T* moved = item.get();
    m_items.insert(m_items.begin() + target, std::move(item));
    return moved;
  }
  void Copy(const OwnedList& other) {
    if (&other == this) return;
    m_items.clear();
    for (const auto& item : other.m_items) {
      if (item) m_items.push_back(item->Clone());
    }
  }

 protected:
  // A list record's count and slots: per slot a tag (1: the item follows; any
  // other: an empty slot). Loading first deletes what the list held; a negative
  // count reads as 0.
  template <class WriteItem>
  void StoreSlots(platform::Archive& ar, WriteItem writeItem) const {
    ar.write<std::uint32_t>(static_cast<std::uint32_t>(m_items.size()));
    for (const auto& item : m_items) {
      ar.write<std::uint32_t>(item ? 1 : 0);
      if (item) writeItem(*item);
    }
  }
  template <class ReadItem>
  void LoadSlots(platform::Archive& ar, ReadItem readItem) {
    m_items.clear();
    const std::int32_t count = std::max(ar.read<std::int32_t>(), 0);
    ar.requireItems(static_cast<std::uint64_t>(count), 4);
    for (std::int32_t slot = 0; slot < count; ++slot) {
      if (ar.read<std::uint32_t>() != 1) {
        m_items.emplace_back();
        continue;
      }
      auto item = std::make_unique<T>();
      readItem(*item);
      m_items.push_back(std::move(item));
    }
  }

  std::size_t Checked(int index) const {
    if (index < 0 || index >= GetCount()) throw std::out_of_range("index outside the list");
    return static_cast<std::size_t>(index);
  }
  std::vector<std::unique_ptr<T>> m_items;
};

}  // namespace krreport
