// The suite pipe under load: one server with 16 clients, each reading the
// 100-byte record stream (one record per 50 ms), beside the same server
// with no client and a bare SEQPACKET send and receive of 100 bytes, in one
// run. Reported: the process's CPU time per wall second, for the loaded
// server per client-second and per record sent and read (to set beside the
// bare pair's time). A second beside has the stream's own shape with none of
// the pipe's code: 16 bare pairs, each with a thread that sends a record every
// 50 ms and a thread blocked in its receive. Its CPU per record is what the
// two thread wake-ups of every record cost on this machine, the floor of any
// stream that hands each record to a waiting client as it comes.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Scrivo/pipe/SuitePipeServer.h"
#include "bench/PrivateNamespaceMain.h"
#include "platform/ipc/IpcNames.h"
#include "platform/ipc/PipeClient.h"

namespace {

using namespace std::chrono_literals;

double CpuSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

scrivo::PipeServices Services() {
  scrivo::PipeServices services;
  services.fillRecord = [](korvane::SampleRecord& record) {
    record.SetCode(6);
    record.SetStamp(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    return true;
  };
  return services;
}

// A client that drains the stream on its own thread.
class Reader {
 public:
  Reader() {
    for (int i = 0; i < 200 && !client_.open(scrivo::kSuitePipeName); ++i) std::this_thread::sleep_for(10ms);
    thread_ = std::thread([this] {
      std::vector<std::uint8_t> message;
      while (running_ && client_.read(message, 100ms) != platform::PipeClient::ReadResult::Closed) {
        if (!message.empty()) ++records_;
      }
    });
  }
  ~Reader() {
    running_ = false;
    thread_.join();
  }
  std::uint64_t records() const { return records_; }

 private:
  platform::PipeClient client_;
  std::atomic<bool> running_{true};
  std::atomic<std::uint64_t> records_{0};
  std::thread thread_;
};

void BM_PipeServer(benchmark::State& state) {
  const auto clients = static_cast<std::size_t>(state.range(0));
  scrivo::SuitePipeServer server(Services());
  server.StartPipeServer();
  std::vector<std::unique_ptr<Reader>> readers;
  for (std::size_t i = 0; i < clients; ++i) readers.push_back(std::make_unique<Reader>());
  std::this_thread::sleep_for(300ms);  // every connection serving
  double cpu = 0;
  double wall = 0;
  std::uint64_t recordsBefore = 0;
  for (const auto& r : readers) recordsBefore += r->records();
  for (auto _ : state) {
    const double cpuStart = CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(2s);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cpu += CpuSeconds() - cpuStart;
    state.SetIterationTime(2.0);
  }
  std::uint64_t records = 0;
  for (const auto& r : readers) records += r->records();
  state.counters["cpu_ms_per_s"] = 1000.0 * cpu / wall;
  if (clients > 0) {
    state.counters["cpu_us_per_client_s"] = 1e6 * cpu / (wall * static_cast<double>(clients));
    state.counters["records_per_client_s"] =
        static_cast<double>(records - recordsBefore) / (wall * static_cast<double>(clients));
    if (records > recordsBefore) {
      state.counters["cpu_us_per_record"] = 1e6 * cpu / static_cast<double>(records - recordsBefore);
    }
  }
  readers.clear();
  server.StopPipeServer();
}

// Beside: one 100-byte message sent and received over a bare SEQPACKET pair.
void BM_BareSeqpacketPair(benchmark::State& state) {
  int fds[2];
  if (::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, fds) != 0) {
    state.SkipWithError("socketpair failed");
    return;
  }
  std::uint8_t out[100] = {6};
  std::uint8_t in[100];
  for (auto _ : state) {
    if (::send(fds[0], out, sizeof out, 0) != sizeof out || ::recv(fds[1], in, sizeof in, 0) != sizeof in) {
      state.SkipWithError("send or receive failed");
      break;
    }
    benchmark::DoNotOptimize(in);
  }
  ::close(fds[0]);
  ::close(fds[1]);
}
BENCHMARK(BM_BareSeqpacketPair)->Name("Bare/SeqpacketSendReceive100");

// Beside: the stream's shape over bare pairs, a sending and a receiving thread each.
void BM_BareSeqpacketThreads(benchmark::State& state) {
  const auto pairs = static_cast<std::size_t>(state.range(0));
  std::vector<std::array<int, 2>> fds(pairs);
  for (auto& pair : fds) {
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, pair.data()) != 0) {
      state.SkipWithError("socketpair failed");
      return;
    }
  }
  std::atomic<bool> running{true};
  std::atomic<std::uint64_t> received{0};
  std::vector<std::thread> threads;
  for (const auto& pair : fds) {
    threads.emplace_back([&running, fd = pair[0]] {
      const std::uint8_t out[100] = {6};
      while (running && ::send(fd, out, sizeof out, 0) == sizeof out) std::this_thread::sleep_for(50ms);
      ::shutdown(fd, SHUT_RDWR);
    });
    threads.emplace_back([&received, fd = pair[1]] {
      std::uint8_t in[100];
      while (::recv(fd, in, sizeof in, 0) == sizeof in) ++received;
    });
  }
  std::this_thread::sleep_for(300ms);
  double cpu = 0;
  const std::uint64_t before = received;
  for (auto _ : state) {
    const double cpuStart = CpuSeconds();
    std::this_thread::sleep_for(2s);
    cpu += CpuSeconds() - cpuStart;
    state.SetIterationTime(2.0);
  }
  const std::uint64_t records = received - before;
  running = false;
  for (auto& thread : threads) thread.join();
  for (const auto& pair : fds) {
    ::close(pair[0]);
    ::close(pair[1]);
  }
  if (records > 0) state.counters["cpu_us_per_record"] = 1e6 * cpu / static_cast<double>(records);
}
BENCHMARK(BM_BareSeqpacketThreads)
    ->Name("Bare/SeqpacketThreads")
    ->Arg(16)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

BENCHMARK(BM_PipeServer)
    ->Name("PipeServer/idle")
    ->Arg(0)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_PipeServer)
    ->Name("PipeServer/clients")
    ->Arg(16)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) { return korvane::bench::RunInPrivateNamespace(argc, argv); }
