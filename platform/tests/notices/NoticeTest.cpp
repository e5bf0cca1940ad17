#include <gtest/gtest.h>

#include "platform/tests/CapturedLog.h"
#include "platform/tests/PrintedNotices.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QProcess>
#include <QTimer>
#include <QVariant>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "platform/ipc/IpcNames.h"
#include "platform/ipc/SocketAddress.h"
#include "platform/notices/NoticeDirectory.h"
#include "platform/notices/NoticeLog.h"
#include "platform/notices/NoticeReceiver.h"
#include "platform/notices/NoticeSender.h"
#include "platform/notices/NoticeWindow.h"
#include "platform/process/ProcessStartTime.h"
#include "testsupport/TestEnvironment.h"

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

// A program with two top-level windows: prints each posted message as
// "<window> <message> <wParam> <lParam>", answers WM_COPYDATA with
// dwData * 1000 + the sum of the bytes (+ 500000 when the sender window is
// titled "Engine"), and quits on WM_CLOSE.
KORVANE_CHILD_ROLE(probe) {
  platform::NoticeReceiver receiver;
  platform::NoticeWindow first(receiver, "Heftor Probe");
  platform::NoticeWindow second(receiver, "Second");
  platform::test::printNoticesAndQuitOnClose({&first, &second});
  first.setCopyDataHandler([](const platform::CopyDataBlock& block) {
    std::int64_t sum = 0;
    for (std::uint8_t b : block.data) sum += b;
    bool fromEngine = platform::windowTitle(block.sender) == QString("Engine");
    return static_cast<std::int64_t>(block.dwData) * 1000 + sum + (fromEngine ? 500000 : 0);
  });
  std::printf("ready\n");
  std::fflush(stdout);
  return QCoreApplication::exec();
}

namespace platform {
namespace {

Bytes gaugeNoticeBytes() {
  // WM_GAUGE_NOTIFY (32000 = 0x7D00) to every window, wParam 102, lParam 4.
  return {'K',  'N', 'M', '1', 0x00, 0x7D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  //
          0x66, 0,   0,   0,   0,    0,    0, 0,                          //
          0x04, 0,   0,   0,   0,    0,    0, 0,                          //
          0,    0,   0,   0,   0,    0,    0, 0};
}

template <typename Predicate>
bool pumpUntil(std::chrono::milliseconds limit, Predicate done) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

struct Probe {
  QProcess process;
  pid_t pid = 0;
  bool start() {
    process.start(QString::fromStdString(korvane::test::selfExecutable().string()), {"--child=probe"});
    if (!process.waitForStarted() || !process.waitForReadyRead(10000)) return false;
    pid = static_cast<pid_t>(process.processId());
    return process.readLine().trimmed() == "ready";
  }
  std::vector<std::string> linesUntilExit() {
    process.waitForFinished(10000);
    std::vector<std::string> lines;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
      if (!line.isEmpty()) lines.push_back(line.toStdString());
    }
    return lines;
  }
};

TEST(NoticeMessage, ReadsTheDocumentedByteLayout) {
  Bytes bytes = gaugeNoticeBytes();
  std::optional<Notice> notice = decodeNotice(bytes, nullptr);
  ASSERT_TRUE(notice.has_value());
  EXPECT_EQ(notice->message, 32000u);
  EXPECT_EQ(notice->targetWindow, kAllTopLevelWindows);
  EXPECT_EQ(notice->wParam, 102u);
  EXPECT_EQ(notice->lParam, 4);
  EXPECT_FALSE(notice->wantsReply);
  EXPECT_EQ(encodeNotice(*notice), bytes);

  Notice copy{kWmCopyData, 3, 1, 0x1122334455667788ull, 0, true, {9, 8, 7}};
  Bytes encoded = encodeNotice(copy);
  ASSERT_EQ(encoded.size(), kNoticeHeaderSize + 3);
  EXPECT_EQ(encoded[16], 0x88);
  EXPECT_EQ(encoded[32], 1);  // reply wanted
  EXPECT_EQ(encoded[36], 3);  // data length
  std::optional<Notice> back = decodeNotice(encoded, nullptr);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->data, copy.data);
  EXPECT_EQ(back->wParam, copy.wParam);
  EXPECT_EQ(back->targetWindow, 3u);
  EXPECT_EQ(back->senderWindow, 1u);
}

