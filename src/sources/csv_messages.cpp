/*
 * Builds the sentences shown to the user about a CSV list that cannot be read or has uneven rows,
 * putting in the line and row numbers it is given.
 */
#include "sources/csv_messages.h"

#include <string>

std::string CsvNoHeaderText() {
  return "This CSV list has no header row naming its columns; it cannot be read.";
}

std::string CsvUnterminatedQuoteText(std::int64_t line) {
  return "The quoted field that starts on line " + std::to_string(line) +
         " of this CSV list is never closed: the list ends inside it and cannot be read.";
}

std::string CsvRaggedRowsText(std::int64_t rows, std::int64_t line) {
  // 1 gives "1 row has", 2 gives "2 rows have".
  return std::to_string(rows) + (rows == 1 ? " row has" : " rows have") +
         " another number of fields than the header, the first on line " + std::to_string(line) +
         ".  Missing fields are taken as empty; fields beyond the header's are kept in the "
         "results but not compared.";
}
