#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mman.h>
#include <unistd.h>
#include <QProcess>
#include <QStringList>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/ipc/IpcNames.h"
#include "platform/ipc/NamedMutex.h"
#include "platform/ipc/SharedMemory.h"
#include "platform/tests/CapturedLog.h"
#include "testsupport/TestEnvironment.h"
#include "testsupport/Within.h"

namespace {

using platform::NamedMutex;
using platform::NamedMutexLock;

// The object as a program outside the suite sees it: mapped by its POSIX name.
class ForeignView {
 public:
  explicit ForeignView(const char* name) {
    int fd = ::shm_open(platform::sharedMemoryName(name).c_str(), O_RDWR, 0);
    if (fd >= 0) {
      memory_ = ::mmap(nullptr, NamedMutex::kSegmentSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
      ::close(fd);
    }
  }
  ~ForeignView() {
    if (memory_ != MAP_FAILED) {
      ::munmap(memory_, NamedMutex::kSegmentSize);
    }
  }
  bool ok() const { return memory_ != MAP_FAILED; }
  const unsigned char* bytes() const { return static_cast<const unsigned char*>(memory_); }
  pthread_mutex_t* mutex() const {
    return reinterpret_cast<pthread_mutex_t*>(static_cast<char*>(memory_) + NamedMutex::kMutexOffset);
  }

 private:
  void* memory_ = MAP_FAILED;
};

TEST(NamedMutex, AnOutsideProgramFindsTheDocumentedLayoutAndSharesTheLock) {
  NamedMutex mutex;
  ASSERT_EQ(mutex.open("Mx.Layout"), 0);
  ForeignView view("Mx.Layout");
  ASSERT_TRUE(view.ok());
  const unsigned char header[8] = {'K', 'R', 'M', 'X', 1, 0, 0, 0};
  EXPECT_EQ(std::memcmp(view.bytes(), header, sizeof header), 0);

  {
    NamedMutexLock lock(mutex);
    ASSERT_TRUE(lock.owns());
    EXPECT_EQ(::pthread_mutex_trylock(view.mutex()), EBUSY);
  }
  ASSERT_EQ(::pthread_mutex_trylock(view.mutex()), 0);
  ::pthread_mutex_unlock(view.mutex());
}

TEST(NamedMutex, AMutexWhoseOwnerDiedIsTakenOverAsAbandoned) {
  NamedMutex mutex;
  ASSERT_EQ(mutex.open("Mx.Abandoned"), 0);
  // A robust mutex is given up by a dying thread as by a dying process. The
  // owner's own mapping must outlive it for the kernel to mark the mutex.
  NamedMutex own;
  ASSERT_EQ(own.open("Mx.Abandoned"), 0);
  std::thread owner([&own] { own.lock(); });
  owner.join();
  {
    NamedMutexLock lock(mutex);
    EXPECT_TRUE(lock.owns());
    EXPECT_TRUE(lock.wasAbandoned());
  }
  NamedMutexLock again(mutex);
  EXPECT_TRUE(again.owns());
  EXPECT_FALSE(again.wasAbandoned());
}

TEST(NamedMutex, AnObjectOfThatNameThatIsNoMutexIsRefused) {
  platform::SharedMemory squatter;
  ASSERT_TRUE(squatter.open("Mx.Squatted", NamedMutex::kSegmentSize));
  NamedMutex mutex;
  EXPECT_EQ(mutex.open("Mx.Squatted"), EPROTO);
  EXPECT_FALSE(mutex.isOpen());
  EXPECT_EQ(mutex.lock(), NamedMutex::LockResult::Failed);
}

// Another holder keeps the mutex; the waiter either outwaits it (a live peer
// is waited for however long, and the long wait is logged once) or is asked
// to stop (it gives up within a slice and owns nothing).
TEST(NamedMutex, AWaitForAHeldMutexLastsUntilItIsFreeOrTheWaiterStops) {
  using namespace std::chrono_literals;
  struct Case {
    const char* name;
    std::chrono::milliseconds held;
    std::chrono::milliseconds stopAfter;  // 0: never asked to stop
    NamedMutex::LockResult result;
    std::size_t logLines;
  } cases[] = {
      {"held 1.3 s, outwaited", 1300ms, 0ms, NamedMutex::LockResult::Acquired, 1},
      {"held 0.3 s, outwaited", 300ms, 0ms, NamedMutex::LockResult::Acquired, 0},
      {"held until the waiter stops", 3000ms, 200ms, NamedMutex::LockResult::Stopped, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NamedMutex holderSide, waiterSide;
    ASSERT_EQ(holderSide.open("Mx.Held"), 0);
    ASSERT_EQ(waiterSide.open("Mx.Held"), 0);
    platform::test::CapturedLog log("korvane.ipc");
    std::atomic<bool> locked{false}, release{false}, stop{false};
    std::thread holder([&] {
      NamedMutexLock lock(holderSide);
      locked = true;
      korvane::test::within(c.held, [&] { return release.load(); });
    });
    ASSERT_TRUE(korvane::test::within(5000ms, [&] { return locked.load(); }));
    std::thread stopper;
    if (c.stopAfter.count() > 0) {
      stopper = std::thread([&] {
        std::this_thread::sleep_for(c.stopAfter);
        stop = true;
      });
    }
    auto start = std::chrono::steady_clock::now();
    NamedMutex::LockResult result = waiterSide.lock(&stop);
    auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(result, c.result);
    if (result == NamedMutex::LockResult::Acquired) waiterSide.unlock();
    if (c.stopAfter.count() > 0) {
      EXPECT_LT(waited, c.held) << "it gave up before the holder let go";
      stopper.join();
    }
    release = true;
    holder.join();
    EXPECT_EQ(log.lines().size(), c.logLines);
    if (c.logLines > 0) {
      EXPECT_NE(log.lines()[0].find("Mx.Held"), std::string::npos);
    }
  }
}

// Each turn opens the mutex anew (so the object comes and goes between turns)
// and increments a counter in a block the parent keeps, slowly.
KORVANE_CHILD_ROLE(mutex_counter) {
  platform::SharedMemory counterBlock;
  if (!counterBlock.open("Mx.Counter", 4096)) {
    return 2;
  }
  auto* counter = static_cast<volatile std::uint32_t*>(counterBlock.data());
  for (int i = 0; i < 200; ++i) {
    NamedMutex mutex;
    if (int e = mutex.open("Mx.CounterLock"); e != 0) {
      fprintf(stderr, "open error %d %s\n", e, strerror(e));
      return 3;
    }
    NamedMutexLock lock(mutex);
    std::uint32_t value = *counter;
    ::sched_yield();
    *counter = value + 1;
  }
  return 0;
}

TEST(NamedMutex, ProcessesOpeningAndLockingTogetherNeverLoseAnUpdate) {
  platform::SharedMemory counterBlock;
  ASSERT_TRUE(counterBlock.open("Mx.Counter", 4096));
  std::vector<std::unique_ptr<QProcess>> children;
  for (int i = 0; i < 4; ++i) {
    auto child = std::make_unique<QProcess>();
    child->start(QString::fromStdString(korvane::test::selfExecutable().string()), {"--child=mutex_counter"});
    children.push_back(std::move(child));
  }
  for (auto& child : children) {
    ASSERT_TRUE(child->waitForFinished(30000));
    EXPECT_EQ(child->exitCode(), 0) << child->readAllStandardError().toStdString();
  }
  EXPECT_EQ(*static_cast<std::uint32_t*>(counterBlock.data()), 800U);
}

}  // namespace
