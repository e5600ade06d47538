#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Threads kept for a run that do one task at a time on all of them: the caller's thread is the
// first worker, so a pool of one starts no thread.
class WorkerPool {
 public:
  explicit WorkerPool(int workers);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  int Size() const { return static_cast<int>(threads.size()) + 1; }
  // Runs task(worker) for every worker 0 .. Size() - 1 at once, worker 0 on this thread, and
  // returns once all are done. What a worker threw is thrown here (the first worker's first).
  void RunOnAll(const std::function<void(int)>& task);

 private:
  void Work(int worker);
  void Finish(int worker, const std::function<void(int)>& task);

  std::vector<std::thread> threads;
  std::mutex mutex;
  std::condition_variable started, finished;
  const std::function<void(int)>* current = nullptr;
  std::uint64_t generation = 0;  // of the task being run
  int running = 0;               // workers still at it
  bool closing = false;
  std::vector<std::exception_ptr> thrown;  // by worker
};
