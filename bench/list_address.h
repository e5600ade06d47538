#pragma once

// One invented address as the list generator holds it before it is written: its parts, how
// each is spelled, and the edits a near duplicate carries (lines swapped, a line left out, a line
// in capitals). Both vocabularies of the generator make these; Lines gives their text.

#include <string>
#include <vector>

// A word with its full and its shortened spelling ("Street", "St.").
struct Spelling {
  const char* full;
  const char* shortened;
};

struct ListAddress {
  std::string title, first, middle, last, suffix;
  std::string extraLine;  // a care-of or company line, or empty
  int poBox = 0;          // a post-office box instead of a street, when non-zero
  bool poBoxDotted = false;
  int houseNumber = 0;
  const Spelling* direction = nullptr;  // none when null
  bool directionShort = false;
  std::string streetName;
  const Spelling* streetType = nullptr;
  bool typeShort = false;
  std::string unit;
  std::string city, state, zip;
  bool nameSwapped = false;   // the name line comes after the line below it
  bool nameLeftOut = false;   // the name line is missing
  bool extraLeftOut = false;  // the care-of or company line is missing
  int capitalLine = -1;       // this line (of those written) is in capitals; -1: none
};

// The address's lines, in order, without line ends.
std::vector<std::string> Lines(const ListAddress& address);
