/*
 * Splits a row's selected fields into words and enters them under one address. Bytes gather in
 * `word` until a space, a broken character or the field's end closes it. StartRow must come first,
 * since it settles whether field 0 is selected.
 */
#include "sources/csv_words.h"

#include "engine/word_collector.h"

using source_chars::CharKind;

void CsvWordSink::StartRow() {
  nextColumn = 0;
  counted = 0;
  word.Clear();
  assembly.Drop();
  EnterField(0);
}

// With columns 1 and 4, field 2 moves nextColumn on to the 4 and is itself not selected.
void CsvWordSink::EnterField(int index) {
  field = index;
  while (nextColumn < columns.size() && columns[nextColumn] < field) ++nextColumn;
  inSelected = nextColumn < columns.size() && columns[nextColumn] == field;
}

void CsvWordSink::EndField() {
  if (inSelected) {
    assembly.Drop();
    EndWord();
  }
  EnterField(field + 1);
}

void CsvWordSink::AddOther(unsigned char byte) {
  if (assembly.Pending() || classes[byte].kind == CharKind::kMultiByte) {
    AddMultiByte(byte);
    return;
  }
  EndWord();
}

// A character that breaks the one before it ends that one as a space and is read afresh.
void CsvWordSink::AddMultiByte(unsigned char byte) {
  switch (assembly.Take(byte)) {
    case Utf8Assembly::Step::kPending: return;
    case Utf8Assembly::Step::kComplete:
      if (assembly.Sort() == unicode_words::CharSort::kWord) {
        word.PushCharacter(assembly.Bytes(), assembly.Length());
      } else {
        EndWord();
      }
      return;
    case Utf8Assembly::Step::kBroken:
      EndWord();
      // Take has dropped the broken character, so this second reading cannot end up here again.
      if (!assembly.BreakerTaken()) Add(static_cast<char>(byte));
      return;
  }
}

void CsvWordSink::EndWord() {
  if (word.Empty()) return;
  // A word of marks alone folds to nothing.
  const std::string_view compared = word.Compared(folded);
  if (!compared.empty()) counted += words.Add(compared, address);
  word.Clear();
}
