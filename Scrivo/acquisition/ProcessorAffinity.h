#pragma once
// The user-interface thread that takes the time base runs pinned to the first
// processor. A thread created by a pinned thread inherits the pin on Linux
// (not so on Windows), so the engine's threads give it up when they start.

namespace scrivo {

// Pins the calling thread to processor 0; the first call remembers the
// affinity the thread had, which ReleaseProcessorPin gives back.
void PinToFirstProcessor();
// Gives the calling thread the affinity remembered by the first pin (nothing
// happens when no thread was ever pinned).
void ReleaseProcessorPin();

}  // namespace scrivo
