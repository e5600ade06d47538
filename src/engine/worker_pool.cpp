/*
 * Keeps threads asleep in Work until the generation number moves, then has them run the current
 * task and count themselves off in `running`. Start publishes a task and WaitForThreads sleeps
 * until that count is zero, then rethrows. The task is held by pointer, so it must live until the
 * wait is over.
 */
#include "engine/worker_pool.h"

#include <algorithm>
#include <atomic>
#include <utility>

// `thrown` has its full size before a thread starts, so each worker writes its own slot without
// the lock.
WorkerPool::WorkerPool(int workers) : thrown(static_cast<std::size_t>(std::max(workers, 1))) {
  for (int worker = 1; worker < std::max(workers, 1); ++worker) {
    threads.emplace_back(&WorkerPool::Work, this, worker);
  }
}

WorkerPool::~WorkerPool() {
  {
    const std::lock_guard<std::mutex> lock(mutex);
    closing = true;
  }
  started.notify_all();
  for (std::thread& thread : threads) thread.join();
}

void WorkerPool::RunOnAll(const std::function<void(int)>& task) {
  Start(task);
  // Finish catches what worker 0 throws, so the wait below still happens while threads use the
  // caller's task.
  Finish(0, task);
  WaitForThreads();
}

void WorkerPool::StartOnOthers(std::function<void(int)> task) {
  // The call returns before the threads are done, so the task is kept in a member.
  startedTask = std::move(task);
  othersStarted = true;
  Start(startedTask);
}

void WorkerPool::WaitForOthers() {
  if (!othersStarted) return;
  othersStarted = false;
  WaitForThreads();
  startedTask = nullptr;
}

void WorkerPool::Start(const std::function<void(int)>& task) {
  std::fill(thrown.begin(), thrown.end(), nullptr);
  {
    const std::lock_guard<std::mutex> lock(mutex);
    current = &task;
    running = static_cast<int>(threads.size());
    ++generation;
  }
  started.notify_all();
}

void WorkerPool::WaitForThreads() {
  std::unique_lock<std::mutex> lock(mutex);
  finished.wait(lock, [this] { return running == 0; });
  current = nullptr;
  lock.unlock();
  for (const std::exception_ptr& error : thrown) {
    if (error) std::rethrow_exception(error);
  }
}

void WorkerPool::RunOnShares(std::size_t count,
                             const std::function<void(int, std::size_t, std::size_t)>& task) {
  // With 10 items and 4 workers the shares start at 0, 2, 5 and 7.
  RunOnAll(
      [&](int worker) { task(worker, ShareStart(count, worker), ShareStart(count, worker + 1)); });
}

void WorkerPool::RunOnItems(std::size_t count, std::size_t taken,
                            const std::function<void(int, std::size_t)>& task) {
  if (count == 0) return;
  std::atomic<std::size_t> next{0};
  RunOnAll([&](int worker) {
    TakeItems(next, count, taken, [&](std::size_t item) { task(worker, item); });
  });
}

void WorkerPool::Work(int worker) {
  std::uint64_t done = 0;
  for (;;) {
    std::unique_lock<std::mutex> lock(mutex);
    // Comparing generations keeps a thread from running a task twice, and from missing one
    // announced before it began to wait.
    started.wait(lock, [this, done] { return closing || generation != done; });
    if (closing) return;
    done = generation;
    const std::function<void(int)>& task = *current;
    lock.unlock();
    Finish(worker, task);
    lock.lock();
    if (--running == 0) finished.notify_one();
  }
}

void WorkerPool::Finish(int worker, const std::function<void(int)>& task) {
  try {
    task(worker);
  } catch (...) {
    // An exception that left a thread's function would end the program.
    thrown[static_cast<std::size_t>(worker)] = std::current_exception();
  }
}
