/*
 * Checks a text reader that turns stored bytes into characters while its positions keep counting
 * stored bytes. Tests write a byte string to a file in a fresh folder, open a reader on it and
 * compare what it delivers with literal values or with a simple second implementation of the same
 * rules. Many of them repeat the work with several buffer sizes, because a CR LF pair or a jump
 * can fall across a refill. The later tests hand over descriptors directly to reach states an
 * ordinary file does not give: a failing read, a starting offset and a pipe.
 */
#include "sources/text_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Buffer sizes that put every byte pair of a short file on a buffer boundary at least once,
// and the size the program uses.
const std::vector<std::size_t> kBufferSizes = {1, 2, 3, 5, TextReader::kDefaultBufferSize};

// What reading every character of the bytes must give, written out the plain way: a CR and the
// LF right behind it, a lone CR and a lone LF are one line feed; every other byte below 32, and
// every byte from 127 up, is a space and is counted.
std::string PlainReading(const std::string& bytes, std::int64_t* nonText) {
  std::string out;
  *nonText = 0;
  // Looks at whole strings with no buffer, so a pair can never be split here. "\r\t\n" gives line
  // feed, space, line feed with a count of 1, because the tab parts the CR from the LF.
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (b == '\r') {
      out += '\n';
      // Steps over the LF of a pair so the loop does not add a second line feed; the length check
      // comes first because a CR may be the last byte.
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else if ((b < 32 && b != '\n') || b >= 127) {
      out += ' ';
      ++*nonText;
    } else {
      out += static_cast<char>(b);
    }
  }
  return out;
}

// Reads from the current position, not from the start, and leaves the reader at its end. The value
// stays an int until it has been compared with kEnd; only then is it narrowed to a char.
std::string ReadAllChars(TextReader& reader) {
  std::string out;
  for (int c = reader.NextChar(); c != TextReader::kEnd; c = reader.NextChar()) {
    out += static_cast<char>(c);
  }
  return out;
}

// Bytes rich in line ends and non-text bytes, the same on every run.
std::string MixedBytes(std::size_t size, std::uint64_t seed) {
  // CR and LF each stand twice among the 17 bytes, so line ends make up about 4 of every 17 bytes
  // and pairs in either order turn up often.
  const std::string pool = "AbZ9 .-\r\n\r\n\t\x1a\x01\x7f\x80\xff";
  std::string bytes;
  std::uint64_t state = seed;
  for (std::size_t i = 0; i < size; ++i) {
    // A linear congruential step in unsigned 64-bit arithmetic, where overflow wraps by
    // definition, so a seed gives the same bytes on every platform. The next line takes the high
    // bits because the low bits of such a generator repeat after short periods.
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    bytes += pool[(state >> 33) % pool.size()];
  }
  return bytes;
}

// Gives each test its own folder, so tests running side by side cannot meet each other's files.
class TextReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so the pattern has to be a writable string,
    // and dir may be set only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "kormidex-reader-XXXXXX");
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Returns the full path. The default name is the same each time, so a second call within a test
  // replaces the earlier contents.
  std::string WriteFile(const std::string& bytes, const std::string& name = "input.asc") {
    const std::filesystem::path path = dir / name;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before a reader opens it.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
  std::unique_ptr<TextReader> OpenBytes(const std::string& bytes, std::size_t bufferSize) {
    return TextReader::Open(WriteFile(bytes), bufferSize);
  }

  std::filesystem::path dir;
};

// One row: the stored bytes, the characters they must become, and how many of those bytes count as
// non-text. The strings are std::string so that a row can hold a NUL, given with an explicit
// length.
struct CharCase {
  const char* name;
  std::string bytes;
  std::string chars;
  std::int64_t nonText;
};

