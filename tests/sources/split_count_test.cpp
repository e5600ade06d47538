// The blank-line count cut into stretches finds what one pass over the whole file finds,
// wherever the cuts fall: the same addresses, the same start of every address (a block size of
// 1 makes every address a block), the same non-text bytes, and for a list read as UTF-8 the
// same verdict on whether it is UTF-8.

#include "sources/split_count.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/list_generator.h"
#include "engine/matching_rules.h"
#include "sources/text_address_source.h"
#include "sources/text_reader.h"

namespace {

namespace fs = std::filesystem;

struct CountCase {
  const char* name;
  std::string bytes;
  bool utf8 = false;
};

// Short lists with whatever makes a cut hard to place: blank lines of spaces, runs of blank
// lines, lines of punctuation only (not blank), CR LF and lone CR line ends, a last address with
// or without its line end, a file ending inside a line, blank lines at the start, non-text
// bytes, characters of several bytes and bytes that are not UTF-8.
const CountCase kCases[] = {
    {"single blank lines", "Ann Lee\n1 Oak St\n\nBob Ray\n2 Elm St\n\nCy Fox\n3 Ash Rd\n"},
    {"no final line end", "Ann Lee\n1 Oak St\n\nBob Ray\n2 Elm St\n\nCy Fox\n3 Ash Rd"},
    {"ends inside a blank line", "Ann Lee\n\nBob Ray\n\nCy Fox\n  "},
    {"runs of blank lines", "\n\n  \nAnn Lee\n\n\n\t\n\nBob Ray\n \n\n\nCy\n\n\n"},
    {"punctuation lines", "Ann\n-\nLee\n\n--\n.\n\nBob\n;\n\n\nCy\n-\n"},
    {"crlf", "Ann Lee\r\n1 Oak\r\n\r\nBob Ray\r\n\r\n\r\nCy Fox\r\n3 Ash\r\n\r\n"},
    {"lone cr", "Ann Lee\r1 Oak\r\rBob Ray\r\r\rCy Fox\r3 Ash"},
    {"lf cr mixed", "Ann\n\rBob\r\n\nCy\r\r\nDee\n\r\n\rEve"},
    {"non-text bytes", "Ann\x01Lee\n\x02\n\nBob\tRay\n\x7f\n\x1a\nCy\x03\n\n"},
    {"one address", "Ann Lee 1 Oak St Springfield"},
    {"only blank lines", "\n \n\t\n\n"},
    {"utf-8 words", "Åsa Öberg\nGränd 4\n\nJosé Núñez\n\n\u00a0\nŽan\u2014Ko\n\n", true},
    {"not utf-8 late", "Ann\n\nBob\n\nCy \xff\n\nDee\n", true},
    {"a character cut short", "Ann\n\nBo\xc3\n\nCy\n", true},
};

class SplitCountTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder =
        fs::temp_directory_path() /
        ("kormidex-split-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder);
    path = (folder / "list.txt").string();
  }
  void TearDown() override { fs::remove_all(folder); }

  void Write(const std::string& bytes) const { std::ofstream(path, std::ios::binary) << bytes; }

  // One pass over the whole file, as the window counts it (read as UTF-8 only where it is).
  ApartCount InOnePass(bool utf8, std::int32_t blockSize) const {
    TextAddressSource source(TextReader::Open(path));
    source.SetWordAlphabet(utf8 ? WordAlphabet::kUnicode : WordAlphabet::kAscii);
    source.SetCountedBlockSize(blockSize);
    EXPECT_EQ(source.Count(nullptr), 1);
    ApartCount counted;
    counted.addressCount = source.AddressCount();
    counted.blockStarts = source.BlockStarts();
    counted.garbageCount = source.GarbageCount();
    return counted;
  }

  static void ExpectSame(const ApartCount& apart, const ApartCount& whole) {
    EXPECT_TRUE(apart.complete);
    EXPECT_FALSE(apart.failed);
    EXPECT_EQ(apart.addressCount, whole.addressCount);
    EXPECT_EQ(apart.blockStarts, whole.blockStarts);
    EXPECT_EQ(apart.garbageCount, whole.garbageCount);
  }

  fs::path folder;
  std::string path;
};

// Whether one pass over the file finds it UTF-8 through and through.
bool ReadsAsUtf8(const std::string& path) {
  TextAddressSource source(TextReader::Open(path));
  source.SetWordAlphabet(WordAlphabet::kUnicode);
  source.Count(nullptr);
  return source.ReadsUtf8();
}

TEST_F(SplitCountTest, EveryCutAndEveryPairOfCutsCountsAsOnePass) {
  for (const CountCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Write(c.bytes);
    const bool invalid = c.utf8 && !ReadsAsUtf8(path);
    const ApartCount whole = InOnePass(false, 1);
    const auto size = static_cast<std::int64_t>(c.bytes.size());
    for (std::int64_t first = 1; first <= size; ++first) {
      for (std::int64_t second = first; second <= size + 1; ++second) {
        SCOPED_TRACE("cut at " + std::to_string(first) + " and " + std::to_string(second));
        std::vector<std::int64_t> cuts{first};
        if (second > first) cuts.push_back(second);
        if (c.utf8) {
          EXPECT_EQ(CountBlankLinesApart(path, true, 1, cuts).invalidUtf8, invalid);
        }
        ExpectSame(CountBlankLinesApart(path, false, 1, cuts), whole);
        if (c.utf8 && !invalid)
          ExpectSame(CountBlankLinesApart(path, true, 1, cuts), InOnePass(true, 1));
      }
    }
  }
}

// A generated list of many stretches, counted by the source on several threads as the batch
// counts it, against the same source on one: its count, block starts and non-text bytes.
TEST_F(SplitCountTest, TheSourceCountsALongListOnThreadsAsOnOne) {
  ListShape shape;
  shape.seed = 11;
  shape.count = 6000;
  std::string list = MakeAddressList(shape);
  // Non-text bytes and CR LF line ends here and there, so that some stretch meets them.
  for (std::size_t at = 1000; at < list.size(); at += 7919) list[at] = '\x02';
  std::string mixed;
  for (std::size_t k = 0; k < list.size(); ++k) {
    if (list[k] == '\n' && (k / 4096) % 2 == 1) mixed += '\r';
    mixed += list[k];
  }
  Write(mixed);
  for (const std::int32_t blockSize : {1, 7, 1000}) {
    SCOPED_TRACE(blockSize);
    const ApartCount whole = InOnePass(false, blockSize);
    for (const int threads : {2, 3, 15}) {
      SCOPED_TRACE(threads);
      TextAddressSource source(TextReader::Open(path));
      source.SetCountedBlockSize(blockSize);
      source.CountOnThreads(threads);
      ASSERT_EQ(source.Count(nullptr), 1);
      EXPECT_EQ(source.AddressCount(), whole.addressCount);
      EXPECT_EQ(source.BlockStarts(), whole.blockStarts);
      EXPECT_EQ(source.GarbageCount(), whole.garbageCount);
    }
  }
  EXPECT_GT(InOnePass(false, 1).addressCount, 5000) << "the list is long enough to be cut";
}

}  // namespace
