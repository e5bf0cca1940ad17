/*
 * Checks that createFileExclusively creates a file only under a free name, and leaves whatever
 * already holds that name alone. One test tries free, taken and unreachable paths in turn; the
 * other races the creation against writeFileAtomically. Both finish by counting directory entries,
 * which would expose a leftover temporary file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <thread>

#include "platform/files/AtomicFile.h"
#include "platform/files/CreateFileExclusively.h"
#include "testsupport/TestEnvironment.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

std::string contentOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::size_t entriesIn(const fs::path& dir) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

TEST(CreateFileExclusively, CreatesOnlyWhereNothingIs) {
  const fs::path dir = korvane::test::makeTempDir("exclusive");
  const fs::path target = dir / "Rivulon.cal";
  EXPECT_EQ(createFileExclusively(target, Bytes{'n', 'e', 'w'}), CreateResult::Created);
  EXPECT_EQ(contentOf(target), "new");
  EXPECT_EQ(createFileExclusively(target, Bytes{'x'}), CreateResult::Exists);
  EXPECT_EQ(contentOf(target), "new");
  EXPECT_EQ(entriesIn(dir), 1u);  // no temporary file stays behind

  fs::create_directory(dir / "folder.cal");
  // A folder under the name counts as taken and gives Exists, whereas a missing parent folder
  // gives Failed.
  EXPECT_EQ(createFileExclusively(dir / "folder.cal", Bytes{'x'}), CreateResult::Exists);
  EXPECT_EQ(createFileExclusively(dir / "missing" / "x.cal", Bytes{'x'}), CreateResult::Failed);
  EXPECT_EQ(entriesIn(dir), 2u);
}

// A save that lands while the creation runs must survive, whichever comes first.
TEST(CreateFileExclusively, NeverReplacesAConcurrentSave) {
  const fs::path dir = korvane::test::makeTempDir("exclusive-race");
  for (int round = 0; round < 100; ++round) {
    const fs::path target = dir / ("Baromix" + std::to_string(round) + ".cal");
    CreateResult created = CreateResult::Failed;
    // The thread writes its result through a captured reference, so created may be read only after
    // join.
    std::thread creator([&] { created = createFileExclusively(target, Bytes{'f'}); });
    ASSERT_TRUE(writeFileAtomically(target, std::string_view("saved")));
    creator.join();
    EXPECT_NE(created, CreateResult::Failed);
    // Both orders must end in "saved": a save that comes second replaces the created "f", and one
    // that comes first makes the creation report Exists.
    EXPECT_EQ(contentOf(target), "saved");
  }
  EXPECT_EQ(entriesIn(dir), 100u);
}

}  // namespace
}  // namespace platform
