#include "bench/list_words.h"

#include <cstdio>
#include <string>
#include <unordered_set>

#include "bench/bench_support.h"

const char* ListName(ListVocabulary vocabulary) {
  return vocabulary == ListVocabulary::kRealistic ? "realistic list" : "uniform list";
}

namespace {

long CountDistinctWords(const std::filesystem::path& list) {
  std::FILE* file = std::fopen(list.c_str(), "rb");
  if (!file) return 0;
  std::unordered_set<std::string> words;
  std::string word;
  static char buffer[1 << 20];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
    for (std::size_t i = 0; i < got; ++i) {
      char c = buffer[i];
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
        word += c;
      } else if (!word.empty()) {
        words.insert(word);
        word.clear();
      }
    }
  }
  if (!word.empty()) words.insert(word);
  std::fclose(file);
  return static_cast<long>(words.size());
}

}  // namespace

// Counted in a child process: the set of words would otherwise stay in this process's heap and
// count towards the peak memory of every run forked from it.
long DistinctWords(const std::filesystem::path& list) {
  return InChild([&] { return CountDistinctWords(list); });
}
