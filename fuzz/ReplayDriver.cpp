// Stand-in for libFuzzer in the ordinary (gcc) build: feeds every seed file to
// the harness, then a bounded number of deterministic mutations of each seed
// (bit flips, truncations, inserted and overwritten bytes). The clang build
// links the real libFuzzer instead.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <vector>

// Defined by the harness that is linked in. It has libFuzzer's C signature, so the same harness
// serves both drivers.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened yields an empty vector, which is then replayed as an empty input.
Bytes readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Directories are walked recursively. A path that does not exist, or is neither a directory nor a
// regular file, adds no seed.
void collect(const std::filesystem::path& path, std::vector<Bytes>& seeds) {
  if (std::filesystem::is_directory(path)) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
      if (entry.is_regular_file()) {
        seeds.push_back(readFile(entry.path()));
      }
    }
  } else if (std::filesystem::is_regular_file(path)) {
    seeds.push_back(readFile(path));
  }
}

// Applies one to four edits, each to the result of the one before, so an input can be truncated
// and then grow again.
Bytes mutate(const Bytes& seed, std::mt19937& rng) {
  Bytes out = seed;
  int edits = 1 + static_cast<int>(rng() % 4);
  for (int i = 0; i < edits; ++i) {
    switch (rng() % 5) {
      case 0:
        if (!out.empty()) out[rng() % out.size()] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
        break;
      case 1:
        // The new length is below the old one: 10 bytes become 0 to 9.
        if (!out.empty()) out.resize(rng() % out.size());
        break;
      case 2:
        // The test for empty avoids a remainder by zero. In other cases the byte goes in front of
        // an existing one.
        out.insert(out.begin() + static_cast<long>(out.empty() ? 0 : rng() % out.size()),
                   static_cast<std::uint8_t>(rng()));
        break;
      case 3:
        if (!out.empty()) out[rng() % out.size()] = (rng() % 2) ? 0xFF : 0x00;
        break;
      default:
        if (out.size() >= 4) {
          // The last start leaves room for four bytes: with 10 bytes, at is 0 to 6. The value is
          // stored low byte first, so 0x11223344 is written as 44 33 22 11.
          std::size_t at = rng() % (out.size() - 3);
          std::uint32_t v = rng();
          for (int b = 0; b < 4; ++b) out[at + b] = static_cast<std::uint8_t>(v >> (8 * b));
        }
        break;
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Bytes> seeds;
  for (int i = 1; i < argc; ++i) {
    collect(argv[i], seeds);
  }
  seeds.emplace_back();  // the empty input
  const char* runsText = std::getenv("KORVANE_FUZZ_REPLAY_RUNS");
  // Text that is not a number gives 0, and then only the seeds themselves are replayed.
  int runsPerSeed = runsText ? std::atoi(runsText) : 300;
  // The fixed start value makes runs repeatable. The generator carries on from seed to seed, so a
  // seed's mutations also depend on those before it.
  std::mt19937 rng(20261217);
  std::size_t total = 0;
  for (const Bytes& seed : seeds) {
    LLVMFuzzerTestOneInput(seed.data(), seed.size());
    for (int r = 0; r < runsPerSeed; ++r) {
      Bytes input = mutate(seed, rng);
      LLVMFuzzerTestOneInput(input.data(), input.size());
      ++total;
    }
  }
  std::cout << "replayed " << seeds.size() << " seeds and " << total << " mutations\n";
  return 0;
}
