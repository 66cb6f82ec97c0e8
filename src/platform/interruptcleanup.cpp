#include "platform/interruptcleanup.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#define QUORVEL_UNLINK _unlink
#else
#include <unistd.h>
#define QUORVEL_UNLINK unlink
#endif

namespace quorvel {

namespace {

// The handler may only touch memory that is already there: fixed slots, each a path and a flag
// that is set after the path is complete and cleared before it changes.
constexpr int kSlots = 8;
constexpr std::size_t kPathMax = 4096;
char paths[kSlots][kPathMax];
volatile std::sig_atomic_t armed[kSlots];
std::atomic<bool> installed{false};

extern "C" void RemoveRegisteredAndStop(int sig) {
  for (int i = 0; i < kSlots; ++i)
    if (armed[i]) QUORVEL_UNLINK(paths[i]);
  // End the way the signal would have ended the program without this handler.
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

}  // namespace

void InstallInterruptCleanup() {
  if (installed.exchange(true)) return;
  std::signal(SIGINT, RemoveRegisteredAndStop);
  std::signal(SIGTERM, RemoveRegisteredAndStop);
#ifdef SIGHUP
  std::signal(SIGHUP, RemoveRegisteredAndStop);
#endif
}

RemoveOnInterrupt::RemoveOnInterrupt(const std::string& path) {
  if (path.size() >= kPathMax) return;
  for (int i = 0; i < kSlots; ++i) {
    if (armed[i]) continue;
    std::memcpy(paths[i], path.c_str(), path.size() + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    armed[i] = 1;
    slot_ = i;
    return;
  }
}

RemoveOnInterrupt::~RemoveOnInterrupt() {
  if (slot_ >= 0) armed[slot_] = 0;
}

}  // namespace quorvel
