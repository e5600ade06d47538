#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/pair_words.h"
#include "engine/shown_texts.h"

class AddressDirNodeDynaArray;
class AddressSource;
class ResultSink;
struct RemovedAddress;
class WorkerPool;

// What became of one address's results.
enum class Written { kDone, kUnreadable, kFailed };

// The results of a block's addresses, worked out a stretch of addresses at a time before they
// go to the sink in block order: the result texts and the display texts read from the input,
// and each log entry's shared words and ratio. Where the run has a pool of workers and the
// source gives a text reader for each (AddressSource::TextReaders), a stretch is shared out
// over all of them; otherwise it is worked out on the run's thread, by the same code. Only the
// stretch's results are held, and a stretch is as long as keeps it to a moment, so that the
// run's drains between the addresses it hands over stay frequent.
//
// The workers read the directory and the search's words and write only what is theirs: their
// source, their buffers and the results of the addresses they take.
class PreparedResults {
 public:
  // For the block's `count` addresses, read through `source`, their shared words from
  // `pairWords`; `pool` may be null.
  PreparedResults(const PairWords& pairWords, AddressSource& source, const ResultSink& sink,
                  WorkerPool* pool, long count);
  ~PreparedResults();
  PreparedResults(const PreparedResults&) = delete;
  PreparedResults& operator=(const PreparedResults&) = delete;

  // Works out the results of a stretch of addresses from `first` on, before `end`, in place of
  // the last stretch's; returns where it ends.
  long PrepareFrom(long first, long end);
  // Hands address `index` of the stretch to the sink, as worked out.
  Written Hand(long index, ResultSink& sink);

 private:
  // What the sink takes, asked once.
  struct Wants {
    bool kept, keptText, removed, removedText, log;
  };
  // What one address hands over.
  struct Entry {
    bool hands = false;  // something goes to the sink
    bool logged = false;
    bool readable = true;  // its result text
    std::string resultText;
    std::int32_t shown = -1, partnerShown = -1;  // display texts (ShownTexts slots)
    std::vector<std::string_view> words;         // shared, when logged
    std::string heldWords;                       // the words' bytes, where the search keeps none
    float ratio = 0;
    std::string logEntry;  // made ahead where the sink makes its entries so
    bool logEntryMade = false;
  };
  struct Worker {
    explicit Worker(AddressSource* source) : source(source) {}
    AddressSource* source;
    PairWords::Buffers buffers;
  };

  void StartWorkers(WorkerPool* pool);
  void Plan(long index, Entry& entry);
  void Start(long index, Entry& entry);
  void ReadResultText(Worker& worker, long index);
  void ReadShownText(Worker& worker, std::size_t k);
  void FindSharedWords(Worker& worker, long index);
  static void HoldWords(Entry& entry);
  // The removed address `index` as the sink takes it; its display texts only once read.
  RemovedAddress RemovedOf(long index, const Entry& entry) const;
  void ShareOut(long count, const std::function<void(Worker&, long)>& task);
  Entry& EntryOf(long index) { return entries[static_cast<std::size_t>(index - first)]; }
  void StretchLength(double seconds);

  PairWords pairWords;
  const AddressDirNodeDynaArray& directory;
  AddressSource& source;
  Wants wants;
  const ResultSink* formatter;  // the sink, where it makes its log entries ahead
  WorkerPool* pool = nullptr;   // when there is a worker for each of its threads
  std::vector<std::unique_ptr<AddressSource>> readers;
  std::vector<Worker> workers;
  ShownTexts shownTexts;
  std::vector<Entry> entries;  // of the stretch
  long first = 0, end = 0;
  long stretchLength;
};
