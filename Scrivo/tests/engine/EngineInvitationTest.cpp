// Start invites the weight program and the collar-locator meter with an
// empty WM_COPYDATA block.

#include <QCoreApplication>
#include <QProcess>

#include <cstdio>

#include "EngineFixture.h"
#include "Scrivo/acquisition/NoticeCopyDataInvitation.h"
#include "platform/notices/NoticeReceiver.h"
#include "platform/notices/NoticeWindow.h"
#include "testsupport/TestEnvironment.h"

// Windows titled as the two programs; prints each WM_COPYDATA they get.
KORVANE_CHILD_ROLE(invited) {
  platform::NoticeReceiver receiver;
  platform::NoticeWindow heftor(receiver, "Heftor");
  platform::NoticeWindow ringmar(receiver, "Ringmar");
  for (platform::NoticeWindow* window : {&heftor, &ringmar}) {
    // The pointer is captured by value, since the loop variable is gone by the time a message
    // arrives. An empty block sent to the first window prints "Heftor 0 0".
    window->setCopyDataHandler([window](const platform::CopyDataBlock& block) {
      std::printf("%s %llu %zu\n", window->title().toStdString().c_str(),
                  static_cast<unsigned long long>(block.dwData), block.data.size());
      std::fflush(stdout);
      return std::int64_t{0};
    });
  }
  std::printf("ready\n");
  // Standard output is a pipe here and so fully buffered; without the flush the parent would wait
  // for a line that is still in this process.
  std::fflush(stdout);
  return QCoreApplication::exec();
}

namespace scrivo::test {
namespace {

// Waits until a whole line is there, up to 10 seconds for each new piece of output. A timeout or
// an ended child gives an empty string, which fails the caller's comparison.
std::string readLine(QProcess& child) {
  while (!child.canReadLine()) {
    if (!child.waitForReadyRead(10000)) return {};
  }
  return child.readLine().trimmed().toStdString();
}

TEST_F(EngineFixture, StartSendsAnEmptyBlockToHeftorAndThenRingmar) {
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QString::fromStdString(korvane::test::selfExecutable().string()), {"--child=invited"});
  // The child prints this line after both windows have their handlers, so the engine must not
  // start before it is read.
  ASSERT_EQ(readLine(child), "ready");

  OSharedData::Services s = services();
  s.invite = NoticeCopyDataInvitation();
  OSharedData engine(s);
  ASSERT_TRUE(engine.Start());
  EXPECT_EQ(readLine(child), "Heftor 0 0");
  EXPECT_EQ(readLine(child), "Ringmar 0 0");
  child.kill();
  child.waitForFinished();
}

}  // namespace
}  // namespace scrivo::test