TEST(NoticeMessage, RefusesMalformedDatagrams) {
  auto with = [](std::size_t offset, std::vector<std::uint8_t> patch, int extra = 0) {
    Bytes bytes = gaugeNoticeBytes();
    std::copy(patch.begin(), patch.end(), bytes.begin() + static_cast<long>(offset));
    bytes.resize(bytes.size() + static_cast<std::size_t>(extra), 0);
    return bytes;
  };
  Bytes copyData = encodeNotice(Notice{kWmCopyData, 1, 0, 0, 0, true, {}});
  struct Case {
    const char* what;
    Bytes bytes;
  };
  const Case cases[] = {
      {"shorter than the header",
       [] {
         Bytes b = gaugeNoticeBytes();
         b.pop_back();
         return b;
       }()},
      {"wrong magic", with(0, {'K', 'N', 'M', '2'})},
      {"length larger than the data", with(36, {1})},
      {"data beyond the length", with(0, {}, 1)},
      {"length beyond the limit", with(36, {0x01, 0x00, 0x01, 0x00}, 65537)},
      {"unknown flag", with(32, {2})},
      {"unknown message", with(4, {0x01, 0x00})},
      {"system message", with(4, {0x02, 0x00})},
      {"above the private range", with(4, {0x00, 0xC0})},
      {"posted with a reply", with(32, {1})},
      {"posted with data", with(36, {1}, 1)},
      {"WM_COPYDATA to every window",
       [&] {
         Bytes b = copyData;
         b[8] = 0;
         return b;
       }()},
      {"WM_COPYDATA without reply",
       [&] {
         Bytes b = copyData;
         b[32] = 0;
         return b;
       }()},
  };
  for (const Case& c : cases) {
    std::string reason;
    EXPECT_FALSE(decodeNotice(c.bytes, &reason).has_value()) << c.what;
    EXPECT_FALSE(reason.empty()) << c.what;
  }
  Bytes close = with(4, {0x10, 0x00});
  EXPECT_TRUE(decodeNotice(close, nullptr).has_value()) << "WM_CLOSE";
  Bytes lastApp = with(4, {0xFF, 0xBF});
  EXPECT_TRUE(decodeNotice(lastApp, nullptr).has_value()) << "last private message";
}

TEST(NoticeSocket, RefusesANoticeFromAnotherUserAndLogsIt) {
  test::CapturedLog capture("korvane.notices");
  const uid_t self = ::getuid();
  int pair[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, pair), 0);
  ::close(pair[1]);
  Bytes copy = encodeNotice(Notice{kWmCopyData, 1, 0, 0, 0, true, {}});

  EXPECT_FALSE(screenDatagram(gaugeNoticeBytes(), PeerCredentials{77, self + 1, 0}, {}, self));
  EXPECT_FALSE(screenDatagram(copy, PeerCredentials{77, self + 1, 0}, {pair[0]}, self));
  EXPECT_EQ(::fcntl(pair[0], F_GETFD), -1) << "the refused message's descriptor is closed";
  EXPECT_FALSE(screenDatagram(gaugeNoticeBytes(), std::nullopt, {}, self));
  EXPECT_FALSE(screenDatagram(copy, PeerCredentials{77, self, 0}, {}, self)) << "reply socket missing";
  EXPECT_FALSE(screenDatagram(gaugeNoticeBytes(), PeerCredentials{77, self, 0}, {::dup(1)}, self))
      << "unexpected descriptor";

  std::optional<ReceivedNotice> accepted =
      screenDatagram(gaugeNoticeBytes(), PeerCredentials{77, self, 0}, {}, self);
  ASSERT_TRUE(accepted.has_value());
  EXPECT_EQ(accepted->senderPid, 77);
  EXPECT_EQ(accepted->notice.wParam, 102u);

  const std::vector<std::string> lines = capture.lines();
  ASSERT_GE(lines.size(), 5u);
  EXPECT_NE(lines[0].find("pid 77 of user " + std::to_string(self + 1) + " refused"), std::string::npos)
      << lines[0];
}

