#pragma once

// A dBase table as the batch's input: the table opened, what was wrong with it told on standard
// error, the fields compared chosen (--fields, else the options file's field list where it
// names fields of the table, else every field, the first 64), the source over it, and its sort
// (--sort, else the options file's sort picks that are fields of the table, unless --no-sort).

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/batch_options.h"

class DbFile;
class DbfAddressSource;
class LookupIndex;

struct BatchTable {
  BatchTable();
  ~BatchTable();
  std::unique_ptr<DbFile> file;
  std::unique_ptr<DbfAddressSource> source;
  std::unique_ptr<LookupIndex> sortIndex;  // its files go with the table
};

enum class TableOpening { kOpened, kFailed, kUsageError };

// Whether the file starts as a dBase table of any version (and so is not a text list).
bool LooksLikeATable(const std::string& path);

// storedFields and storedSorts: the options file's field and sort lists, as stored.
TableOpening OpenBatchTable(const BatchOptions& options,
                            const std::vector<std::string>& storedFields,
                            const std::vector<std::string>& storedSorts, BatchTable& table,
                            std::FILE* err);
