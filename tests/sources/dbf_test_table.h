#pragma once

// Small dBase III tables for the tests of the table's address source and result sink: a table
// made of field names and lengths and records given field by field, written into a fresh
// temporary folder that goes with the test.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "sources/db_file.h"

namespace dbf_test {

namespace fs = std::filesystem;

inline std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

struct Field {
  std::string name;
  int length;
  char type = 'C';
};

struct Record {
  bool deleted = false;
  std::vector<std::string> values;  // one per field, padded with spaces to its length
};

// The bytes of a dBase III table: header, descriptors, CR, then the records.
inline std::string TableBytes(const std::vector<Field>& fields,
                              const std::vector<Record>& records) {
  auto putLittle = [](std::string& bytes, std::size_t at, std::size_t size, std::uint32_t value) {
    for (std::size_t i = 0; i < size; ++i, value >>= 8) bytes[at + i] = static_cast<char>(value);
  };
  std::string bytes(32, '\0');
  bytes[0] = 0x03;
  bytes.replace(1, 3, {124, 6, 15});
  std::uint32_t recordLength = 1;
  for (const Field& field : fields) {
    std::string descriptor(32, '\0');
    descriptor.replace(0, field.name.size(), field.name);
    descriptor[11] = field.type;
    descriptor[16] = static_cast<char>(field.length);
    bytes += descriptor;
    recordLength += static_cast<std::uint32_t>(field.length);
  }
  putLittle(bytes, 4, 4, static_cast<std::uint32_t>(records.size()));
  putLittle(bytes, 8, 2, static_cast<std::uint32_t>(bytes.size() + 1));
  putLittle(bytes, 10, 2, recordLength);
  bytes += '\r';
  for (const Record& record : records) {
    bytes += record.deleted ? '*' : ' ';
    for (std::size_t i = 0; i < fields.size(); ++i) {
      std::string value = i < record.values.size() ? record.values[i] : std::string();
      value.resize(static_cast<std::size_t>(fields[i].length), ' ');
      bytes += value;
    }
  }
  return bytes;
}

// 300 people (NAME 20, CITY 10), each with words of their own, except records 1 and 300, the
// same person at the two ends of the table: in file order they never share a small block,
// sorted by NAME they are the first two.
inline std::string FarApartTable() {
  std::vector<Record> records;
  for (int r = 1; r <= 300; ++r) {
    const std::string name =
        r == 1 || r == 300 ? "AAA SMITH" : "Z" + std::to_string(r) + " P" + std::to_string(r);
    records.push_back({false, {name, "C" + std::to_string(r)}});
  }
  return TableBytes({{"NAME", 20}, {"CITY", 10}}, records);
}

// The output table of FarApartTable with record 300 removed: the 299 others, in NAME order.
inline void ExpectKeptInNameOrder(const std::string& path) {
  DbFile kept(path);
  ASSERT_EQ(kept.GetNumRecs(), 299) << path;
  std::vector<std::string> names;
  for (int r = 1; r <= 299; ++r) {
    std::string name;
    ASSERT_TRUE(kept.GetFieldAt(r, 0, name));
    names.push_back(name);
  }
  EXPECT_EQ(names.front().substr(0, 9), "AAA SMITH");
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}

// A fresh folder per test, removed with everything in it.
class TableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kormidex-dbfsrc-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  fs::path Make(const std::string& name, const std::vector<Field>& fields,
                const std::vector<Record>& records) {
    const fs::path path = folder / name;
    WriteBytes(path, TableBytes(fields, records));
    return path;
  }

  fs::path folder;
};

}  // namespace dbf_test