TEST(NoticeSocket, RefusesARealSenderThatIsNotOurUser) {
  if (::getuid() != 0) {
    GTEST_SKIP() << "changing the user of a sender needs root; the check itself is tested above";
  }
  NoticeReceiver receiver;
  NoticeWindow window(receiver, "Scrivo");
  std::vector<std::int64_t> lParams;
  QObject::connect(&window, &NoticeWindow::posted, [&](quint32, quint64, qint64 l) { lParams.push_back(l); });
  ASSERT_TRUE(receiver.isListening());

  // The child reaches the socket as root, then becomes nobody and sends.
  Bytes foreign = encodeNotice(Notice{32000, 0, 0, 102, 66, false, {}});
  std::string path = messageSocketPath(::getpid()).string();
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  pid_t child = ::fork();
  if (child == 0) {
    int fd = ::socket(AF_UNIX, SOCK_DGRAM, 0);
    bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
              ::setgid(65534) == 0 && ::setuid(65534) == 0 &&
              ::send(fd, foreign.data(), foreign.size(), 0) == static_cast<ssize_t>(foreign.size());
    ::_exit(ok ? 0 : 1);
  }
  int status = -1;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_EQ(status, 0) << "the foreign notice was not even sent";
  ASSERT_TRUE(postMessage(::getpid(), 32000, 102, 4));
  ASSERT_TRUE(pumpUntil(5s, [&] { return !lParams.empty(); }));
  QCoreApplication::processEvents();
  EXPECT_EQ(lParams, (std::vector<std::int64_t>{4})) << "only our own user's notice arrives";
}

TEST(NoticeSocket, AProgramWithoutQtWaitsForItsNotices) {
  NoticeSocket socket;
  ASSERT_TRUE(socket.isOpen());
  EXPECT_FALSE(socket.waitForNotice(0ms).has_value());
  ASSERT_TRUE(postMessage(::getpid(), kWmClose, 0, 0));
  std::optional<ReceivedNotice> got = socket.waitForNotice(2s);
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->notice.message, kWmClose);
  EXPECT_EQ(got->senderPid, ::getpid());
}

TEST(Notices, EveryTopLevelWindowOfAnotherProcessGetsAPostedNoticeOnce) {
  Probe probe;
  ASSERT_TRUE(probe.start());
  EXPECT_TRUE(listensForNotices(probe.pid));
  std::vector<WindowEntry> windows = readWindowList(probe.pid);
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_EQ(windows[0].title, "Heftor Probe");

  EXPECT_TRUE(postMessage(probe.pid, 32000, 102, 4));
  EXPECT_TRUE(postMessage(probe.pid, 32001, 7, -1, windows[1].id));
  EXPECT_TRUE(postMessage(probe.pid, kWmClose, 0, 0, windows[0].id));
  std::vector<std::string> expected = {"1 32000 102 4", "2 32000 102 4", "2 32001 7 -1"};
  EXPECT_EQ(probe.linesUntilExit(), expected);
  EXPECT_EQ(probe.process.exitCode(), 0);
  EXPECT_FALSE(postMessage(probe.pid, 32000, 102, 4)) << "an ended process gets nothing";
  EXPECT_FALSE(postMessage(999999999, 32000, 102, 4));
}

