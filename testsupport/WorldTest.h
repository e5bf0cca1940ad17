#pragma once
// The fixture of tests that start the suite's programs: each test runs in a
// world of its own (TestWorld), so nothing an earlier test's programs left
// behind, or left running, reaches it.
#include <gtest/gtest.h>

#include "testsupport/TestEnvironment.h"

namespace korvane::test {

class WorldTest : public ::testing::Test {
 private:
  TestWorld world_;
};

}  // namespace korvane::test
