// gen_list: writes a deterministic mailing list of invented addresses for benchmarks.
//
//   gen_list --count N --seed S [--layout blank|lines=N] [--crlf] [--dup-rate R]
//            [--dup-window W] [--far-share F] [--vocabulary realistic|uniform] OUTPUT

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "bench/list_generator.h"

namespace {

const char kUsage[] =
    "usage: gen_list --count N --seed S [--layout blank|lines=N] [--crlf] [--dup-rate R]\n"
    "                [--dup-window W] [--far-share F] [--vocabulary realistic|uniform] OUTPUT\n"
    "  --layout blank    addresses separated by one blank line (the default)\n"
    "  --layout lines=N  every address takes exactly N lines\n"
    "  --crlf            CR LF line ends instead of LF\n"
    "  --dup-rate R      chance 0 to 1 that an address gets a near duplicate (default 0.05)\n"
    "  --dup-window W    the duplicate comes 1 to W addresses later (default 200)\n"
    "  --far-share F     share 0 to 1 of the duplicates that come far later instead (default 0)\n"
    "  --vocabulary V    realistic: names, streets and cities with the frequencies of a national\n"
    "                    list (the default); uniform: a few dozen of each, drawn alike\n";

// Accepts a decimal number of at least low that fills the text to its end: "12x" fails because
// parsing stops at the x. On failure the value is left untouched.
bool ParseInteger(const std::string& text, long long low, long long* value) {
  if (text.empty()) return false;
  char* end = nullptr;
  // strtoll reports overflow only through errno and never resets it, so an old error would
  // otherwise reject a good number.
  errno = 0;
  const long long parsed = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || parsed < low) return false;
  *value = parsed;
  return true;
}

bool ParseSeed(const std::string& text, std::uint64_t* seed) {
  // strtoull accepts a minus sign and wraps the number round, so "-1" would become the largest
  // seed instead of an error.
  if (text.empty() || text[0] == '-') return false;
  char* end = nullptr;
  errno = 0;
  // Base 0 lets the prefix choose the base: "0x10" is 16, "010" is 8 and "10" is 10.
  const unsigned long long parsed = std::strtoull(text.c_str(), &end, 0);
  if (errno != 0 || *end != '\0') return false;
  *seed = parsed;
  return true;
}

bool ParseRate(const std::string& text, double* rate) {
  if (text.empty()) return false;
  char* end = nullptr;
  const double parsed = std::strtod(text.c_str(), &end);
  // The range is tested as a negation so that "nan", which strtod accepts, fails too: every
  // comparison with it is false.
  if (*end != '\0' || !(parsed >= 0.0 && parsed <= 1.0)) return false;
  *rate = parsed;
  return true;
}

bool ParseLayout(const std::string& text, int* linesPerAddress) {
  if (text == "blank") {
    *linesPerAddress = 0;
    return true;
  }
  const std::string prefix = "lines=";
  long long lines = 0;
  // For "lines=6" the part after the prefix gives 6. Zero is refused here because in the list's
  // shape 0 means the blank-line layout, and the upper bound is tested before the cast to int.
  if (text.compare(0, prefix.size(), prefix) != 0 ||
      !ParseInteger(text.substr(prefix.size()), 1, &lines) || lines > 1000) {
    return false;
  }
  *linesPerAddress = static_cast<int>(lines);
  return true;
}

bool ParseVocabulary(const std::string& text, ListVocabulary* vocabulary) {
  if (text != "realistic" && text != "uniform") return false;
  *vocabulary = text == "realistic" ? ListVocabulary::kRealistic : ListVocabulary::kUniform;
  return true;
}

// The two flags are needed because the shape has a usable count and seed of its own, so their
// values cannot tell whether the options were given.
struct Arguments {
  // Only the vocabulary departs from the defaults of ListShape, which is uniform there; the usage
  // text promises realistic.
  ListShape listShape = {.vocabulary = ListVocabulary::kRealistic};
  std::string output;
  bool haveCount = false, haveSeed = false;
};

