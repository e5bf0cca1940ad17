/*
 * Holds the text columns offered for each data type and turns the dialog's checked rows into the
 * final column list. Both work on channel kind numbers, and the order of a list is the order of
 * its columns.
 */
#include "Scrivo/recording/TextColumns.h"

#include <algorithm>

#include "Scrivo/channels/ChannelKind.h"
#include "shared/records/DataTypeLayout.h"

namespace scrivo {
namespace {

using K = std::uint32_t;
constexpr K kRegular[] = {0, 1, 2, 3, 4, 5, 7};
constexpr K kFourTemp[] = {0, 1, 7, 8, 9, 10, 5};
constexpr K kDepthFlow[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 13};
constexpr K kPressTemp[] = {0, 1, 7, 8, 5, 6};
constexpr K kDepthPressTensionTemp[] = {0, 1, 2, 3, 4, 5, 6, 7};
constexpr K kPressTempFlow[] = {0, 1, 11, 12, 13, 14, 5, 6, 7, 8};
constexpr K kLineThick[] = {0, 1, 2, 3, 4, 5, 15};
constexpr K kTempPressTach[] = {0, 1, 7, 8, 5, 16};
constexpr K kThreePress[] = {0, 1, 5, 6, 17};
constexpr K kDepthTension[] = {0, 1, 4, 18};
constexpr K kPressTempTach[] = {0, 1, 5, 6, 7, 8, 16};

// Indexed by the normalised data type, so the order of the tables must follow the data type
// numbers.
constexpr std::span<const K> kOffered[korvane::kDataTypeCount] = {
    kRegular,   kFourTemp,      kDepthFlow,  kPressTemp,    kDepthPressTensionTemp, kPressTempFlow,
    kLineThick, kTempPressTach, kThreePress, kDepthTension, kPressTempTach};

}  // namespace

std::span<const std::uint32_t> OfferedTextColumns(int dataType) {
  return kOffered[korvane::NormaliseDataType(dataType)];
}

std::vector<std::uint32_t> DefaultTextColumns() { return {kKindDate, kKindTime, kKindDepth, kKindSpeed}; }

TextColumnChoice RebuildTextColumns(const std::vector<std::uint32_t>& checked, bool elapsedBefore,
                                    bool elapsedAfter) {
  const bool dateChecked = std::find(checked.begin(), checked.end(), K{kKindDate}) != checked.end();
  TextColumnChoice choice;
  // An Elapsed Time box that was changed decides by itself; one left alone lets the Date row
  // decide. Box newly ticked with Date checked: elapsed time, Date dropped. Box left ticked with
  // Date checked: elapsed time goes off and Date comes first.
  choice.elapsedTime = elapsedBefore == elapsedAfter ? !dateChecked : elapsedAfter;
  if (!choice.elapsedTime) choice.columns.push_back(kKindDate);
  choice.columns.push_back(kKindTime);
  for (K kind : checked) {
    // Date and Time were placed above, so they are skipped here to avoid doubles.
    if (kind != kKindDate && kind != kKindTime) choice.columns.push_back(kind);
  }
  return choice;
}

}  // namespace scrivo
