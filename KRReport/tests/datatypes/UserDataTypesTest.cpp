// Trace data-type lists: lookups by trace code and the list record.
#include <gtest/gtest.h>

#include "KRReport/datatypes/CUserDataType.h"
#include "testsupport/ByteBuilder.h"

namespace krreport {
namespace {

using korvane::test::ByteBuilder;

// Checks a trace data-type list on its own: finding entries by trace code, then loading, storing
// and appending them. A lookup packs channel and type into sixteen bits and falls back to the
// first entry when nothing matches. The record test reuses one list for several loads, so it also
// shows that loading replaces what the list held.
TEST(UserDataTypes, LookupsUseTheLowSixteenBitsOfTheCode) {
  CUserDataTypeCollect list;
  list.Add(0, u"None");
  list.Add(0, 1, u"Depth");
  // Channel 1 and type 1 make the code 0x0101, found below at index 2.
  list.Add(1, 1, u"Secondary Depth");
  EXPECT_EQ(list.FindIndex(0x101), 2);
  EXPECT_EQ(list.FindIndex(0x201), 0);
  EXPECT_EQ(list.FindIndex(0xABCD0101), 2);
  EXPECT_EQ(list.GetName(0x0101), u"Secondary Depth");
  EXPECT_EQ(list.GetName(0x0305), u"None");
  // An empty list has no first entry to fall back on, hence "Unknown".
  EXPECT_EQ(CUserDataTypeCollect().GetName(0x0305), u"Unknown");
}

TEST(UserDataTypes, TheListRecordRoundTripsAndReadsEightBitNames) {
  ByteBuilder wide;
  // The header is 1, the extra value 0 and the count 3; a leading 0 in place of an entry's 1 marks
  // a null entry with nothing after it.
  wide.u32(1)
      .i32(0)
      .u32(3)
      .u32(1)
      .u32(1)
      .i32(0)
      .i32(4)
      .wide(u"Pressure")
      .u32(0)
      .u32(1)
      .u32(1)
      .i32(1)
      .i32(4)
      .wide(u"Seconday Pressure");
  CUserDataTypeCollect list;
  platform::Archive in = platform::Archive::forLoading(wide.bytes);
  list.Serialize(in);
  ASSERT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.GetAt(1), nullptr);
  // The null entry keeps its place, so the search has to step over it to reach index 2.
  EXPECT_EQ(list.FindIndex(0x104), 2);
  platform::Archive out = platform::Archive::forStoring();
  list.Serialize(out);
  EXPECT_EQ(out.bytes(), wide.bytes);

  platform::Archive narrow = platform::Archive::forLoading(
      ByteBuilder().u32(1).i32(7).i32(-1).bytes);  // a negative count reads as an empty list
  list.Serialize(narrow);
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.m_nExtra, 7);
  platform::Archive eight = platform::Archive::forLoading(
      ByteBuilder().u32(1).i32(0).u32(1).u32(1).u32(1).i32(0).i32(5).str("Temp \xB0").bytes);
  list.Serialize(eight);
  EXPECT_EQ(list.GetName(5), u"Temp \u00B0");
  CUserDataTypeCollect copy;
  copy.Append(list);
  // Appending the same list twice keeps both copies; duplicates are not merged.
  copy.Append(list);
  EXPECT_EQ(copy.GetCount(), 2);
}

}  // namespace
}  // namespace krreport
