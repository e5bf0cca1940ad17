/*
 * Keeps the name, device class and unit quantity of each channel kind in tables indexed by the
 * kind's number. The lookup functions check the range first and give an empty name or None outside
 * it, while direct use of ChannelKindNames has no such check. A new kind needs a row at its own
 * number in both tables and a higher kChannelKindCount.
 */
#include "Scrivo/channels/ChannelKind.h"

namespace scrivo {

// A name too few would still compile and leave a null pointer in the last place.
const char* const ChannelKindNames[kChannelKindCount] = {
    "Date",        "Time",         "Depth",        "Speed",        "Tension",  "Pressure", "Pressure2",
    "Temperature", "Temperature2", "Temperature3", "Temperature4", "Rate",     "Rate2",    "Volume",
    "Volume2",     "Filumet",      "Tach",         "Pressure3",    "Tension2",
};

namespace {

// The two are independent: Speed has a unit to follow but no device.
struct KindTraits {
  DeviceClass device;
  UnitQuantity unit;
};

// The order is that of ChannelKind, and the row comments are the only guide to it. A row too few
// would silently read as None for both members.
constexpr KindTraits kTraits[kChannelKindCount] = {
    {DeviceClass::None, UnitQuantity::None},                // Date
    {DeviceClass::None, UnitQuantity::None},                // Time
    {DeviceClass::None, UnitQuantity::Depth},               // Depth
    {DeviceClass::None, UnitQuantity::Speed},               // Speed
    {DeviceClass::Weight, UnitQuantity::Tension},           // Tension
    {DeviceClass::Pressure, UnitQuantity::Pressure},        // Pressure
    {DeviceClass::Pressure, UnitQuantity::Pressure},        // Pressure2
    {DeviceClass::Calorin, UnitQuantity::Temperature},      // Temperature
    {DeviceClass::Calorin, UnitQuantity::Temperature},      // Temperature2
    {DeviceClass::Calorin, UnitQuantity::Temperature},      // Temperature3
    {DeviceClass::Calorin, UnitQuantity::Temperature},      // Temperature4
    {DeviceClass::None, UnitQuantity::FlowRateTime},        // Rate
    {DeviceClass::None, UnitQuantity::FlowRateTime},        // Rate2
    {DeviceClass::Flow, UnitQuantity::Volume},              // Volume
    {DeviceClass::Flow, UnitQuantity::Volume},              // Volume2
    {DeviceClass::LineThick, UnitQuantity::LineThickness},  // Filumet
    {DeviceClass::Tach, UnitQuantity::Tach},                // Tach
    {DeviceClass::Pressure, UnitQuantity::Pressure},        // Pressure3
    {DeviceClass::Weight, UnitQuantity::Tension},           // Tension2
};

}  // namespace

std::string ChannelKindName(int kind) { return IsValidChannelKind(kind) ? ChannelKindNames[kind] : ""; }

DeviceClass DeviceClassOf(int kind) {
  return IsValidChannelKind(kind) ? kTraits[kind].device : DeviceClass::None;
}

UnitQuantity UnitQuantityOf(int kind) {
  return IsValidChannelKind(kind) ? kTraits[kind].unit : UnitQuantity::None;
}

// Works as a range because Rate, Rate2, Volume and Volume2 are numbered 11 to 14 without a gap.
bool IsFlowKind(int kind) { return kind >= kKindRate && kind <= kKindVolume2; }

// Rate 11 gives 13 and Rate2 12 gives 14. No kind is negative, so callers can test for a result of
// 0 or more.
int VolumeKindOfRate(int kind) {
  if (kind == kKindRate) return kKindVolume;
  if (kind == kKindRate2) return kKindVolume2;
  return -1;
}

}  // namespace scrivo
