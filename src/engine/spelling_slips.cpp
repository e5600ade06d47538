#include "engine/spelling_slips.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <utility>

#include "engine/word_numbers.h"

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

// Sorts numbers whose high bits are spread evenly (hashes): one pass puts each into the bucket
// of its top bits, in place, and each bucket, a dozen numbers or so, is then sorted on its own.
// Several times faster than a sort that compares all of them.
void SortEvenlySpread(std::vector<std::uint64_t>& numbers) {
  constexpr int kBucketBits = 12;
  constexpr std::size_t kBuckets = std::size_t{1} << kBucketBits;
  constexpr int kShift = 64 - kBucketBits;
  std::array<std::uint32_t, kBuckets + 1> begins{};
  for (const std::uint64_t number : numbers) ++begins[(number >> kShift) + 1];
  for (std::size_t b = 1; b <= kBuckets; ++b) begins[b] += begins[b - 1];
  std::array<std::uint32_t, kBuckets> next{};
  std::copy(begins.begin(), begins.end() - 1, next.begin());
  // Each number goes to the next free place of its bucket; the one it displaces goes on.
  for (std::size_t b = 0; b < kBuckets; ++b) {
    while (next[b] < begins[b + 1]) {
      std::uint64_t moving = numbers[next[b]];
      for (std::size_t to = moving >> kShift; to != b; to = moving >> kShift) {
        std::swap(moving, numbers[next[to]++]);
      }
      numbers[next[b]++] = moving;
    }
  }
  for (std::size_t b = 0; b < kBuckets; ++b) {
    std::sort(numbers.begin() + begins[b], numbers.begin() + begins[b + 1]);
  }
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

// Whether `longer` with one character deleted is `shorter`.
bool OneDeletion(const std::vector<std::string_view>& longer,
                 const std::vector<std::string_view>& shorter) {
  std::size_t k = 0;
  while (k < shorter.size() && longer[k] == shorter[k]) ++k;
  return std::equal(shorter.begin() + static_cast<long>(k), shorter.end(),
                    longer.begin() + static_cast<long>(k) + 1);
}

bool OneReplacementOrSwap(const std::vector<std::string_view>& a,
                          const std::vector<std::string_view>& b) {
  std::size_t first = 0;
  while (first < a.size() && a[first] == b[first]) ++first;
  if (first == a.size()) return false;
  std::size_t last = a.size() - 1;
  while (a[last] == b[last]) --last;
  if (first == last) return true;
  return last == first + 1 && a[first] == b[last] && a[last] == b[first];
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
  const std::vector<std::string_view> x = Characters(a);
  const std::vector<std::string_view> y = Characters(b);
  if (x.size() == y.size()) return OneReplacementOrSwap(x, y);
  if (x.size() == y.size() + 1) return OneDeletion(x, y);
  if (y.size() == x.size() + 1) return OneDeletion(y, x);
  return false;
}

std::vector<std::uint32_t> SlipRepresentatives(const WordNumbers& numbers,
                                               const std::vector<std::uint32_t>& frequency) {
  const std::uint32_t count = numbers.Count();
  std::vector<std::uint32_t> best(count);
  for (std::uint32_t word = 0; word < count; ++word) best[word] = word;
  // Every form of every word that may slip, as one number: the high bits of the form's hash
  // above the word. Words one edit apart share a form, so they share a run of equal high bits
  // after the sort whatever the bits left out; two forms that only share those bits are told
  // apart by OneEditApart, as forms whose whole hashes collide are. One number sorts several
  // times faster than a pair, which was the largest part of a block's search.
  const int wordBits = std::max(1, static_cast<int>(std::bit_width(count)));
  std::vector<std::uint64_t> forms;
  std::vector<std::uint32_t> starts;
  const auto add = [&forms, wordBits](std::uint64_t hash, std::uint32_t word) {
    forms.push_back((hash >> wordBits << wordBits) | word);
  };
  // Reserved whole: grown by doubling, the forms took up to twice their memory on each thread.
  std::size_t formCount = 0;
  for (std::uint32_t word = 0; word < count; ++word) {
    const std::string_view spelled = numbers.WordOf(word);
    if (frequency[word] != 0 && MaySlip(spelled)) formCount += LetterCount(spelled) + 1;
  }
  forms.reserve(formCount);
  for (std::uint32_t word = 0; word < count; ++word) {
    const std::string_view spelled = numbers.WordOf(word);
    if (frequency[word] == 0 || !MaySlip(spelled)) continue;
    add(HashWithout(spelled, 0, 0), word);
    CharacterStarts(spelled, starts);
    for (std::size_t k = 0; k + 1 < starts.size(); ++k) {
      add(HashWithout(spelled, starts[k], starts[k + 1]), word);
    }
  }
  SortEvenlySpread(forms);
  forms.erase(std::unique(forms.begin(), forms.end()), forms.end());
  const std::uint64_t wordMask = (std::uint64_t{1} << wordBits) - 1;
  const auto better = [&frequency](std::uint32_t a, std::uint32_t b) {
    return frequency[a] > frequency[b] || (frequency[a] == frequency[b] && a < b);
  };
  for (std::size_t from = 0; from < forms.size();) {
    std::size_t to = from + 1;
    while (to < forms.size() && (forms[to] >> wordBits) == (forms[from] >> wordBits)) ++to;
    for (std::size_t p = from; p < to; ++p) {
      for (std::size_t q = p + 1; q < to; ++q) {
        const auto a = static_cast<std::uint32_t>(forms[p] & wordMask);
        const auto b = static_cast<std::uint32_t>(forms[q] & wordMask);
        if (a == b || !OneEditApart(numbers.WordOf(a), numbers.WordOf(b))) continue;
        if (better(b, best[a])) best[a] = b;
        if (better(a, best[b])) best[b] = a;
      }
    }
    from = to;
  }
  // Each step goes to a better word, so every chain ends; the way is shortened as it is walked.
  for (std::uint32_t word = 0; word < count; ++word) {
    std::uint32_t end = word;
    while (best[end] != end) end = best[end];
    for (std::uint32_t step = word; step != end;) {
      const std::uint32_t next = best[step];
      best[step] = end;
      step = next;
    }
  }
  return best;
}
