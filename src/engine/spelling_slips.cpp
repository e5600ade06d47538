#include "engine/spelling_slips.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <memory>
#include <numeric>
#include <utility>

#include "engine/word_numbers.h"
#include "engine/worker_pool.h"

namespace {

constexpr std::size_t kLeastLetters = 5;

bool BeginsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

// Where each character of the word begins, and the word's end.
void CharacterStarts(std::string_view word, std::vector<std::uint32_t>& starts) {
  starts.clear();
  for (std::size_t at = 0; at < word.size(); ++at) {
    if (BeginsCharacter(word[at])) starts.push_back(static_cast<std::uint32_t>(at));
  }
  starts.push_back(static_cast<std::uint32_t>(word.size()));
}

std::size_t LetterCount(std::string_view word) {
  return static_cast<std::size_t>(std::count_if(word.begin(), word.end(), BeginsCharacter));
}

// FNV-1a over the word without the bytes [skipFrom, skipTo), mixed.
std::uint64_t HashWithout(std::string_view word, std::size_t skipFrom, std::size_t skipTo) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (std::size_t at = 0; at < word.size(); ++at) {
    if (at >= skipFrom && at < skipTo) continue;
    hash ^= static_cast<unsigned char>(word[at]);
    hash *= 0x100000001b3ULL;
  }
  // The length of the form is part of it, so that "the word itself" and "a letter deleted"
  // of different words rarely collide.
  hash ^= word.size() - (skipTo - skipFrom);
  hash ^= hash >> 31;
  hash *= 0x9E3779B97F4A7C15ULL;
  return hash ^ (hash >> 29);
}

// The characters of a word, each as the bytes it takes.
std::vector<std::string_view> Characters(std::string_view word) {
  std::vector<std::string_view> characters;
  std::size_t from = 0;
  for (std::size_t at = 1; at <= word.size(); ++at) {
    if (at == word.size() || BeginsCharacter(word[at])) {
      characters.push_back(word.substr(from, at - from));
      from = at;
    }
  }
  return characters;
}

// Whether `longer` with one character deleted is `shorter`. The words are given as their
// characters: a word in ASCII as itself, any other as its characters' bytes each.
template <typename Characters>
bool OneDeletion(const Characters& longer, const Characters& shorter) {
  std::size_t k = 0;
  while (k < shorter.size() && longer[k] == shorter[k]) ++k;
  return std::equal(shorter.begin() + static_cast<long>(k), shorter.end(),
                    longer.begin() + static_cast<long>(k) + 1);
}

template <typename Characters>
bool OneReplacementOrSwap(const Characters& a, const Characters& b) {
  std::size_t first = 0;
  while (first < a.size() && a[first] == b[first]) ++first;
  if (first == a.size()) return false;
  std::size_t last = a.size() - 1;
  while (a[last] == b[last]) --last;
  if (first == last) return true;
  return last == first + 1 && a[first] == b[last] && a[last] == b[first];
}

template <typename Characters>
bool OneEditApartAs(const Characters& x, const Characters& y) {
  if (x.size() == y.size()) return OneReplacementOrSwap(x, y);
  if (x.size() == y.size() + 1) return OneDeletion(x, y);
  if (y.size() == x.size() + 1) return OneDeletion(y, x);
  return false;
}

bool IsAscii(std::string_view word) {
  return std::all_of(word.begin(), word.end(),
                     [](char byte) { return (static_cast<unsigned char>(byte) & 0x80) == 0; });
}

// Calls form(hash) for the word itself and for each form of it with one letter deleted.
template <typename Form>
void ForEachForm(std::string_view word, std::vector<std::uint32_t>& starts, Form form) {
  form(HashWithout(word, 0, 0));
  CharacterStarts(word, starts);
  for (std::size_t k = 0; k + 1 < starts.size(); ++k) {
    form(HashWithout(word, starts[k], starts[k + 1]));
  }
}

