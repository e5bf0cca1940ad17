#pragma once
// The logger's eleven data types and the fixed channel list of each: after
// Date and Time, the rows of its channels in list order, each a channel kind
// and the colour of its trace. A data type outside 0 to 10 counts as 0
// (korvane::NormaliseDataType).

#include <cstdint>
#include <span>

namespace scrivo {

enum DataType : int {
  kRegular = 0,
  kFourTemp = 1,
  kDepthFlowPressTensionTemp = 2,
  kPressTemp = 3,
  kDepthPressTensionTemp = 4,
  kPressTempFlow = 5,
  kDepthPressTensionLineThick = 6,
  kTempPressTach = 7,
  kThreePress = 8,
  kDepthTension = 9,
  kPressTempTach = 10,
};

// Indexed by the data type: "Regular", "FourTemp" ...
extern const char* const DataTypeTags[11];

using COLORREF = std::uint32_t;  // 0x00BBGGRR

struct ChannelRow {
  int nKind;
  COLORREF crColour;
};

// The rows of the data type's list after Date and Time (a value outside 0 to
// 10 gives data type 0's).
std::span<const ChannelRow> ChannelRowsOf(int dataType);

// What sets a data type's live graphs apart in the main window.
struct DataTypeTraits {
  // Graph panes used: 1 puts every graphed channel in pane 0; more give each
  // pane one kind (pressure, pressure 2, temperature, temperature 2, tach).
  int nGraphPanes = 1;
  // Its panes beside or below the values in layouts of their own.
  bool bOwnLayout = false;
};
const DataTypeTraits& DataTypeTraitsOf(int dataType);

// The main dialog has nine places for captions, value labels and gauge buttons.
constexpr int kChannelPlaces = 9;

}  // namespace scrivo
