/*
 * Checks message pipes that carry Windows pipe names but run over Unix-domain sockets which keep
 * packet boundaries. A server's listen creates a socket file for the name, a client's open
 * connects to it, and accept hands back a PipeClient for the server's end, so both ends read and
 * write alike. Reads report their outcome as a ReadResult, and the tests separate its cases:
 * message, time-out, too long and closed. A stop, on the server or through a StopSignal, ends a
 * wait early and stays in force.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/ipc/IpcNames.h"
#include "platform/ipc/PipeClient.h"
#include "platform/ipc/PipeServer.h"
#include "platform/ipc/StopSignal.h"

namespace platform {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

constexpr const char* kPipe = "\\\\.\\Pipe\\TestPipe";

Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

TEST(Pipe, MessagesKeepTheirBoundariesBothWays) {
  PipeServer server;
  ASSERT_TRUE(server.listen(kPipe));
  struct stat info {};
  ASSERT_EQ(::stat(pipeSocketPath(kPipe).c_str(), &info), 0);
  // Connecting to a Unix socket needs write permission on its file, so mode 0600 keeps other
  // ordinary users out.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  PipeClient client;
  // The prefix is spelled "pipe" here and "Pipe" in kPipe; both must lead to the same socket.
  ASSERT_TRUE(client.open("\\\\.\\pipe\\TestPipe"));
  // The kernel queues the connection on the listening socket, so open can succeed before accept is
  // called and one thread is enough for both ends.
  std::unique_ptr<PipeClient> connection = server.accept(5s);
  ASSERT_NE(connection, nullptr);
  EXPECT_EQ(connection->peerPid(), ::getpid());

  // Zero bytes inside or alone must not end a message, and the long one must arrive in one read.
  const std::vector<Bytes> sent = {bytesOf("Scrivo: one"), Bytes{'a', 0, 'b', 0}, Bytes(3000, 0x5A),
                                   Bytes{0}};
  // All messages are queued before the first read, so a transport that merged them would be
  // noticed.
  for (const Bytes& message : sent) ASSERT_TRUE(client.write(message.data(), message.size()));
  for (const Bytes& message : sent) {
    Bytes got;
    ASSERT_EQ(connection->read(got, 5s), PipeClient::ReadResult::Message);
    EXPECT_EQ(got, message);
  }
  Bytes reply(100, 0x11);
  ASSERT_TRUE(connection->write(reply.data(), reply.size()));
  Bytes got;
  ASSERT_EQ(client.read(got, 5s), PipeClient::ReadResult::Message);
  EXPECT_EQ(got, reply);

  // An open peer with nothing to say gives Timeout; only after its close does the same call give
  // Closed.
  EXPECT_EQ(connection->read(got, 10ms), PipeClient::ReadResult::Timeout);
  client.close();
  EXPECT_EQ(connection->read(got, 5s), PipeClient::ReadResult::Closed);
}

// A client and the server's end of its connection.
struct ConnectedPipe : ::testing::Test {
  PipeServer server;
  PipeClient client;
  std::unique_ptr<PipeClient> connection;

  // A fatal failure here keeps the test body from running, so the tests may use connection without
  // checking it.
  void SetUp() override {
    ASSERT_TRUE(server.listen(kPipe));
    ASSERT_TRUE(client.open(kPipe));
    connection = server.accept(5s);
    ASSERT_NE(connection, nullptr);
  }
};

TEST_F(ConnectedPipe, AnOverlongMessageIsDroppedWhole) {
  Bytes big(200, 1), small{2, 3};
  client.write(big.data(), big.size());
  client.write(small.data(), small.size());
  Bytes got;
  // The limit is 100 bytes and the message has 200. The rest is discarded with it, so the next
  // read starts at the small message and not at byte 100.
  EXPECT_EQ(connection->read(got, 5s, 100), PipeClient::ReadResult::TooLong);
  EXPECT_EQ(connection->read(got, 5s, 100), PipeClient::ReadResult::Message);
  EXPECT_EQ(got, small);
}

TEST(Pipe, AClientOfAnotherUserIsRefused) {
  // The server is told to accept a user id other than ours, which makes this process the foreign
  // user.
  PipeServer server(::getuid() + 1);
  ASSERT_TRUE(server.listen(kPipe));
  PipeClient client;
  ASSERT_TRUE(client.open(kPipe));  // the connection is made, then closed by the server
  EXPECT_EQ(server.accept(200ms), nullptr);
  // A null result from accept could also be a plain time-out; the counter shows that a client was
  // turned away.
  EXPECT_EQ(server.refusedCount(), 1u);
  Bytes got;
  EXPECT_EQ(client.read(got, 5s), PipeClient::ReadResult::Closed);
}

TEST(Pipe, OpeningWithoutAServerFails) {
  PipeClient client;
  EXPECT_FALSE(client.open("\\\\.\\Pipe\\NobodyHere"));
  EXPECT_EQ(client.lastError(), ENOENT);
  EXPECT_FALSE(client.isOpen());
  EXPECT_FALSE(client.write("x", 1));
}

TEST(Pipe, AStaleSocketIsReplacedALiveServerIsNot) {
  // A server that died leaves its socket file behind.
  std::string path = pipeSocketPath(kPipe).string();
  // bind creates the socket file and closing the descriptor does not remove it, which leaves a
  // file that nobody listens on.
  int dead = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The extra byte copies the terminating zero.
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  ASSERT_EQ(::bind(dead, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(dead);

  PipeServer first;
  ASSERT_TRUE(first.listen(kPipe));
  PipeServer second;
  EXPECT_FALSE(second.listen(kPipe));
  EXPECT_EQ(second.lastError(), EADDRINUSE);
  first.close();
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(Pipe, StopEndsAWaitingAccept) {
  PipeServer server;
  ASSERT_TRUE(server.listen(kPipe));
  // Starts non-null, so the null seen after the join must come from accept.
  std::unique_ptr<PipeClient> accepted = std::make_unique<PipeClient>();
  std::thread waiter([&] { accepted = server.accept(std::chrono::minutes(1)); });
  // The stop may arrive before or after the thread reaches accept. Both orders must end the wait,
  // so no delay is needed here.
  server.stop();
  waiter.join();
  EXPECT_EQ(accepted, nullptr);
  EXPECT_EQ(server.accept(1min), nullptr) << "stays stopped";
}

// Zero bytes are an empty message while the peer is there, and the end once
// it has shut down its sending side, with a time-out or without one.
TEST(Pipe, ZeroBytesAreAnEmptyMessageUntilThePeerStopsSending) {
  PipeServer server;
  ASSERT_TRUE(server.listen(kPipe));
  // A raw socket lets the test send an empty packet and shut down only its sending side.
  int raw = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string path = pipeSocketPath(kPipe).string();
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  ASSERT_EQ(::connect(raw, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  auto connection = server.accept(5s);
  ASSERT_NE(connection, nullptr);
  ASSERT_EQ(::send(raw, "", 0, 0), 0);
  ASSERT_EQ(::send(raw, "x", 1, 0), 1);
  // Filled beforehand, so an empty buffer afterwards shows that the read cleared it.
  Bytes got{9};
  EXPECT_EQ(connection->read(got, 5s), PipeClient::ReadResult::Message);
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(connection->read(got, -1ms), PipeClient::ReadResult::Message);
  EXPECT_EQ(got, Bytes{'x'});
  // From here the kernel also reports zero bytes, just as for the empty packet above, and the read
  // has to tell the two apart.
  ASSERT_EQ(::shutdown(raw, SHUT_WR), 0);
  EXPECT_EQ(connection->read(got, 0ms), PipeClient::ReadResult::Closed);
  EXPECT_EQ(connection->read(got, -1ms), PipeClient::ReadResult::Closed);
  EXPECT_EQ(connection->readUnlessStopped(got, 5s, 100, -1), PipeClient::ReadResult::Closed);
  ::close(raw);
}

TEST_F(ConnectedPipe, AStopEndsAReadWaitingWithoutEnd) {
  StopSignal stop;
  ASSERT_GE(stop.descriptor(), 0);
  Bytes got;
  ASSERT_TRUE(client.write("cmd", 3));
  EXPECT_EQ(connection->readUnlessStopped(got, -1ms, 100, stop.descriptor()),
            PipeClient::ReadResult::Message);
  EXPECT_EQ(got, bytesOf("cmd"));
  // Set to a value the read should not return, so the result below must have been written by the
  // thread.
  PipeClient::ReadResult result = PipeClient::ReadResult::Error;
  std::thread reader([&] { result = connection->readUnlessStopped(got, -1ms, 100, stop.descriptor()); });
  // Gives the reader time to block. If it is slower, the signal is already set and the result is
  // the same.
  std::this_thread::sleep_for(20ms);
  stop.signal();
  reader.join();
  // A stop is reported as Timeout, so a caller that needs to know which one it was has to ask the
  // StopSignal.
  EXPECT_EQ(result, PipeClient::ReadResult::Timeout);
  EXPECT_TRUE(stop.signalled()) << "stays signalled";
  EXPECT_TRUE(stop.waitFor(1min));
}

}  // namespace
}  // namespace platform
