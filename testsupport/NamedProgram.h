#pragma once
// A second program built from the running test under another file name
// (e.g. "ScrivoTest"), for tests that find processes by executable name.

#include <filesystem>
#include <string>

#include "testsupport/TestEnvironment.h"

namespace korvane::test {

inline std::filesystem::path programNamed(const std::string& name) {
  std::filesystem::path target = makeTempDir("programs") / name;
  std::error_code ec;
  std::filesystem::create_hard_link(selfExecutable(), target, ec);
  if (ec) {
    std::filesystem::copy_file(selfExecutable(), target);
    std::filesystem::permissions(target, std::filesystem::perms::owner_all);
  }
  return target;
}

}  // namespace korvane::test
