#include "engine/spelling_slips.h"

#include <algorithm>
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
  // Every form of every word that may slip: the hash of the form, the word.
  std::vector<std::pair<std::uint64_t, std::uint32_t>> forms;
  std::vector<std::uint32_t> starts;
  for (std::uint32_t word = 0; word < count; ++word) {
    const std::string_view spelled = numbers.WordOf(word);
    if (frequency[word] == 0 || !MaySlip(spelled)) continue;
    forms.emplace_back(HashWithout(spelled, 0, 0), word);
    CharacterStarts(spelled, starts);
    for (std::size_t k = 0; k + 1 < starts.size(); ++k) {
      forms.emplace_back(HashWithout(spelled, starts[k], starts[k + 1]), word);
    }
  }
  std::sort(forms.begin(), forms.end());
  forms.erase(std::unique(forms.begin(), forms.end()), forms.end());
  const auto better = [&frequency](std::uint32_t a, std::uint32_t b) {
    return frequency[a] > frequency[b] || (frequency[a] == frequency[b] && a < b);
  };
  for (std::size_t from = 0; from < forms.size();) {
    std::size_t to = from + 1;
    while (to < forms.size() && forms[to].first == forms[from].first) ++to;
    for (std::size_t p = from; p < to; ++p) {
      for (std::size_t q = p + 1; q < to; ++q) {
        const std::uint32_t a = forms[p].second;
        const std::uint32_t b = forms[q].second;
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
