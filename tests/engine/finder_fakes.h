#pragma once

// Stand-ins for the four parts a DuplicateFinder talks to, so that the engine can be run without
// a window or a file: a source holding its addresses as texts, a reviewer answering from a
// queue, and a sink and an observer that record every call. FinderRig puts them together with
// the options of a run.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/address_source.h"
#include "engine/block_word_index.h"
#include "engine/duplicate_finder.h"
#include "engine/exclusion_list.h"
#include "engine/result_sink.h"
#include "engine/reviewer.h"
#include "engine/run_observer.h"
#include "engine/run_options.h"
#include "engine/words.h"

namespace finder_fakes {

// An input of one-line addresses. Words are cut by the project's word rule and entered through
// the block's word index, which decides the exclusions as it does for the real sources. Every
// address is given back with a line feed after it, as a text source shows it.
class FakeSource : public AddressSource {
 public:
  explicit FakeSource(std::vector<std::string> addresses = {}) : addresses(std::move(addresses)) {}

  std::int32_t AddressCount() const override {
    return countedAs ? *countedAs : static_cast<std::int32_t>(addresses.size());
  }
  bool StartRun() override {
    ++runsStarted;
    return startable;
  }
  bool BeginBlock(std::int64_t first, std::int32_t count) override {
    blocksBegun.push_back({first, count});
    blockFirst = first;
    return static_cast<int>(blocksBegun.size()) != failingBlock;
  }
  bool FetchWords(std::int32_t index, WordCollector& words, int& wordCount) override {
    if (!Holds(index)) return false;
    wordCount = 0;
    for (const std::string& word : StrToWordList(TextOf(index), {})) {
      wordCount += words.Add(word, index);
    }
    return true;
  }
  bool FetchText(std::int32_t index, DbfFetchMode, std::string& text) override {
    if (shownTextDelay.count() > 0) std::this_thread::sleep_for(shownTextDelay);
    if (!Holds(index) || unreadableShown.count(Position(index)) != 0) return false;
    text = TextOf(index);
    return true;
  }
  bool FetchResultText(std::int32_t index, std::string& text) override {
    if (!Holds(index) || unreadableResults.count(Position(index)) != 0) return false;
    text = "<" + addresses[Position(index)] + ">";
    return true;
  }
  // Copies of this source as it stands, which read the same texts on any thread.
  std::vector<std::unique_ptr<AddressSource>> TextReaders(int count) override {
    std::vector<std::unique_ptr<AddressSource>> readers;
    for (int k = 0; k < count && givesTextReaders; ++k) {
      readers.push_back(std::make_unique<FakeSource>(*this));
    }
    textReadersGiven += static_cast<int>(readers.size());
    return readers;
  }
  long RecordNumber(std::int32_t index) const override {
    const std::size_t at = Position(index);
    return at < recordNumbers.size() ? recordNumbers[at] : static_cast<long>(at) + 1;
  }
  bool IsDeleted(std::int32_t index) override { return deleted.count(Position(index)) != 0; }
  void Undelete(std::int32_t index) override {
    undeleted.push_back(RecordNumber(index));
    deleted.erase(Position(index));
  }

  std::vector<std::string> addresses;
  // What the counting pass said, when the input shrank after it.
  std::optional<std::int32_t> countedAs;
  bool startable = true;
  int failingBlock = 0;             // 1-based BeginBlock call that fails; 0 for none
  std::vector<long> recordNumbers;  // by input position; position + 1 where missing
  std::set<std::size_t> deleted;    // input positions of records marked deleted
  // Input positions whose display text, or result text, can no longer be read.
  std::set<std::size_t> unreadableShown, unreadableResults;
  bool givesTextReaders = true;
  // How long reading a display text takes, so that a stop comes while texts are being read.
  std::chrono::microseconds shownTextDelay{0};

  int runsStarted = 0;
  std::vector<std::pair<std::int64_t, std::int32_t>> blocksBegun;
  std::vector<long> undeleted;  // record numbers
  int textReadersGiven = 0;

