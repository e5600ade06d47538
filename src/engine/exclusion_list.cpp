#include "engine/exclusion_list.h"

#include <algorithm>
#include <utility>

#include "engine/words.h"

namespace {

bool BelowNoCase(const std::string& entry, const std::string& word) {
  return CompareNoCase(entry, word) < 0;
}

bool BeginsWithNoCase(const std::string& entry, const std::string& prefix) {
  return entry.size() >= prefix.size() &&
         CompareNoCase(entry.substr(0, prefix.size()), prefix) == 0;
}

// The letter case that CompareNoCase ignores: ASCII's, whatever the locale.
int LowerAsciiByte(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b;
}

// The text without the blanks and tabs around it: no word of an address has any.
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A text of blanks only would be an entry that shows as an empty row and excludes no word.
// Three or more punctuation marks give such a text, since each inner mark becomes a blank.
bool HasNoVisibleByte(const std::string& text) {
  return text.find_first_not_of(' ') == std::string::npos;
}

}  // namespace

int CompareNoCase(const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const int ca = LowerAsciiByte(a[i]);
    const int cb = LowerAsciiByte(b[i]);
    if (ca != cb) return ca - cb;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

// The entries that begin with the word (case ignored) stand together from the lower bound, and
// that entry is the first a search from the top would find; when it is not exactly the word the
// answer is no, whether it begins with the word or not. So a word is excluded exactly when it is
// the first of the entries equal to it ignoring case: those firsts are kept in a hash set, and
// one look-up decides on this path, which every word of every address of a run takes.
bool ExclusionList::Contains(std::string_view word) const {
  return !firstsOfTheirKind.empty() && firstsOfTheirKind.count(word) != 0;
}

bool ExclusionList::IsFirstOfItsKind(std::size_t index) const {
  return index == 0 || CompareNoCase(entries[index - 1], entries[index]) != 0;
}

void ExclusionList::Insert(std::vector<std::string>::const_iterator at, const std::string& entry) {
  const std::size_t index = static_cast<std::size_t>(at - entries.begin());
  entries.insert(at, entry);
  if (IsFirstOfItsKind(index)) firstsOfTheirKind.insert(entry);
}

void ExclusionList::EraseAt(std::size_t index) {
  const bool wasFirst = IsFirstOfItsKind(index);
  if (wasFirst) firstsOfTheirKind.erase(entries[index]);
  entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
  // The entry behind it may now be the first of its kind.
  if (wasFirst && index < entries.size() && IsFirstOfItsKind(index)) {
    firstsOfTheirKind.insert(entries[index]);
  }
}

std::vector<std::string>::const_iterator ExclusionList::LowerBound(const std::string& word) const {
  return std::lower_bound(entries.begin(), entries.end(), word, BelowNoCase);
}

int ExclusionList::Add(const std::string& entry) {
  const auto at = std::upper_bound(entries.begin(), entries.end(), entry,
                                   [](const std::string& a, const std::string& b) {
                                     return CompareNoCase(a, b) < 0;
                                   });
  const int index = static_cast<int>(at - entries.begin());
  Insert(at, entry);
  return index;
}

// An entry comes in unless it is the first of its kind (equal ignoring case) when it comes:
// the list's own first of that kind, else the first such entry given. Each kind of the entries
// given is taken as a whole, in the order given (a stable sort), after the list's own of that
// kind, as Add puts an entry after those equal to it.
void ExclusionList::AddUnlisted(const std::vector<std::string>& more) {
  if (more.empty()) return;
  std::vector<std::string> coming = more;
  std::stable_sort(coming.begin(), coming.end(), BelowNoCase);
  std::vector<std::string> merged;
  merged.reserve(entries.size() + coming.size());
  auto own = entries.cbegin();
  for (auto kind = coming.begin(); kind != coming.end();) {
    while (own != entries.end() && BelowNoCase(*own, *kind)) merged.push_back(*own++);
    const std::size_t ownFirst = merged.size();
    while (own != entries.end() && CompareNoCase(*own, *kind) == 0) merged.push_back(*own++);
    const bool listHasKind = merged.size() > ownFirst;
    const std::string first = listHasKind ? merged[ownFirst] : *kind;
    if (!listHasKind) merged.push_back(std::move(*kind++));
    for (; kind != coming.end() && CompareNoCase(*kind, first) == 0; ++kind) {
      if (*kind != first) merged.push_back(std::move(*kind));
    }
  }
  // The list's own entries are copied, not moved, so that it stays whole if memory runs out.
  merged.insert(merged.end(), own, entries.cend());
  entries = std::move(merged);
  FindFirstsOfTheirKind();
}

void ExclusionList::FindFirstsOfTheirKind() {
  firstsOfTheirKind.clear();
  firstsOfTheirKind.reserve(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (IsFirstOfItsKind(i)) firstsOfTheirKind.insert(entries[i]);
  }
}

// The text is not split into words: whatever remains after upper-casing, removing punctuation
// and trimming the blanks around it, inner blanks included, becomes one entry.
int ExclusionList::AddWord(const std::string& typed) {
  const std::string word = Trimmed(RemovePunct(ToUpperAscii(Trimmed(typed))));
  if (HasNoVisibleByte(word) || Contains(word)) return -1;
  undoWord = word;
  undoKind = UndoKind::kAdded;
  return Add(word);
}

void ExclusionList::Remove(int index) {
  if (index < 0 || index >= Count()) return;
  undoWord = entries[static_cast<std::size_t>(index)];
  undoKind = UndoKind::kDeleted;
  EraseAt(static_cast<std::size_t>(index));
}

ExclusionList::UndoResult ExclusionList::Undo() {
  if (undoKind == UndoKind::kAdded) {
    undoKind = UndoKind::kDeleted;
    const int first = FirstWithPrefix(undoWord);
    if (first < 0) return {};
    EraseAt(static_cast<std::size_t>(first));
    return {UndoResult::kTakenOut, first};
  }
  if (undoKind == UndoKind::kDeleted) {
    undoKind = UndoKind::kAdded;
    return {UndoResult::kPutBack, Add(undoWord)};
  }
  return {};
}

int ExclusionList::FirstWithPrefix(const std::string& word) const {
  const auto first = LowerBound(word);
  if (first == entries.end() || !BeginsWithNoCase(*first, word)) return -1;
  return static_cast<int>(first - entries.begin());
}
