#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

// The exclusion word list: common words that never count as matching words. The entries stay
// in ascending order compared without regard to ASCII case, each new one after those equal to
// it, so that a search from the top and a binary search agree. The last addition or deletion
// can be undone once, and undoing it again redoes it. Reading and writing the list's file, and
// showing it, are left to others (settings/exclusion_file.h, the exclusion words dialog).
class ExclusionList {
 public:
  // True when the word is in the list: an exact, case-sensitive match of the first entry that
  // begins with the word when case is ignored.
  bool Contains(std::string_view word) const;

  // Inserts the entry at its place, as it is; returns its index.
  int Add(const std::string& entry);
  // Adds, in order, every entry that the list does not hold when it comes (Contains), each at
  // its place: the list that one Add after another would give, in one sort and one merge
  // instead of an insertion each. Undo is not touched.
  void AddUnlisted(const std::vector<std::string>& more);
  // The user's addition: the text upper-cased, without punctuation and without the blanks
  // around it, added unless it is blank or already listed, and remembered for Undo. Its index, or
  // -1 when nothing was added.
  int AddWord(const std::string& typed);
  // Removes the entry at `index` (nothing for an index out of range), remembered for Undo.
  void Remove(int index);
  // What Undo changed: an entry put back or taken out at `index`, or nothing.
  struct UndoResult {
    enum Change { kNothing, kPutBack, kTakenOut } change = kNothing;
    int index = -1;
  };
  // Takes back the last addition or deletion. Undoing an addition removes the first entry that
  // begins with the word, case ignored: the added one, unless one differing only in case stands
  // before it.
  UndoResult Undo();

  // The index of the first entry that begins with `word` when case is ignored, or -1.
  int FirstWithPrefix(const std::string& word) const;

  const std::vector<std::string>& Entries() const { return entries; }
  int Count() const { return static_cast<int>(entries.size()); }

 private:
  enum class UndoKind { kNothing, kAdded, kDeleted };

  std::vector<std::string>::const_iterator LowerBound(const std::string& word) const;
  bool IsFirstOfItsKind(std::size_t index) const;
  void Insert(std::vector<std::string>::const_iterator at, const std::string& entry);
  void EraseAt(std::size_t index);
  void FindFirstsOfTheirKind();

  std::vector<std::string> entries;
  // Looks up a word as a view of the scanner's bytes, without making a string of it.
  struct WordHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view word) const {
      return std::hash<std::string_view>{}(word);
    }
  };
  // The entries that no entry equal to them ignoring case stands before.
  std::unordered_set<std::string, WordHash, std::equal_to<>> firstsOfTheirKind;
  std::string undoWord;
  UndoKind undoKind = UndoKind::kNothing;
};

// Compares two byte strings without regard to ASCII letter case: <0, 0 or >0.
int CompareNoCase(const std::string& a, const std::string& b);
