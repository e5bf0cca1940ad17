#pragma once
// A value that several threads write at once, the last writer winning, and
// that is still copied with the entry that holds it (a copy takes the value
// of the moment). Relaxed order: each field stands alone, as the entries'
// values are written field by field.

#include <atomic>

namespace scrivo {

template <typename T>
class SharedValue {
 public:
  SharedValue(T value = T{}) : m_value(value) {}  // NOLINT: converts like the plain field it stands for
  SharedValue(const SharedValue& other) : m_value(other.load()) {}
  SharedValue& operator=(const SharedValue& other) {
    store(other.load());
    return *this;
  }
  SharedValue& operator=(T value) {
    store(value);
    return *this;
  }

  T load() const { return m_value.load(std::memory_order_relaxed); }
  void store(T value) { m_value.store(value, std::memory_order_relaxed); }
  operator T() const { return load(); }  // NOLINT

 private:
  static_assert(std::atomic<T>::is_always_lock_free);
  std::atomic<T> m_value;
};

}  // namespace scrivo
