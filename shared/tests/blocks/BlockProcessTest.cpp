// Blocks between real processes: this executable started in child roles.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QByteArray>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "ChildProcess.h"
#include "platform/ipc/NamedMutex.h"
#include "shared/blocks/OSharedPressure.h"
#include "shared/blocks/OSharedWeight.h"
#include "testsupport/TestEnvironment.h"

namespace korvane {
namespace {

using test::readChildLine;
using test::shmPath;
using test::startChild;

void announceReady() {
  std::printf("ready\n");
  // For a started child stdout is a pipe and buffered in full, so without the flush the parent
  // would wait for a line that has not left this process.
  std::fflush(stdout);
}

[[noreturn]] void waitToBeKilled() {
  // pause returns after a handled signal, hence the loop.
  for (;;) {
    ::pause();
  }
}

// Reads weight block 2 and prints its 16 bytes in hex, then writes its own record.
KORVANE_CHILD_ROLE(weight2_peer) {
  OSharedWeight weight(2);
  if (!weight.Create()) {
    return 2;
  }
  SharedWeightBlock record;
  weight.Read(record);
  QByteArray bytes(reinterpret_cast<const char*>(&record), sizeof record);
  std::printf("%s\n", bytes.toHex().constData());
  // Written after the line is printed, so the parent must wait for the exit, not just the line,
  // before it reads.
  weight.Write({-2.25, 0x0102030405060708ULL});
  return 0;
}

// Takes a block's mutex and keeps it until killed.
KORVANE_CHILD_ROLE(hold_mutex) {
  platform::NamedMutex mutex;
  // Any lock result but Failed counts as holding the mutex. Ready is announced only after that, so
  // the kill is sure to hit a holder.
  if (mutex.open(argv[1]) != 0 || mutex.lock() == platform::NamedMutex::LockResult::Failed) {
    return 2;
  }
  announceReady();
  waitToBeKilled();
}

// The only user of pressure block 3: writes it and waits to be killed.
KORVANE_CHILD_ROLE(pressure3_sole_user) {
  OSharedPressure pressure(3);
  if (!pressure.Create()) {
    return 2;
  }
  pressure.Write({5.0, 6});
  announceReady();
  waitToBeKilled();
}

std::vector<unsigned char> fileStart(const std::string& path, std::size_t count) {
  std::ifstream file(path, std::ios::binary);
  std::vector<unsigned char> bytes(count);
  file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
  // Keeps just the bytes that were read, so a short object fails the comparison.
  bytes.resize(static_cast<std::size_t>(file.gcount()));
  return bytes;
}

TEST(BlockProcesses, TwoProgramsMeetInWeightBlock2) {
  OSharedWeight weight(2);
  ASSERT_TRUE(weight.Create());
  weight.Write({1234.5, 0x01D9A0B1C2D3E4F5ULL});

  // The object carries the suite's name, is private to the user and holds the
  // record from byte 0: f64 1234.5, then the FILETIME, both little-endian.
  std::string object = shmPath("KR_SharedWeight2");
  struct stat info {};
  ASSERT_EQ(::stat(object.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600U);
  EXPECT_EQ(info.st_size, 4096);
  // 1234.5 is 0x40934A0000000000, stored lowest byte first; the child must print the same 16 bytes
  // in hex.
  const std::vector<unsigned char> expected = {0x00, 0x00, 0x00, 0x00, 0x00, 0x4A, 0x93, 0x40,
                                               0xF5, 0xE4, 0xD3, 0xC2, 0xB1, 0xA0, 0xD9, 0x01};
  EXPECT_EQ(fileStart(object, 16), expected);
  ASSERT_EQ(::stat(shmPath("KR_WeightMutex2").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600U);

  // This process keeps the block mapped while the child comes and goes, so the child's record
  // outlives its exit.
  auto child = startChild({"--child=weight2_peer"});
  EXPECT_EQ(readChildLine(*child), "00000000004a9340f5e4d3c2b1a0d901");
  ASSERT_TRUE(child->waitForFinished(10000));
  EXPECT_EQ(child->exitCode(), 0);

  SharedWeightBlock record;
  weight.Read(record);
  EXPECT_EQ(record.value, -2.25);
  EXPECT_EQ(record.stamp, 0x0102030405060708ULL);
}

TEST(BlockProcesses, AProgramKilledHoldingTheBlockMutexDoesNotStopTheNextRead) {
  // Block and record are shared so that the work's thread can still use them if the time limit
  // passes and the test returns first.
  auto weight = std::make_shared<OSharedWeight>(2);
  ASSERT_TRUE(weight->Create());
  weight->Write({77.5, 42});

  auto child = startChild({"--child=hold_mutex", QString::fromStdString(weight->MutexName())});
  ASSERT_EQ(readChildLine(*child), "ready");
  // The child gets no chance to unlock, so the mutex is left with a dead owner.
  child->kill();  // SIGKILL
  ASSERT_TRUE(child->waitForFinished(10000));

  auto record = std::make_shared<SharedWeightBlock>();
  ASSERT_TRUE(test::finishesWithin(std::chrono::seconds(10), [weight, record] {
    weight->Read(*record);
    // The mutex must stay usable after the first takeover: the second read has to bring back the
    // 78.5 just written.
    weight->Write({78.5, 43});
    weight->Read(*record);
  }));
  EXPECT_EQ(record->value, 78.5);
  EXPECT_EQ(record->stamp, 43U);
}

TEST(BlockProcesses, ABlockWhoseLastUserWasKilledStartsAgainFromZeros) {
  auto child = startChild({"--child=pressure3_sole_user"});
  ASSERT_EQ(readChildLine(*child), "ready");
  // No Close runs in the killed child; the block must still count it as gone, or the new user
  // would find 5.0 and 6.
  child->kill();
  ASSERT_TRUE(child->waitForFinished(10000));

  OSharedPressure pressure(3);
  ASSERT_TRUE(pressure.Create());
  SharedPressureBlock record{9, 9};
  pressure.Read(record);
  EXPECT_EQ(record.value, 0.0);
  EXPECT_EQ(record.stamp, 0U);
}

}  // namespace
}  // namespace korvane