 private:
  std::size_t Position(std::int32_t index) const {
    return static_cast<std::size_t>(blockFirst + index);
  }
  bool Holds(std::int32_t index) const { return index >= 0 && Position(index) < addresses.size(); }
  std::string TextOf(std::int32_t index) const { return addresses[Position(index)] + "\n"; }

  std::int64_t blockFirst = 0;
};

// Answers the pairs from a queue, in order; `otherwise` answers once the queue is empty, and
// without it an unexpected pair fails the test.
class ScriptedReviewer : public Reviewer {
 public:
  ReviewAnswer Decide(const DuplicatePair& pair) override {
    seen.push_back(pair);
    if (onDecide) onDecide(pair);
    if (!answers.empty()) {
      const ReviewAnswer answer = answers.front();
      answers.pop_front();
      return answer;
    }
    if (otherwise) return *otherwise;
    ADD_FAILURE() << "no answer for the pair " << pair.first << ", " << pair.second;
    return {};
  }
  void ScanEnded() override { ++scansEnded; }

  // The pairs seen, as indexes within their block.
  std::vector<std::pair<long, long>> Pairs() const {
    std::vector<std::pair<long, long>> pairs;
    for (const DuplicatePair& pair : seen) pairs.push_back({pair.first, pair.second});
    return pairs;
  }

  std::deque<ReviewAnswer> answers;
  std::optional<ReviewAnswer> otherwise;
  std::function<void(const DuplicatePair&)> onDecide;
  std::vector<DuplicatePair> seen;
  int scansEnded = 0;
};

inline ReviewAnswer Answer(Decision decision, DupPrefMode mode = DupPrefMode::DP_MANUAL) {
  return {decision, mode};
}

struct KeptAddress {
  long index;
  long recordNumber;
  std::string resultText;
};

// A removed address as the sink was handed it, its texts and words copied.
struct RecordedRemoval {
  explicit RecordedRemoval(const RemovedAddress& address)
      : index(address.index),
        partnerIndex(address.partnerIndex),
        recordNumber(address.recordNumber),
        resultText(address.resultText),
        partnerRecordNumber(address.partnerRecordNumber),
        partnerRemoved(address.partnerRemoved),
        logged(address.logged),
        displayText(address.displayText),
        partnerDisplayText(address.partnerDisplayText),
        words(address.words.begin(), address.words.end()),
        ratio(address.ratio) {}
  long index, partnerIndex, recordNumber;
  std::string resultText;
  long partnerRecordNumber;
  bool partnerRemoved, logged;
  std::string displayText, partnerDisplayText;
  std::vector<std::string> words;
  float ratio;
};

// Records every call. `events` tells them in order, one word each: "K3" kept record 3,
// "R2>1" record 2 removed in favour of record 1 ("R2>1L" with its log entry due), "|" the end
// of a block.
class RecordingSink : public ResultSink {
 public:
  bool WantsKept() const override { return wantsKept; }
  bool WantsRemovedText() const override { return wantsRemovedText; }
  bool WantsLog() const override { return wantsLog; }
  bool Kept(long index, long recordNumber, std::string_view resultText) override {
    kept.push_back({index, recordNumber, std::string(resultText)});
    return Record("K" + std::to_string(recordNumber));
  }
  bool Removed(const RemovedAddress& address) override {
    removed.emplace_back(address);
    if (address.logged) {
      std::string entry;
      if (address.logEntry) {
        entry = *address.logEntry;
        ++entriesMadeAhead;
      } else {
        FormatLogEntry(address, entry);
      }
      logEntries.push_back(entry);
    }
    return Record("R" + std::to_string(address.recordNumber) + ">" +
                  std::to_string(address.partnerRecordNumber) + (address.logged ? "L" : ""));
  }
  bool FormatsLogEntries() const override { return formatsAhead; }
  // Everything a log entry shows.
  void FormatLogEntry(const RemovedAddress& address, std::string& into) const override {
    into += std::to_string(address.recordNumber) + (address.partnerRemoved ? "&" : ">") +
            std::to_string(address.partnerRecordNumber) + " " + std::to_string(address.ratio) +
            " [" + std::string(address.displayText) + "|" +
            std::string(address.partnerDisplayText) + "]";
    for (const std::string_view word : address.words) into += " " + std::string(word);
  }
  bool EndBlock() override { return Record("|"); }
  bool CommonWords(const std::vector<std::string>& words) override {
    std::string named = "C";
    for (const std::string& word : words) named += ":" + word;
    return Record(named);
  }

