/*
 * Exercises a named shared memory block through real objects under /dev/shm: who counts as its
 * creator, how long its bytes live, what becomes of a dead user's leftovers and how failures are
 * reported. The tests also look at the object from outside, with stat and exists on the path that
 * objectPath derives. The race test starts this same executable as child processes, whose exit
 * codes carry the verdict back to the parent. Each test has object names of its own, so blocks of
 * different tests do not meet.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QProcess>
#include <QStringList>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/ipc/IpcNames.h"
#include "platform/ipc/SharedMemory.h"
#include "testsupport/TestEnvironment.h"

namespace {

using platform::SharedMemory;

constexpr std::size_t kSize = 4096;

std::filesystem::path objectPath(const char* name) {
  // The leading slash is dropped because appending an absolute path with operator/ would discard
  // "/dev/shm".
  return std::filesystem::path("/dev/shm") / platform::sharedMemoryName(name).substr(1);
}

bool allZero(const void* memory, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(memory);
  for (std::size_t i = 0; i < size; ++i) {
    if (bytes[i] != 0) {
      return false;
    }
  }
  return true;
}

TEST(SharedMemory, CreatorStartsFromZerosAndLaterUsersShareTheBytes) {
  ::umask(0);  // the object is 0600 whatever the umask allows
  SharedMemory first;
  ASSERT_TRUE(first.open("Shm.Share", kSize));
  ::umask(022);
  EXPECT_TRUE(first.wasCreated());
  EXPECT_EQ(first.objectName(), "/korvane." + platform::ipcNamespace() + ".Shm.Share");
  struct stat info {};
  ASSERT_EQ(::stat(objectPath("Shm.Share").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600U);
  EXPECT_EQ(info.st_size, static_cast<off_t>(kSize));
  EXPECT_TRUE(allZero(first.data(), kSize));
  // Eight bytes are the seven letters and the terminating zero, so the second mapping can be
  // compared as a C string.
  std::memcpy(first.data(), "KORVANE", 8);

  SharedMemory second;
  ASSERT_TRUE(second.open("Shm.Share", kSize, SharedMemory::Access::ReadOnly));
  EXPECT_FALSE(second.wasCreated());
  EXPECT_FALSE(second.isWritable());
  EXPECT_STREQ(static_cast<const char*>(second.data()), "KORVANE");
}

TEST(SharedMemory, ContentLastsWhileAnyUserHasItAndTheLastCloseRemovesIt) {
  SharedMemory a;
  SharedMemory b;
  ASSERT_TRUE(a.open("Shm.Life", kSize));
  ASSERT_TRUE(b.open("Shm.Life", kSize));
  std::memcpy(a.data(), "x", 2);
  // The creator leaves first: b alone must keep the object and its bytes for c to find.
  a.close();
  SharedMemory c;
  ASSERT_TRUE(c.open("Shm.Life", kSize));
  EXPECT_FALSE(c.wasCreated());
  EXPECT_STREQ(static_cast<const char*>(c.data()), "x");
  b.close();
  c.close();
  // With a, b and c closed, the name must be gone; d then gets a new object, not the old "x".
  EXPECT_FALSE(std::filesystem::exists(objectPath("Shm.Life")));

  SharedMemory d;
  ASSERT_TRUE(d.open("Shm.Life", kSize));
  EXPECT_TRUE(d.wasCreated());
  EXPECT_TRUE(allZero(d.data(), kSize));
}

TEST(SharedMemory, AnObjectLeftByAUserThatDiedIsEmptiedByTheNextOpener) {
  // What a killed last user leaves: the object with its bytes, and no lock held.
  std::string name = platform::sharedMemoryName("Shm.Stale");
  int fd = ::shm_open(name.c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  // The leftover is 100 bytes long with mode 0644, so the open below meets a wrong size and a
  // wrong mode as well as old bytes.
  ASSERT_EQ(::ftruncate(fd, 100), 0);
  ASSERT_EQ(::write(fd, "stale", 5), 5);
  ::close(fd);

  SharedMemory block;
  ASSERT_TRUE(block.open("Shm.Stale", kSize));
  EXPECT_TRUE(block.wasCreated());
  EXPECT_TRUE(allZero(block.data(), kSize));
  struct stat info {};
  ASSERT_EQ(::stat(objectPath("Shm.Stale").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600U);
}

TEST(SharedMemory, InitialiserRunsOnlyForTheCreator) {
  int runs = 0;
  auto initialise = [&](void* memory) {
    ++runs;
    static_cast<char*>(memory)[0] = 'I';
  };
  SharedMemory a;
  SharedMemory b;
  ASSERT_TRUE(a.open("Shm.Init", 128, SharedMemory::Access::ReadWrite, initialise));
  // a still holds the block, so b joins it and the initialiser it passes must not run.
  ASSERT_TRUE(b.open("Shm.Init", 128, SharedMemory::Access::ReadWrite, initialise));
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(static_cast<const char*>(b.data())[0], 'I');
}

TEST(SharedMemory, FailuresNameTheStepAndLeaveNothingOpen) {
  // A directory takes the place of the gate file, and opening a directory for writing fails with
  // EISDIR.
  std::filesystem::create_directories(platform::runtimeFile("shm.Shm.Blocked.gate"));
  SharedMemory block;
  SharedMemory::Result result = block.open("Shm.Blocked", kSize);
  EXPECT_EQ(result.error, EISDIR);
  EXPECT_EQ(result.stage, SharedMemory::Stage::Object);
  EXPECT_FALSE(block.isOpen());

  EXPECT_EQ(block.open("Shm.Bad", 0).error, EINVAL);
  // An initialiser writes to the memory, so asking for one together with read-only access is
  // refused as an invalid argument.
  EXPECT_EQ(block.open("Shm.Bad", kSize, SharedMemory::Access::ReadOnly, [](void*) {}).error, EINVAL);
}

// Opens, marks its own byte, checks that no other opener emptied the object
// while it held it, unmarks and closes; over and over.
KORVANE_CHILD_ROLE(shm_churn) {
  int index = std::atoi(argv[1]);
  for (int i = 0; i < 300; ++i) {
    SharedMemory block;
    if (!block.open("Shm.Churn", kSize)) {
      return 2;
    }
    // Each child has a byte of its own, so its mark can vanish only when someone clears the block.
    // Without volatile the compiler could assume the 1 just written and drop the check.
    auto* mark = static_cast<volatile unsigned char*>(block.data()) + index;
    *mark = 1;
    ::sched_yield();
    if (*mark != 1) {
      return 3;
    }
    *mark = 0;
  }
  return 0;
}

TEST(SharedMemory, OpenersAndClosersRacingNeverEmptyABlockInUse) {
  std::vector<std::unique_ptr<QProcess>> children;
  for (int i = 0; i < 4; ++i) {
    auto child = std::make_unique<QProcess>();
    child->start(QString::fromStdString(korvane::test::selfExecutable().string()),
                 {"--child=shm_churn", QString::number(i)});
    children.push_back(std::move(child));
  }
  for (auto& child : children) {
    ASSERT_TRUE(child->waitForFinished(30000));
    EXPECT_EQ(child->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child->exitCode(), 0);
  }
  // Whichever child closed last must have removed the object.
  EXPECT_FALSE(std::filesystem::exists(objectPath("Shm.Churn")));
}

}  // namespace
