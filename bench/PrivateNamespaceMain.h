#pragma once
// The main of a benchmark that uses the suite's IPC objects: it takes a
// namespace of its own, so a running suite is never touched, and removes its
// runtime folder at the end.

#include <benchmark/benchmark.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/ipc/IpcNames.h"

namespace korvane::bench {

inline int RunInPrivateNamespace(int argc, char** argv) {
  const std::string ns = "bench" + std::to_string(::getpid());
  ::setenv("KORVANE_IPC_NAMESPACE", ns.c_str(), 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  std::filesystem::remove_all(platform::runtimeDir(), ignored);
  return 0;
}

}  // namespace korvane::bench