// The forms are sorted by the bucket of their top bits and then bucket by bucket: hashes spread
// evenly over the buckets, so each worker takes an even share of them, and a sort of many
// short buckets is several times faster than one that compares all forms. A block of a few
// words takes few buckets, so that its search does not go through thousands of empty ones.
constexpr int kMostBucketBits = 12;

int BucketBitsFor(std::uint32_t words) {
  return std::clamp(static_cast<int>(std::bit_width(words / 2)), 1, kMostBucketBits);
}

using WordPair = std::pair<std::uint32_t, std::uint32_t>;

// Every form of every word that may slip, as one number: the high bits of the form's hash above
// the word. Words one edit apart share a form, so they share a run of equal high bits after the
// sort whatever the bits left out; two forms that only share those bits are told apart by
// OneEditApart, as forms whose whole hashes collide are. One number sorts several times faster
// than a pair.
class SlipForms {
 public:
  SlipForms(const WordNumbers& numbers, const std::vector<std::uint32_t>& frequency)
      : numbers(numbers),
        frequency(frequency),
        wordBits(std::max(1, static_cast<int>(std::bit_width(numbers.Count())))),
        bucketBits(BucketBitsFor(numbers.Count())),
        buckets(std::size_t{1} << bucketBits),
        bucketShift(64 - bucketBits) {}

  // The forms put in their buckets as they are made: each worker counts what its share of the
  // words puts in each bucket, then makes them again into its places there. Making them twice
  // costs less than moving them once more, and the forms take no room twice.
  void Make(WorkerPool& pool) {
    const auto workers = static_cast<std::size_t>(pool.Size());
    std::vector<std::vector<std::size_t>> next(workers, std::vector<std::size_t>(buckets, 0));
    pool.RunOnShares(numbers.Count(), [&](int worker, std::size_t from, std::size_t to) {
      std::vector<std::size_t>& counts = next[static_cast<std::size_t>(worker)];
      ForEachFormOf(from, to,
                    [this, &counts](std::uint64_t form) { ++counts[form >> bucketShift]; });
    });
    begins.assign(buckets + 1, 0);
    std::size_t place = 0;
    for (std::size_t bucket = 0; bucket < buckets; ++bucket) {
      begins[bucket] = place;
      for (std::vector<std::size_t>& counts : next) {
        const std::size_t count = counts[bucket];
        counts[bucket] = place;
        place += count;
      }
    }
    begins[buckets] = place;
    // Every place is written below, so the forms are not cleared first.
    forms = std::make_unique_for_overwrite<std::uint64_t[]>(place);
    pool.RunOnShares(numbers.Count(), [&](int worker, std::size_t from, std::size_t to) {
      std::vector<std::size_t>& places = next[static_cast<std::size_t>(worker)];
      ForEachFormOf(from, to, [this, &places](std::uint64_t form) {
        forms[places[form >> bucketShift]++] = form;
      });
    });
  }

  // The pairs of distinct words that share a form and are one edit apart, found by each worker
  // in its share of the buckets.
  std::vector<std::vector<WordPair>> OneEditPairs(WorkerPool& pool) {
    std::vector<std::vector<WordPair>> found(static_cast<std::size_t>(pool.Size()));
    pool.RunOnShares(buckets, [&](int worker, std::size_t from, std::size_t to) {
      for (std::size_t bucket = from; bucket < to; ++bucket) {
        PairsInBucket(bucket, found[static_cast<std::size_t>(worker)]);
      }
    });
    return found;
  }

 private:
  template <typename Form>
  void ForEachFormOf(std::size_t from, std::size_t to, Form form) const {
    std::vector<std::uint32_t> starts;
    for (auto word = static_cast<std::uint32_t>(from); word < to; ++word) {
      const std::string_view spelled = numbers.WordOf(word);
      if (frequency[word] == 0 || !MaySlip(spelled)) continue;
      ForEachForm(spelled, starts,
                  [&](std::uint64_t hash) { form((hash >> wordBits << wordBits) | word); });
    }
  }

