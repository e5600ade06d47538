#include "sources/split_count.h"

#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "sources/blank_line_count.h"
#include "sources/buffered_chars.h"
#include "sources/char_classes.h"
#include "sources/text_reader.h"

namespace {

using source_chars::BlankLineState;
using source_chars::BufferedChars;
using source_chars::CharKind;
using source_chars::CharTable;
using source_chars::CountedKind;

// Every this many addresses of a stretch, where one starts is noted.
constexpr std::int32_t kStartSample = 32;
// A walk from a noted start reads a few addresses: a small buffer serves it.
constexpr std::size_t kWalkBuffer = 4096;

// One stretch of the file and what its count found.
struct Stretch {
  std::unique_ptr<TextReader> reader;
  std::int64_t start = 0;  // where the count is known: 0, or just behind an address's end
  bool found = false;      // the cut found such a place
  std::int32_t ended = 0;  // addresses that end in the stretch
  // Where every kStartSample-th address that starts in the stretch starts (the first, the
  // 1 + kStartSample-th, ...), and how many start in it. Which of them begin blocks is known
  // only once the stretches before are counted; from the sample before a block's first address
  // a short walk finds where it starts (BlockStartsOf), so that the count holds a few bytes
  // for every hundred addresses, not a number for each.
  std::vector<std::int64_t> sampledStarts;
  std::int32_t started = 0;
  BlankLineState state;
  bool invalidUtf8 = false;
  bool failed = false;
  std::int64_t garbage = 0;
};

// Runs work(k) for k from 0 to count - 1, each on a thread of its own where one can be had
// (else on this one), and returns once all are done.
template <typename Work>
void OnThreads(std::size_t count, const Work& work) {
  std::vector<std::thread> threads;
  for (std::size_t k = 1; k < count; ++k) {
    try {
      threads.emplace_back(work, k);
    } catch (const std::system_error&) {
      work(k);
    }
  }
  if (count > 0) work(0);
  for (std::thread& thread : threads) thread.join();
}

// Moves the reader just behind the first line end at or after where it stands (both bytes of a
// CR LF), so that a line starts there; false at the end or at `before`.
bool SkipToLineStart(TextReader& reader, std::int64_t before) {
  while (reader.Tell() < before) {
    const int byte = reader.NextRawByte();
    if (byte == TextReader::kEnd) return false;
    if (byte == '\n') return true;
    if (byte != '\r') continue;
    if (reader.PeekRawByte() == '\n') reader.NextRawByte();
    return true;
  }
  return false;
}

// The first place at or after `from` where the count is known whatever came before: just
// behind the line end of a blank line that follows a line with a word. The word ends at its
// line end at the latest, and no address ends between it and the first blank line after it.
// None when there is no such place before `before`.
std::optional<std::int64_t> FindRestart(TextReader& reader, const CharTable& classes,
                                        std::int64_t from, std::int64_t before) {
  if (!reader.Seek(from) || !SkipToLineStart(reader, before)) return std::nullopt;
  BufferedChars chars(reader, classes);
  bool wordLineSeen = false;
  bool lineHasWord = false;
  bool lineBlank = true;
  while (chars.Position() < before) {
    const int c = chars.Next();
    if (c == TextReader::kEnd) return std::nullopt;
    const std::optional<CharKind> kind = CountedKind(chars, classes, c);
    if (!kind) return std::nullopt;
    if (*kind == CharKind::kWord) {
      lineHasWord = true;
      lineBlank = false;
    } else if (*kind == CharKind::kPunct) {
      lineBlank = false;
    } else if (*kind == CharKind::kLineEnd) {
      if (lineBlank && wordLineSeen) return chars.Position();
      wordLineSeen = wordLineSeen || lineHasWord;
      lineHasWord = false;
      lineBlank = true;
    }
  }
  return std::nullopt;
}

// Counts the stretch up to `end` (the next stretch's start; the end of the file for the last).
// Every start is noted when block starts are wanted; one at `end` is the next stretch's.
void CountStretch(Stretch& stretch, const CharTable& classes, bool first, bool last,
                  std::int64_t end, bool wantStarts) {
  TextReader& reader = *stretch.reader;
  if (!reader.Seek(stretch.start)) {
    stretch.failed = true;
    return;
  }
  reader.ClearGarbageCount();
  if (!last) reader.StopAt(end);
  stretch.state = first ? BlankLineState{} : BlankLineState::AfterAnEnd();
  struct Noting {
    Stretch& stretch;
    bool wantStarts;
    bool last;
    std::int64_t end;
    bool BeforeRead() { return true; }
    bool Ended() {
      ++stretch.ended;
      return wantStarts;
    }
    void Started(std::int64_t position) {
      if (!last && position >= end) return;
      if (stretch.started % kStartSample == 0) stretch.sampledStarts.push_back(position);
      ++stretch.started;
    }
  } noting{stretch, wantStarts, last, end};
  BufferedChars chars(reader, classes);
  stretch.invalidUtf8 = !CountBlankLineAddresses(chars, classes, stretch.state, noting);
  chars.Sync();
  stretch.garbage = reader.GarbageCount();
  stretch.failed = reader.Failed();
}

// The stretches whose cut found its place, in file order: each starts behind the one before.
std::vector<Stretch*> Placed(std::vector<Stretch>& stretches) {
  std::vector<Stretch*> placed;
  for (Stretch& stretch : stretches) {
    if (!stretch.found) continue;
    if (!placed.empty() && stretch.start <= placed.back()->start) continue;
    placed.push_back(&stretch);
  }
  return placed;
}

// Walks from the address that starts at `from` and puts where each address `steps[i]` after it
// starts into `starts`, `steps` ascending; false where the walk cannot get there.
bool WalkToStarts(TextReader& reader, const CharTable& classes, std::int64_t from,
                  const std::vector<std::int32_t>& steps, std::vector<std::int64_t>& starts) {
  if (steps.size() == 1 && steps[0] == 0) {
    starts.push_back(from);
    return true;
  }
  if (!reader.Seek(from)) return false;
  struct Walking {
    const std::vector<std::int32_t>& steps;
    std::vector<std::int64_t>& starts;
    std::size_t next = 0;
    std::int32_t met = 0;
    bool BeforeRead() const { return next < steps.size(); }
    bool Ended() const { return true; }
    void Started(std::int64_t position) {
      if (next < steps.size() && met == steps[next]) {
        starts.push_back(position);
        ++next;
      }
      ++met;
    }
  } walking{steps, starts};
  BufferedChars chars(reader, classes);
  BlankLineState state = BlankLineState::AfterAnEnd();
  CountBlankLineAddresses(chars, classes, state, walking);
  return walking.next == steps.size();
}

// The starts of the stretch's addresses that begin blocks, its first address being the input's
// address `first`; false where a walk did not find one. Each noted start's addresses are walked
// once at most, for all the block starts among them.
bool BlockStartsOf(const Stretch& stretch, const std::string& path, const CharTable& classes,
                   bool utf8, std::int64_t first, std::int32_t blockSize,
                   std::vector<std::int64_t>& starts) {
  const std::int64_t end = first + stretch.started;
  std::int64_t address = (first + blockSize - 1) / blockSize * blockSize;
  if (address >= end) return true;
  const std::unique_ptr<TextReader> reader = TextReader::Open(path, kWalkBuffer);
  if (!reader) return false;
  reader->PassHighBytes(utf8);
  std::vector<std::int32_t> steps;
  while (address < end) {
    const std::int64_t sample = (address - first) / kStartSample;
    const std::int64_t sampleFirst = first + sample * kStartSample;
    const std::int64_t sampleEnd = std::min(end, sampleFirst + kStartSample);
    steps.clear();
    for (; address < sampleEnd; address += blockSize) {
      steps.push_back(static_cast<std::int32_t>(address - sampleFirst));
    }
    const std::int64_t from = stretch.sampledStarts[static_cast<std::size_t>(sample)];
    if (!WalkToStarts(*reader, classes, from, steps, starts)) return false;
  }
  return true;
}

// The stretches in file order as one count: the address that starts after the n-th end is the
// input's address n (from 0), and a block starts at every address whose number is a multiple of
// the block size. The walks to the block starts run on a thread for each stretch.
ApartCount PutTogether(const std::vector<Stretch*>& placed, const std::string& path, bool utf8,
                       std::int32_t blockSize) {
  ApartCount counted;
  const CharTable& classes = source_chars::CharClassesOf(utf8);
  std::vector<std::int64_t> firstOf(placed.size());
  std::int32_t ended = 0;
  for (std::size_t k = 0; k < placed.size(); ++k) {
    const Stretch& stretch = *placed[k];
    counted.garbageCount += stretch.garbage;
    counted.invalidUtf8 = counted.invalidUtf8 || stretch.invalidUtf8;
    counted.failed = counted.failed || stretch.failed;
    // The first stretch's first address starts at 0 and is no start noted.
    firstOf[k] = k == 0 ? 1 : ended;
    ended += stretch.ended;
  }
  counted.addressCount = ended + (placed.back()->state.justEnded ? 0 : 1);
  if (blockSize <= 0) return counted;
  std::vector<std::vector<std::int64_t>> starts(placed.size());
  std::vector<std::uint8_t> walked(placed.size(), 0);
  OnThreads(placed.size(), [&](std::size_t k) {
    walked[k] = BlockStartsOf(*placed[k], path, classes, utf8, firstOf[k], blockSize, starts[k]);
  });
  for (std::size_t k = 0; k < placed.size(); ++k) {
    if (!walked[k]) counted.complete = false;
    counted.blockStarts.insert(counted.blockStarts.end(), starts[k].begin(), starts[k].end());
  }
  return counted;
}

}  // namespace

