/*
 * Works out which parts of a face must run again between two ticks and which area they touch.
 * PartsToRun seeds a set with the changed parts and grows it by testing places with
 * PartTick::Meets. PlacesOf must then be given that set and the same two plans.
 */
#include "gauges/framework/TickParts.h"

#include <QRegion>

namespace gauges {

namespace {

// The comparisons are strict, so spans 0 to 10 and 10 to 20 only touch and do not overlap.
bool Overlap(const platform::GdiRect& a, const platform::GdiRect& b) {
  return !a.isEmpty() && !b.isEmpty() && a.left < b.right && b.left < a.right && a.top < b.bottom &&
         b.top < a.bottom;
}

template <class F>
void ForEachPlace(const PartTick& part, F&& f) {
  for (const platform::GdiRect& r : part.restored) f(r);
  for (const platform::GdiRect& r : part.drawn) f(r);
}

}  // namespace

bool PartTick::Meets(const PartTick& other) const {
  bool met = false;
  ForEachPlace(*this, [&](const platform::GdiRect& a) {
    ForEachPlace(other, [&](const platform::GdiRect& b) { met = met || Overlap(a, b); });
  });
  return met;
}

PartSet PartsToRun(const TickPlan& last, const TickPlan& now) {
  PartSet run;
  for (std::size_t i = 0; i < kPartCount; ++i) run[i] = !(last[i] == now[i]);
  // Repeats until a full pass adds nothing, because a part that joins late can pull in one of
  // lower index that the pass has already gone by.
  for (bool grew = run.any(); grew;) {
    grew = false;
    for (std::size_t i = 0; i < kPartCount; ++i) {
      if (run[i]) continue;
      for (std::size_t j = 0; j < kPartCount && !run[i]; ++j) {
        if (!run[j]) continue;
        run[i] =
            now[i].Meets(now[j]) || now[i].Meets(last[j]) || last[i].Meets(now[j]) || last[i].Meets(last[j]);
      }
      grew = grew || run[i];
    }
  }
  return run;
}

QRegion PlacesOf(const TickPlan& last, const TickPlan& now, const PartSet& run) {
  QRegion places;
  auto add = [&](const platform::GdiRect& r) {
    if (!r.isEmpty()) places += r.toQRect();
  };
  for (std::size_t i = 0; i < kPartCount; ++i) {
    if (!run[i]) continue;
    ForEachPlace(last[i], add);
    ForEachPlace(now[i], add);
  }
  return places;
}

}  // namespace gauges
