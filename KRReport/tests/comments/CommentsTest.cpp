// Comment lists: their order operations and the comment file (.krc).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "KRReport/comments/CGraphCommentsCollect.h"
#include "platform/messagebox/Prompter.h"
#include "testsupport/ByteBuilder.h"

namespace krreport {
namespace {

using korvane::test::ByteBuilder;
using korvane::test::Bytes;

// The labels of the list's slots ("-" for an empty one).
std::u16string Labels(const CGraphCommentsCollect& list) {
  std::u16string all;
  for (int i = 0; i < list.GetCount(); ++i) all += list.GetAt(i) ? list.GetAt(i)->m_strLabel : u"-";
  return all;
}
// Reads each slot without a null check, so it is meant for lists without empty slots.
std::vector<std::int64_t> Starts(const CGraphCommentsCollect& list) {
  std::vector<std::int64_t> starts;
  for (int i = 0; i < list.GetCount(); ++i) starts.push_back(list.GetAt(i)->m_timeStart);
  return starts;
}
// Labels run a, b, c in the order given, so a test can tell which comment moved after the starts
// have changed.
CGraphCommentsCollect Timed(std::initializer_list<std::int64_t> starts) {
  CGraphCommentsCollect list;
  char16_t label = u'a';
  for (std::int64_t start : starts) list.InsertSorted(start, 0, std::u16string(1, label++), u"");
  return list;
}

// The new 20 passes both equal starts and lands at 3, in front of 30. With 5 then put in front the
// list holds six comments, so 99 lands at 6.
TEST(CommentOrder, InsertSortedGoesBehindEqualStarts) {
  CGraphCommentsCollect list = Timed({10, 20, 20, 30});
  EXPECT_EQ(list.InsertSorted(20, 0, u"new", u""), 3);
  EXPECT_EQ(list.InsertSorted(5, 0, u"x", u""), 0);
  EXPECT_EQ(list.InsertSorted(99, 0, u"y", u""), 6);
}

// The comment is taken out, given its new start and put back in order: c moved to 15 lands between
// 10 and 20, giving "acb". Unlike InsertSorted, a move to an equal start goes in front of it. An
// index equal to the count throws.
TEST(CommentOrder, MoveToTimeKeepsStartOrderWithEveryCommentOnce) {
  CGraphCommentsCollect list = Timed({10, 20, 30});
  EXPECT_EQ(list.MoveToTime(2, 15), 1);
  EXPECT_EQ(Starts(list), (std::vector<std::int64_t>{10, 15, 20}));
  EXPECT_EQ(Labels(list), u"acb");
  CGraphCommentsCollect again = Timed({10, 20, 30});
  EXPECT_EQ(again.MoveToTime(0, 25), 1);
  EXPECT_EQ(Starts(again), (std::vector<std::int64_t>{20, 25, 30}));
  EXPECT_EQ(again.MoveToTime(1, 20), 0);  // in front of an equal start
  EXPECT_EQ(again.MoveToTime(2, 99), 2);
  EXPECT_EQ(Labels(again), u"abc");
  EXPECT_THROW(again.MoveToTime(3, 1), std::out_of_range);
}

// The target counts positions before the comment is taken out, so a move down lands one lower: 0
// to 3 puts A at index 2. A move to the very next position still swaps the two. A target past the
// end leaves empty slots: 0 to 5 puts A at index 4 with 2 and 3 empty.
TEST(CommentOrder, MoveForDragAndDrop) {
  struct Case {
    int from, to;
    std::u16string labels;
  };
  for (const Case& c : {Case{0, 1, u"BAC"}, Case{0, 2, u"BAC"}, Case{0, 3, u"BCA"}, Case{2, 0, u"CAB"},
                        Case{0, 5, u"BC--A"}}) {
    CGraphCommentsCollect list;
    for (const char16_t* label : {u"A", u"B", u"C"}) list.Add(label, u"");
    list.Move(c.from, c.to);
    EXPECT_EQ(Labels(list), c.labels) << c.from << "->" << c.to;
  }
}

// Only the comments behind the first are sorted, so C stays in front of A and B. Case is ignored,
// which makes m and M equal, and the later M goes in front of m.
TEST(CommentOrder, SortKeepsTheFirstCommentAndPutsLaterEqualKeysInFront) {
  CGraphCommentsCollect list;
  for (const char16_t* label : {u"C", u"B", u"A"}) list.Add(label, u"");
  list.Sort(0);
  EXPECT_EQ(Labels(list), u"CAB");
  CGraphCommentsCollect cases;
  cases.Add(u"Z", u"");
  cases.Add(u"m", u"1");
  cases.Add(u"M", u"2");
  cases.Add(u"b", u"3");
  cases.Add(u"x", u"4");
  cases.Sort(0);
  EXPECT_EQ(Labels(cases), u"ZbMmx");
  cases.Sort(1);  // by text
  EXPECT_EQ(Labels(cases), u"ZmMbx");
}

TEST(CommentOrder, SortedByTimeLeavesTheListAlone) {
  CGraphCommentsCollect list;
  // An index past the end appends here and leaves no empty slots, so the comments stand in the
  // order of the starts given.
  for (std::int64_t start : {30, 10, 20, 10}) list.InsertAt(99, u"", u"")->m_timeStart = start;
  std::vector<CGraphComment*> sorted;
  list.GetSortedByTime(sorted);
  ASSERT_EQ(sorted.size(), 4u);
  // The pointers lead to the list's own comments, not to copies, so they hold only as long as the
  // list keeps those comments.
  EXPECT_EQ(sorted[0], list.GetAt(3));  // the later of two equal earliest starts goes in front
  EXPECT_EQ(sorted[1]->m_timeStart, 10);
  EXPECT_EQ(sorted[2]->m_timeStart, 20);
  EXPECT_EQ(list.GetAt(0)->m_timeStart, 30);
}

// Builds one timed entry. The 64-bit start is written as two halves, low first: 0x123456789A
// becomes 0x3456789A and then 0x12.
ByteBuilder& Timed(ByteBuilder& b, std::u16string_view label, std::u16string_view text, std::int64_t start) {
  b.u32(3).wide(label).wide(text).i32(1).i32(2).i32(3).i32(4).i32(5);
  b.u32(static_cast<std::uint32_t>(start)).u32(static_cast<std::uint32_t>(start >> 32)).u32(7).u32(0).u32(0);
  return b;
}

TEST(CommentFile, TimedAndUntimedFilesRoundTripByteExact) {
  ByteBuilder timed;
  // After the leading 2 come the form, 1 for timed, and the slot count of 3. Each slot then starts
  // with a flag: 1 when an entry follows, 0 for an empty slot that has no further data.
  timed.u32(2).i32(1).u32(3).u32(1);
  Timed(timed, u"Perf", u"Gun fired \u00B0 \u4E2D", 0x123456789ALL).u32(0).u32(1);
  Timed(timed, u"", u"POOH", 5);
  ByteBuilder untimed;
  untimed.u32(2)
      .i32(0)
      .u32(2)
      .u32(1)
      .u32(2)
      .wide(u"Company")
      .wide(u"Vessikon")
      .u32(1)
      .u32(2)
      .wide(u"Lease")
      .wide(u"");
  // Byte equality also demands that the form read from the file and the empty slot survive
  // loading, since both are written out again.
  for (const Bytes& file : {timed.bytes, untimed.bytes}) {
    CGraphCommentsCollect list;
    platform::Archive in = platform::Archive::forLoading(file);
    list.Serialize(in);
    platform::Archive out = platform::Archive::forStoring();
    list.Serialize(out);
    EXPECT_EQ(out.bytes(), file);
  }
  CGraphCommentsCollect list;
  platform::Archive in = platform::Archive::forLoading(timed.bytes);
  list.Serialize(in);
  EXPECT_EQ(list.GetAt(0)->m_strText, u"Gun fired \u00B0 \u4E2D");
  EXPECT_EQ(list.GetAt(0)->m_timeStart, 0x123456789ALL);
  EXPECT_EQ(list.GetAt(1), nullptr);
  EXPECT_EQ(list.GetAt(0)->m_anValues[4], 5);
}

TEST(CommentFile, AnUntimedListKeepsTextsButNotTimesAndReadsEightBitStrings) {
  CGraphCommentsCollect list;
  // The list is left in its untimed form, so 42 and 43 are not written and the start reads back as
  // 0.
  list.InsertSorted(42, 43, u"L", u"T");
  platform::Archive out = platform::Archive::forStoring();
  list.Serialize(out);
  CGraphCommentsCollect back;
  platform::Archive in = platform::Archive::forLoading(out.bytes());
  back.Serialize(in);
  EXPECT_EQ(back.GetAt(0)->m_strText, u"T");
  EXPECT_EQ(back.GetAt(0)->m_timeStart, 0);
  CGraphCommentsCollect narrow;
  platform::Archive eight = platform::Archive::forLoading(
      ByteBuilder().u32(2).i32(0).i32(-4).bytes);  // a negative count reads as 0
  narrow.Serialize(eight);
  EXPECT_EQ(narrow.GetCount(), 0);
  // These strings are stored with one byte per character; the byte 0xB0 becomes the character
  // U+00B0.
  platform::Archive old = platform::Archive::forLoading(
      ByteBuilder().u32(2).i32(0).u32(1).u32(1).u32(2).str("Well").str("\xB0").bytes);
  narrow.Serialize(old);
  EXPECT_EQ(narrow.GetAt(0)->m_strText, u"\u00B0");
}

TEST(CommentFile, CopyDropsEmptySlotsAndKeepsTheForm) {
  CGraphCommentsCollect source;
  // Two slots, the first one empty, so the copy ends up with one comment.
  platform::Archive in = platform::Archive::forLoading(
      ByteBuilder().u32(2).i32(0).u32(2).u32(0).u32(1).u32(2).wide(u"A").wide(u"B").bytes);
  source.Serialize(in);
  CGraphCommentsCollect target;
  target.m_nTimedForm = 1;
  // Copy takes over the comments but leaves the target's own form at 1, although the source was
  // read as untimed. The copy constructor does not carry the form over either: its list starts at
  // 0.
  target.Copy(source);
  EXPECT_EQ(target.GetCount(), 1);
  EXPECT_EQ(target.m_nTimedForm, 1);
  CGraphCommentsCollect copied(target);
  EXPECT_EQ(copied.m_nTimedForm, 0);
}

TEST(CommentFile, AFailedLoadShowsTheMessageAndKeepsTheList) {
  auto prompter = std::make_shared<platform::RecordingPrompter>();
  platform::setPrompter(prompter);
  // The process id in the name keeps test runs going on at the same time out of each other's
  // folder.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("krc" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  CGraphCommentsCollect list;
  // Without the timed form the saved file would hold no times, and the end of 2 read back below
  // would be lost.
  list.m_nTimedForm = 1;
  list.InsertSorted(1, 2, u"keep", u"me");
  ASSERT_TRUE(list.SaveFile(dir / "saved.krc"));
  // The data stops after the first entry's label, so the load fails partway through an entry and
  // not at the header.
  Bytes damaged = ByteBuilder().u32(2).i32(1).u32(2).u32(1).u32(3).wide(u"cut").bytes;
  std::ofstream(dir / "damaged.krc", std::ios::binary)
      .write(reinterpret_cast<const char*>(damaged.data()), static_cast<std::streamsize>(damaged.size()));
  EXPECT_FALSE(list.LoadFile(dir / "damaged.krc"));
  EXPECT_FALSE(list.LoadFile(dir / "missing.krc"));
  // Neither failure may touch the comments already held, even though the damaged file had been
  // read in part.
  EXPECT_EQ(Labels(list), u"keep");
  ASSERT_EQ(prompter->texts().size(), 2u);
  // Each names the file and says why: the second entry is cut off where the file ends.
  EXPECT_EQ(prompter->texts()[0], "Job Summary Template: " + (dir / "damaged.krc").string() +
                                      "\n Could not load the file.\nIt is damaged at byte 30.");
  EXPECT_EQ(prompter->texts()[1], "Job Summary Template: " + (dir / "missing.krc").string() +
                                      "\n Could not load the file.\nThe file does not exist.");
  CGraphCommentsCollect reloaded;
  EXPECT_TRUE(reloaded.LoadFile(dir / "saved.krc"));
  EXPECT_EQ(reloaded.GetAt(0)->m_timeEnd, 2);
  // Saving does not create missing folders, so this path fails.
  EXPECT_FALSE(list.SaveFile(dir / "no" / "such" / "folder.krc"));
  EXPECT_EQ(prompter->texts().back(),
            "Korvane Comment File: " + (dir / "no" / "such" / "folder.krc").string() +
                "\n Could not save the file.\nIt cannot be written.");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace krreport
