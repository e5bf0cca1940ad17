/*
 * Answers questions about the weight calibration held in m_file: the current load cell, an inline
 * entry or a slickline entry, each found by an index that is checked first. ReadCalFile comes
 * before the lookups. The pointers handed out refer to entries of m_file, so they must not outlive
 * this object or be kept across another read.
 */
#include "Scrivo/calibration/CCalibWeight.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace scrivo {
namespace {

// The sign is tested before the cast, since -1 as a size_t would be huge and pass for an index
// past the end. An empty list gives null for index 0; front() only names the return type and is
// not run.
template <typename List>
auto EntryAt(const List& list, std::int32_t index) -> decltype(list.front().get()) {
  if (index < 0) {
    throw std::out_of_range("negative calibration entry index " + std::to_string(index));
  }
  return static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)].get()
                                                       : nullptr;
}

// A single NaN or infinity among the numbers refuses the whole entry.
bool IsFinite(const korvane::OSlickCoeff& c) {
  for (double value : {c.m_dA, c.m_dB, c.m_dC, c.m_dD, c.m_dE, c.m_dDisplacement, c.m_dFullScaleTension}) {
    if (!std::isfinite(value)) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool CCalibWeight::ReadCalFile(const std::string& path) {
  return m_file.ReadCalFile(path) != korvane::CalFile::ReadResult::Unusable;
}

bool CCalibWeight::WriteCalFile(const std::string& path, bool selectedOnly) {
  return m_file.WriteCalFile(path, selectedOnly);
}

const korvane::OLoadCell* CCalibWeight::GetCurrentLoadCell(korvane::LOADCELL_T& settings) const {
  // The kind selects the list, so it is checked before List receives it.
  if (!korvane::IsTransducerKind(m_file.m_nCurrentKind)) {
    return nullptr;
  }
  const korvane::OLoadCell* cell = EntryAt(m_file.List(m_file.m_nCurrentKind), m_file.m_nCurrentIndex);
  if (cell == nullptr || !korvane::HasUsableSpan(cell->m_settings)) {
    return nullptr;
  }
  // Copied only after both checks, so a null result leaves the caller's settings untouched.
  settings = cell->m_settings;
  return cell;
}

const korvane::OInlineTenCal* CCalibWeight::GetInlineTenCal(std::int32_t index) const {
  return EntryAt(m_file.m_aryInlineTenCal, index);
}

bool CCalibWeight::GetSlickCoeff(korvane::OSlickCoeff& coeff, std::int32_t index) const {
  const korvane::OSlickCoeff* entry = EntryAt(m_file.m_arySlickCoeff, index);
  if (entry == nullptr || !IsFinite(*entry)) {
    return false;
  }
  coeff = *entry;
  return true;
}

double CCalibWeight::EvalSlickCoeff(double x, const korvane::OSlickCoeff& coeff) {
  return korvane::EvalSlickPolynomial(coeff, x);
}

}  // namespace scrivo