TEST_F(TextReaderTest, DeliversLineEndsAndNonTextBytesByTheReadingRules) {
  const std::vector<CharCase> cases = {
      {"empty file", "", "", 0},
      {"CR LF", "A\r\nB", "A\nB", 0},
      {"lone LF", "A\nB", "A\nB", 0},
      {"lone CR", "A\rB", "A\nB", 0},
      {"LF CR is two line ends", "A\n\rB", "A\n\nB", 0},
      {"two CRs are two line ends", "A\r\rB", "A\n\nB", 0},
      {"CR LF LF", "A\r\n\nB", "A\n\nB", 0},
      {"CR at the end", "A\r", "A\n", 0},
      {"line ends only", "\r\n\r\n\n\r", "\n\n\n\n", 0},
      {"byte after a CR is read next", "\r\x1a", "\n ", 1},
      {"CR before a non-text byte and LF", "\r\t\n", "\n \n", 1},
      {"tab, VT and FF are spaces", "A\tB\vC\fD", "A B C D", 3},
      {"Ctrl-Z after the last word", "SMITH\x1a", "SMITH ", 1},
      {"NUL and DEL", std::string("A\0B\x7f", 4), "A B ", 2},
      {"bytes above 126", "M\xdcLLER \x80\xff", "M LLER   ", 3},
      {"printable bytes pass", " !/09:@AZ[`az{~", " !/09:@AZ[`az{~", 0},
  };
  for (const CharCase& row : cases) {
    for (std::size_t bufferSize : kBufferSizes) {
      SCOPED_TRACE(std::string(row.name) + ", buffer " + std::to_string(bufferSize));
      // Opened afresh for each buffer size, so position, count and end indicator start from zero
      // every time.
      auto reader = OpenBytes(row.bytes, bufferSize);
      ASSERT_TRUE(reader);
      EXPECT_EQ(ReadAllChars(*reader), row.chars);
      EXPECT_EQ(reader->GarbageCount(), row.nonText);
      // The position is compared with the stored length, not the character count: "A\r\nB"
      // delivers three characters but ends at 4.
      EXPECT_EQ(reader->Tell(), static_cast<std::int64_t>(row.bytes.size()));
      EXPECT_TRUE(reader->AtEnd());
      EXPECT_FALSE(reader->Failed());
    }
  }
}

TEST_F(TextReaderTest, ReadsMixedBytesAsThePlainReadingDoes) {
  // 73000 bytes in all, so even the 4096-byte buffer has to be refilled many times.
  const std::string bytes = MixedBytes(3000, 7) + MixedBytes(70000, 11);
  std::int64_t nonText = 0;
  const std::string expected = PlainReading(bytes, &nonText);
  for (std::size_t bufferSize : {std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{4096},
                                 TextReader::kDefaultBufferSize}) {
    SCOPED_TRACE("buffer " + std::to_string(bufferSize));
    auto reader = OpenBytes(bytes, bufferSize);
    ASSERT_TRUE(reader);
    EXPECT_EQ(ReadAllChars(*reader), expected);
    EXPECT_EQ(reader->GarbageCount(), nonText);
  }
}

TEST_F(TextReaderTest, TellCountsStoredBytesSoACrLfIsTwo) {
  auto reader = OpenBytes("AB\r\nC\rD", 2);
  ASSERT_TRUE(reader);
  std::vector<std::int64_t> positions;
  // Records the position before each read, including the one that finds the end, so six characters
  // give seven positions. The step from 2 to 4 is the CR LF; the lone CR moves only from 5 to 6.
  do positions.push_back(reader->Tell());
  while (reader->NextChar() != TextReader::kEnd);
  EXPECT_EQ(positions, (std::vector<std::int64_t>{0, 1, 2, 4, 5, 6, 7}));
}

// Every position told before a character leads back to that character: what is read after
// seeking there equals what was read from there the first time, whichever way the seek goes
// and wherever the buffer boundaries fall.
TEST_F(TextReaderTest, SeekingToAToldPositionReadsTheSameCharactersAgain) {
  const std::string bytes = MixedBytes(600, 3);
  for (std::size_t bufferSize :
       {std::size_t{1}, std::size_t{3}, std::size_t{16}, TextReader::kDefaultBufferSize}) {
    SCOPED_TRACE("buffer " + std::to_string(bufferSize));
    auto reader = OpenBytes(bytes, bufferSize);
    ASSERT_TRUE(reader);
    // Ends up one longer than chars: the last entry is the position at the end of the file, told
    // before the read that returned kEnd.
    std::vector<std::int64_t> positions;
    std::string chars;
    for (;;) {
      positions.push_back(reader->Tell());
      const int c = reader->NextChar();
      if (c == TextReader::kEnd) break;
      chars += static_cast<char>(c);
    }
    const std::size_t n = chars.size();
    for (std::size_t step = 0; step <= n; ++step) {
      // 37 is prime, so every index from 0 to n comes up once unless n + 1 is a multiple of 37.
      // With n + 1 = 500 the order runs 0, 37, ... 481, then back to 18.
      const std::size_t k = (step * 37) % (n + 1);  // jumps back and forth over the file
      ASSERT_TRUE(reader->Seek(positions[k]));
      EXPECT_EQ(reader->Tell(), positions[k]);
      std::string again;
      for (int i = 0; i < 12; ++i) {
        const int c = reader->NextChar();
        if (c == TextReader::kEnd) break;
        again += static_cast<char>(c);
      }
      // substr shortens its result near the end and is empty for k = n, which matches the early
      // break above.
      ASSERT_EQ(again, chars.substr(k, 12)) << "from character " << k;
    }
  }
}

