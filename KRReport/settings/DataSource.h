#pragma once
// The list of data sources the Data Settings and Preferences dialogs offer,
// and the conversions between a position in it and a data kind.

#include <string>
#include <vector>

namespace krreport {

// Positions 0 to 13 name a data kind each; the Data Settings dialog adds
// "Unknown" as position 14.
inline constexpr int kDataSourceCount = 14;
inline constexpr int kUnknownDataSource = 14;

// The data kind of a list position; 1 for any position outside 0 to 13.
int DataKindFromSourceIndex(int index);
// The list position of a data kind; 0 for a kind the list lacks (8 among them).
int SourceIndexFromDataKind(int kind);
// The names in list order; with "Unknown" at the end when `withUnknown`.
std::vector<std::string> DataSourceNames(bool withUnknown);

}  // namespace krreport
