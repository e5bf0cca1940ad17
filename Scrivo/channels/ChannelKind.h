#pragma once
// The logger's channel kinds: the quantity of a configured channel. For the
// kinds a suite program owns, the kind is that program's GaugeSlot, so a
// notice's slot, a process-map index and a channel kind are one number.

#include <string>

namespace scrivo {

enum ChannelKind : int {
  kKindDate = 0,
  kKindTime = 1,
  kKindDepth = 2,
  kKindSpeed = 3,
  kKindTension = 4,
  kKindPressure = 5,
  kKindPressure2 = 6,
  kKindTemperature = 7,
  kKindTemperature2 = 8,
  kKindTemperature3 = 9,
  kKindTemperature4 = 10,
  kKindRate = 11,
  kKindRate2 = 12,
  kKindVolume = 13,
  kKindVolume2 = 14,
  kKindFilumet = 15,
  kKindTach = 16,
  kKindPressure3 = 17,
  kKindTension2 = 18,
};
constexpr int kChannelKindCount = 19;

// Indexed by the kind.
extern const char* const ChannelKindNames[kChannelKindCount];

// The device class that computes a kind; None for the kinds whose value comes
// from the record (Date, Time, Depth, Speed) or from the flow device of the
// volume channel before them (Rate, Rate2).
enum class DeviceClass { None, Weight, Pressure, Calorin, Flow, LineThick, Tach };

// The unit selection of the main dialog that a kind's unit follows.
enum class UnitQuantity {
  None,
  Depth,
  Speed,
  Tension,
  Pressure,
  Temperature,
  FlowRateTime,
  Volume,
  LineThickness,
  Tach
};

constexpr bool IsValidChannelKind(int kind) { return kind >= 0 && kind < kChannelKindCount; }
// "" for a kind outside 0 to 18.
std::string ChannelKindName(int kind);
DeviceClass DeviceClassOf(int kind);
UnitQuantity UnitQuantityOf(int kind);
// Rate and Rate2, Volume and Volume2: the kinds whose caption may carry a flow label.
bool IsFlowKind(int kind);
// The volume kind whose flow device computes a rate kind's value; -1 for other kinds.
int VolumeKindOfRate(int kind);

}  // namespace scrivo