// A reading that keeps jumping back to earlier positions and returning, as the writing of a
// removed address and its far partner does: both the jumps and the reading between them give
// the file's characters, across window switches and short reads after a landing.
TEST_F(TextReaderTest, JumpsBackAndReturnsLeaveTheOnwardReadingWhole) {
  const std::string bytes = MixedBytes(20000, 5);
  std::int64_t nonText = 0;
  const std::string plain = PlainReading(bytes, &nonText);
  for (std::size_t bufferSize :
       {std::size_t{3}, std::size_t{700}, TextReader::kDefaultBufferSize}) {
    SCOPED_TRACE("buffer " + std::to_string(bufferSize));
    auto reader = OpenBytes(bytes, bufferSize);
    ASSERT_TRUE(reader);
    std::vector<std::int64_t> positions;
    std::string onward;
    for (std::size_t k = 0;; ++k) {
      positions.push_back(reader->Tell());
      const int c = reader->NextChar();
      if (c == TextReader::kEnd) break;
      onward += static_cast<char>(c);
      if (k % 97 != 0) continue;
      // Taken after the character was consumed, so the return lands on character k + 1 and onward
      // neither repeats nor loses one.
      const std::int64_t back = reader->Tell();
      // positions holds k + 1 entries here, so the target is never beyond the character just read.
      // At k = 97 this is 768143 % 98 = 19, a jump back to character 19.
      const std::size_t far = (k * 7919) % positions.size();
      ASSERT_TRUE(reader->Seek(positions[far]));
      std::string there;
      for (int i = 0; i < 5; ++i) there += static_cast<char>(reader->NextChar());
      // Compared with plain and not with onward, since the five characters may run past what has
      // been read so far: at k = 0 the jump goes to character 0 while onward holds just one.
      ASSERT_EQ(there, plain.substr(far, 5)) << "from character " << far;
      ASSERT_TRUE(reader->Seek(back));
    }
    EXPECT_EQ(onward, plain);
  }
}

TEST_F(TextReaderTest, UnreadGivesTheSameCharacterAgain) {
  for (std::size_t bufferSize : kBufferSizes) {
    SCOPED_TRACE("buffer " + std::to_string(bufferSize));
    // The literal is split because B is a hexadecimal digit and would otherwise be taken into the
    // \x1a escape.
    auto reader = OpenBytes("A\r\n\x1a"
                            "B",
                            bufferSize);
    ASSERT_TRUE(reader);
    EXPECT_FALSE(reader->Unread()) << "nothing read yet";
    EXPECT_EQ(reader->NextChar(), 'A');
    EXPECT_EQ(reader->NextChar(), '\n');
    EXPECT_TRUE(reader->Unread());
    EXPECT_EQ(reader->Tell(), 1) << "back over both bytes of the CR LF";
    EXPECT_FALSE(reader->Unread()) << "only one step back";
    EXPECT_EQ(reader->NextChar(), '\n');
    EXPECT_EQ(reader->Tell(), 3);
    EXPECT_EQ(reader->NextChar(), ' ');
    EXPECT_EQ(reader->GarbageCount(), 1);
    EXPECT_TRUE(reader->Unread());
    EXPECT_EQ(reader->GarbageCount(), 0) << "an unread non-text byte is uncounted";
    EXPECT_EQ(reader->NextChar(), ' ');
    EXPECT_EQ(reader->GarbageCount(), 1);
    EXPECT_EQ(reader->NextChar(), 'B');
    EXPECT_EQ(reader->NextChar(), TextReader::kEnd);
    EXPECT_FALSE(reader->Unread()) << "a read that found the end consumed nothing";
  }
}

