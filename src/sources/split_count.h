#pragma once

// The blank-line count of a text list on several threads. The file is cut at nominal byte
// offsets; each cut moves on to the first place where the count is known whatever came before
// it: just behind the line end of a blank line that follows a line with a word, where an
// address ends in any case. (A cut that finds no such place before the next cut is dropped, and
// its bytes go with the stretch before it.) The stretches between the cuts are counted at the
// same time, each through a reader of its own, and put together in file order. The result is
// that of one pass over the whole file (TextAddressSource::CountAdrs): the same addresses, the
// same block starts and the same non-text bytes, wherever the cuts fall.
//
// It leaves the stamp of the file, its fingerprint and the checks that the file did not change
// to the source that counts; a list read as UTF-8 that is not is found as one pass finds it.

#include <cstdint>
#include <string>
#include <vector>

struct ApartCount {
  // False when the stretches could not be put together (an address longer than 4 GiB), so that
  // the file is to be counted in one pass.
  bool complete = true;
  std::int32_t addressCount = 0;
  std::vector<std::int64_t> blockStarts{0};  // with a block size, as CountAdrs finds them
  std::int64_t garbageCount = 0;
  bool invalidUtf8 = false;  // read as UTF-8, a character that is not
  bool failed = false;       // the file could not be opened or read
};

// The count of the file at `path`, cut at `cuts` (nominal offsets in ascending order, each
// above 0), each stretch on a thread of its own. `blockSize` 0 finds no block starts.
ApartCount CountBlankLinesApart(const std::string& path, bool utf8, std::int32_t blockSize,
                                const std::vector<std::int64_t>& cuts);

// The nominal cuts of `size` bytes into `stretches` stretches of about the same length.
std::vector<std::int64_t> EvenCuts(std::int64_t size, int stretches);
