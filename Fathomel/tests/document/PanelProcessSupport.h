#pragma once
// What the tests of the depth panel in a process of its own share: a logger
// stand-in (one window titled "Scrivo" printing each notice that reaches it),
// and the primary depth the panel publishes.

#include <QCoreApplication>
#include <cstdio>

#include "platform/notices/NoticeReceiver.h"
#include "platform/notices/NoticeWindow.h"
#include "platform/tests/PrintedNotices.h"
#include "shared/blocks/OSharedDepth.h"

namespace fathomel::test {

// The body of a child role: prints "ready", then each notice, until closed.
inline int RunLoggerStandIn() {
  platform::NoticeReceiver receiver;
  platform::NoticeWindow main(receiver, "Scrivo");
  platform::test::printNoticesAndQuitOnClose({&main});
  std::printf("ready\n");
  std::fflush(stdout);
  return QCoreApplication::exec();
}

inline double PublishedDepth() {
  korvane::OSharedDepth block;
  block.Create();
  korvane::SharedDepthBlock record;
  block.Read(record);
  return record.primaryDepth;
}

}  // namespace fathomel::test