// A raw read takes only the CR, and stepping back restores it alone. The next character read must
// still join it with the LF, although the one-byte buffer holds only one of them at a time;
// reading X next shows that the LF went with it.
TEST_F(TextReaderTest, UnreadOfARawByteLeavesTheCharacterRulesToTheNextRead) {
  auto reader = OpenBytes("\r\nX", 1);
  ASSERT_TRUE(reader);
  EXPECT_EQ(reader->NextRawByte(), '\r');
  EXPECT_TRUE(reader->Unread());
  EXPECT_EQ(reader->NextChar(), '\n');
  EXPECT_EQ(reader->NextChar(), 'X');
}

TEST_F(TextReaderTest, RawReadsGiveStoredBytesUncountedAndPeekConsumesNothing) {
  const std::string bytes = "\r\n\x1a\xff\t";
  for (std::size_t bufferSize : kBufferSizes) {
    SCOPED_TRACE("buffer " + std::to_string(bufferSize));
    auto reader = OpenBytes(bytes, bufferSize);
    ASSERT_TRUE(reader);
    std::string raw;
    for (;;) {
      // The position is taken after the peek, so the + 1 below measures the read alone. A peek
      // that consumed a byte would show up as a mismatch with the read or as a byte missing from
      // raw.
      const int peeked = reader->PeekRawByte();
      const std::int64_t before = reader->Tell();
      const int read = reader->NextRawByte();
      ASSERT_EQ(peeked, read);
      if (read == TextReader::kEnd) {
        EXPECT_EQ(reader->Tell(), before);
        break;
      }
      EXPECT_EQ(reader->Tell(), before + 1);
      raw += static_cast<char>(read);
    }
    EXPECT_EQ(raw, bytes);
    EXPECT_EQ(reader->GarbageCount(), 0);
  }
}

TEST_F(TextReaderTest, TheEndIndicatorIsSetOnlyWhenAReadFindsNoByte) {
  auto reader = OpenBytes("AB", 1);
  ASSERT_TRUE(reader);
  EXPECT_EQ(reader->NextChar(), 'A');
  EXPECT_EQ(reader->NextChar(), 'B');
  EXPECT_FALSE(reader->AtEnd()) << "reading the last byte does not set it";
  EXPECT_EQ(reader->NextChar(), TextReader::kEnd);
  EXPECT_TRUE(reader->AtEnd());
  EXPECT_EQ(reader->NextChar(), TextReader::kEnd);
  // Seeking clears the indicator, and position 1 is the B, so reading can go on after the end was
  // found.
  ASSERT_TRUE(reader->Seek(1));
  EXPECT_FALSE(reader->AtEnd());
  EXPECT_EQ(reader->NextChar(), 'B');

  // A last CR is the exception to the rule above: the reader must look one byte further before it
  // can deliver the line feed, and that look finds the end. Stepping back over the CR clears the
  // indicator again.
  auto crAtEnd = OpenBytes("A\r", 1);
  ASSERT_TRUE(crAtEnd);
  EXPECT_EQ(crAtEnd->NextChar(), 'A');
  EXPECT_EQ(crAtEnd->NextChar(), '\n');
  EXPECT_TRUE(crAtEnd->AtEnd()) << "looking for an LF behind the last CR found the end";
  EXPECT_TRUE(crAtEnd->Unread());
  EXPECT_FALSE(crAtEnd->AtEnd());
  EXPECT_EQ(crAtEnd->Tell(), 1);
}

// Like a stream's end-of-file indicator, the end stays until the reader is positioned again,
// even when the file has grown meanwhile.
TEST_F(TextReaderTest, TheEndHoldsUntilTheReaderIsPositionedAgain) {
  const std::string path = WriteFile("A");
  auto reader = TextReader::Open(path, 8);
  ASSERT_TRUE(reader);
  EXPECT_EQ(ReadAllChars(*reader), "A");
  std::ofstream(path, std::ios::binary | std::ios::app) << "B";
  EXPECT_EQ(reader->NextChar(), TextReader::kEnd);
  // Seeks to where the reader already stands; nothing moves, but the end is dropped and the
  // appended byte becomes readable.
  ASSERT_TRUE(reader->Seek(reader->Tell()));
  EXPECT_EQ(reader->NextChar(), 'B');
}

