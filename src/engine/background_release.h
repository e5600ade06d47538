#pragma once

#include <thread>
#include <utility>

// Hands memory back to the system on a thread of its own while the caller goes on. Freeing a
// few hundred megabytes takes tens of milliseconds, and as long on several threads as on one,
// since the system unmaps a process's pages one mapping at a time.
class BackgroundRelease {
 public:
  BackgroundRelease() = default;
  ~BackgroundRelease() { Wait(); }
  BackgroundRelease(const BackgroundRelease&) = delete;
  BackgroundRelease& operator=(const BackgroundRelease&) = delete;

  // Frees `owned`, and all it holds, on the thread; a release still going on ends first.
  template <typename Owned>
  void Release(Owned owned) {
    Wait();
    thread = std::thread([held = std::move(owned)]() mutable { Owned gone = std::move(held); });
  }
  // Until what was handed over is freed.
  void Wait() {
    if (thread.joinable()) thread.join();
  }

 private:
  std::thread thread;
};
