// Read and Write of the 16-byte and the 92-byte blocks, beside what they cost
// at the least: a bare robust process-shared mutex in shared memory, locked
// around a memcpy of the same size. The block classes should stay within 2x.
#include <benchmark/benchmark.h>
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "bench/PrivateNamespaceMain.h"
#include "platform/ipc/IpcNames.h"
#include "shared/blocks/CSharedUnprocessedKorvane.h"
#include "shared/blocks/OSharedWeight.h"

namespace {

// A mutex and a record in an anonymous shared page, set up as the named ones.
class BareBlock {
 public:
  // Maps one page of 4096 bytes with the mutex at its start and the record 2048 bytes in. The
  // kernel hands the anonymous page over zero-filled, so the record needs no initialisation, while
  // the mutex must be initialised in place, in the memory it is locked in.
  BareBlock() {
    page_ = ::mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    // The attributes are needed only while the mutex is initialised, so they are destroyed at
    // once.
    pthread_mutexattr_t attributes;
    ::pthread_mutexattr_init(&attributes);
    ::pthread_mutexattr_setpshared(&attributes, PTHREAD_PROCESS_SHARED);
    ::pthread_mutexattr_setrobust(&attributes, PTHREAD_MUTEX_ROBUST);
    ::pthread_mutex_init(mutex(), &attributes);
    ::pthread_mutexattr_destroy(&attributes);
  }
  ~BareBlock() { ::munmap(page_, 4096); }
  // A copy would hold the same page_ and unmap it a second time.
  BareBlock(const BareBlock&) = delete;
  BareBlock& operator=(const BareBlock&) = delete;

  // The size must fit in the 2048 bytes behind the record's start; the benchmarks pass 16 and 92.
  void read(void* out, std::size_t size) {
    ::pthread_mutex_lock(mutex());
    std::memcpy(out, record(), size);
    ::pthread_mutex_unlock(mutex());
  }
  void write(const void* in, std::size_t size) {
    ::pthread_mutex_lock(mutex());
    std::memcpy(record(), in, size);
    ::pthread_mutex_unlock(mutex());
  }

 private:
  pthread_mutex_t* mutex() { return static_cast<pthread_mutex_t*>(page_); }
  void* record() { return static_cast<char*>(page_) + 2048; }
  void* page_;
};

// The record type only sets the size of the copy. The object is built before the loop, so mapping
// the page and initialising the mutex are not timed.
template <class Record>
void BM_BareRead(benchmark::State& state) {
  BareBlock block;
  Record record{};
  for (auto _ : state) {
    block.read(&record, sizeof record);
    // Makes the record count as used; otherwise the compiler could drop a copy whose result nobody
    // reads.
    benchmark::DoNotOptimize(record);
  }
}

template <class Record>
void BM_BareWrite(benchmark::State& state) {
  BareBlock block;
  Record record{};
  for (auto _ : state) {
    block.write(&record, sizeof record);
    // Makes the stored bytes count as observed, so that the write is not optimised away.
    benchmark::ClobberMemory();
  }
}

template <class Block>
void BM_BlockRead(benchmark::State& state) {
  Block block;
  // SkipWithError marks the run as failed but does not leave the function, hence the return before
  // the loop.
  if (!block.Create()) {
    state.SkipWithError("Create failed");
    return;
  }
  typename Block::RecordType record{};
  for (auto _ : state) {
    block.Read(record);
    benchmark::DoNotOptimize(record);
  }
}

template <class Block>
void BM_BlockWrite(benchmark::State& state) {
  Block block;
  if (!block.Create()) {
    state.SkipWithError("Create failed");
    return;
  }
  typename Block::RecordType record{};
  for (auto _ : state) {
    block.Write(record);
    benchmark::ClobberMemory();
  }
}

using korvane::CSharedUnprocessedKorvane;
using korvane::OSharedWeight;
using korvane::RawAcquisitionRecord;
using korvane::SharedWeightBlock;

// The bare benchmarks take the record type and the block benchmarks the block class.
// SharedWeightBlock is a record here, in spite of its name. Each bare run is registered right
// before its counterpart, so the two stand together in the report.
BENCHMARK(BM_BareRead<SharedWeightBlock>)->Name("Bare/Read16");
BENCHMARK(BM_BlockRead<OSharedWeight>)->Name("OSharedWeight/Read16");
BENCHMARK(BM_BareWrite<SharedWeightBlock>)->Name("Bare/Write16");
BENCHMARK(BM_BlockWrite<OSharedWeight>)->Name("OSharedWeight/Write16");
BENCHMARK(BM_BareRead<RawAcquisitionRecord>)->Name("Bare/Read92");
BENCHMARK(BM_BlockRead<CSharedUnprocessedKorvane>)->Name("CSharedUnprocessedKorvane/Read92");
BENCHMARK(BM_BareWrite<RawAcquisitionRecord>)->Name("Bare/Write92");
BENCHMARK(BM_BlockWrite<CSharedUnprocessedKorvane>)->Name("CSharedUnprocessedKorvane/Write92");

}  // namespace

int main(int argc, char** argv) { return korvane::bench::RunInPrivateNamespace(argc, argv); }