// stopsAt counts stored bytes, so a CR LF adds two. nextRaw is an int so that it can hold kEnd as
// well as a byte value, and kEnd also tells the test to expect the end indicator.
struct SkipCase {
  const char* name;
  std::string bytes;
  std::int64_t stopsAt;
  int nextRaw;
};

TEST_F(TextReaderTest, SkipWhiteSpaceStopsInFrontOfTheFirstOtherStoredByte) {
  const std::vector<SkipCase> cases = {
      {"every white-space byte", " \t\r\n\v\f\r\rX", 8, 'X'},
      {"no white space", "X ", 0, 'X'},
      {"Ctrl-Z is not white space",
       "\n\x1a"
       "X",
       1, 0x1a},
      {"NUL is not white space", std::string("\r\n\0X", 4), 2, 0},
      {"punctuation stops it", "  .X", 2, '.'},
      {"white space up to the end", "\r\n  \t", 5, TextReader::kEnd},
  };
  for (const SkipCase& row : cases) {
    for (std::size_t bufferSize : kBufferSizes) {
      SCOPED_TRACE(std::string(row.name) + ", buffer " + std::to_string(bufferSize));
      auto reader = OpenBytes(row.bytes, bufferSize);
      ASSERT_TRUE(reader);
      reader->SkipWhiteSpace();
      EXPECT_EQ(reader->Tell(), row.stopsAt);
      EXPECT_EQ(reader->AtEnd(), row.nextRaw == TextReader::kEnd);
      EXPECT_FALSE(reader->Unread()) << "a skip leaves nothing to step back over";
      EXPECT_EQ(reader->NextRawByte(), row.nextRaw);
      // A skipped tab or form feed is not counted, though NextChar would count it as non-text.
      EXPECT_EQ(reader->GarbageCount(), 0);
    }
  }
}

// The way a blank-line layout moves from one address to the next: read up to the line end of
// the blank line, skip the white space behind it, and take the position as the next start.
TEST_F(TextReaderTest, PositionAfterASkipLeadsBackToTheNextAddress) {
  const std::string bytes = "ANN LEE\r\n\r\n \t\r\n\r\nBO\r\n";
  for (std::size_t bufferSize : kBufferSizes) {
    SCOPED_TRACE("buffer " + std::to_string(bufferSize));
    auto reader = OpenBytes(bytes, bufferSize);
    ASSERT_TRUE(reader);
    std::string first;
    int lineEnds = 0;
    // Stops behind the second line end, at position 11. The check for kEnd inside keeps a reader
    // that ends too early from looping here forever.
    while (lineEnds < 2) {
      const int c = reader->NextChar();
      ASSERT_NE(c, TextReader::kEnd);
      if (c == '\n') ++lineEnds;
      first += static_cast<char>(c);
    }
    reader->SkipWhiteSpace();
    const std::int64_t next = reader->Tell();
    EXPECT_EQ(first, "ANN LEE\n\n");
    // The skip passes the space, the tab and two more CR LF pairs, from 11 to 17, where BO begins.
    EXPECT_EQ(next, static_cast<std::int64_t>(bytes.find("BO")));
    ASSERT_TRUE(reader->Rewind());
    EXPECT_EQ(reader->NextChar(), 'A');
    ASSERT_TRUE(reader->Seek(next));
    EXPECT_EQ(reader->NextChar(), 'B');
  }
}

TEST_F(TextReaderTest, RewindAndSeekPastTheEnd) {
  auto reader = OpenBytes("ABC", 2);
  ASSERT_TRUE(reader);
  EXPECT_EQ(ReadAllChars(*reader), "ABC");
  ASSERT_TRUE(reader->Rewind());
  EXPECT_EQ(reader->Tell(), 0);
  EXPECT_EQ(ReadAllChars(*reader), "ABC");
  EXPECT_FALSE(reader->Seek(-1));
  EXPECT_EQ(reader->Tell(), 3) << "a failed seek changes nothing";
  // A position behind the end is accepted, unlike a negative one; the next read simply finds no
  // byte, which counts as the end and not as a failure.
  ASSERT_TRUE(reader->Seek(10));
  EXPECT_EQ(reader->NextChar(), TextReader::kEnd);
  EXPECT_TRUE(reader->AtEnd());
  EXPECT_FALSE(reader->Failed());
}

