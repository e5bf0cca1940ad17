// Curves, data sources and scale parameters: their lists and records.
#include <gtest/gtest.h>

#include "KRReport/curves/CDataCurve.h"
#include "KRReport/curves/CScaleParam.h"
#include "testsupport/ByteBuilder.h"

namespace krreport {
namespace {

using korvane::test::ByteBuilder;
using korvane::test::Bytes;

// Checks the order, copying and stored records of curve lists and scale parameters. Names flattens
// a curve list into one string, with "-" for an empty slot, so that a test can compare the whole
// order at once; ABC supplies a list with one-letter names for it. The record tests spell out the
// expected bytes by hand and run Serialize in both directions, the archive deciding whether it
// loads or stores.
std::u16string Names(const CDataCurveCollect& list) {
  std::u16string names;
  for (int i = 0; i < list.GetCount(); ++i) names += list.GetAt(i) ? list.GetAt(i)->m_strName : u"-";
  return names;
}

CDataCurveCollect ABC() {
  CDataCurveCollect list;
  for (const char16_t* name : {u"A", u"B", u"C"})
    list.Add(std::make_unique<CDataCurve>(name, 0, GRAPHAXIS_T{}));
  return list;
}

TEST(CurveList, MoveTakesTheCurveOutAndInsertsItBeforeTheTarget) {
  CDataCurveCollect forward = ABC();
  // A comes out and leaves B, C; the target is the curve that stood at index 2, which is C, so A
  // lands between them.
  forward.Move(0, 2);
  EXPECT_EQ(Names(forward), u"BAC");
  CDataCurveCollect back = ABC();
  // C comes out and goes in before A, the curve at index 0.
  back.Move(2, 0);
  EXPECT_EQ(Names(back), u"CAB");
  // With three curves, 3 is the first index past the end.
  EXPECT_THROW(back.Move(3, 0), std::out_of_range);
}

TEST(CurveList, CopiesTakeEverythingButTheIdAndIdsAreUnique) {
  GRAPHAXIS_T axis{0x0103, 2, 1, 0x0000FF, 10.0, -5.0};
  CDataCurve curve(7, u"Tension", 1, axis);
  EXPECT_EQ(curve.m_source.m_nFirst, 7);
  // The source's second number is taken from the first field of the axis.
  EXPECT_EQ(curve.m_source.m_nSecond, 0x0103);
  EXPECT_EQ(curve.m_nLineType, 2u);
  CDataCurveCollect list;
  list.Add(std::make_unique<CDataCurve>(curve));
  list.Add(std::make_unique<CDataCurve>());
  list.AssignIds();
  std::vector<std::uint32_t> ids = list.GetIds();
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_NE(ids[0], ids[1]);
  EXPECT_NE(ids[0], 0u);
  CDataCurveCollect copy(list);
  // The copy holds curves of its own with id 0, while the originals keep their ids, which the
  // lookup below still uses.
  EXPECT_EQ(copy.GetAt(0)->m_nId, 0u);
  EXPECT_DOUBLE_EQ(copy.GetAt(0)->m_axis.LowerLimit, -5.0);
  EXPECT_DOUBLE_EQ(copy.GetAt(1)->m_axis.LowerLimit, 2000.0);
  // The answer has one place for each id asked for, in the same order, with a null pointer where
  // no curve has that id.
  EXPECT_EQ(list.CurvesOf({ids[1], 12345u}), (std::vector<CDataCurve*>{list.GetAt(1), nullptr}));
  std::vector<CDataCurve*> held{list.GetAt(0), list.GetAt(1)};
  EXPECT_TRUE(list.AllHeldBy(held));
  // Taking one pointer out of the vector is enough to fail AllHeldBy, which needs each curve of
  // the list to be there.
  CDataCurveCollect::RemovePointer(held, list.GetAt(0));
  EXPECT_FALSE(list.AllHeldBy(held));
  EXPECT_TRUE(list.AnyOnFirstSide());
  EXPECT_TRUE(list.AnyOnSecondSide());
  CDataCurve assigned;
  assigned.m_nLineType = 1;
  assigned = curve;
  EXPECT_EQ(assigned.m_nLineType, 1u);  // assignment leaves line type and colour
  EXPECT_EQ(assigned.m_axis.Units, 1u);
}

TEST(CurveList, TheListRecordRoundTripsByteExact) {
  ByteBuilder expected;
  expected.u32(1).u32(2).u32(1);
  expected.u32(1).u32(1).wide(u"src").i32(1).i32(2).i32(3).i32(4).u32(9).wide(u"Depth").u32(1).u32(2).u32(
      0xFF);
  // A lone zero word is an empty slot: it loads as a null curve, still counts towards GetCount and
  // is stored again as zero.
  expected.u32(0);
  CDataCurveCollect list;
  platform::Archive in = platform::Archive::forLoading(expected.bytes);
  list.Serialize(in);
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetAt(0)->m_source.m_strSource, u"src");
  EXPECT_EQ(list.GetAt(0)->m_nId, 9u);
  EXPECT_EQ(list.GetAt(1), nullptr);
  platform::Archive out = platform::Archive::forStoring();
  list.Serialize(out);
  EXPECT_EQ(out.bytes(), expected.bytes);
}

TEST(ScaleParam, DefaultsAndRecord) {
  CScaleParam param;
  EXPECT_EQ(param.m_font.lfHeight, 12);
  EXPECT_EQ(param.m_font2.lfWeight, 400);
  EXPECT_EQ(param.m_font2.faceName(), "Arial");
  param.m_nFirst = 5;
  param.m_adUnstored[0] = 3.0;
  param.m_strName = u"Left";
  // Copying takes the name but resets m_nFirst and m_adUnstored, although m_nFirst does belong to
  // the stored record.
  CScaleParam copy(param);
  EXPECT_EQ(copy.m_nFirst, 0);
  EXPECT_DOUBLE_EQ(copy.m_adUnstored[0], 0.0);
  EXPECT_EQ(copy.m_strName, u"Left");

  platform::Archive out = platform::Archive::forStoring();
  param.Serialize(out);
  // A font takes 92 bytes: 28 for the seven numbers and 64 for a face name of 32 UTF-16 units.
  // "Arial" fills 10 of those 64 and zeros pad the rest.
  ByteBuilder font;
  font.i32(12).i32(0).i32(0).i32(0).i32(400).u32(0).u32(0);
  for (char16_t c : std::u16string(u"Arial")) font.u16(c);
  while (font.bytes.size() < 92) font.u8(0);
  ByteBuilder expected;
  // The 5 is m_nFirst. The 3.0 put into m_adUnstored appears nowhere, since that array is not part
  // of the record.
  expected.u32(1).wide(u"Left").i32(5).i32(0).i32(0).i32(20).i32(10).f64(1.0).f64(0.0).f64(1.0).i32(0).i32(0);
  expected.raw(font.bytes).raw(font.bytes);
  EXPECT_EQ(out.bytes(), expected.bytes);
  CScaleParam back;
  platform::Archive in = platform::Archive::forLoading(out.bytes());
  back.Serialize(in);
  EXPECT_EQ(back.m_nFirst, 5);
  EXPECT_EQ(back.m_font2, CScaleParam::DefaultFont());
}

TEST(ScaleParam, CopyIntoSlotsFromAnIndex) {
  CScaleParamCollect target;
  target.Add();
  target.Add();
  CScaleParamCollect source;
  source.Add()->m_strName = u"x";
  source.Add()->m_strName = u"y";
  // Source items go to slots 1 and 2: the first overwrites an existing slot, the second makes the
  // list grow from two to three, and slot 0 is left alone.
  target.CopyFrom(source, 1);
  ASSERT_EQ(target.GetCount(), 3);
  EXPECT_EQ(target.GetAt(0)->m_strName, u"");
  EXPECT_EQ(target.GetAt(1)->m_strName, u"x");
  EXPECT_EQ(target.GetAt(2)->m_strName, u"y");
}

}  // namespace
}  // namespace krreport
