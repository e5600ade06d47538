/*
 * Turns a text list into CSV by gathering lines until a blank one and writing them as one row.
 * WriteRow fills the missing columns and Field quotes where needed.
 */
#include "bench/csv_bench.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kColumns = 8;

std::string Field(const std::string& line) {
  if (line.find_first_of(",\"") == std::string::npos) return line;
  // A quote inside is doubled: 5" pipe becomes "5"" pipe".
  std::string quoted = "\"";
  for (const char c : line) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

void WriteRow(std::ofstream& out, const std::vector<std::string>& lines) {
  std::string row;
  for (int k = 0; k < kColumns; ++k) {
    if (k > 0) row += ',';
    // An address of three lines still gets seven commas, so each row has eight columns.
    if (k < static_cast<int>(lines.size())) row += Field(lines[k]);
  }
  out << row << "\r\n";
}

}  // namespace

bool WriteCsvList(const std::filesystem::path& list, const std::filesystem::path& csv) {
  std::ifstream in(list, std::ios::binary);
  std::ofstream out(csv, std::ios::binary);
  if (!in || !out) return false;
  for (int k = 1; k <= kColumns; ++k) out << "LINE" << k << (k < kColumns ? "," : "\r\n");
  std::vector<std::string> lines;
  for (std::string text; std::getline(in, text);) {
    // Without this, the blank line of a CR LF list would hold a CR and never end an address.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (!text.empty()) {
      lines.push_back(text);
      continue;
    }
    if (!lines.empty()) WriteRow(out, lines);
    lines.clear();
  }
  // The last address has no blank line after it to trigger its row.
  if (!lines.empty()) WriteRow(out, lines);
  return static_cast<bool>(out);
}