  // Sorts the bucket, drops a word's repeated forms, and compares the words of each run of
  // equal high bits.
  void PairsInBucket(std::size_t bucket, std::vector<WordPair>& found) {
    std::uint64_t* const first = forms.get() + begins[bucket];
    std::sort(first, forms.get() + begins[bucket + 1]);
    const std::uint64_t* const last = std::unique(first, forms.get() + begins[bucket + 1]);
    const std::uint64_t wordMask = (std::uint64_t{1} << wordBits) - 1;
    for (const std::uint64_t* from = first; from != last;) {
      const std::uint64_t* to = from + 1;
      while (to != last && (*to >> wordBits) == (*from >> wordBits)) ++to;
      for (const std::uint64_t* p = from; p != to; ++p) {
        for (const std::uint64_t* q = p + 1; q != to; ++q) {
          const auto a = static_cast<std::uint32_t>(*p & wordMask);
          const auto b = static_cast<std::uint32_t>(*q & wordMask);
          if (a != b && OneEditApart(numbers.WordOf(a), numbers.WordOf(b)))
            found.emplace_back(a, b);
        }
      }
      from = to;
    }
  }

  const WordNumbers& numbers;
  const std::vector<std::uint32_t>& frequency;
  const int wordBits;
  const int bucketBits;
  const std::size_t buckets;
  const int bucketShift;
  std::unique_ptr<std::uint64_t[]> forms;
  std::vector<std::size_t> begins;  // where each bucket's forms start, and one past the last
};

// Each step goes to a better word, so every chain ends; the way is shortened as it is walked.
void FollowChains(std::vector<std::uint32_t>& best) {
  for (std::uint32_t word = 0; word < best.size(); ++word) {
    std::uint32_t end = word;
    while (best[end] != end) end = best[end];
    for (std::uint32_t step = word; step != end;) {
      const std::uint32_t next = best[step];
      best[step] = end;
      step = next;
    }
  }
}

}  // namespace

bool IsNumberWord(std::string_view word) {
  return !word.empty() &&
         std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool MaySlip(std::string_view word) {
  return word.size() >= kLeastLetters && LetterCount(word) >= kLeastLetters && !IsNumberWord(word);
}

bool OneEditApart(std::string_view a, std::string_view b) {
  if (IsAscii(a) && IsAscii(b)) return OneEditApartAs(a, b);
  return OneEditApartAs(Characters(a), Characters(b));
}

std::vector<std::uint32_t> SlipRepresentatives(const WordNumbers& numbers,
                                               const std::vector<std::uint32_t>& frequency) {
  WorkerPool one(1);
  return SlipRepresentatives(numbers, frequency, one);
}

// The best word within one edit does not depend on the order the pairs are met in (`better`
// orders all words), so the pairs the workers found give the same words on any number of them.
std::vector<std::uint32_t> SlipRepresentatives(const WordNumbers& numbers,
                                               const std::vector<std::uint32_t>& frequency,
                                               WorkerPool& pool) {
  std::vector<std::uint32_t> best(numbers.Count());
  std::iota(best.begin(), best.end(), 0);
  SlipForms forms(numbers, frequency);
  forms.Make(pool);
  const auto better = [&frequency](std::uint32_t a, std::uint32_t b) {
    return frequency[a] > frequency[b] || (frequency[a] == frequency[b] && a < b);
  };
  // Each worker lowers the words of its own pairs to a better one at once: the best of all
  // comes out whatever their order.
  const std::vector<std::vector<WordPair>> found = forms.OneEditPairs(pool);
  const auto lower = [&](std::uint32_t word, std::uint32_t to) {
    std::atomic_ref<std::uint32_t> slot(best[word]);
    std::uint32_t held = slot.load(std::memory_order_relaxed);
    while (better(to, held) && !slot.compare_exchange_weak(held, to, std::memory_order_relaxed)) {
    }
  };
  pool.RunOnAll([&](int worker) {
    for (const auto& [a, b] : found[static_cast<std::size_t>(worker)]) {
      lower(a, b);
      lower(b, a);
    }
  });
  FollowChains(best);
  return best;
}