TEST(Notices, CopyDataToAWindowByTitleReturnsTheReceiversResult) {
  NoticeReceiver receiver;
  NoticeWindow engine(receiver, "Engine");
  Probe probe;
  ASSERT_TRUE(probe.start());

  std::optional<WindowAddress> target = findWindowByTitle("HEFTOR probe");
  ASSERT_TRUE(target.has_value());
  EXPECT_EQ(target->pid, probe.pid);
  EXPECT_FALSE(findWindowByTitle("Heftor").has_value()) << "titles match whole";

  const Bytes data = {1, 2, 3};
  EXPECT_EQ(sendCopyData(*target, 7, data), 7006);
  EXPECT_EQ(sendCopyData(*target, 7, data, engine.id()), 507006);
  EXPECT_EQ(sendCopyData(*target, 2, Bytes(kMaxNoticeData, 1)), 2000 + 65536) << "largest block";
  EXPECT_FALSE(sendCopyData(*target, 2, Bytes(kMaxNoticeData + 1, 1)).has_value());
  // The second window has no handler: its result is 0. A missing window gives
  // no result, at once rather than after the time-out.
  WindowAddress second{probe.pid, target->window + 1};
  EXPECT_EQ(sendCopyData(second, 1, data), 0);
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(sendCopyData({probe.pid, 99}, 1, data, 0, 5s).has_value());
  EXPECT_LT(std::chrono::steady_clock::now() - start, 4s);

  probe.process.kill();
  probe.process.waitForFinished();
  EXPECT_FALSE(findWindowByTitle("Heftor Probe").has_value()) << "a killed program's list is stale";
  EXPECT_FALSE(sendCopyData(*target, 7, data, 0, 500ms).has_value());
}

TEST(Notices, TheWindowListFollowsTitlesAndWindows) {
  NoticeReceiver receiver;
  QObject owner;
  owner.setProperty("windowTitle", QString("Baromix"));
  auto* window = new NoticeWindow(receiver, &owner);
  ASSERT_EQ(findWindowByTitle("Baromix"), (WindowAddress{::getpid(), window->id()}));
  owner.setProperty("windowTitle", QString("Baromix2"));
  QEvent changed(QEvent::WindowTitleChange);
  QCoreApplication::sendEvent(&owner, &changed);
  EXPECT_FALSE(findWindowByTitle("Baromix").has_value());
  EXPECT_EQ(windowTitle(window->address()), QString("Baromix2"));
  delete window;
  EXPECT_TRUE(readWindowList(::getpid()).empty());
}

// The files a crashed process leaves: its socket, bound by nobody now, and
// its window list with its own start time.
void leaveStaleEntry(pid_t pid, std::uint64_t start, const std::string& windows) {
  sockaddr_un address{};
  ASSERT_TRUE(socketAddress(messageSocketPath(pid), address));
  int fd = ::socket(AF_UNIX, SOCK_DGRAM, 0);
  ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
  std::ofstream(windowListPath(pid)) << "#start " << start << "\n" << windows;
}

