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

namespace krreport {

class CGraphCommentsCollect {
 public:
  CGraphCommentsCollect() = default;
  // As Copy, into a list of the untimed form.
  CGraphCommentsCollect(const CGraphCommentsCollect& other);
  CGraphCommentsCollect& operator=(const CGraphCommentsCollect&) = delete;
  virtual ~CGraphCommentsCollect() = default;

  int GetCount() const { return static_cast<int>(m_aryComments.size()); }
  // The comment of a slot (nullptr for an empty one); an index outside throws std::out_of_range.
  CGraphComment* GetAt(int index) const;

  CGraphComment* Add(std::u16string label, std::u16string text);
  CGraphComment* InsertAt(int index, std::u16string label, std::u16string text);
  // In start-time order, behind comments that start at the same time; the new index.
  int InsertSorted(std::int64_t start, std::int64_t end, std::u16string label, std::u16string text);
  // A new start time and the comment's place in start-time order, in front of
  // comments that start at the same time; the new index.
  int MoveToTime(int index, std::int64_t start);
  // Drag and drop: to an index after the comment's next neighbour lands one before it.
  CGraphComment* Move(int from, int to);
  void RemoveAt(int index);
  void RemoveAll() { m_aryComments.clear(); }
  // Clones of the other list's comments (empty slots dropped); the form stays.
  void Copy(const CGraphCommentsCollect& other);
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
  std::size_t Checked(int index) const;
  void Store(platform::Archive& ar) const;

  std::vector<std::unique_ptr<CGraphComment>> m_aryComments;
};

}  // namespace krreport
