// The main of every test executable: a private environment, a QApplication on
// the offscreen platform (so widgets, fonts and event loops work headless),
// then either a child role or the tests.
#include <gtest/gtest.h>
#include <QApplication>

#include "testsupport/TestEnvironment.h"

int main(int argc, char** argv) {
  korvane::test::prepareProcessEnvironment();
  QApplication app(argc, argv);
  int childResult = korvane::test::runChildRoleIfAsked(argc, argv);
  if (childResult >= 0) {
    return childResult;
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
