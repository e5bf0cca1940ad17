#include "KRReport/comments/CGraphCommentsCollect.h"

#include <QString>
#include <algorithm>
#include <stdexcept>

#include "KRReport/files/ArchiveFile.h"

namespace krreport {
namespace {

constexpr std::uint32_t kListVersion = 2;

bool NotGreater(const std::u16string& a, const std::u16string& b) {
  return QString::fromStdU16String(a).compare(QString::fromStdU16String(b), Qt::CaseInsensitive) <= 0;
}

}  // namespace

CGraphCommentsCollect::CGraphCommentsCollect(const CGraphCommentsCollect& other) { Copy(other); }

std::size_t CGraphCommentsCollect::Checked(int index) const {
  if (index < 0 || index >= GetCount()) throw std::out_of_range("comment index outside the list");
  return static_cast<std::size_t>(index);
}

CGraphComment* CGraphCommentsCollect::GetAt(int index) const { return m_aryComments[Checked(index)].get(); }

CGraphComment* CGraphCommentsCollect::Add(std::u16string label, std::u16string text) {
  m_aryComments.push_back(std::make_unique<CGraphComment>(std::move(label), std::move(text)));
  return m_aryComments.back().get();
}

CGraphComment* CGraphCommentsCollect::InsertAt(int index, std::u16string label, std::u16string text) {
  if (index < 0 || index >= GetCount()) return Add(std::move(label), std::move(text));
  auto at = m_aryComments.insert(m_aryComments.begin() + index,
                                 std::make_unique<CGraphComment>(std::move(label), std::move(text)));
  return at->get();
}

int CGraphCommentsCollect::InsertSorted(std::int64_t start, std::int64_t end, std::u16string label,
                                        std::u16string text) {
  auto comment = std::make_unique<CGraphComment>(start, end, std::move(label), std::move(text));
  auto at = std::find_if(m_aryComments.begin(), m_aryComments.end(),
                         [start](const auto& c) { return c && c->m_timeStart > start; });
  const auto index = at - m_aryComments.begin();
  m_aryComments.insert(at, std::move(comment));
  return static_cast<int>(index);
}

int CGraphCommentsCollect::MoveToTime(int index, std::int64_t start) {
  const std::size_t i = Checked(index);
  if (!m_aryComments[i]) return index;
  auto found = std::find_if(m_aryComments.begin(), m_aryComments.end(),
                            [start](const auto& c) { return c && c->m_timeStart >= start; });
  const auto j = found - m_aryComments.begin();
  std::unique_ptr<CGraphComment> comment = std::move(m_aryComments[i]);
  comment->m_timeStart = start;
  if (found == m_aryComments.end()) {
    m_aryComments.erase(m_aryComments.begin() + index);
    m_aryComments.push_back(std::move(comment));
    return GetCount() - 1;
  }
  if (j == index) {
    m_aryComments[i] = std::move(comment);
    return index;
  }
  m_aryComments.erase(m_aryComments.begin() + index);
  const auto target = j < index ? j : j - 1;  // in front of the comment that was at j
  m_aryComments.insert(m_aryComments.begin() + target, std::move(comment));
  return static_cast<int>(target);
}

CGraphComment* CGraphCommentsCollect::Move(int from, int to) {
  std::unique_ptr<CGraphComment> comment = std::move(m_aryComments[Checked(from)]);
  m_aryComments.erase(m_aryComments.begin() + from);
  const int target = std::max(to > from && to != from + 1 ? to - 1 : to, 0);
  if (target > GetCount()) m_aryComments.resize(static_cast<std::size_t>(target));
  CGraphComment* moved = comment.get();
  m_aryComments.insert(m_aryComments.begin() + target, std::move(comment));
  return moved;
}

void CGraphCommentsCollect::RemoveAt(int index) { m_aryComments.erase(m_aryComments.begin() + Checked(index) ); }

void CGraphCommentsCollect::Copy(const CGraphCommentsCollect& other) {
  if (&other == this) return;
  m_aryComments.clear();
  for (const auto& comment : other.m_aryComments) {
    if (comment) m_aryComments.push_back(comment->Clone());
  }
}

void CGraphCommentsCollect::Sort(int order) {
  std::vector<std::unique_ptr<CGraphComment>> held;
  for (auto& comment : m_aryComments) {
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
      sorted.insert(sorted.begin() + 1, std::move(held[n]));
    } else if (NotGreater(largest, k)) {
      largest = k;
      sorted.push_back(std::move(held[n]));
    } else {
      auto at = std::upper_bound(sorted.begin() + 1, sorted.end(), k,
                                 [&](const std::u16string& value, const auto& c) { return !NotGreater(key(c), value); });
      sorted.insert(at, std::move(held[n]));
    }
  }
  m_aryComments = std::move(sorted);
}

void CGraphCommentsCollect::GetSortedByTime(std::vector<CGraphComment*>& sorted) const {
  sorted.clear();
  std::int64_t earliest = 0, latest = 0;
  for (const auto& comment : m_aryComments) {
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
      auto at = std::upper_bound(sorted.begin(), sorted.end(), s,
                                 [](std::int64_t value, const CGraphComment* c) { return value < c->m_timeStart; });
      sorted.insert(at, comment.get());
    }
  }
}

void CGraphCommentsCollect::Store(platform::Archive& ar) const {
  ar.write<std::uint32_t>(kListVersion);
  ar.write<std::int32_t>(m_nTimedForm);
  ar.write<std::uint32_t>(static_cast<std::uint32_t>(m_aryComments.size()));
  for (const auto& comment : m_aryComments) {
    ar.write<std::uint32_t>(comment ? 1 : 0);
    if (!comment) continue;
    if (m_nTimedForm > 0) {
      comment->SerializeTimed(ar);
    } else {
      comment->Serialize(ar);
    }
  }
}

void CGraphCommentsCollect::Serialize(platform::Archive& ar) {
  if (ar.isStoring()) {
    Store(ar);
    return;
  }
  m_aryComments.clear();
  ar.read<std::uint32_t>();
  m_nTimedForm = ar.read<std::int32_t>();
  const std::int32_t count = std::max(ar.read<std::int32_t>(), 0);
  ar.requireItems(static_cast<std::uint64_t>(count), 4);
  for (std::int32_t slot = 0; slot < count; ++slot) {
    if (ar.read<std::uint32_t>() != 1) {
      m_aryComments.emplace_back();
      continue;
    }
    auto comment = std::make_unique<CGraphComment>();
    if (m_nTimedForm > 0) {
      comment->SerializeTimed(ar);
    } else {
      comment->Serialize(ar);
    }
    m_aryComments.push_back(std::move(comment));
  }
}

bool CGraphCommentsCollect::LoadFile(const std::filesystem::path& path) {
  CGraphCommentsCollect loaded;
  if (!LoadArchiveFile(path, [&](platform::Archive& ar) { loaded.Serialize(ar); },
                       "Job Summary Template: %s\n Could not load the file.")) {
    return false;
  }
  m_nTimedForm = loaded.m_nTimedForm;
  m_aryComments = std::move(loaded.m_aryComments);
  return true;
}

bool CGraphCommentsCollect::SaveFile(const std::filesystem::path& path) const {
  return SaveArchiveFile(path, [this](platform::Archive& ar) { Store(ar); },
                         "Korvane Comment File: %s\n Could not save the file.");
}

}  // namespace krreport
