/*
 * Reads and writes one comment in two record layouts, one with texts only and one that adds values
 * and times. Each method handles both directions, so its two branches must keep the same fields in
 * the same order and widths. The record does not tell the reader which layout to use: the version
 * is read and dropped, and the caller has to pick the matching method.
 */
#include "KRReport/comments/CGraphComment.h"

namespace krreport {
namespace {

constexpr std::uint32_t kUntimedVersion = 2;
constexpr std::uint32_t kTimedVersion = 3;

}  // namespace

// Both times stay 0, so such a comment sorts as the start of the time scale.
CGraphComment::CGraphComment(std::u16string label, std::u16string text)
    : m_strLabel(std::move(label)), m_strText(std::move(text)) {}

CGraphComment::CGraphComment(std::int64_t start, std::int64_t end, std::u16string label, std::u16string text)
    : m_strLabel(std::move(label)), m_strText(std::move(text)), m_timeStart(start), m_timeEnd(end) {}

void CGraphComment::Serialize(platform::Archive& ar) {
  if (ar.isStoring()) {
    ar.write<std::uint32_t>(kUntimedVersion);
    ar.writeWideString(m_strLabel);
    ar.writeWideString(m_strText);
  } else {
    ar.read<std::uint32_t>();
    m_strLabel = ar.readWideString();
    m_strText = ar.readWideString();
  }
}

void CGraphComment::SerializeTimed(platform::Archive& ar) {
  if (ar.isStoring()) {
    ar.write<std::uint32_t>(kTimedVersion);
    ar.writeWideString(m_strLabel);
    ar.writeWideString(m_strText);
    for (std::int32_t value : m_anValues) ar.write<std::int32_t>(value);
    ar.write<std::int64_t>(m_timeStart);
    ar.write<std::int64_t>(m_timeEnd);
    // A closing zero that belongs to the record; the load branch reads it off so that the next
    // record starts at the right place.
    ar.write<std::uint32_t>(0);
  } else {
    ar.read<std::uint32_t>();
    m_strLabel = ar.readWideString();
    m_strText = ar.readWideString();
    for (std::int32_t& value : m_anValues) value = ar.read<std::int32_t>();
    m_timeStart = ar.read<std::int64_t>();
    m_timeEnd = ar.read<std::int64_t>();
    ar.read<std::uint32_t>();
  }
}

}  // namespace krreport
