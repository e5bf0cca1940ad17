#pragma once
// A small record that one thread at a time replaces while any number of
// threads take consistent copies of it without a lock: a reader copies the
// words and tries again when a replacement ran meanwhile (a sequence lock).
// For the per-sample paths, where an uncontended mutex would cost more than
// the copy itself. Writers must be serialised by the caller (one writing
// thread, or the writers' own mutex).
//
// Every word is an atomic, so the copies are no data race; acquire loads of
// the words keep the second look at the sequence after them, and release
// stores keep the words after the odd sequence number (no fences needed).

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace platform {
inline namespace threads {

template <typename T>
class SeqLocked {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  SeqLocked() : SeqLocked(T{}) {}
  explicit SeqLocked(const T& value) { store(value); }
  SeqLocked(const SeqLocked&) = delete;
  SeqLocked& operator=(const SeqLocked&) = delete;

  T load() const {
    T out;
    for (;;) {
      const std::uint64_t before = sequence_.load(std::memory_order_acquire);
      if ((before & 1U) == 0) {
        // Word by word straight into the result: a copy through a buffer of
        // words would be read back wider than it was written, which stalls.
        auto* bytes = reinterpret_cast<unsigned char*>(&out);
        // Unrolled: a record of a few words is copied on every sample, where
        // the loop's own steps would cost as much as the copy.
#pragma GCC unroll 16
        for (std::size_t i = 0; i < kWords; ++i) {
          const std::uint64_t word = words_[i].load(std::memory_order_acquire);
          std::memcpy(bytes + 8 * i, &word, WordBytes(i));
        }
        if (sequence_.load(std::memory_order_relaxed) == before) return out;
      }
    }
  }

  void store(const T& value) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    const std::uint64_t sequence = sequence_.load(std::memory_order_relaxed);
    sequence_.store(sequence + 1, std::memory_order_relaxed);
    for (std::size_t i = 0; i < kWords; ++i) {
      std::uint64_t word = 0;
      std::memcpy(&word, bytes + 8 * i, WordBytes(i));
      words_[i].store(word, std::memory_order_release);
    }
    sequence_.store(sequence + 2, std::memory_order_release);
  }

 private:
  static constexpr std::size_t kWords = (sizeof(T) + 7) / 8;
  // The bytes of T in word i (the last word may hold fewer than eight).
  static constexpr std::size_t WordBytes(std::size_t i) { return i + 1 < kWords ? 8 : sizeof(T) - 8 * i; }

  std::atomic<std::uint64_t> sequence_{0};
  std::array<std::atomic<std::uint64_t>, kWords> words_{};
};

}  // namespace threads
}  // namespace platform
