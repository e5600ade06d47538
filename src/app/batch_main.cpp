// kormidex-batch: the program without a window, for scripts and big lists. The command line
// says what a user would choose in the main dialog; the same duplicate finder does the work,
// removing duplicates automatically (batch_job.cpp).

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/batch_job.h"
#include "app/batch_options.h"
#include "app/batch_signals.h"
#include "app/standard_descriptors.h"

#ifndef KORMIDEX_VERSION
#define KORMIDEX_VERSION "unknown"
#endif

namespace {

constexpr int kUsageStatus = 2;

std::string StartDirectory() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  return error ? std::string() : folder.string();
}

}  // namespace

int main(int argc, char** argv) {
  if (!FillClosedStandardDescriptors()) return 1;
  const BatchCommandLine line =
      ParseBatchCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (line.action) {
    case BatchAction::kHelp:
      std::fputs(BatchUsage().c_str(), stdout);
      return std::fflush(stdout) == 0 ? 0 : 1;
    case BatchAction::kVersion:
      std::printf("kormidex-batch %s\n", KORMIDEX_VERSION);
      return std::fflush(stdout) == 0 ? 0 : 1;
    case BatchAction::kUsageError:
      std::fprintf(stderr, "kormidex-batch: %s\n\n%s", line.error.c_str(), BatchUsage().c_str());
      return kUsageStatus;
    case BatchAction::kRun: break;
  }
  BatchOptions options = line.options;
  MakeNamesAbsolute(options, StartDirectory());
  const bool showProgress = !options.quiet && isatty(STDERR_FILENO);
  InstallInterruptHandlers();
  return RunBatchJob(options, stdout, stderr, showProgress);
}
