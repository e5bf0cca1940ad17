/*
 * Keeps an ordered list of owned comments, places them by position, time or text, and moves them
 * to and from archives. The time-based insert and move search from the front and rely on the list
 * already being in start-time order, which Add, InsertAt, Move and Sort do not maintain.
 * GetSortedByTime needs no such order and leaves the list unchanged. The m_nTimedForm field
 * selects the record layout for the whole list, so it has to be known before the first slot is
 * read or written.
 */
#include "KRReport/comments/CGraphCommentsCollect.h"

#include <QString>
#include <algorithm>
#include <stdexcept>

#include "KRReport/files/ArchiveFile.h"

namespace krreport {
namespace {

constexpr std::uint32_t kListVersion = 2;

// Texts that differ only in case count as equal, so the result is true in both directions.
bool NotGreater(const std::u16string& a, const std::u16string& b) {
  return QString::fromStdU16String(a).compare(QString::fromStdU16String(b), Qt::CaseInsensitive) <= 0;
}

}  // namespace

CGraphComment* CGraphCommentsCollect::Add(std::u16string label, std::u16string text) {
  m_items.push_back(std::make_unique<CGraphComment>(std::move(label), std::move(text)));
  return m_items.back().get();
}

// An index outside the list appends: with 5 comments, both -1 and 5 add at the end.
CGraphComment* CGraphCommentsCollect::InsertAt(int index, std::u16string label, std::u16string text) {
  if (index < 0 || index >= GetCount()) return Add(std::move(label), std::move(text));
  auto at = m_items.insert(m_items.begin() + index,
                           std::make_unique<CGraphComment>(std::move(label), std::move(text)));
  return at->get();
}

int CGraphCommentsCollect::InsertSorted(std::int64_t start, std::int64_t end, std::u16string label,
                                        std::u16string text) {
  auto comment = std::make_unique<CGraphComment>(start, end, std::move(label), std::move(text));
  auto at = std::find_if(m_items.begin(), m_items.end(),
                         [start](const auto& c) { return c && c->m_timeStart > start; });
  // Taken before the insert, which invalidates the iterator.
  const auto index = at - m_items.begin();
  m_items.insert(at, std::move(comment));
  return static_cast<int>(index);
}

int CGraphCommentsCollect::MoveToTime(int index, std::int64_t start) {
  const std::size_t i = Checked(index);
  if (!m_items[i]) return index;
  // The search runs while the comment is still in its slot with its old time, so j may be its own
  // index.
  auto found = std::find_if(m_items.begin(), m_items.end(),
                            [start](const auto& c) { return c && c->m_timeStart >= start; });
  const auto j = found - m_items.begin();
  std::unique_ptr<CGraphComment> comment = std::move(m_items[i]);
  comment->m_timeStart = start;
  if (found == m_items.end()) {
    m_items.erase(m_items.begin() + index);
    m_items.push_back(std::move(comment));
    return GetCount() - 1;
  }
  if (j == index) {
    m_items[i] = std::move(comment);
    return index;
  }
  m_items.erase(m_items.begin() + index);
  // Erasing shifts later slots down by one. With starts 10, 20, 30, moving index 0 to 25 finds j =
  // 2 and inserts at 1, giving 20, 25, 30; moving index 2 to 15 finds j = 1 and inserts there.
  const auto target = j < index ? j : j - 1;  // in front of the comment that was at j
  m_items.insert(m_items.begin() + target, std::move(comment));
  return static_cast<int>(target);
}

CGraphComment* CGraphCommentsCollect::Move(int from, int to) {
  std::unique_ptr<CGraphComment> comment = std::move(m_items[Checked(from)]);
  m_items.erase(m_items.begin() + from);
  // With A B C D, Move(0, 3) inserts at 2 and gives B C A D, in front of the old index 3. Move(0,
  // 1) keeps target 1 and gives B A C D, as lowering it would leave the comment where it was.
  const int target = std::max(to > from && to != from + 1 ? to - 1 : to, 0);
  // A target past the end is filled up with empty slots, so the comment really lands at that
  // index.
  if (target > GetCount()) m_items.resize(static_cast<std::size_t>(target));
  CGraphComment* moved = comment.get();
  m_items.insert(m_items.begin() + target, std::move(comment));
  return moved;
}

// An insertion sort over the comments behind the first, with empty slots dropped. The smallest and
// largest keys so far settle additions at either end without a search. For keys T, b, d, a, c the
// T stays in front, b and d are appended, a goes to index 1 and c is placed by binary search: T,
// a, b, c, d.
void CGraphCommentsCollect::Sort(int order) {
  std::vector<std::unique_ptr<CGraphComment>> held;
  for (auto& comment : m_items) {
    if (comment) held.push_back(std::move(comment));
  }
  if (held.empty()) {
    return;  // a list without comments stays as it was (its empty slots too)
  }
  auto key = [order](const std::unique_ptr<CGraphComment>& c) -> const std::u16string& {
    return order == 1 ? c->m_strText : c->m_strLabel;
  };
  std::vector<std::unique_ptr<CGraphComment>> sorted;
  sorted.push_back(std::move(held[0]));
  std::u16string smallest, largest;
  for (std::size_t n = 1; n < held.size(); ++n) {
    const std::u16string k = key(held[n]);
    if (n == 1) {
      smallest = largest = k;
      sorted.push_back(std::move(held[n]));
    } else if (NotGreater(k, smallest)) {
      smallest = k;
      // Position 1, not 0, because the first comment takes no part in the order. A key equal to
      // the smallest also lands here, in front of its equal.
      sorted.insert(sorted.begin() + 1, std::move(held[n]));
    } else if (NotGreater(largest, k)) {
      largest = k;
      sorted.push_back(std::move(held[n]));
    } else {
      auto at = std::upper_bound(
          sorted.begin() + 1, sorted.end(), k,
          [&](const std::u16string& value, const auto& c) { return !NotGreater(key(c), value); });
      sorted.insert(at, std::move(held[n]));
    }
  }
  m_items = std::move(sorted);
}

// The pointers last only as long as the list keeps those comments. A start equal to the earliest
// goes in front of it, while one equal to a later start goes behind.
void CGraphCommentsCollect::GetSortedByTime(std::vector<CGraphComment*>& sorted) const {
  sorted.clear();
  std::int64_t earliest = 0, latest = 0;
  for (const auto& comment : m_items) {
    if (!comment) continue;
    const std::int64_t s = comment->m_timeStart;
    if (sorted.empty()) {
      earliest = latest = s;
      sorted.push_back(comment.get());
    } else if (s <= earliest) {
      earliest = s;
      sorted.insert(sorted.begin(), comment.get());
    } else if (s >= latest) {
      latest = s;
      sorted.push_back(comment.get());
    } else {
      auto at =
          std::upper_bound(sorted.begin(), sorted.end(), s,
                           [](std::int64_t value, const CGraphComment* c) { return value < c->m_timeStart; });
      sorted.insert(at, comment.get());
    }
  }
}

void CGraphCommentsCollect::SerializeItem(platform::Archive& ar, CGraphComment& comment) const {
  if (m_nTimedForm > 0) {
    comment.SerializeTimed(ar);
  } else {
    comment.Serialize(ar);
  }
}

void CGraphCommentsCollect::Store(platform::Archive& ar) const {
  ar.write<std::uint32_t>(kListVersion);
  ar.write<std::int32_t>(m_nTimedForm);
  StoreSlots(ar, [&](CGraphComment& comment) { SerializeItem(ar, comment); });
}

void CGraphCommentsCollect::Serialize(platform::Archive& ar) {
  if (ar.isStoring()) {
    Store(ar);
    return;
  }
  m_items.clear();
  ar.read<std::uint32_t>();
  // Has to be set before LoadSlots, because SerializeItem picks the record layout by it.
  m_nTimedForm = ar.read<std::int32_t>();
  LoadSlots(ar, [&](CGraphComment& comment) { SerializeItem(ar, comment); });
}

bool CGraphCommentsCollect::LoadFile(const std::filesystem::path& path) {
  // Serialize clears its list before reading, so loading goes into a temporary and this list
  // changes only after success.
  CGraphCommentsCollect loaded;
  if (!LoadArchiveFile(
          path, [&](platform::Archive& ar) { loaded.Serialize(ar); },
          "Job Summary Template: %s\n Could not load the file.")) {
    return false;
  }
  m_nTimedForm = loaded.m_nTimedForm;
  m_items = std::move(loaded.m_items);
  return true;
}

bool CGraphCommentsCollect::SaveFile(const std::filesystem::path& path) const {
  return SaveArchiveFile(
      path, [this](platform::Archive& ar) { Store(ar); },
      "Korvane Comment File: %s\n Could not save the file.");
}

}  // namespace krreport
