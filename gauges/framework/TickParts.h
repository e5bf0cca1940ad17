#pragma once
// The moving parts of a face as one display tick restores and draws them.
// Every step of a tick either puts back fixed pixels (the background, a
// white fill) or draws fixed pixels from the part's record, so a part whose
// record equals the last tick's would leave the pixels it left then: it is
// skipped, unless a part that is drawn shares one of its places.

#include <QRegion>
#include <array>
#include <bitset>
#include <string>

#include "platform/gui/GdiPainter.h"

namespace gauges {

// In drawing order.
enum class Part {
  MainNeedle,
  MaxMarker,
  AlarmMarker,
  ValueReadout,
  MaxReadout,
  Difference,
  SubNeedle,
  Count
};
inline constexpr std::size_t kPartCount = static_cast<std::size_t>(Part::Count);
using PartSet = std::bitset<kPartCount>;

struct PartTick {
  std::array<platform::GdiRect, 2> restored{};  // put back before drawing (empty: nothing)
  std::array<platform::GdiRect, 2> drawn{};
  std::array<platform::GdiPoint, 4> shape{};  // a needle's or marker's points
  std::string text;
  platform::COLORREF colour = 0;
  bool draws = false;

  bool operator==(const PartTick&) const = default;
  // Whether any place of one meets any place of the other.
  bool Meets(const PartTick& other) const;
};

using TickPlan = std::array<PartTick, kPartCount>;

// The parts to restore and draw this tick: those whose record changed, and
// every part that shares a place (this tick's or the last's) with one that
// is drawn, until no more join.
PartSet PartsToRun(const TickPlan& last, const TickPlan& now);

// Every place of the parts in `run`, on either tick.
QRegion PlacesOf(const TickPlan& last, const TickPlan& now, const PartSet& run);

}  // namespace gauges
