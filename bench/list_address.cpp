/*
 * Turns the parts of an address into its text lines. Lines joins the name and place itself, leaves
 * the street to StreetLine, and applies the edits of a near duplicate last.
 */
#include "bench/list_address.h"

#include <utility>

namespace {

void AppendWord(std::string& line, const std::string& word) {
  // Skipping empty parts keeps a missing title or unit from leaving a double or trailing space.
  if (word.empty()) return;
  if (!line.empty()) line += ' ';
  line += word;
}

std::string StreetLine(const ListAddress& a) {
  if (a.poBox) return (a.poBoxDotted ? "P.O. Box " : "PO Box ") + std::to_string(a.poBox);
  std::string line = std::to_string(a.houseNumber);
  if (a.direction) AppendWord(line, a.directionShort ? a.direction->shortened : a.direction->full);
  AppendWord(line, a.streetName);
  if (a.streetType) AppendWord(line, a.typeShort ? a.streetType->shortened : a.streetType->full);
  AppendWord(line, a.unit);
  return line;
}

// Capitals for the ASCII letters only: the bytes of an accented letter stay as they are.
void Capitalise(std::string& line) {
  for (char& c : line) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
}

}  // namespace

std::vector<std::string> Lines(const ListAddress& a) {
  std::string name;
  for (const std::string* word : {&a.title, &a.first, &a.middle, &a.last, &a.suffix}) {
    AppendWord(name, *word);
  }
  std::vector<std::string> lines;
  if (!a.nameLeftOut) lines.push_back(name);
  if (!a.extraLine.empty() && !a.extraLeftOut) lines.push_back(a.extraLine);
  lines.push_back(StreetLine(a));
  lines.push_back(a.city + ", " + a.state + " " + a.zip);
  // Two lines are there at least, since street and city are always added.
  if (a.nameSwapped) std::swap(lines[0], lines[1]);
  // Comes after omissions and the swap, because the index counts the lines as written: with the
  // name left out, 0 is the next line. An index past the end changes nothing.
  if (a.capitalLine >= 0 && a.capitalLine < static_cast<int>(lines.size())) {
    Capitalise(lines[static_cast<std::size_t>(a.capitalLine)]);
  }
  return lines;
}