  // Kept apart from `events`, with how many events came before it.
  bool PairsFound(const PairsByTenth& pairs, int threshold) override {
    pairsFound.push_back({pairs, threshold, events.size()});
    return true;
  }

  std::string Events() const {
    std::string all;
    for (const std::string& event : events) all += (all.empty() ? "" : " ") + event;
    return all;
  }

  bool wantsKept = true;
  bool wantsRemovedText = true;
  bool wantsLog = true;
  bool formatsAhead = false;            // FormatsLogEntries
  std::vector<std::string> logEntries;  // made ahead or here, as FormatLogEntry makes them
  int entriesMadeAhead = 0;
  int failingCall = 0;  // 1-based call that reports a failed write; 0 for none

  std::vector<std::string> events;
  std::vector<KeptAddress> kept;
  std::vector<RecordedRemoval> removed;
  struct PairsFoundCall {
    PairsByTenth pairs;
    int threshold;
    std::size_t eventsBefore;
  };
  std::vector<PairsFoundCall> pairsFound;

 private:
  bool Record(const std::string& event) {
    events.push_back(event);
    return static_cast<int>(events.size()) != failingCall;
  }
};

// Records every call; `onDrain` runs at each drain, after it is counted.
class RecordingObserver : public RunObserver {
 public:
  struct Progress {
    RunPhase phase;
    float fraction;
    int entered;  // how many phases had been entered when it came
  };

  void EnterPhase(RunPhase phase) override {
    phases.push_back(phase);
    current = phase;
  }
  void PhaseProgress(RunPhase phase, float fraction) override {
    progress.push_back({phase, fraction, static_cast<int>(phases.size())});
  }
  void OverallProgress(float fraction) override { overall.push_back(fraction); }
  void NextBlock() override { ++blocksStarted; }
  void DuplicateFound() override { ++duplicates; }
  void Failed(RunFailure failure) override { failures.push_back(failure); }
  void Yield() override { ++yields; }
  void Drain() override {
    drainPhases.push_back(current);
    if (onDrain) onDrain(static_cast<int>(drainPhases.size()));
  }

  int Drains() const { return static_cast<int>(drainPhases.size()); }

  // Stops the finder at the n-th drain (1-based).
  void StopAtDrain(DuplicateFinder& finder, int n) {
    onDrain = [&finder, n](int drain) {
      if (drain == n) finder.Stop();
    };
  }

  std::vector<RunPhase> phases;
  std::vector<Progress> progress;
  std::vector<float> overall;
  std::vector<RunPhase> drainPhases;  // the phase each drain came in
  std::vector<RunFailure> failures;
  int blocksStarted = 0;
  int duplicates = 0;
  int yields = 0;
  std::function<void(int drain)> onDrain;

 private:
  RunPhase current = RunPhase::kBuildingIndex;
};

// A finder over fakes. Set the options, the exclusions and the fakes, then Finder() builds it
// (once) and Run() runs it.
struct FinderRig {
  explicit FinderRig(std::vector<std::string> addresses = {}) : source(std::move(addresses)) {
    options.threshold = 50;
    options.removalMode = DupPrefMode::DP_MANUAL;
    options.blockSize = 4;
    // The whole list goes through its own search however short the list, so that the tests
    // of it reach that search and not the hit matrix.
    options.wholeListMatrixMost = 0;
  }

  DuplicateFinder& Finder() {
    if (!finder) {
      finder =
          std::make_unique<DuplicateFinder>(options, &exclusions, source, reviewer, sink, observer);
    }
    return *finder;
  }
  void Run() { Finder().Run(); }

  RunOptions options;
  ExclusionList exclusions;
  FakeSource source;
  ScriptedReviewer reviewer;
  RecordingSink sink;
  RecordingObserver observer;
  std::unique_ptr<DuplicateFinder> finder;
};

}  // namespace finder_fakes
