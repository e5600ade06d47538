/*
 * Times two steps over the same number of generated words: reading the file into an ExclusionList,
 * then constructing the dialog on a scripted platform. The words go into a subfolder that becomes
 * the working directory, so the bare file name finds them. One line of results is printed, marked
 * when the list did not load in full.
 */
#include "bench/exclusion_bench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "engine/exclusion_list.h"
#include "kit/combo_box.h"
#include "kit/script/scripted_platform.h"
#include "settings/exclusion_file.h"
#include "ui/exclude_dlg.h"

namespace {

// N distinct words of letters, one a line, in a shuffled order.
void WriteExclusionWords(const std::filesystem::path& path, long count) {
  std::vector<std::string> words;
  for (long n = 0; n < count; ++n) {
    std::string word;
    // Writes n in base 26 with A as zero, last digit first: 0 gives A, 26 gives BA, 27 gives BB.
    // The test comes after the insertion so that 0 still gets a letter. No two n share a word,
    // which lets the count check below work.
    for (long rest = n;; rest /= 26) {
      word.insert(word.begin(), static_cast<char>('A' + rest % 26));
      if (rest < 26) break;
    }
    words.push_back("W" + word);
  }
  std::shuffle(words.begin(), words.end(), std::mt19937(11));
  std::ofstream file(path, std::ios::binary);
  for (const std::string& word : words) file << word << '\n';
}

}  // namespace

void RunExclusions(const std::filesystem::path& folder, long count) {
  const std::filesystem::path here = folder / "exclusions";
  std::filesystem::create_directories(here);
  WriteExclusionWords(here / kExclusionFileName, count);
  // Changes the directory for the whole process, and it stays changed after the return.
  std::filesystem::current_path(here);
  const Clock::time_point start = Clock::now();
  ExclusionList list;
  const ExclusionFileResult loaded = LoadExclusionList(kExclusionFileName, list);
  const double listSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  kit::ScriptedPlatform platform;
  kit::SetPlatform(&platform);
  ExclusionList shown;
  const Clock::time_point opened = Clock::now();
  ExcludeDlg dialog(nullptr, shown);
  const double dialogSeconds = std::chrono::duration<double>(Clock::now() - opened).count();
  std::printf("%9ld exclusion words  list %7.3f s  dialog %7.3f s  entries %d%s\n", count,
              listSeconds, dialogSeconds, dialog.List().Count(),
              loaded == ExclusionFileResult::Done && list.Count() == count ? ""
                                                                           : "  (load failed)");
  // platform is a local object, so its address is withdrawn before it goes out of scope.
  kit::SetPlatform(nullptr);
}
