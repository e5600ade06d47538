#include "app/batch_signals.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

#include "results/text_writer.h"

namespace {

std::atomic<int> received{0};
std::atomic<bool> resultsPending{false};

constexpr const char* kInterruptedLine = "kormidex-batch: interrupted; nothing was written\n";

void OnSignal(int signal) {
  received = signal;
  if (resultsPending) return;
  // Only what is safe inside a handler: one write and _exit.
  const ssize_t ignored = ::write(STDERR_FILENO, kInterruptedLine, std::strlen(kInterruptedLine));
  (void)ignored;
  ::_exit(InterruptedStatus(signal));
}

}  // namespace

void InstallInterruptHandlers() {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  // Interrupted reads and writes go on: the run checks for the signal at its drains.
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  // A write that waits for a pipe's reader, which the restarted call would do for ever, gives
  // up once a signal has asked the run to stop.
  TextWriter::StopWaitingWhen([] { return received != 0; });
}

void SetResultsPending(bool pending) { resultsPending = pending; }

int InterruptSignal() { return received; }

const char* InterruptedLine() { return kInterruptedLine; }

int InterruptedStatus(int signal) { return 128 + signal; }
