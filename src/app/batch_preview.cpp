/*
 * Runs a preview search and prints its counts as text. PrintPreview takes the table from the
 * finished run, formats it and, unless TSV is asked for, picks the steepest percentages and adds a
 * heading and example pairs for each. The text is built whole and written last, so a failed run or
 * example lookup prints nothing. Rows must run from 100 % downwards without gaps: StepHeading
 * finds them by index, and SteepestPercentages compares each with the row before.
 */
#include "app/batch_preview.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr std::size_t kExamplePercentages = 3;
constexpr std::size_t kExamplesEach = 3;

std::string Padded(const std::string& text, std::size_t width) {
  // The comparison comes first because the subtraction is unsigned and would wrap; text wider than
  // the column is kept whole.
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

// A display text on one line: its lines joined, empty ones left out.
std::string OneLine(const std::string& text) {
  std::string line;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    // An empty line has end equal to start and adds nothing, so "a\n\nb" becomes "a / b".
    if (end > start) line += (line.empty() ? "" : " / ") + text.substr(start, end - start);
    start = end + 1;
  }
  return line;
}

}  // namespace

std::string PreviewTable(const std::vector<ThresholdPreview>& table, bool tsv) {
  std::string text = tsv ? "percent\tpairs\tpairs_at_or_above\tremoved\n"
                         : "percent     pairs  at or above   removed\n";
  for (const ThresholdPreview& row : table) {
    const std::string cells[] = {std::to_string(row.percent), std::to_string(row.pairs),
                                 std::to_string(row.pairsAtOrAbove), std::to_string(row.removed)};
    if (tsv) {
      text += cells[0] + "\t" + cells[1] + "\t" + cells[2] + "\t" + cells[3] + "\n";
    } else {
      // The widths 7, 10, 13 and 10 match the columns of the header text above, so change both
      // together.
      text += Padded(cells[0] + " %", 7) + Padded(cells[1], 10) + Padded(cells[2], 13) +
              Padded(cells[3], 10) + "\n";
    }
  }
  return text;
}

std::vector<int> SteepestPercentages(const std::vector<ThresholdPreview>& table, std::size_t most) {
  struct Step {
    long growth;
    int percent;
  };
  std::vector<Step> steps;
  long above = 0;
  for (const ThresholdPreview& row : table) {
    // The first row is measured against 0. Removals of 0, 4, 4, 10 at 100 to 97 % give steps of 4
    // at 99 % and 6 at 97 %.
    if (row.removed > above) steps.push_back({row.removed - above, row.percent});
    above = row.removed;
  }
  // Stability keeps table order among equal growths, so the higher percentage survives the cut to
  // `most`.
  std::stable_sort(steps.begin(), steps.end(),
                   [](const Step& a, const Step& b) { return a.growth > b.growth; });
  std::vector<int> percentages;
  for (std::size_t s = 0; s < steps.size() && s < most; ++s)
    percentages.push_back(steps[s].percent);
  // Sorting through reverse iterators puts the highest percentage first; the order by growth is
  // gone from here on.
  std::sort(percentages.rbegin(), percentages.rend());
  return percentages;
}

std::string ExampleText(const PreviewExample& example) {
  std::string words;
  for (const std::string& word : example.sharedWords) words += (words.empty() ? "" : " ") + word;
  return "  #" + std::to_string(example.firstRecord) + "  " + OneLine(example.firstText) + "\n" +
         "  #" + std::to_string(example.secondRecord) + "  " + OneLine(example.secondText) + "\n" +
         "  shared: " + words + "\n";
}

namespace {

// "At 62 %: 40 removed more than at 63 %, 55 pairs at exactly 62 %".
std::string StepHeading(const std::vector<ThresholdPreview>& table, int percent) {
  // Row 0 is 100 %, so 62 % is row 38 and 63 %, the row above it, is 37 (99 - 62).
  const ThresholdPreview& row = table[static_cast<std::size_t>(100 - percent)];
  const std::string at = std::to_string(percent) + " %";
  std::string removed = std::to_string(row.removed) + " removed";
  // 100 % has no row above it, so its heading gives the plain count.
  if (percent < 100) {
    const long above = table[static_cast<std::size_t>(99 - percent)].removed;
    removed = std::to_string(row.removed - above) + " removed more than at " +
              std::to_string(percent + 1) + " %";
  }
  return "\nAt " + at + ": " + removed + ", " + std::to_string(row.pairs) + " pairs at exactly " +
         at + "\n";
}

}  // namespace

bool PrintPreview(PreviewRun& preview, bool tsv, std::FILE* out, BatchProgress* progress) {
  const bool completed = preview.Run();
  if (progress) progress->Clear();
  if (!completed) return false;
  const std::vector<ThresholdPreview> table = preview.Thresholds();
  std::string text = PreviewTable(table, tsv);
  if (!tsv) {
    const std::vector<int> steepest = SteepestPercentages(table, kExamplePercentages);
    std::vector<std::size_t> shown;
    for (const int percent : steepest) {
      for (const std::size_t k : preview.PairsAt(percent, 0, kExamplesEach)) shown.push_back(k);
    }
    std::vector<PreviewExample> examples;
    if (!preview.Examples(shown, examples)) return false;
    std::size_t next = 0;
    for (const int percent : steepest) {
      text += StepHeading(table, percent);
      // `next` carries on across headings, which relies on the examples coming in the order of
      // `shown`, grouped by percentage.
      for (; next < examples.size() && examples[next].percent == percent; ++next)
        text += ExampleText(examples[next]);
    }
  }
  // Flushing brings out a failure that buffering would hide, such as a full disk.
  return std::fputs(text.c_str(), out) >= 0 && std::fflush(out) == 0;
}
