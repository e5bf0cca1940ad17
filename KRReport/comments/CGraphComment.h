#pragma once
// A report comment: a job-summary pair (caption, value) or an event pinned to
// a moment of the recording. Texts are kept as the wide strings the report's
// files hold, so whatever the operator typed survives a save.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/files/Archive.h"

namespace krreport {

class CGraphComment {
 public:
  CGraphComment() = default;
  CGraphComment(std::u16string label, std::u16string text);
  CGraphComment(std::int64_t start, std::int64_t end, std::u16string label, std::u16string text);
  CGraphComment(const CGraphComment&) = default;
  CGraphComment& operator=(const CGraphComment&) = default;
  virtual ~CGraphComment() = default;

  // The untimed record (label and text) and the timed record (every field).
  virtual void Serialize(platform::Archive& ar);
  virtual void SerializeTimed(platform::Archive& ar);
  virtual std::unique_ptr<CGraphComment> Clone() const { return std::make_unique<CGraphComment>(*this); }

  // Carried and stored in the timed form only; nothing sets them.
  std::array<std::int32_t, 5> m_anValues{};
  std::u16string m_strLabel;
  std::u16string m_strText;
  // FILETIMEs, compared signed.
  std::int64_t m_timeStart = 0;
  std::int64_t m_timeEnd = 0;
};

}  // namespace krreport
