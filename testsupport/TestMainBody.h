#pragma once
// The body of both test mains: a private environment, the application object
// (QCoreApplication for engine tests, QApplication on the offscreen platform
// for window tests), then either a child role or the tests.
#include <gtest/gtest.h>

#include "testsupport/TestEnvironment.h"

namespace korvane::test {

template <class Application>
int runTestMain(int argc, char** argv) {
  prepareProcessEnvironment();
  Application app(argc, argv);
  const int childResult = runChildRoleIfAsked(argc, argv);
  if (childResult >= 0) return childResult;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

}  // namespace korvane::test
