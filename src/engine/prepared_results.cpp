// The results of a block worked out ahead a stretch at a time, on every worker where there are
// several, and handed to the sink in order on the run's thread.

#include "engine/prepared_results.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <latch>

#include "engine/address_dir.h"
#include "engine/address_source.h"
#include "engine/result_sink.h"
#include "engine/worker_pool.h"

namespace {

// A stretch takes about this long: the next one is twice or half as long when one takes less
// than the shortest or more than the longest, between kFewestPerWorker addresses for each
// worker and kMostAddresses.
constexpr double kShortestStretch = 0.02;  // seconds
constexpr double kLongestStretch = 0.08;
constexpr long kFewestPerWorker = 64;
constexpr long kMostAddresses = 8192;
// The texts or addresses a worker takes at a time.
constexpr std::size_t kTaken = 128;
// The entries handed over are loaded this many addresses ahead.
constexpr long kLoadedAhead = 16;

std::int32_t InBlock(long index) { return static_cast<std::int32_t>(index); }

Written SinkResult(bool written) { return written ? Written::kDone : Written::kFailed; }

}  // namespace

// What the workers that work a stretch out share: the items each takes next, and the point
// where all have read the texts that the shared words need.
struct PreparedResults::SharedWork {
  explicit SharedWork(int workers) : textsRead(workers) {}
  std::atomic<std::size_t> nextRead{0}, nextWords{0};
  std::latch textsRead;
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};

PreparedResults::PreparedResults(const PairWords& pairWords, AddressSource& source,
                                 const ResultSink& sink, WorkerPool* pool, long count)
    : pairWords(pairWords),
      directory(pairWords.directory),
      source(source),
      wants{sink.WantsKept(), sink.WantsKeptText(), sink.WantsRemoved(), sink.WantsRemovedText(),
            sink.WantsLog()},
      formatter(sink.FormatsLogEntries() ? &sink : nullptr) {
  StartWorkers(pool);
  if (wants.log) shownTexts.CountEntries(directory, count, pool);
  stretchLength = kFewestPerWorker * static_cast<long>(workers.size());
}

// A stretch worked out ahead uses this object's buffers until it is done; what it threw goes
// with the run that is ending.
PreparedResults::~PreparedResults() {
  if (!ahead) return;
  try {
    pool->WaitForOthers();
  } catch (...) {
  }
}

// The run's thread reads through the run's source, every other worker through a reader of its
// own; without a reader for each, everything is read on the run's thread.
void PreparedResults::StartWorkers(WorkerPool* workerPool) {
  workers.emplace_back(&source);
  if (!workerPool || workerPool->Size() < 2) return;
  readers = source.TextReaders(workerPool->Size() - 1);
  if (static_cast<int>(readers.size()) != workerPool->Size() - 1) {
    readers.clear();
    return;
  }
  for (const std::unique_ptr<AddressSource>& reader : readers) workers.emplace_back(reader.get());
  pool = workerPool;
}

