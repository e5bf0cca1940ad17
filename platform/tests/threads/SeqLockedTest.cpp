#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/threads/SeqLocked.h"

namespace platform {
namespace {

// Wider than one word, with an odd size, as the raw acquisition record is.
struct Record {
  std::uint32_t first;
  std::uint64_t words[5];
  std::uint8_t last;
};

Record RecordOf(std::uint64_t n) {
  Record r{};
  r.first = static_cast<std::uint32_t>(n);
  for (std::uint64_t& word : r.words) word = n * 0x9E3779B97F4A7C15ULL;
  r.last = static_cast<std::uint8_t>(n);
  return r;
}

bool Consistent(const Record& r) {
  const Record expected = RecordOf(r.first);
  for (int i = 0; i < 5; ++i) {
    if (r.words[i] != expected.words[i]) return false;
  }
  return r.last == expected.last;
}

// Readers copying while one thread replaces the record never see a mixture
// of two versions, and see the versions in order.
TEST(SeqLocked, CopiesTakenDuringReplacementsAreWhole) {
  SeqLocked<Record> shared(RecordOf(0));
  EXPECT_TRUE(Consistent(shared.load()));
  constexpr std::uint32_t kVersions = 200000;
  std::atomic<bool> done{false};
  std::atomic<int> torn{0};
  std::atomic<int> backwards{0};
  std::vector<std::thread> readers;
  for (int i = 0; i < 3; ++i) {
    readers.emplace_back([&] {
      std::uint32_t seen = 0;
      while (!done.load()) {
        const Record r = shared.load();
        if (!Consistent(r)) ++torn;
        if (r.first < seen) ++backwards;
        seen = r.first;
      }
    });
  }
  for (std::uint32_t n = 1; n <= kVersions; ++n) shared.store(RecordOf(n));
  done = true;
  for (std::thread& reader : readers) reader.join();
  EXPECT_EQ(torn.load(), 0);
  EXPECT_EQ(backwards.load(), 0);
  EXPECT_EQ(shared.load().first, kVersions);
}

}  // namespace
}  // namespace platform
