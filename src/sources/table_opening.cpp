/*
 * Classifies a file from its first 32 bytes and its size, and words the reason why a table could
 * not be opened.
 */
#include "sources/table_opening.h"

#include <cstdint>
#include <cstdio>
#include <fstream>

#include "resources/string_ids.h"
#include "resources/strings.h"
#include "sources/db_file.h"

DbTableKind TableKindOfFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return DbTableKind::kNotATable;
  unsigned char bytes[32] = {};
  in.read(reinterpret_cast<char*>(bytes), sizeof bytes);
  const std::streamsize got = in.gcount();
  // A file shorter than 32 bytes sets the fail bit on the read; left set, it would make the seek
  // fail and tellg return -1.
  in.clear();
  in.seekg(0, std::ios::end);
  const std::int64_t size = in.tellg();
  if (got <= 0) return DbTableKind::kNotATable;
  return ClassifyTable(bytes, static_cast<std::size_t>(got), size);
}

std::string TableRefusal(const DbFile& file, const std::string& path) {
  switch (file.OpenResult()) {
    case DbOpenResult::kOpened: return "";
    case DbOpenResult::kOtherVersion: {
      char version[8];
      std::snprintf(version, sizeof version, "0x%02X", file.Version());
      const std::string name = DbVersionName(file.Version());
      // The version's name goes before its byte only when there is one: byte 5 without a name
      // reads "version byte 0x05".
      return path + res::String(res::kStrOtherTableVersion) + (name.empty() ? "" : name + ", ") +
             "version byte " + version + res::String(res::kStrSaveAsDbase3);
    }
    case DbOpenResult::kNoFields: return res::String(res::kStrNoFieldsInTable);
    case DbOpenResult::kDamagedHeader: return path + res::String(res::kStrDamagedTableHeader);
    default: return res::String(res::kStrCannotOpenTable);
  }
}
