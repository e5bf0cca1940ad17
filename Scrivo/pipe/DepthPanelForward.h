#pragma once
// Passing a pipe command on to the depth panel: WM_COPYDATA with dwData =
// the code and the body as its block, to every window of every running
// process whose executable is "Fathomel" (any case), from the logger's
// main window.

#include <cstdint>
#include <functional>
#include <vector>

namespace scrivo {

using DepthPanelForward = std::function<void(std::uint32_t code, const std::vector<std::uint8_t>& body)>;

// `senderWindow` gives the main window's notice id when a command is passed on.
DepthPanelForward MakeDepthPanelForward(std::function<std::uint32_t()> senderWindow);

}  // namespace scrivo
