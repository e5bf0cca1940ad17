// Object references before the objects of stored arrays, both directions.
#include <gtest/gtest.h>

#include "platform/files/Archive.h"

namespace platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Two comments, a null, a graph, another comment: the documented example.
// clang-format off
const Bytes kExample{
    0x05, 0x00,                                                               // count 5
    0xFF, 0xFF, 0x01, 0x00, 0x08, 0x00, 'C', 'C', 'o', 'm', 'm', 'e', 'n', 't',  // new class: index 1
    0xAA,                                                                     // the object: index 2
    0x01, 0x80,                                                               // class 1; object 3
    0xBB,
    0x00, 0x00,                                                               // null
    0xFF, 0xFF, 0x02, 0x00, 0x06, 0x00, 'C', 'G', 'r', 'a', 'p', 'h',         // new class: index 4
    0xCC,                                                                     // object 5
    0x01, 0x80,                                                               // class 1; object 6
    0xDD,
};
// clang-format on

struct Item {
  // Null marks a null object, which has no schema or body.
  const char* className;
  std::uint16_t schema;
  std::uint8_t body;
};
// The same five entries as kExample. Classes and objects share one index count, and a null takes
// no index: CGraph is 4, right after object 3.
const Item kItems[] = {{"CComment", 1, 0xAA},
                       {"CComment", 1, 0xBB},
                       {nullptr, 0, 0},
                       {"CGraph", 2, 0xCC},
                       {"CComment", 1, 0xDD}};

// The first use of a class writes FFFF, schema, name length and name; a later use writes only its
// index with the top bit set, so class 1 becomes 0x8001, stored as 01 80.
TEST(ArchiveObjects, AnArrayOfObjectsIsWrittenAsTheFrameworkWritesIt) {
  Archive ar = Archive::forStoring();
  ar.writeCount(std::size(kItems));
  for (const Item& item : kItems) {
    if (!item.className) {
      ar.writeNullObject();
      continue;
    }
    ar.writeObjectClass(item.className, item.schema);
    ar.write<std::uint8_t>(item.body);
  }
  EXPECT_EQ(ar.bytes(), kExample);
}

TEST(ArchiveObjects, AnArrayOfObjectsReadsBack) {
  Archive ar = Archive::forLoading(kExample);
  ASSERT_EQ(ar.readCount(), std::size(kItems));
  for (const Item& item : kItems) {
    std::string name;
    std::uint16_t schema = 0;
    const bool present = ar.readObjectClass(name, &schema);
    // This must stop the test on a mismatch: a body follows only a present object, so reading on
    // would start at the wrong byte.
    ASSERT_EQ(present, item.className != nullptr);
    if (!present) continue;
    EXPECT_EQ(name, item.className);
    EXPECT_EQ(schema, item.schema);
    EXPECT_EQ(ar.read<std::uint8_t>(), item.body);
  }
  EXPECT_EQ(ar.remaining(), 0u);
}

// The short tag has 15 bits for an index, and 0x7FFF announces the long form. The second "B"
// therefore writes FF 7F and then its class index 0x8002 with the top bit of 32 set, 0x80008002,
// low byte first.
TEST(ArchiveObjects, LargeIndexesTakeTheLongTag) {
  Archive ar = Archive::forStoring();
  for (int i = 0; i < 0x8000; ++i) ar.writeObjectClass("A", 1);  // class 1, objects 2 .. 0x8001
  ar.writeObjectClass("B", 1);                                   // class 0x8002
  const std::size_t at = ar.size();
  ar.writeObjectClass("B", 1);
  EXPECT_EQ(Bytes(ar.bytes().begin() + static_cast<std::ptrdiff_t>(at), ar.bytes().end()),
            (Bytes{0xFF, 0x7F, 0x02, 0x80, 0x00, 0x80}));

  Archive in = Archive::forLoading(ar.bytes());
  std::string name;
  // No bodies were written, so the tags follow each other directly. The loop reads the 0x8000 "A"
  // objects and the first "B"; the read after it meets the long tag.
  for (int i = 0; i < 0x8001; ++i) ASSERT_TRUE(in.readObjectClass(name));
  ASSERT_TRUE(in.readObjectClass(name));
  EXPECT_EQ(name, "B");
}

TEST(ArchiveObjects, SharedObjectsUnknownClassesAndShortNamesAreRefused) {
  // In order: tag 2 without the class bit, which refers to an object; class index 5, which was
  // never defined; a name length of 9 with one byte left; and a long tag holding index 1 without
  // its class bit, again an object reference.
  for (const Bytes& bad :
       {Bytes{0x02, 0x00}, Bytes{0x05, 0x80}, Bytes{0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00, 'C'},
        Bytes{0xFF, 0x7F, 0x01, 0x00, 0x00, 0x00}}) {
    Archive ar = Archive::forLoading(bad);
    std::string name;
    EXPECT_THROW(ar.readObjectClass(name), ArchiveError);
  }
}

}  // namespace
}  // namespace platform