bool isPresent(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// A dead process's pid, just reaped.
pid_t endedPid() {
  pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// Pid 1 always runs and sorts before ours: its stale entry stands for a
// crashed program whose pid a later, unrelated process got. A found stale
// entry is removed and never wins the lookup of the live window.
TEST(Notices, StaleFilesOfAReusedPidNeverShadowALiveWindow) {
  const pid_t reused = 1;
  std::optional<std::uint64_t> start = processStartTime(reused);
  ASSERT_TRUE(start.has_value());
  leaveStaleEntry(reused, *start + 1, "1 Heftor\n");
  NoticeReceiver receiver;
  NoticeWindow heftor(receiver, "Heftor");
  std::vector<std::int64_t> got;
  QObject::connect(&heftor, &NoticeWindow::posted, [&](quint32, quint64, qint64 l) { got.push_back(l); });
  leaveStaleEntry(reused, *start + 1, "1 Heftor\n");  // again, after our socket's sweep at start

  std::optional<WindowAddress> found = findWindowByTitle("Heftor");
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->pid, ::getpid());
  ASSERT_TRUE(postMessage(found->pid, 32000, 102, 4, found->window));
  ASSERT_TRUE(pumpUntil(5s, [&] { return !got.empty(); }));
  EXPECT_EQ(got, std::vector<std::int64_t>{4});
  EXPECT_FALSE(isPresent(messageSocketPath(reused)));
  EXPECT_FALSE(isPresent(windowListPath(reused)));
  EXPECT_FALSE(listensForNotices(reused));
}

// A new notice socket sweeps the runtime folder: the files of ended
// processes and a list that an earlier process with our own pid left go;
// live entries stay.
TEST(Notices, StaleFilesAreRemovedWhenANoticeSocketOpens) {
  Probe probe;
  ASSERT_TRUE(probe.start());
  const pid_t ended = endedPid();
  leaveStaleEntry(ended, 5, "1 Scrivo\n");
  std::ofstream(windowListPath(::getpid())) << "#start 7\n1 Scrivo\n";
  EXPECT_TRUE(readWindowList(::getpid()).empty()) << "another process's list";

  NoticeSocket socket;
  ASSERT_TRUE(socket.isOpen());
  EXPECT_FALSE(isPresent(messageSocketPath(ended)));
  EXPECT_FALSE(isPresent(windowListPath(ended)));
  EXPECT_FALSE(isPresent(windowListPath(::getpid())));
  EXPECT_TRUE(isPresent(messageSocketPath(probe.pid)));
  EXPECT_EQ(readWindowList(probe.pid).size(), 2u);
  EXPECT_FALSE(findWindowByTitle("Scrivo").has_value());
  probe.process.kill();
  probe.process.waitForFinished();
}

// Within a period the first lines are logged, the rest counted; the count
// is logged when the next period opens.
TEST(NoticeSocket, RefusalLinesAreLimitedPerPeriod) {
  RefusalLogLimit limit;
  const auto t0 = std::chrono::steady_clock::time_point{} + 1h;
  std::uint64_t suppressed = 0;
  int allowed = 0;
  for (int i = 0; i < RefusalLogLimit::kLinesPerPeriod + 15; ++i) {
    allowed += limit.allow(t0 + std::chrono::milliseconds(i), suppressed) ? 1 : 0;
    EXPECT_EQ(suppressed, 0u);
  }
  EXPECT_EQ(allowed, RefusalLogLimit::kLinesPerPeriod);
  EXPECT_FALSE(limit.allow(t0 + RefusalLogLimit::kPeriod - 1ms, suppressed));
  EXPECT_TRUE(limit.allow(t0 + RefusalLogLimit::kPeriod, suppressed));
  EXPECT_EQ(suppressed, 16u);
  EXPECT_TRUE(limit.allow(t0 + RefusalLogLimit::kPeriod + 1ms, suppressed));
  EXPECT_EQ(suppressed, 0u);
}

// A flood of malformed datagrams is dropped whole, logs no more than a
// period's lines, and a good notice after it still arrives.
void FloodWithMalformedDatagrams() {
  test::CapturedLog capture("korvane.notices");
  NoticeSocket socket;
  ASSERT_TRUE(socket.isOpen());
  sockaddr_un address{};
  ASSERT_TRUE(socketAddress(socket.path(), address));
  int sender = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK, 0);
  ASSERT_EQ(::connect(sender, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  const char junk[] = "junk";
  for (int sent = 0; sent < 3000;) {
    if (::send(sender, junk, sizeof junk, 0) == static_cast<ssize_t>(sizeof junk)) {
      ++sent;
    } else {
      ASSERT_EQ(errno, EAGAIN);
      EXPECT_FALSE(socket.readPending().has_value());
    }
  }
  EXPECT_FALSE(socket.readPending().has_value());
  ::close(sender);
  EXPECT_LE(capture.lines().size(), static_cast<std::size_t>(RefusalLogLimit::kLinesPerPeriod));
  EXPECT_GE(capture.lines().size(), 1u);
  ASSERT_TRUE(postMessage(::getpid(), kWmClose, 0, 0));
  EXPECT_TRUE(socket.waitForNotice(2s).has_value());
}

// The flood spends the process's refusal lines for a whole period, so it runs
// in a child process of its own: the other tests' refusals are still logged.
TEST(NoticeSocket, AFloodOfMalformedDatagramsLogsBoundedLines) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        FloodWithMalformedDatagrams();
        std::exit(::testing::Test::HasFailure() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace platform