std::vector<std::int64_t> EvenCuts(std::int64_t size, int stretches) {
  std::vector<std::int64_t> cuts;
  for (int k = 1; k < stretches; ++k) cuts.push_back(size * k / stretches);
  return cuts;
}

ApartCount CountBlankLinesApart(const std::string& path, bool utf8, std::int32_t blockSize,
                                const std::vector<std::int64_t>& cuts) {
  const CharTable& classes = source_chars::CharClassesOf(utf8);
  std::vector<Stretch> stretches(cuts.size() + 1);
  for (Stretch& stretch : stretches) {
    stretch.reader = TextReader::Open(path);
    if (!stretch.reader) {
      ApartCount unread;
      unread.failed = true;
      return unread;
    }
    stretch.reader->PassHighBytes(utf8);
  }
  stretches[0].found = true;
  // Each cut looks for its place up to the next cut: further on, the next cut's place will do.
  OnThreads(cuts.size(), [&](std::size_t k) {
    const std::int64_t before =
        k + 1 < cuts.size() ? cuts[k + 1] : std::numeric_limits<std::int64_t>::max();
    const std::optional<std::int64_t> place =
        FindRestart(*stretches[k + 1].reader, classes, cuts[k], before);
    stretches[k + 1].found = place.has_value();
    stretches[k + 1].start = place.value_or(0);
  });
  const std::vector<Stretch*> placed = Placed(stretches);
  OnThreads(placed.size(), [&](std::size_t k) {
    const bool last = k + 1 == placed.size();
    CountStretch(*placed[k], classes, k == 0, last, last ? 0 : placed[k + 1]->start, blockSize > 0);
  });
  return PutTogether(placed, path, utf8, blockSize);
}
