#pragma once
// The logger asks for a higher scheduling priority (nice -5, the
// above-normal class) for its acquisition and timer; without the right to
// raise it the logger runs at the normal priority and says nothing.

namespace scrivo {

// True when the priority was raised.
bool RaiseProcessPriority();

}  // namespace scrivo
