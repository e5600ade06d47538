#pragma once

#include <cstdint>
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
// Where the sink also makes its log entries ahead (ResultSink::FormatsLogEntries), the handing
// over no longer needs the display texts: while the run's thread hands one stretch to the sink,
// the other workers work out the next one, so that the two stretches' work overlaps.
//
// The workers read the directory and the search's words and write only what is theirs: their
// source, their buffers and the results of the addresses they take.
class PreparedResults {
 public:
  // For the block's `count` addresses, read through `source`, their shared words from
  // `pairWords`; `pool` may be null.
  PreparedResults(const PairWords& pairWords, AddressSource& source, const ResultSink& sink,
                  WorkerPool* pool, long count);
  // Waits for a stretch still being worked out.
  ~PreparedResults();
  PreparedResults(const PreparedResults&) = delete;
  PreparedResults& operator=(const PreparedResults&) = delete;

  // Works out the results of a stretch of addresses from `first` on, before `end`, in place of
  // the last stretch's (or takes the stretch worked out ahead from there); returns where it
  // ends.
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
    bool readable = true;                        // its result text
    bool textsReadable = true;                   // both display texts, when logged
    bool partnerRemoved = false;                 // a removed address's partner went in its favour
    std::uint32_t textAt = 0, textSize = 0;      // the result text, in its run's (Stretch::texts)
    std::int32_t shown = -1, partnerShown = -1;  // display texts (ShownTexts slots)
    std::vector<std::string_view> words;         // shared, when logged
    std::string heldWords;                       // the words' bytes, where the search keeps none
    float ratio = 0;
    // The log entry, made ahead where the sink makes its entries so, in its run's
    // (Stretch::logEntries).
    std::uint32_t logEntryAt = 0, logEntrySize = 0;
    bool logEntryMade = false;
  };
  // Consecutive addresses, and what each hands over. The result texts of each run of addresses
  // that one worker takes lie one after the other, so that the run's thread hands them over
  // from memory that it reads in order, not from a string of each address on other workers.
  struct Stretch {
    long first = 0, end = 0;
    std::vector<Entry> entries;
    std::vector<std::string> texts, logEntries;  // by run of addresses
    Entry& EntryOf(long index) { return entries[static_cast<std::size_t>(index - first)]; }
    // The run's texts or log entries, emptied for the run's first address.
    std::string& RunOf(std::vector<std::string>& runs, long index);
    std::string_view ResultText(long index);
    std::string_view LogEntry(long index);
    std::string_view InRun(const std::vector<std::string>& runs, long index, std::uint32_t at,
                           std::uint32_t size) const;
  };
  struct Worker {
    explicit Worker(AddressSource* source) : source(source) {}
    AddressSource* source;
    PairWords::Buffers buffers;
    std::string text;  // the result text being read
  };
  struct SharedWork;

  void StartWorkers(WorkerPool* pool);
  // On the run's thread, in block order: the stretch's addresses and the display texts their
  // log entries show.
  void Plan(Stretch& stretch, long from, long to);
  void Plan(long index, Entry& entry);
  // Works the planned stretch out on every worker, this thread's too.
  void WorkOut(Stretch& stretch);
  // One worker's part of a stretch, shared with the others that work it out.
  void WorkOutOn(Worker& worker, Stretch& stretch, SharedWork& shared);
  // Plans the stretch after the one to be handed and starts working it out on the other
  // workers; FinishAhead waits for them and makes it the one to hand.
  void StartAhead(long from, long to);
  void FinishAhead();
  void Start(long index, Entry& entry);
  // Item k of the stretch's reading: its addresses' result texts, then its display texts.
  void ReadItem(Worker& worker, Stretch& stretch, long k);
  void ReadResultText(Worker& worker, Stretch& stretch, long index);
  void ReadShownText(Worker& worker, std::size_t k);
  void FindSharedWords(Worker& worker, Stretch& stretch, long index);
  static void HoldWords(Entry& entry);
  // The removed address `index` as the sink takes it; its display texts only while its log
  // entry is still to be made.
  RemovedAddress RemovedOf(Stretch& stretch, long index) const;
  static void LoadAhead(Stretch& stretch, long index);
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
  Stretch stretches[2];
  int handed = 0;                     // the stretch handed to the sink
  std::unique_ptr<SharedWork> ahead;  // while the other is worked out
  long stretchLength;
};
