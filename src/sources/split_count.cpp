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

// One stretch of the file and what its count found.
struct Stretch {
  std::unique_ptr<TextReader> reader;
  std::int64_t start = 0;  // where the count is known: 0, or just behind an address's end
  bool found = false;      // the cut found such a place
  std::int32_t ended = 0;  // addresses that end in the stretch
  // Where each address that starts in the stretch starts, as the distance from the one before
  // (from the stretch's start for the first): an address's bytes are far fewer than 4 GiB.
  std::vector<std::uint32_t> startSteps;
  bool stepTooLong = false;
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
    std::int64_t previous;
    void BeforeRead() {}
    bool Ended() {
      ++stretch.ended;
      return wantStarts;
    }
    void Started(std::int64_t position) {
      if (!last && position >= end) return;
      const std::int64_t step = position - previous;
      if (step > std::numeric_limits<std::uint32_t>::max()) stretch.stepTooLong = true;
      stretch.startSteps.push_back(static_cast<std::uint32_t>(step));
      previous = position;
    }
  } noting{stretch, wantStarts, last, end, stretch.start};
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

// The stretches in file order as one count: the address that starts after the n-th end is the
// input's address n (from 0), and a block starts at every address whose number is a multiple of
// the block size.
ApartCount PutTogether(const std::vector<Stretch*>& placed, std::int32_t blockSize) {
  ApartCount counted;
  std::int32_t ended = 0;
  for (std::size_t k = 0; k < placed.size(); ++k) {
    const Stretch& stretch = *placed[k];
    counted.garbageCount += stretch.garbage;
    counted.invalidUtf8 = counted.invalidUtf8 || stretch.invalidUtf8;
    counted.failed = counted.failed || stretch.failed;
    if (stretch.stepTooLong) counted.complete = false;
    // The first stretch's first address starts at 0 and is no start noted.
    std::int32_t address = k == 0 ? 1 : ended;
    std::int64_t position = stretch.start;
    for (const std::uint32_t step : stretch.startSteps) {
      position += step;
      if (blockSize > 0 && address % blockSize == 0) counted.blockStarts.push_back(position);
      ++address;
    }
    ended += stretch.ended;
  }
  counted.addressCount = ended + (placed.back()->state.justEnded ? 0 : 1);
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
  return PutTogether(placed, blockSize);
}
