#pragma once

// The blocks of a counted text list run on several threads. With automatic removal the result
// of one block depends on nothing outside it: each worker runs a finder of its own over a few
// consecutive blocks at a time (blocks of at least 1000 addresses in all, so that tiny blocks
// do not leave the workers waiting on each other), reading the list through a reader of its own
// from where the count found the first to start, and keeps their results in memory. This
// thread takes them back in block order: it writes the log, and gives each hand-over its places
// in the output and dup files behind the bytes of the hand-overs before it, where a free worker
// copies them (block_queue.h); a file that takes no places (a pipe) this thread writes in
// order. So the files are the same as those of a run on one thread. No more threads run than
// there are processors. At most twice as many hand-overs as there are workers, and one more,
// are held at once, so memory stays bounded whatever the list.
// `stopWanted` is asked at every drain of every worker and after each block: when it says so, the
// run stops without an error of its own. A copy that fails is the failed write of its file.
// Memory that runs out on a worker is thrown again on this thread, once every worker has ended.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/run_options.h"
#include "sources/text_reader.h"

class RunObserver;
class ExclusionList;
class ResultSet;
class TextAddressSource;

inline constexpr int kMaxJobs = 256;
// One job per processor, at least one and at most kMaxJobs.
int DefaultJobs();

struct ParallelInput {
  std::string path;
  std::vector<std::int64_t> blockStarts;  // from TextAddressSource::BlockStarts
  std::int32_t addressCount = 0;
  FileStamp countedStamp;  // the list as it was counted; a block finds it changed otherwise
  bool readsUtf8 = false;  // the count found the list UTF-8 and the run reads it so
};

struct ParallelOutcome {
  bool completed = false;
  long duplicates = 0;
  long kept = 0;
  long removed = 0;
};

// Whether the blocks of a counted text list can run apart with that many jobs: automatic
// removal, more than one block, and the block starts found by a count with this block size.
bool BlocksRunApart(const TextAddressSource* text, const RunOptions& options, int jobs);
// The counted list for the workers; `path` is the file they read.
ParallelInput ParallelInputOf(const TextAddressSource& text, const std::string& path);

// The blocks' results go to the files of `files` that are open.
ParallelOutcome RunBlocksInParallel(const ParallelInput& input, const RunOptions& options,
                                    const ExclusionList& exclusions, ResultSet& files, int jobs,
                                    RunObserver& progress,
                                    const std::function<void(const std::string&)>& failed,
                                    const std::function<bool()>& stopWanted);
