#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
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
  // Runs task(worker, from, to) on every worker at once, the workers taking [0, count) in order,
  // in shares as even as whole numbers make them.
  void RunOnShares(std::size_t count,
                   const std::function<void(int, std::size_t, std::size_t)>& task);
  // Runs task(worker, item) for every item of [0, count) once, the workers taking `taken` items
  // at a time in order until none is left, so that they finish together however unequal the
  // items.
  void RunOnItems(std::size_t count, std::size_t taken,
                  const std::function<void(int, std::size_t)>& task);
  // Starts task(worker) on every worker but the first, and returns at once, so that this
  // thread can do other work meanwhile; WaitForOthers then waits for them and throws what one
  // threw (at once when no task was started since). No other task runs on the pool in between.
  void StartOnOthers(std::function<void(int)> task);
  void WaitForOthers();
  // Hands the calling worker's items of [0, count) to task(item), `taken` at a time from
  // `next`, which the workers that share the items share: the loop of RunOnItems, for a task
  // that shares out items of its own.
  template <typename Task>
  static void TakeItems(std::atomic<std::size_t>& next, std::size_t count, std::size_t taken,
                        Task task) {
    for (std::size_t from = next.fetch_add(taken); from < count; from = next.fetch_add(taken)) {
      const std::size_t last = std::min(count, from + taken);
      for (std::size_t item = from; item < last; ++item) task(item);
    }
  }
  // Where the worker's share of [0, count) begins; Size() gives count.
  std::size_t ShareStart(std::size_t count, int worker) const {
    return count * static_cast<std::size_t>(worker) / static_cast<std::size_t>(Size());
  }

 private:
  void Work(int worker);
  void Finish(int worker, const std::function<void(int)>& task);
  // Hands the task to every thread, which runs it as worker 1 and on.
  void Start(const std::function<void(int)>& task);
  void WaitForThreads();

  std::vector<std::thread> threads;
  std::mutex mutex;
  std::condition_variable started, finished;
  const std::function<void(int)>* current = nullptr;
  std::function<void(int)> startedTask;  // the task of StartOnOthers, kept while it runs
  bool othersStarted = false;
  std::uint64_t generation = 0;  // of the task being run
  int running = 0;               // workers still at it
  bool closing = false;
  std::vector<std::exception_ptr> thrown;  // by worker
};
