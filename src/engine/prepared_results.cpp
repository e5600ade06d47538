// The results of a block worked out ahead a stretch at a time, on every worker where there are
// several, and handed to the sink in order on the run's thread.

#include "engine/prepared_results.h"

#include <algorithm>
#include <chrono>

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

std::int32_t InBlock(long index) { return static_cast<std::int32_t>(index); }

Written SinkResult(bool written) { return written ? Written::kDone : Written::kFailed; }

}  // namespace

PreparedResults::PreparedResults(const PairWords& pairWords, AddressSource& source,
                                 const ResultSink& sink, WorkerPool* pool, long count)
    : pairWords(pairWords),
      directory(pairWords.directory),
      source(source),
      wants{sink.WantsKept(), sink.WantsKeptText(), sink.WantsRemoved(), sink.WantsRemovedText(),
            sink.WantsLog()},
      formatter(sink.FormatsLogEntries() ? &sink : nullptr) {
  if (wants.log) shownTexts.CountEntries(directory, count);
  StartWorkers(pool);
  stretchLength = kFewestPerWorker * static_cast<long>(workers.size());
}

PreparedResults::~PreparedResults() = default;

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
// address hands over, the texts read and the shared words then on every worker.
long PreparedResults::PrepareFrom(long from, long to) {
  const auto start = std::chrono::steady_clock::now();
  shownTexts.EndStretch();
  first = from;
  end = std::min(to, from + stretchLength);
  const long addresses = end - first;
  entries.resize(static_cast<std::size_t>(addresses));
  for (long i = first; i < end; ++i) Plan(i, EntryOf(i));
  const auto texts = static_cast<long>(shownTexts.ToRead());
  ShareOut(addresses + texts, [this, addresses](Worker& worker, long k) {
    if (k < addresses) {
      ReadResultText(worker, first + k);
    } else {
      ReadShownText(worker, static_cast<std::size_t>(k - addresses));
    }
  });
  if (wants.log) {
    ShareOut(addresses, [this](Worker& worker, long k) { FindSharedWords(worker, first + k); });
  }
  StretchLength(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  return end;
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
  entry.logged = wants.log && HasLogEntry(directory, index);
  if (!entry.logged) return;
  entry.shown = shownTexts.Want(index);
  entry.partnerShown = shownTexts.Want(address.duplicateOf);
}

void PreparedResults::Start(long index, Entry& entry) {
  entry.readable = true;
  entry.resultText.clear();
  entry.words.clear();
  entry.heldWords.clear();
  entry.ratio = 0;
  entry.logEntry.clear();
  entry.logEntryMade = false;
  const AddressDirNode& address = directory[static_cast<std::size_t>(index)];
  // Entries beyond the end of an input that shrank after it was counted hold no address.
  if (!address.holdsAddress) {
    entry.hands = false;
  } else if (address.duplicateOf < 0) {
    entry.hands = wants.kept;
  } else {
    entry.hands = entry.logged || wants.removed;
  }
}

void PreparedResults::ReadResultText(Worker& worker, long index) {
  Entry& entry = EntryOf(index);
  Start(index, entry);
  const bool removed = directory[static_cast<std::size_t>(index)].duplicateOf >= 0;
  if (!entry.hands || !(removed ? wants.removedText : wants.keptText)) return;
  entry.readable = worker.source->FetchResultText(InBlock(index), entry.resultText);
}

void PreparedResults::ReadShownText(Worker& worker, std::size_t k) {
  ShownTexts::Slot& slot = shownTexts.SlotToRead(k);
  slot.readable = worker.source->FetchText(InBlock(shownTexts.AddressToRead(k)),
                                           DbfFetchMode::DF_WHOLE_RECORD, slot.text);
}

void PreparedResults::FindSharedWords(Worker& worker, long index) {
  Entry& entry = EntryOf(index);
  if (!entry.logged || !shownTexts.Text(entry.shown).readable ||
      !shownTexts.Text(entry.partnerShown).readable) {
    return;
  }
  const PairWords::Views views =
      pairWords.Find(*worker.source, index, directory[static_cast<std::size_t>(index)].duplicateOf,
                     shownTexts.Text(entry.shown).text, shownTexts.Text(entry.partnerShown).text,
                     worker.buffers, entry.words, entry.ratio);
  // Views into the thread's lists last only until its next entry: the entry holds a copy.
  if (views == PairWords::Views::kThread) HoldWords(entry);
  if (!formatter) return;
  formatter->FormatLogEntry(RemovedOf(index, entry), entry.logEntry);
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

// The workers take `count` items a few at a time until none is left, so that they finish
// together however unequal the items.
void PreparedResults::ShareOut(long count, const std::function<void(Worker&, long)>& task) {
  if (!pool) {
    for (long k = 0; k < count; ++k) task(workers.front(), k);
    return;
  }
  pool->RunOnItems(static_cast<std::size_t>(count), kTaken, [&](int w, std::size_t k) {
    task(workers[static_cast<std::size_t>(w)], static_cast<long>(k));
  });
}

RemovedAddress PreparedResults::RemovedOf(long index, const Entry& entry) const {
  RemovedAddress removed;
  const long partner = directory[static_cast<std::size_t>(index)].duplicateOf;
  removed.index = index;
  removed.partnerIndex = partner;
  removed.recordNumber = source.RecordNumber(InBlock(index));
  removed.partnerRecordNumber = source.RecordNumber(InBlock(partner));
  removed.partnerRemoved = directory[static_cast<std::size_t>(partner)].duplicateOf == index;
  removed.logged = entry.logged;
  removed.resultText = entry.resultText;
  if (entry.logged) {
    const ShownTexts::Slot& shown = shownTexts.Text(entry.shown);
    const ShownTexts::Slot& partnerShown = shownTexts.Text(entry.partnerShown);
    if (shown.readable && partnerShown.readable) {
      removed.displayText = shown.text;
      removed.partnerDisplayText = partnerShown.text;
    }
    removed.words = entry.words;
    removed.ratio = entry.ratio;
  }
  if (entry.logEntryMade) removed.logEntry = &entry.logEntry;
  return removed;
}

Written PreparedResults::Hand(long index, ResultSink& sink) {
  const Entry& entry = EntryOf(index);
  if (!entry.hands) return Written::kDone;
  if (!entry.readable) return Written::kUnreadable;
  if (directory[static_cast<std::size_t>(index)].duplicateOf < 0)
    return SinkResult(sink.Kept(index, source.RecordNumber(InBlock(index)), entry.resultText));
  if (entry.logged &&
      (!shownTexts.Text(entry.shown).readable || !shownTexts.Text(entry.partnerShown).readable)) {
    return Written::kUnreadable;
  }
  return SinkResult(sink.Removed(RemovedOf(index, entry)));
}
