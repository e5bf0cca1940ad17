// In an executable of its own: the handlers stay installed for the process.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cerrno>
#include <csignal>

#include "platform/process/TerminationSignals.h"

namespace platform {
namespace {

// The handler runs in the middle of other code: whatever errno that code
// had must be there when it goes on, also once the handler's pipe is full
// and its write fails.
TEST(TerminationSignals, TheHandlerLeavesErrnoAsItFoundIt) {
  quitOnTerminationSignals(*QCoreApplication::instance());
  for (int i = 0; i < 20000; ++i) {
    errno = EDOM;
    ASSERT_EQ(::raise(SIGHUP), 0);
    ASSERT_EQ(errno, EDOM) << "after signal " << i;
  }
}

}  // namespace
}  // namespace platform
