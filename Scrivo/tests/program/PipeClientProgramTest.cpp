// Misbehaving clients of the real logger's suite pipe: one that shuts down
// its sending side and one that sends an empty message. Each connection is
// ended by the logger, and neither floods its event file.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <chrono>
#include <cstdint>

#include "Scrivo/pipe/PipeMessages.h"
#include "Scrivo/tests/program/LoggerProcess.h"
#include "platform/ipc/IpcNames.h"
#include "platform/ipc/SocketAddress.h"
#include "testsupport/Within.h"
#include "testsupport/WorldTest.h"

namespace scrivo {
namespace {

using namespace std::chrono_literals;

// A raw client socket of the suite pipe, so the test can half-close it.
class RawPipeClient {
 public:
  RawPipeClient() {
    sockaddr_un address{};
    platform::socketAddress(platform::pipeSocketPath(kSuitePipeName), address);
    fd_ = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    connected_ = korvane::test::within(10000ms, [&] {
      return ::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    });
  }
  ~RawPipeClient() { ::close(fd_); }
  RawPipeClient(const RawPipeClient&) = delete;
  RawPipeClient& operator=(const RawPipeClient&) = delete;

  bool connected() const { return connected_; }
  int fd() const { return fd_; }

  // Reads the data records until the server closes the connection; false
  // when it is still sending after `limit`.
  bool endedByServerWithin(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::uint8_t record[256];
    while (std::chrono::steady_clock::now() < deadline) {
      pollfd waitFor{fd_, POLLIN, 0};
      if (::poll(&waitFor, 1, 200) <= 0) continue;
      const ssize_t got = ::recv(fd_, record, sizeof record, MSG_DONTWAIT);
      if (got == 0 || (got < 0 && errno == ECONNRESET)) return true;
    }
    return false;
  }

 private:
  int fd_ = -1;
  bool connected_ = false;
};

class ScrivoPipeClients : public korvane::test::WorldTest {};

TEST_F(ScrivoPipeClients, HalfClosedAndEmptyMessageClientsAreEndedAndLoggedOnce) {
  test::ScrivoProcess scrivo(korvane::test::writeBoxScript("analog 0x800 0x800 0 0\nwait 20\nloop\n"));
  ASSERT_TRUE(scrivo.Publishes());

  RawPipeClient halfClosed;
  ASSERT_TRUE(halfClosed.connected());
  ASSERT_EQ(::shutdown(halfClosed.fd(), SHUT_WR), 0);
  EXPECT_TRUE(halfClosed.endedByServerWithin(10000ms)) << "the logger kept serving a half-closed client";

  RawPipeClient empty;
  ASSERT_TRUE(empty.connected());
  ASSERT_EQ(::send(empty.fd(), "", 0, MSG_NOSIGNAL), 0);
  EXPECT_TRUE(empty.endedByServerWithin(10000ms)) << "the logger kept serving a client of empty messages";

  EXPECT_TRUE(
      korvane::test::within(10000ms, [] { return test::recordedEventLines("Pipe closed!").size() == 2; }));
  std::this_thread::sleep_for(500ms);  // a spinning reader would log many more lines meanwhile
  EXPECT_EQ(test::recordedEventLines("Pipe message refused"),
            std::vector<std::string>{"Pipe message refused: message of 0 bytes is shorter than its header"});
  EXPECT_TRUE(scrivo.EndsCleanlyOnTerminate());
}

}  // namespace
}  // namespace scrivo