// The display texts the stretch's log entries show are decided in block order, here; what each
// address hands over, the texts read and the shared words then on every worker. A stretch
// worked out ahead is taken as it is. While this one is handed over the next is worked out on
// the other workers, where the sink makes its log entries itself: the entries handed over then
// need no display text, and the texts of this stretch can make room for the next one's.
long PreparedResults::PrepareFrom(long from, long to) {
  if (ahead) {
    FinishAhead();
  } else {
    const auto start = std::chrono::steady_clock::now();
    shownTexts.EndStretch();
    Plan(stretches[handed], from, to);
    WorkOut(stretches[handed]);
    StretchLength(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  const long end = stretches[handed].end;
  if (pool && formatter && end < to) StartAhead(end, to);
  return end;
}

// A worker takes the addresses of a run in order, the first first.
std::string& PreparedResults::Stretch::RunOf(std::vector<std::string>& runs, long index) {
  const auto at = static_cast<std::size_t>(index - first);
  std::string& run = runs[at / kTaken];
  if (at % kTaken == 0) run.clear();
  return run;
}

std::string_view PreparedResults::Stretch::InRun(const std::vector<std::string>& runs, long index,
                                                 std::uint32_t at, std::uint32_t size) const {
  return std::string_view(runs[static_cast<std::size_t>(index - first) / kTaken]).substr(at, size);
}

std::string_view PreparedResults::Stretch::ResultText(long index) {
  const Entry& entry = EntryOf(index);
  return InRun(texts, index, entry.textAt, entry.textSize);
}

std::string_view PreparedResults::Stretch::LogEntry(long index) {
  const Entry& entry = EntryOf(index);
  return InRun(logEntries, index, entry.logEntryAt, entry.logEntrySize);
}

void PreparedResults::Plan(Stretch& stretch, long from, long to) {
  stretch.first = from;
  stretch.end = std::min(to, from + stretchLength);
  const auto count = static_cast<std::size_t>(stretch.end - from);
  stretch.entries.resize(count);
  stretch.texts.resize((count + kTaken - 1) / kTaken);
  stretch.logEntries.resize(stretch.texts.size());
  for (long i = from; i < stretch.end; ++i) Plan(i, stretch.EntryOf(i));
}

void PreparedResults::ReadItem(Worker& worker, Stretch& stretch, long k) {
  const long addresses = stretch.end - stretch.first;
  if (k < addresses) {
    ReadResultText(worker, stretch, stretch.first + k);
  } else {
    ReadShownText(worker, static_cast<std::size_t>(k - addresses));
  }
}

// The worker reads the texts it takes, a few at a time until none is left (so that the workers
// finish together however unequal the items), waits until every text is read, and then finds
// the shared words. A worker that fails in the reading still lets the others go on to their end.
void PreparedResults::WorkOutOn(Worker& worker, Stretch& stretch, SharedWork& shared) {
  const auto addresses = static_cast<std::size_t>(stretch.end - stretch.first);
  const std::size_t reading = addresses + shownTexts.ToRead();
  std::exception_ptr failed;
  try {
    WorkerPool::TakeItems(shared.nextRead, reading, kTaken,
                          [&](std::size_t k) { ReadItem(worker, stretch, static_cast<long>(k)); });
  } catch (...) {
    failed = std::current_exception();
  }
  shared.textsRead.arrive_and_wait();
  if (failed) std::rethrow_exception(failed);
  if (!wants.log) return;
  WorkerPool::TakeItems(shared.nextWords, addresses, kTaken, [&](std::size_t k) {
    FindSharedWords(worker, stretch, stretch.first + static_cast<long>(k));
  });
}

void PreparedResults::WorkOut(Stretch& stretch) {
  SharedWork shared(pool ? pool->Size() : 1);
  if (!pool) {
    WorkOutOn(workers.front(), stretch, shared);
    return;
  }
  pool->RunOnAll([&](int w) { WorkOutOn(workers[static_cast<std::size_t>(w)], stretch, shared); });
}

void PreparedResults::StartAhead(long from, long to) {
  shownTexts.EndStretch();
  Stretch& next = stretches[1 - handed];
  Plan(next, from, to);
  ahead = std::make_unique<SharedWork>(pool->Size() - 1);
  pool->StartOnOthers([this, shared = ahead.get(), &next](int w) {
    WorkOutOn(workers[static_cast<std::size_t>(w)], next, *shared);
  });
}

void PreparedResults::FinishAhead() {
  const std::unique_ptr<SharedWork> done = std::move(ahead);
  pool->WaitForOthers();
  handed = 1 - handed;
  StretchLength(
      std::chrono::duration<double>(std::chrono::steady_clock::now() - done->started).count());
}

// How long the stretches take decides only how often the run drains, never what it writes.
void PreparedResults::StretchLength(double seconds) {
  const long fewest = kFewestPerWorker * static_cast<long>(workers.size());
  if (seconds < kShortestStretch) stretchLength = std::min(kMostAddresses, 2 * stretchLength);
  if (seconds > kLongestStretch) stretchLength = std::max(fewest, stretchLength / 2);
}

// In block order, on the run's thread: the display texts of the log entries. What else the
// address hands over is decided by whichever worker reads for it (Start).
void PreparedResults::Plan(long index, Entry& entry) {
  const AddressDirNode& address = directory[static_cast<std::size_t>(index)];
  entry.logged = wants.log && shownTexts.HasEntry(index);
  if (!entry.logged) return;
  entry.shown = shownTexts.Want(index);
  entry.partnerShown = shownTexts.Want(address.duplicateOf);
}

void PreparedResults::Start(long index, Entry& entry) {
  entry.readable = true;
  entry.textsReadable = true;
  entry.partnerRemoved = false;
  entry.textAt = 0;
  entry.textSize = 0;
  entry.words.clear();
  entry.heldWords.clear();
  entry.ratio = 0;
  entry.logEntryAt = 0;
  entry.logEntrySize = 0;
  entry.logEntryMade = false;
  const AddressDirNode& address = directory[static_cast<std::size_t>(index)];
  // Entries beyond the end of an input that shrank after it was counted hold no address.
  if (!address.holdsAddress) {
    entry.hands = false;
  } else if (address.duplicateOf < 0) {
    entry.hands = wants.kept;
  } else {
    entry.hands = entry.logged || wants.removed;
    // The partner lies anywhere in the block: looked at here, on a worker, not on the run's
    // thread as each address is handed over.
    entry.partnerRemoved =
        directory[static_cast<std::size_t>(address.duplicateOf)].duplicateOf == index;
  }
}

void PreparedResults::ReadResultText(Worker& worker, Stretch& stretch, long index) {
  Entry& entry = stretch.EntryOf(index);
  Start(index, entry);
  std::string& texts = stretch.RunOf(stretch.texts, index);
  const bool removed = directory[static_cast<std::size_t>(index)].duplicateOf >= 0;
  if (!entry.hands || !(removed ? wants.removedText : wants.keptText)) return;
  entry.readable = worker.source->FetchResultText(InBlock(index), worker.text);
  entry.textAt = static_cast<std::uint32_t>(texts.size());
  entry.textSize = static_cast<std::uint32_t>(worker.text.size());
  texts.append(worker.text);
}

void PreparedResults::ReadShownText(Worker& worker, std::size_t k) {
  ShownTexts::Slot& slot = shownTexts.SlotToRead(k);
  slot.readable = worker.source->FetchText(InBlock(shownTexts.AddressToRead(k)),
                                           DbfFetchMode::DF_WHOLE_RECORD, slot.text);
}

void PreparedResults::FindSharedWords(Worker& worker, Stretch& stretch, long index) {
  Entry& entry = stretch.EntryOf(index);
  std::string& logEntries = stretch.RunOf(stretch.logEntries, index);
  if (!entry.logged) return;
  entry.textsReadable =
      shownTexts.Text(entry.shown).readable && shownTexts.Text(entry.partnerShown).readable;
  if (!entry.textsReadable) return;
  const PairWords::Views views =
      pairWords.Find(*worker.source, index, directory[static_cast<std::size_t>(index)].duplicateOf,
                     shownTexts.Text(entry.shown).text, shownTexts.Text(entry.partnerShown).text,
                     worker.buffers, entry.words, entry.ratio);
  // Views into the thread's lists last only until its next entry: the entry holds a copy.
  if (views == PairWords::Views::kThread) HoldWords(entry);
  if (!formatter) return;
  entry.logEntryAt = static_cast<std::uint32_t>(logEntries.size());
  formatter->FormatLogEntry(RemovedOf(stretch, index), logEntries);
  entry.logEntrySize = static_cast<std::uint32_t>(logEntries.size() - entry.logEntryAt);
  entry.logEntryMade = true;
}

void PreparedResults::HoldWords(Entry& entry) {
  entry.heldWords.clear();
  for (const std::string_view word : entry.words) entry.heldWords.append(word);
  std::size_t at = 0;
  for (std::string_view& word : entry.words) {
    word = std::string_view(entry.heldWords).substr(at, word.size());
    at += word.size();
  }
}

RemovedAddress PreparedResults::RemovedOf(Stretch& stretch, long index) const {
  const Entry& entry = stretch.EntryOf(index);
  RemovedAddress removed;
  const long partner = directory[static_cast<std::size_t>(index)].duplicateOf;
  removed.index = index;
  removed.partnerIndex = partner;
  removed.recordNumber = source.RecordNumber(InBlock(index));
  removed.partnerRecordNumber = source.RecordNumber(InBlock(partner));
  removed.partnerRemoved = entry.partnerRemoved;
  removed.logged = entry.logged;
  removed.resultText = stretch.ResultText(index);
  if (entry.logged) {
    if (!entry.logEntryMade && entry.textsReadable) {
      removed.displayText = shownTexts.Text(entry.shown).text;
      removed.partnerDisplayText = shownTexts.Text(entry.partnerShown).text;
    }
    removed.words = entry.words;
    removed.ratio = entry.ratio;
  }
  if (entry.logEntryMade) removed.logEntry = stretch.LogEntry(index);
  return removed;
}

// The entries were written on other workers: the ones a few addresses on are asked for ahead.
void PreparedResults::LoadAhead(Stretch& stretch, long index) {
  if (index + kLoadedAhead < stretch.end)
    __builtin_prefetch(&stretch.EntryOf(index + kLoadedAhead));
}

Written PreparedResults::Hand(long index, ResultSink& sink) {
  Stretch& stretch = stretches[handed];
  LoadAhead(stretch, index);
  const Entry& entry = stretch.EntryOf(index);
  if (!entry.hands) return Written::kDone;
  if (!entry.readable) return Written::kUnreadable;
  if (directory[static_cast<std::size_t>(index)].duplicateOf < 0) {
    return SinkResult(
        sink.Kept(index, source.RecordNumber(InBlock(index)), stretch.ResultText(index)));
  }
  if (entry.logged && !entry.textsReadable) return Written::kUnreadable;
  return SinkResult(sink.Removed(RemovedOf(stretch, index)));
}
