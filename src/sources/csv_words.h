#pragma once

// The words of a CSV row's selected fields, entered as the row reader meets each byte (a field
// sink, see CsvNoFields), so that a row's bytes are gone over once for its fields and its words
// together. A field ends a word, as a dBase field does. Under the byte rule every byte is one
// character of engine/words.h; in a list read as UTF-8 a byte of 128 and up begins or continues
// a character that makes a word or a space (unicode_words.h), and a word that holds one is
// folded before it is entered.

#include <string>
#include <vector>

#include "engine/words.h"
#include "sources/char_classes.h"
#include "sources/csv_utf8.h"

class WordCollector;

class CsvWordSink {
 public:
  // `columns` (in file order, each once) outlives the sink.
  CsvWordSink(const std::vector<int>& columns, bool utf8, WordCollector& words, int address)
      : columns(columns),
        classes(source_chars::CharClassesOf(utf8)),
        words(words),
        address(address) {}

  void StartRow();
  void Add(char byte) {
    if (!inSelected) return;
    const source_chars::CharClass& seen = classes[static_cast<unsigned char>(byte)];
    if (seen.kind == source_chars::CharKind::kWord && !assembly.Pending()) {
      word.Push(seen.upper);
      return;
    }
    AddOther(static_cast<unsigned char>(byte));
  }
  void EndField();
  // The words entered that count towards the address's word count.
  int Counted() const { return counted; }

 private:
  void AddOther(unsigned char byte);
  void AddMultiByte(unsigned char byte);
  void EndWord();
  void EnterField(int index);

  const std::vector<int>& columns;
  const source_chars::CharTable& classes;
  WordCollector& words;
  int address;
  int field = 0;
  std::size_t nextColumn = 0;  // the first of `columns` not behind the current field
  bool inSelected = false;
  WordBuffer word;
  std::string folded;
  Utf8Assembly assembly;
  int counted = 0;
};
