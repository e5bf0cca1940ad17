/*
 * Supplies the channel rows and the traits of each data type. Both lookups pass the number through
 * NormaliseDataType first, then index a table or choose a case with the result. What they return
 * refers to constants that last for the whole run, so callers may keep it. The order within a row
 * list matters, because ChannelSettings builds each entry from the one before it.
 */
#include "Scrivo/channels/DataType.h"

#include <array>

#include "Scrivo/channels/ChannelKind.h"
#include "shared/records/DataTypeLayout.h"

namespace scrivo {

// Indexed by the data type in the same order as kRows, with no range check here. A tag is no guide
// to the rows: FourTemp also lists a pressure, and DepthPressTensionTemp puts Tension ahead of the
// pressures.
const char* const DataTypeTags[11] = {
    "Regular",
    "FourTemp",
    "DepthFlowPressTensionTemp",
    "PressTemp",
    "DepthPressTensionTemp",
    "PressTempFlow",
    "DepthPressTensionLineThick",
    "TempPressTach",
    "ThreePress",
    "DepthTension",
    "PressTempTach",
};

namespace {

// Colours are COLORREF values with red in the lowest byte, so 0x0000FF is red and 0xFF0000 is
// blue. The order here becomes the order of the channel list, behind Date and Time: these five
// rows make seven entries.
constexpr ChannelRow kRegularRows[] = {{kKindDepth, 0x0000FF},
                                       {kKindSpeed, 0x005F00},
                                       {kKindTension, 0xFF0000},
                                       {kKindPressure, 0xFF8000},
                                       {kKindTemperature, 0x800080}};
// Colours belong to the row, not the kind: Temperature is red here but 0x800080 in the regular
// list.
constexpr ChannelRow kFourTempRows[] = {{kKindTemperature, 0x0000FF},
                                        {kKindTemperature2, 0x00FF00},
                                        {kKindTemperature3, 0xFF0000},
                                        {kKindTemperature4, 0x800080},
                                        {kKindPressure, 0xFFFF00}};
// Volume must stand directly before Rate. A rate row gets no key or calibration file of its own
// and keeps those of the row above, so after Temperature2 it would carry that channel's.
constexpr ChannelRow kDepthFlowPressTensionTempRows[] = {
    {kKindDepth, 0x0000FF},        {kKindSpeed, 0x00FF00},     {kKindTension, 0xFF0000},
    {kKindPressure, 0xFFFF00},     {kKindPressure2, 0x800000}, {kKindTemperature, 0x800080},
    {kKindTemperature2, 0xFF00FF}, {kKindVolume, 0x004080},    {kKindRate, 0xFF8080}};
constexpr ChannelRow kPressTempRows[] = {{kKindTemperature, 0x0000FF},
                                         {kKindTemperature2, 0x00FF00},
                                         {kKindPressure, 0xFFFF00},
                                         {kKindPressure2, 0x800000}};
constexpr ChannelRow kDepthPressTensionTempRows[] = {{kKindDepth, 0x0000FF},    {kKindSpeed, 0x00FF00},
                                                     {kKindTension, 0xFF0000},  {kKindTemperature, 0x800080},
                                                     {kKindPressure, 0xFFFF00}, {kKindPressure2, 0x800000}};
// The same rule holds twice here: Rate keeps the key of Volume, and Rate2 that of Volume2.
// Grouping both volumes ahead of the rates would give Rate the key of Volume2.
constexpr ChannelRow kPressTempFlowRows[] = {{kKindTemperature, 0x800080}, {kKindTemperature2, 0xFF00FF},
                                             {kKindPressure, 0xFFFF00},    {kKindPressure2, 0x800000},
                                             {kKindVolume, 0x004080},      {kKindRate, 0xFF8080},
                                             {kKindVolume2, 0x0080FF},     {kKindRate2, 0xC080FF}};
// Filumet is the one row here whose device is of the LineThick class.
constexpr ChannelRow kDepthPressTensionLineThickRows[] = {
    {kKindDepth, 0x0000FF},     {kKindSpeed, 0x00FF00},   {kKindPressure, 0xFFFF00},
    {kKindPressure2, 0x800000}, {kKindTension, 0xFF0000}, {kKindFilumet, 0x004080}};
constexpr ChannelRow kTempPressTachRows[] = {{kKindTemperature, 0x800080},
                                             {kKindTemperature2, 0xFF00FF},
                                             {kKindPressure, 0xFFFF00},
                                             {kKindTach, 0x004080}};
constexpr ChannelRow kThreePressRows[] = {
    {kKindPressure, 0x0000FF}, {kKindPressure2, 0xFFFF00}, {kKindPressure3, 0x800000}};
constexpr ChannelRow kDepthTensionRows[] = {
    {kKindDepth, 0x0000FF}, {kKindSpeed, 0x00FF00}, {kKindTension, 0xFF0000}, {kKindTension2, 0xFFFF00}};
// Holds the channels of the TempPressTach list plus Pressure2, with the pressures first.
constexpr ChannelRow kPressTempTachRows[] = {{kKindPressure, 0xFFFF00},
                                             {kKindPressure2, 0x800000},
                                             {kKindTemperature, 0x800080},
                                             {kKindTemperature2, 0xFF00FF},
                                             {kKindTach, 0x004080}};

// A list's position is its data type number, so the order must not change without the numbers. A
// list too few would leave an empty span at the end, which the size check below accepts and which
// yields no channels.
constexpr std::array<std::span<const ChannelRow>, 11> kRows = {
    kRegularRows,
    kFourTempRows,
    kDepthFlowPressTensionTempRows,
    kPressTempRows,
    kDepthPressTensionTempRows,
    kPressTempFlowRows,
    kDepthPressTensionLineThickRows,
    kTempPressTachRows,
    kThreePressRows,
    kDepthTensionRows,
    kPressTempTachRows,
};

// Evaluated while compiling, so a list with more rows than kChannelPlaces stops the build instead
// of failing at run time.
constexpr bool EveryListFitsThePlaces() {
  for (std::span<const ChannelRow> rows : kRows) {
    if (rows.size() > kChannelPlaces) return false;
  }
  return true;
}
static_assert(EveryListFitsThePlaces());

}  // namespace

// Data types without a case of their own share the default traits. The constants are static
// because the function returns a reference to them.
const DataTypeTraits& DataTypeTraitsOf(int dataType) {
  static constexpr DataTypeTraits kOnePane{};
  static constexpr DataTypeTraits kFourPanes{4, false};
  static constexpr DataTypeTraits kFivePanesOwnLayout{5, true};
  switch (korvane::NormaliseDataType(dataType)) {
    case kPressTempFlow:
      return kFourPanes;
    case kPressTempTach:
      return kFivePanesOwnLayout;
    default:
      return kOnePane;
  }
}

std::span<const ChannelRow> ChannelRowsOf(int dataType) {
  // The array access is unchecked and relies on NormaliseDataType giving a number from 0 to 10.
  return kRows[korvane::NormaliseDataType(dataType)];
}

}  // namespace scrivo
