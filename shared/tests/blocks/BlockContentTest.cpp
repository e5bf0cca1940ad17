// What the block classes copy, when, and what a block holds before anybody wrote it.
#include <gtest/gtest.h>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "platform/ipc/IpcNames.h"
#include "shared/blocks/CSharedFlow.h"
#include "shared/blocks/CSharedTach.h"
#include "shared/blocks/CSharedUnprocessedKorvane.h"
#include "shared/blocks/OSharedDepth.h"
#include "shared/blocks/OSharedLineThick.h"
#include "shared/blocks/OSharedLineThickness.h"
#include "shared/blocks/OSharedWeight.h"
#include "shared/errors/ReportSystemError.h"

namespace korvane {
namespace {

using Access = SharedBlockBase::Access;

// Reads the object through its file rather than a block class, so the layout is checked apart from
// Read. The result shrinks to the bytes that were there, so a missing or short object compares
// unequal instead of being filled up with zeros.
std::vector<unsigned char> objectStart(const std::string& name, std::size_t count) {
  std::ifstream file(test::shmPath(name), std::ios::binary);
  std::vector<unsigned char> bytes(count);
  file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
  bytes.resize(static_cast<std::size_t>(file.gcount()));
  return bytes;
}

TEST(BlockContent, ABlockStartsFromZerosOnceEveryUserHasClosedIt) {
  OSharedWeight first;
  OSharedWeight second;
  ASSERT_TRUE(first.Create());
  ASSERT_TRUE(second.Create());
  first.Write({10.5, 11});
  first.Close();

  // The first object has closed, but the second still maps the block, so the third joins it and
  // finds 10.5.
  OSharedWeight third;
  ASSERT_TRUE(third.Create());
  SharedWeightBlock record;
  third.Read(record);
  EXPECT_EQ(record.value, 10.5) << "a user remained, so the content stays";

  second.Close();
  third.Close();
  OSharedWeight fourth;
  ASSERT_TRUE(fourth.Create());
  // Nonzero values go in first, so the zeros checked below must come from the block and not from
  // the record.
  record = {1, 1};
  fourth.Read(record);
  EXPECT_EQ(record.value, 0.0);
  EXPECT_EQ(record.stamp, 0U);
}

TEST(BlockContent, ARawBlockNoProgramWroteReadsAsZerosOfKindZero) {
  CSharedUnprocessedKorvane secondBox(2);
  ASSERT_TRUE(secondBox.Create());
  RawAcquisitionRecord record;
  std::memset(static_cast<void*>(&record), 0xAB, sizeof record);
  secondBox.Read(record);
  EXPECT_EQ(record.kind, 0U);
  const RawAcquisitionRecord zeros{};
  EXPECT_EQ(std::memcmp(&record, &zeros, sizeof record), 0);
}

TEST(BlockContent, AFlowReadLeavesTheCallersFileTime) {
  CSharedFlow flow(2);
  ASSERT_TRUE(flow.Create());
  flow.Write({1.5, 2.5, 999});
  // The caller's 12345 must survive while the block was given 999: Read fills rate and volume and
  // leaves stamp as it was.
  SharedFlowBlock record{0, 0, 12345};
  flow.Read(record);
  EXPECT_EQ(record.rate, 1.5);
  EXPECT_EQ(record.volume, 2.5);
  EXPECT_EQ(record.stamp, 12345U);
}

TEST(BlockContent, TheLineThicknessBlockStoresTheValueAloneAndReadsTwelveBytes) {
  OSharedLineThickness thickness;
  ASSERT_TRUE(thickness.Create());
  SharedLineThicknessBlock written;
  written.thickness = 3.25F;
  // This pattern must not reach the block: Write stores the 4 bytes of the float alone.
  std::memset(written.unused, 0x5A, sizeof written.unused);
  thickness.Write(written);

  SharedLineThicknessBlock read;
  // Read overwrites all 12 bytes, so the 8 after the float turn from 0xEE to the zeros the new
  // block started with.
  std::memset(static_cast<void*>(&read), 0xEE, sizeof read);
  thickness.Read(read);
  EXPECT_EQ(read.thickness, 3.25F);
  EXPECT_EQ(std::vector<unsigned char>(read.unused, read.unused + 8), std::vector<unsigned char>(8, 0));
}

// The bytes the blocks hold, against their layout tables.
TEST(BlockContent, RecordsLieInTheBlocksAsTheirLayoutsSay) {
  OSharedDepth depth;
  OSharedLineThick lineThick;
  CSharedTach tach;
  ASSERT_TRUE(depth.Create() && lineThick.Create() && tach.Create());
  depth.Write(1.0, 2.0, -1.0, 0.5, 0x1122334455667788ULL);
  lineThick.Write({2.5F, 0x1122334455667788ULL});
  tach.Write({100.0, 1});

  struct Case {
    const char* object;
    std::vector<unsigned char> bytes;
  };
  // Values are little-endian: 1.0 is 0x3FF0000000000000, so its last two bytes are F0 3F. The four
  // depth values fill bytes 0 to 31 and the stamp starts at 32; in the line-thick block the stamp
  // follows the 4-byte float directly, at 4. The zeros at the end of each row show that nothing
  // was written just past the record.
  const Case cases[] = {
      {"KR_SharedDepth", {0, 0,    0,    0,    0,    0,    0xF0, 0x3F, 0,    0,    0,    0,    0, 0,
                          0, 0x40, 0,    0,    0,    0,    0,    0,    0xF0, 0xBF, 0,    0,    0, 0,
                          0, 0,    0xE0, 0x3F, 0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11, 0, 0}},
      {"KR_SharedLineThick", {0, 0, 0x20, 0x40, 0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11, 0}},
      {"KR_SharedTach", {0, 0, 0, 0, 0, 0, 0x59, 0x40, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(objectStart(c.object, c.bytes.size()), c.bytes) << c.object;
  }
}

TEST(BlockContent, AnUnmappedBlockLeavesTheOutputAndTheBlockAlone) {
  OSharedWeight never;
  OSharedWeight closed;
  ASSERT_TRUE(closed.Create());
  closed.Close();
  // One object never had a mapping and the other gave it up; both must keep 7 and 8 in the record
  // and drop the write.
  for (OSharedWeight* block : {&never, &closed}) {
    SharedWeightBlock record{7, 8};
    block->Read(record);
    EXPECT_EQ(record.value, 7.0);
    EXPECT_EQ(record.stamp, 8U);
    block->Write({9, 9});
  }
  CSharedUnprocessedKorvane raw;
  RawAcquisitionRecord record;
  record.kind = 21;
  raw.Read(record);
  EXPECT_EQ(record.kind, 21U);

  OSharedWeight check;
  ASSERT_TRUE(check.Create());
  SharedWeightBlock stored{1, 1};
  check.Read(stored);
  EXPECT_EQ(stored.value, 0.0) << "writes to unmapped objects reached the block";
}

// The two classes take different ways through a second Create, but neither may lose the content:
// with a sole user, a full close in between would start the block from zeros.
TEST(BlockContent, CreatingAgainKeepsTheBlockAndItsContent) {
  OSharedWeight weight;
  CSharedUnprocessedKorvane raw;
  ASSERT_TRUE(weight.Create());
  ASSERT_TRUE(raw.Create());
  weight.Write({3.5, 4});
  RawAcquisitionRecord rawRecord;
  rawRecord.kind = kRawAcquisitionRecordKind;
  raw.Write(rawRecord);

  ASSERT_TRUE(weight.Create());  // maps again; the sole user stays a user
  ASSERT_TRUE(raw.Create());     // returns at once
  SharedWeightBlock record;
  weight.Read(record);
  EXPECT_EQ(record.value, 3.5);
  RawAcquisitionRecord rawRead;
  raw.Read(rawRead);
  EXPECT_EQ(rawRead.kind, 21U);
}

TEST(BlockContent, AReadOnlyMappingReadsAndNeverWrites) {
  OSharedWeight writer;
  OSharedWeight reader(0, Access::ReadOnly);
  ASSERT_TRUE(writer.Create());
  ASSERT_TRUE(reader.Create());
  writer.Write({6.5, 7});
  // A write through the read-only object is dropped, so the writer's 6.5 and 7 stay.
  reader.Write({1, 1});
  SharedWeightBlock record;
  reader.Read(record);
  EXPECT_EQ(record.value, 6.5);
  EXPECT_EQ(record.stamp, 7U);
}

TEST(BlockContent, AFailedCreateIsReportedAndLeavesTheObjectUnmapped) {
  struct Report {
    int error = 0;
    std::string context;
  };
  struct Case {
    const char* blockedFile;
    const char* context;
  };
  const Case cases[] = {
      {"shm.KR_SharedTach2.gate", "KR_SharedTach2"},
      {"shm.KR_TachMutex3.lock", "KR_TachMutex3"},
  };
  // The instance must keep step with the cases, because the blocked names carry it: 2 for the
  // mapping's gate file, 3 for the mutex's lock file.
  int instance = 2;
  for (const Case& c : cases) {
    // A directory where the file belongs makes opening it for writing fail with EISDIR, which
    // Create has to pass on to the reporter.
    std::filesystem::create_directories(platform::runtimeFile(c.blockedFile));
    Report report;
    SetSystemErrorReporter([&](int error, const char*, int, const std::string& context) {
      report = {error, context};
      return 0;
    });
    CSharedTach tach(instance++);
    EXPECT_FALSE(tach.Create());
    // The reporter writes to report by reference, so it has to go before report leaves its scope
    // at the end of the round.
    SetSystemErrorReporter(nullptr);
    EXPECT_EQ(report.error, EISDIR) << c.context;
    EXPECT_EQ(report.context, c.context);
    EXPECT_FALSE(tach.IsMapped());
    SharedTachBlock record{5, 6};
    tach.Read(record);
    EXPECT_EQ(record.value, 5.0);
  }
}

}  // namespace
}  // namespace korvane
