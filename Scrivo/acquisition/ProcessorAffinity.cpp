/*
 * Pins a thread to processor 0 and gives threads back the affinity saved before the first pin. The
 * saved set is shared by the whole process and guarded by a mutex, because engine threads release
 * their pin concurrently.
 */
#include "Scrivo/acquisition/ProcessorAffinity.h"

#include <pthread.h>
#include <sched.h>
#include <mutex>

namespace scrivo {
namespace {

struct Remembered {
  std::mutex lock;
  bool known = false;
  cpu_set_t set;
};

Remembered& remembered() {
  static Remembered r;
  return r;
}

}  // namespace

void PinToFirstProcessor() {
  Remembered& r = remembered();
  {
    std::lock_guard<std::mutex> guard(r.lock);
    // Saved once only: a second call from a pinned thread would otherwise save the pin itself. A
    // failed query leaves known false, so the next call tries again.
    if (!r.known) {
      CPU_ZERO(&r.set);
      r.known = pthread_getaffinity_np(pthread_self(), sizeof r.set, &r.set) == 0;
    }
  }
  cpu_set_t first;
  CPU_ZERO(&first);
  CPU_SET(0, &first);
  pthread_setaffinity_np(pthread_self(), sizeof first, &first);  // best effort, as a hint
}

void ReleaseProcessorPin() {
  Remembered& r = remembered();
  std::lock_guard<std::mutex> guard(r.lock);
  if (r.known) pthread_setaffinity_np(pthread_self(), sizeof r.set, &r.set);
}

}  // namespace scrivo
