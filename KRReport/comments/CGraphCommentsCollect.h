#pragma once
// A list of comments: a report's job summary (untimed form) or its events
// (timed form), and the content of comment files (.krc) and job-summary
// templates. Slots may be empty (read so from a file); every walk skips them.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "KRReport/comments/CGraphComment.h"
#include "KRReport/curves/OwnedList.h"

namespace krreport {

class CGraphCommentsCollect : public OwnedList<CGraphComment> {
 public:
  // The file dialogs' filter of comment files.
  static constexpr const char* kFileFilter = "Korvane Comment Files(*.krc)";

  // Copy construction copies into a list of the untimed form.
  CGraphCommentsCollect() = default;
  CGraphCommentsCollect(const CGraphCommentsCollect& other) : OwnedList(other) {}
  CGraphCommentsCollect& operator=(const CGraphCommentsCollect&) = delete;

  CGraphComment* Add(std::u16string label, std::u16string text);
  CGraphComment* InsertAt(int index, std::u16string label, std::u16string text);
  // In start-time order, behind comments that start at the same time; the new index.
  int InsertSorted(std::int64_t start, std::int64_t end, std::u16string label, std::u16string text);
  // A new start time and the comment's place in start-time order, in front of
  // comments that start at the same time; the new index.
  int MoveToTime(int index, std::int64_t start);
  // Drag and drop: to an index after the comment's next neighbour lands one before it.
  CGraphComment* Move(int from, int to);
  // Copy: clones of the other list's comments (empty slots dropped); the form stays.
  // By label (order other than 1) or by text (order 1), ignoring case; the first comment keeps its place.
  void Sort(int order);
  // The comments in start-time order, still owned by the list.
  void GetSortedByTime(std::vector<CGraphComment*>& sorted) const;

  void Serialize(platform::Archive& ar);
  // A failed load shows the suite's message and keeps the list as it was.
  bool LoadFile(const std::filesystem::path& path);
  bool SaveFile(const std::filesystem::path& path) const;

  std::int32_t m_nTimedForm = 0;

 private:
  void Store(platform::Archive& ar) const;
  void SerializeItem(platform::Archive& ar, CGraphComment& comment) const;
};

}  // namespace krreport
