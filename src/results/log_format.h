#pragma once

// The texts of the log file: its header, one entry per removed address, and the pieces an
// entry is made of. Lines end in a single LF, as the log stores them.
// Fetching the addresses, finding the matching words and deciding which addresses get an
// entry are left to the main dialog (log_file.cpp, output_files.cpp).

#include <ctime>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/pairs_by_tenth.h"

// "Kormidex log for file: " and the input's name, then a line with the date and the time.
std::string LogHeaderText(const std::string& inputFileName, const std::tm& moment);

// The line that names the words left out of a block's comparison as common, wrapped as the
// matching words are, and a blank line.
std::string CommonWordsText(const std::vector<std::string>& words);

// The line that ends the header of a run under rules other than the classic ones: the pairs
// found in each tenth of the scale from the top down to the threshold's, the lowest range
// starting at the threshold ("Pairs found: 3 at 90-100%, 5 at 80-89%, 12 at 75-79%"), wrapped
// as the matching words are, and a blank line.
std::string PairCountsText(const PairsByTenth& pairs, int threshold);

// A numbered log line of the string table: its "%ld" replaced by the number.
std::string NumberedLogLine(int stringId, long number);

// The match ratio as the log shows it: a whole percentage, truncated, from the ratio as stored.
int MatchPercent(float ratio);

// The matching words separated by ", ", with a line feed in front of a word that would reach
// past column 80. The column counts from the first word; the text in front of it is not counted.
std::string MatchWordsText(std::span<const std::string_view> words);
void AppendMatchWordsText(std::string& text, std::span<const std::string_view> words);

// What one entry of the log says: the removed address, its partner, and how they matched.
struct LogEntry {
  long removedNumber = 0;
  std::string_view removedText;
  // The partner was removed too, in favour of the removed address: both of the pair went.
  bool partnerRemoved = false;
  long partnerNumber = 0;
  std::string_view partnerText;
  int percent = 0;
  std::span<const std::string_view> words;
};

std::string LogEntryText(const LogEntry& entry);
// The same appended to `text`, so that a buffer can take entry after entry.
void AppendLogEntryText(std::string& text, const LogEntry& entry);
