// The table side of the cross-reader test (cross_readers.py): what DbFile reads from a table,
// and result tables written through DbFile, for readers written elsewhere to check.
//
//   db_file_tool dump TABLE
//     prints one JSON object: the open result, the counts, the fields and every record's bytes
//     (hex), as DbFile reads them
//   db_file_tool split INPUT OUT DUP BLOCK
//     sends every third record to the dup table and the others to the output table, flushing
//     after every BLOCK records as a run does after every block; prints the record numbers
//     sent to each
//   db_file_tool delete|undelete TABLE NUMBER...
//     marks the records deleted in the table, or clears their marks

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "results/result_tables.h"
#include "sources/db_file.h"

namespace {

std::string Hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char byte : bytes) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 15];
  }
  return hex;
}

const char* ResultName(DbOpenResult result) {
  switch (result) {
    case DbOpenResult::kOpened: return "opened";
    case DbOpenResult::kNoFileName: return "no file name";
    case DbOpenResult::kCannotOpen: return "cannot open";
    case DbOpenResult::kNotATable: return "not a table";
    case DbOpenResult::kOtherVersion: return "other version";
    case DbOpenResult::kNoFields: return "no fields";
    case DbOpenResult::kDamagedHeader: return "damaged header";
  }
  return "?";
}

std::string Numbers(const std::vector<long long>& numbers) {
  std::string list = "[";
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) list += ",";
    list += std::to_string(numbers[i]);
  }
  return list + "]";
}

int Dump(const std::string& path) {
  DbFile table(path);
  std::printf("{\"result\":\"%s\",\"version\":%d,\"headerCount\":%lld,\"records\":%lld,",
              ResultName(table.OpenResult()), table.Version(),
              static_cast<long long>(table.HeaderRecordCount()),
              static_cast<long long>(table.GetNumRecs()));
  std::printf("\"recordLength\":%zu,\"fields\":[", table.RecordLength());
  for (int i = 0; i < table.GetNumFields(); ++i) {
    const DbField& field = table.Fields()[static_cast<std::size_t>(i)];
    std::printf("%s{\"name\":\"%s\",\"type\":\"%s\",\"length\":%d,\"decimals\":%d,\"offset\":%d}",
                i > 0 ? "," : "", Hex(field.name).c_str(), Hex(std::string(1, field.type)).c_str(),
                field.length, field.decimals, field.offset);
  }
  std::printf("],\"rows\":[");
  for (std::int64_t rec = 1; rec <= table.GetNumRecs(); ++rec) {
    std::string bytes;
    if (!table.GetRawRec(rec, bytes)) return 1;
    std::printf("%s\"%s\"", rec > 1 ? "," : "", Hex(bytes).c_str());
  }
  std::printf("]}\n");
  return 0;
}

int Split(const std::string& input, const std::string& out, const std::string& dup,
          long long block) {
  DbFile table(input);
  if (!table.IsOpen() || block < 1) return 1;
  ResultTables tables;
  if (!tables.Open(WriteOutMode::TO_OUTFILE, out, table) ||
      !tables.Open(WriteOutMode::TO_DUPFILE, dup, table))
    return 1;
  std::vector<long long> sent[2];
  for (std::int64_t rec = 1; rec <= table.GetNumRecs(); ++rec) {
    const WriteOutMode mode = rec % 3 == 0 ? WriteOutMode::TO_DUPFILE : WriteOutMode::TO_OUTFILE;
    if (!tables.Append(mode, table, rec)) return 1;
    sent[NumberOf(mode)].push_back(rec);
    if (rec % block == 0 && !tables.Flush()) return 1;
  }
  if (!tables.Close()) return 1;
  std::printf("{\"out\":%s,\"dup\":%s}\n",
              Numbers(sent[NumberOf(WriteOutMode::TO_OUTFILE)]).c_str(),
              Numbers(sent[NumberOf(WriteOutMode::TO_DUPFILE)]).c_str());
  return 0;
}

int Mark(const std::string& path, bool deleted, const std::vector<std::string>& numbers) {
  DbFile table(path);
  if (!table.IsOpen()) return 1;
  for (const std::string& number : numbers) {
    const long long rec = std::atoll(number.c_str());
    if (!(deleted ? table.SetDelete(rec) : table.SetUndelete(rec))) return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "dump") return Dump(args[1]);
  if (args.size() == 5 && args[0] == "split") {
    return Split(args[1], args[2], args[3], std::atoll(args[4].c_str()));
  }
  if (args.size() >= 3 && (args[0] == "delete" || args[0] == "undelete")) {
    return Mark(args[1], args[0] == "delete", {args.begin() + 2, args.end()});
  }
  std::fprintf(stderr, "usage: db_file_tool dump TABLE\n"
                       "       db_file_tool split INPUT OUT DUP BLOCK\n"
                       "       db_file_tool delete|undelete TABLE NUMBER...\n");
  return 2;
}
