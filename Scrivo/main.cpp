// The logger. Its main dialog, acquisition and outputs are being brought up
// module by module; until the main dialog lands the program says so and exits.
#include <cstdio>

int main() {
  std::fprintf(stderr, "Scrivo: the logger's main window is not available in this build yet.\n");
  return 1;
}
