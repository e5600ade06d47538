#pragma once

// What the user is told about a CSV list, in both front ends.

#include <cstdint>
#include <string>

// A list with no header row (an empty file, or one whose first row is never ended).
std::string CsvNoHeaderText();
// The file ends inside a quoted field whose quote opened on `line`.
std::string CsvUnterminatedQuoteText(std::int64_t line);
// `rows` rows have another number of fields than the header, the first on `line`.
std::string CsvRaggedRowsText(std::int64_t rows, std::int64_t line);