// Must name the same options as SetOption handles: a word missing here is reported as unknown, and
// one without a branch there would be stored as the duplicate window.
bool TakesValue(const std::string& word) {
  return word == "--count" || word == "--seed" || word == "--layout" || word == "--dup-rate" ||
         word == "--dup-window" || word == "--far-share" || word == "--vocabulary";
}

// Stores the value of an option that takes one; false when the value is bad.
bool SetOption(const std::string& option, const std::string& value, Arguments* arguments) {
  ListShape& listShape = arguments->listShape;
  long long number = 0;
  if (option == "--count") {
    arguments->haveCount = ParseInteger(value, 0, &number);
    listShape.count = static_cast<long>(number);
    return arguments->haveCount;
  }
  // The assignment is meant: the result is both remembered as given and returned as the option's
  // success.
  if (option == "--seed") return arguments->haveSeed = ParseSeed(value, &listShape.seed);
  if (option == "--layout") return ParseLayout(value, &listShape.linesPerAddress);
  if (option == "--dup-rate") return ParseRate(value, &listShape.dupRate);
  if (option == "--far-share") return ParseRate(value, &listShape.farShare);
  if (option == "--vocabulary") return ParseVocabulary(value, &listShape.vocabulary);
  // Only --dup-window is left at this point, since the caller passes just the words that
  // TakesValue accepts. The bound keeps the number within an int.
  if (!ParseInteger(value, 1, &number) || number > 1000000000) return false;
  listShape.dupWindow = static_cast<int>(number);
  return true;
}

// Reads the command line into arguments; prints what is wrong and returns false otherwise.
bool ParseArguments(const std::vector<std::string>& words, Arguments* arguments) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word == "--crlf") {
      arguments->listShape.lineEnd = ListLineEnd::kCrLf;
    } else if (TakesValue(word)) {
      if (i + 1 == words.size()) {
        std::fprintf(stderr, "gen_list: %s needs a value\n", word.c_str());
        return false;
      }
      // Taking the value here moves the loop past it, so a value that begins with a dash is judged
      // by its own parser and not as an option. A repeated option overwrites the earlier value.
      const std::string& value = words[++i];
      if (!SetOption(word, value, arguments)) {
        std::fprintf(stderr, "gen_list: bad value for %s: %s\n", word.c_str(), value.c_str());
        return false;
      }
    } else if (word.size() > 1 && word[0] == '-') {
      std::fprintf(stderr, "gen_list: unknown option %s\n", word.c_str());
      return false;
    } else if (!arguments->output.empty()) {
      std::fprintf(stderr, "gen_list: more than one output file given\n");
      return false;
    } else {
      arguments->output = word;
    }
  }
  // Checked after the loop because options and the output name may come in any order.
  if (!arguments->haveCount || !arguments->haveSeed || arguments->output.empty()) {
    std::fprintf(stderr, "gen_list: --count, --seed and OUTPUT are required\n");
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  // Help counts only as the sole argument; among others it is an unknown option.
  if (words.size() == 1 && (words[0] == "--help" || words[0] == "-h")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  Arguments arguments;
  if (!ParseArguments(words, &arguments)) {
    std::fputs(kUsage, stderr);
    // Exit code 2 stands for a bad command line and 1 for a list that could not be written.
    return 2;
  }
  std::vector<InjectedDuplicate> duplicates;
  // The parsers admit only values that IsValidListShape accepts, so a failure here concerns the
  // file.
  if (!WriteAddressList(arguments.listShape, arguments.output, &duplicates)) {
    std::fprintf(stderr, "gen_list: cannot write %s\n", arguments.output.c_str());
    return 1;
  }
  std::printf("%ld addresses, %zu near duplicates, written to %s\n", arguments.listShape.count,
              duplicates.size(), arguments.output.c_str());
  return 0;
}
