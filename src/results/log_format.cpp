/*
 * Builds the log's texts in memory; writing them to the file is left to the callers. The
 * string-returning forms of an entry, a numbered line and a word list start from an empty string
 * and hand it to their appending counterpart, so both give the same text. Matching words, common
 * words and pair counts share one wrapping loop.
 */
#include "results/log_format.h"

#include <algorithm>

#include "resources/string_ids.h"
#include "resources/strings.h"
#include "results/date_time.h"

namespace {

// The words wrap before they would pass this column.
constexpr std::size_t kLogLineWidth = 80;
// Its two characters count towards the width of every word, the last one included, although none
// is written after that.
constexpr std::string_view kWordSeparator = ", ";

}  // namespace

std::string LogHeaderText(const std::string& inputFileName, const std::tm& moment) {
  return res::String(res::kStrLogHeader) + inputFileName + "\nDATE:  " + DateString(moment) +
         " \t TIME:  " + TimeString(moment) + "\n";
}

namespace {

// A line of the log that names a list after its label, wrapped as the matching words are, and
// a blank line.
std::string ListLine(const char* label, const std::vector<std::string>& items) {
  const std::vector<std::string_view> views(items.begin(), items.end());
  std::string text = label;
  AppendMatchWordsText(text, views);
  text += "\n\n";
  return text;
}

// "90-100%", "80-89%", or from the threshold where it lies inside the tenth: "75-79%"; one
// percentage alone is "100%".
std::string TenthRange(int tenth, int threshold) {
  // With threshold 75, tenth 7 gives max(70, 75) = 75 and 79, so "75-79%"; the top tenth runs to
  // 100 instead of ending in 9.
  const int low = std::max(tenth * 10, threshold);
  const int high = tenth == PairsByTenth::kTenths - 1 ? 100 : tenth * 10 + 9;
  // Threshold 79 makes both ends of tenth 7 equal 79, which is written as "79%".
  if (low >= high) return std::to_string(high) + "%";
  return std::to_string(low) + "-" + std::to_string(high) + "%";
}

}  // namespace

std::string CommonWordsText(const std::vector<std::string>& words) {
  return ListLine("Common words left out: ", words);
}

std::string PairCountsText(const PairsByTenth& pairs, int threshold) {
  std::vector<std::string> counts;
  const int lowest = PairsByTenth::TenthOf(threshold);
  // A tenth without pairs is still listed, as "0 at" its range.
  for (int tenth = PairsByTenth::kTenths - 1; tenth >= lowest; --tenth) {
    counts.push_back(std::to_string(pairs.InTenth(tenth)) + " at " + TenthRange(tenth, threshold));
  }
  return ListLine("Pairs found: ", counts);
}

namespace {

void AppendNumberedLogLine(std::string& text, int stringId, long number) {
  const std::string_view line = res::String(stringId);
  const std::size_t at = line.find("%ld");
  // A string without the placeholder is appended as it stands and the number is dropped.
  if (at == std::string_view::npos) {
    text += line;
    return;
  }
  text += line.substr(0, at);
  text += std::to_string(number);
  text += line.substr(at + 3);
}

}  // namespace

std::string NumberedLogLine(int stringId, long number) {
  std::string line;
  AppendNumberedLogLine(line, stringId, number);
  return line;
}

// Multiplying as double keeps the truncation true to the stored value: 0.29f is slightly below
// 0.29 and gives 28, where a float product could round up to 29 first.
int MatchPercent(float ratio) { return static_cast<int>(static_cast<double>(ratio) * 100); }

std::string MatchWordsText(std::span<const std::string_view> words) {
  std::string text;
  AppendMatchWordsText(text, words);
  return text;
}

void AppendMatchWordsText(std::string& text, std::span<const std::string_view> words) {
  std::size_t column = 0;
  for (std::size_t k = 0; k < words.size(); ++k) {
    const std::string_view word = words[k];
    // At column 70 a word of 8 characters still fits (70 + 8 + 2 = 80), while one of 9 starts a
    // new line. A word of more than 78 characters gets a line feed even at column 0.
    if (column + word.size() + kWordSeparator.size() > kLogLineWidth) {
      text += '\n';
      column = 0;
    }
    text += word;
    if (k + 1 == words.size()) break;
    text += kWordSeparator;
    column += word.size() + kWordSeparator.size();
  }
}

std::string LogEntryText(const LogEntry& entry) {
  std::string text;
  AppendLogEntryText(text, entry);
  return text;
}

// Nothing is cleared first, so entries accumulate in the buffer. A line feed is added here after
// the partner's text but not after the removed text, which the next string follows directly.
void AppendLogEntryText(std::string& text, const LogEntry& entry) {
  text += res::String(res::kStrLogEntryRule);
  AppendNumberedLogLine(text, res::kStrLogRemoved, entry.removedNumber);
  text += entry.removedText;
  AppendNumberedLogLine(text, entry.partnerRemoved ? res::kStrLogAlsoRemoved : res::kStrLogKept,
                        entry.partnerNumber);
  text += entry.partnerText;
  text += '\n';
  text += std::to_string(entry.percent);
  text += "% Match On Words: ";
  AppendMatchWordsText(text, entry.words);
  text += "\n\n";
}