TEST_F(TextReaderTest, NonTextBytesAreCountedAgainWhenReadAgainUntilCleared) {
  auto reader = OpenBytes("\x1a\t", 64);
  ASSERT_TRUE(reader);
  ReadAllChars(*reader);
  ASSERT_TRUE(reader->Rewind());
  ReadAllChars(*reader);
  // Two bytes read twice make 4: rewinding keeps the count, whereas Unread takes its one byte back
  // out of it.
  EXPECT_EQ(reader->GarbageCount(), 4);
  reader->ClearGarbageCount();
  EXPECT_EQ(reader->GarbageCount(), 0);
}

TEST_F(TextReaderTest, OpenRefusesMissingFilesAndFolders) {
  EXPECT_EQ(TextReader::Open((dir / "missing.asc").string()), nullptr);
  // A folder does exist and POSIX allows opening one read-only, so this is a separate case from
  // the missing file.
  EXPECT_EQ(TextReader::Open(dir.string()), nullptr);
  EXPECT_EQ(TextReader::Adopt(-1, "none"), nullptr);
  auto reader = TextReader::Open(WriteFile("X", "named.asc"));
  ASSERT_TRUE(reader);
  EXPECT_EQ(reader->Path(), (dir / "named.asc").string());
}

TEST_F(TextReaderTest, AFailedReadEndsTheInputAndIsRemembered) {
  const std::string path = WriteFile("ABC");
  // Reading from a write-only descriptor fails whatever the user's rights are, so the failure can
  // be relied on. The file holds three bytes, so kEnd cannot come from a true end.
  const int writeOnly = ::open(path.c_str(), O_WRONLY);
  ASSERT_GE(writeOnly, 0);
  auto reader = TextReader::Adopt(writeOnly, path, 4);
  ASSERT_TRUE(reader);
  EXPECT_EQ(reader->NextChar(), TextReader::kEnd);
  EXPECT_TRUE(reader->Failed());
  EXPECT_TRUE(reader->AtEnd());
  EXPECT_EQ(reader->Tell(), 0) << "no byte is taken from a failed read";
  ASSERT_TRUE(reader->Rewind());
  EXPECT_FALSE(reader->Failed()) << "rewinding forgets the failure";
  EXPECT_EQ(reader->NextRawByte(), TextReader::kEnd);
  EXPECT_TRUE(reader->Failed());
}

TEST_F(TextReaderTest, PositionsOfAnAdoptedDescriptorCountFromWhereItStood) {
  const std::string path = WriteFile("skip|AB");
  const int descriptor = ::open(path.c_str(), O_RDONLY);
  ASSERT_GE(descriptor, 0);
  // Moves past the five bytes of "skip|". The reader must report 5 and not 0, and Seek(0) must
  // reach the s in front of its starting point: positions are offsets in the file.
  ASSERT_EQ(::lseek(descriptor, 5, SEEK_SET), 5);
  auto reader = TextReader::Adopt(descriptor, path, 1);
  ASSERT_TRUE(reader);
  EXPECT_EQ(reader->Tell(), 5);
  EXPECT_EQ(reader->NextChar(), 'A');
  ASSERT_TRUE(reader->Seek(0));
  EXPECT_EQ(reader->NextChar(), 's');
}

TEST_F(TextReaderTest, AStreamThatCannotBePositionedSeeksOnlyInsideItsBuffer) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  // Six bytes fit in a pipe's buffer, so the write does not wait for a reader. Closing the write
  // end afterwards is what lets the last read find the end instead of blocking.
  ASSERT_EQ(::write(ends[1], "ABCDEF", 6), 6);
  ::close(ends[1]);
  auto reader = TextReader::Adopt(ends[0], "pipe", 3);
  ASSERT_TRUE(reader);
  EXPECT_EQ(reader->NextChar(), 'A');
  EXPECT_EQ(reader->NextChar(), 'B');
  ASSERT_TRUE(reader->Seek(0));
  EXPECT_EQ(reader->NextChar(), 'A');
  // With three bytes per fill the buffer holds ABC, so 0 can be reached again but 5 cannot. The
  // refusal leaves the position at 1, and 3 still works because the next fill starts exactly
  // there.
  EXPECT_FALSE(reader->Seek(5));
  EXPECT_EQ(reader->Tell(), 1);
  ASSERT_TRUE(reader->Seek(3)) << "just behind the buffered bytes is still reachable";
  EXPECT_EQ(ReadAllChars(*reader), "DEF");
}

}  // namespace
