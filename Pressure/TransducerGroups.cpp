/*
 * Flattens the three-part transducer list into rows for the dialogs and makes the cut names they
 * give to transducers. Each entry row carries its kind and its index within that kind, which leads
 * back to the list.
 */
#include "Pressure/TransducerGroups.h"
#include "platform/files/WindowsPath.h"

namespace baromix {

namespace {

const char* const kHeadings[kKindCount] = {"Analog", "Digital", "Quartzdyne"};

}  // namespace

std::string CoefficientFileTitle(const std::string& storedPath) {
  const std::string name = platform::storedFileName(storedPath, "\\/");
  const auto dot = name.find_last_of('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

int EntryCount(const korvane::CCalibPressure& list, int kind) {
  // An unknown kind counts as empty.
  switch (kind) {
    case kAnalog:
      return static_cast<int>(list.m_aryAnalog.size());
    case kDigital:
      return static_cast<int>(list.m_aryFrequency.size());
    case kQuartzdyne:
      return static_cast<int>(list.m_aryCoefficientFiles.size());
    default:
      return 0;
  }
}

std::vector<TransducerRow> GroupRows(const korvane::CCalibPressure& list) {
  std::vector<TransducerRow> rows;
  // Two analog transducers, no digital one and one coefficient file give five rows: heading, (0,
  // 0), (0, 1), heading, (2, 0).
  for (int kind = 0; kind < kKindCount; ++kind) {
    const int count = EntryCount(list, kind);
    if (count == 0) {
      continue;
    }
    // A heading carries -1 for both kind and index, so it cannot be taken for an entry.
    rows.push_back({kHeadings[kind], -1, -1});
    for (int index = 0; index < count; ++index) {
      const auto i = static_cast<std::size_t>(index);
      const std::string text = kind == kAnalog    ? list.m_aryAnalog[i]->GetName()
                               : kind == kDigital ? list.m_aryFrequency[i]->GetName()
                                                  : CoefficientFileTitle(list.m_aryCoefficientFiles[i]);
      rows.push_back({text, kind, index});
    }
  }
  return rows;
}

std::string TransducerName(const std::string& text) { return text.substr(0, korvane::kTransducerNameLength); }

// The prefix counts towards the limit: "Copy of " takes 8 of the 24 characters, leaving 16 of the
// old name, so long names that differ only later give the same copy name.
std::string CopyName(const std::string& name) { return TransducerName("Copy of " + name); }

std::string ImportedName(const std::string& name) { return TransducerName("~" + name); }

}  // namespace baromix
