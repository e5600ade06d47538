// Text address files. TextAddressSource on its own: counting and fetching in both layouts, and
// the source as the finder sees it, block by block. The main dialog: what it shows and says
// while and after it counts a file it opened.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/address_source.h"
#include "engine/block_word_index.h"
#include "engine/exclusion_list.h"
#include "engine/rb_tree_node.h"
#include "kit/platform.h"
#include "kit/push_button.h"
#include "sources/text_address_source.h"
#include "sources/text_reader.h"
#include "text_input_fixture.h"
#include "ui/kormidex_dlg.h"
#include "ui/siz_dlg.h"
#include "ui/wait_sort_dlg.h"
#include "ui/xr_int_edit.h"
#include "ui/xr_long_ctr.h"

namespace {

using namespace text_input_test;

// The tests compare this text and the next one whole with what the platform recorded, so a changed
// letter, space or line break in the dialog's wording fails them.
const char* const kTooFewAddresses = "Not Enough Addresses To Perform a Duplication Check.";
const char* const kNonTextWarning =
    "The input file appears to be a non-text file.  If it is in a word processor format, you "
    "need to convert it to a Text-Only ASCII file.\n\nYou may still attempt to process the "
    "file, but you may get unexpected results.";

// Counts the calls of the counting pass.
class CountingProgress : public CountProgress {
 public:
  // The passes call this once per address found, which is why the tests expect the total to equal
  // AddressCount().
  void Counted() override { ++counted; }
  void Yield() override { ++yields; }
  int counted = 0;
  int yields = 0;
};

// Every word of an index with the addresses listed under it.
using IndexContents = std::map<std::string, std::vector<int>>;

// Walks the tree in order and appends the numbers in the order the node's list holds them. The
// subscript creates the map entry before the list is read, so a word with an empty address list
// would show up with an empty vector instead of vanishing from the comparison.
void Collect(const RbTreeNode* node, IndexContents& contents) {
  if (!node) return;
  Collect(node->GetLeft(), contents);
  std::vector<int>& addresses = contents[node->Word()];
  for (const XrLongNode* p = node->GetAdrList().GetLongList(); p; p = p->next.get()) {
    addresses.push_back(p->value);
  }
  Collect(node->GetRight(), contents);
}

// An index that took no word has a null root, which gives an empty map; the cases that expect no
// entries rely on that.
IndexContents ContentsOf(const BlockWordIndex& index) {
  IndexContents contents;
  Collect(index.Root(), contents);
  return contents;
}

using TextSourceTest = TextFileTest;

// --- Counting ---

struct CountCase {
  const char* what;
  SizeStatusType layout;
  // Lines per address in the constant layout; the rows of the blank-line layout give 0.
  int lines;
  std::string text;  // '\n' stands for each of CR LF, LF and CR
  int expected;
};

// In both layouts a further address needs a letter or digit behind the last full one. Twelve lines
// of 4 make 3 addresses, and "--\n." behind them leaves it at 3, while "\n\n7\n" makes a fourth
// out of its third line. Blank lines between words do count in the constant layout: with 1 line
// per address, "A\n\nB\n" is A, an empty address and B. The empty file is the exception, counted
// as 1.
TEST_F(TextSourceTest, CountsTheSameAddressesWithEveryKindOfLineEnd) {
  const CountCase cases[] = {
      {"no final line end", SizeStatusType::ST_DYNA, 0, "A\n\nB\n\nC", 3},
      {"final line end", SizeStatusType::ST_DYNA, 0, "A\n\nB\n\nC\n", 3},
      {"blank line after the last", SizeStatusType::ST_DYNA, 0, "A\n\nB\n\nC\n\n", 3},
      {"blank lines at the start and doubled", SizeStatusType::ST_DYNA, 0,
       "\n\nA B\n\n\n\nC\nD\n\n\nE", 3},
      {"lines of spaces and tabs are blank", SizeStatusType::ST_DYNA, 0, "A\n  \t \nB\n\t\nC\n", 3},
      {"a lone hyphen does not separate", SizeStatusType::ST_DYNA, 0, "A\n-\nB\n\nC\n", 2},
      {"punctuation after the last blank line", SizeStatusType::ST_DYNA, 0, "A\n\nB\n\n-\n", 2},
      {"spaces after the last blank line", SizeStatusType::ST_DYNA, 0, "A\n\nB\n\n   ", 2},
      {"several lines each", SizeStatusType::ST_DYNA, 0,
       "Mr. O'Brien\n12-B Main St.\n\nJ. Smith\nElm Rd\n", 2},
      {"an empty file is one address", SizeStatusType::ST_DYNA, 0, "", 1},
      {"12 lines of 4 with a final line end", SizeStatusType::ST_CONST, 4, Lines(12, true), 3},
      {"14 lines of 4 with a final line end: the last two a short address",
       SizeStatusType::ST_CONST, 4, Lines(14, true), 4},
      {"14 lines of 4 without a final line end", SizeStatusType::ST_CONST, 4, Lines(14, false), 4},
      {"15 lines of 4 with a final line end", SizeStatusType::ST_CONST, 4, Lines(15, true), 4},
      {"trailing blank lines count for nothing", SizeStatusType::ST_CONST, 4,
       Lines(12, true) + "\n \t\n\n", 3},
      {"nor a trailing blank line without a line end", SizeStatusType::ST_CONST, 4,
       Lines(12, true) + "\n  ", 3},
      {"nor trailing punctuation", SizeStatusType::ST_CONST, 4, Lines(12, true) + "--\n.", 3},
      {"a short address of one digit", SizeStatusType::ST_CONST, 4, Lines(12, true) + "\n\n7\n", 4},
      {"blank lines are lines", SizeStatusType::ST_CONST, 4, "A\n\n\n\nB\n\n\n\n", 2},
      {"lines of 1", SizeStatusType::ST_CONST, 1, "A\n\nB\n", 3},
  };
  int fileNumber = 0;
  for (const CountCase& row : cases) {
    for (const std::string& lineEnd : kLineEnds) {
      SCOPED_TRACE(std::string(row.what) + ", line end " + ::testing::PrintToString(lineEnd));
      const std::string path =
          Write("count" + std::to_string(fileNumber++) + ".txt", WithLineEnds(row.text, lineEnd));
      // The layout's pass through Count, then the same pass called by its name.
      for (int pass = 0; pass < 2; ++pass) {
        // Source and progress are new for both passes, so the counts compared below come from this
        // pass alone.
        std::unique_ptr<TextAddressSource> source = SourceOf(path, row.layout, row.lines);
        CountingProgress progress;
        const int done = pass == 0 ? source->Count(&progress)
                         : row.layout == SizeStatusType::ST_CONST
                             ? source->StaticCountAdrs(&progress)
                             : source->CountAdrs(&progress);
        // A pass returns 1 when it has counted and 0 when it could not, as with a closed source or
        // a pipe.
        EXPECT_EQ(done, 1);
        EXPECT_EQ(source->AddressCount(), row.expected);
        EXPECT_EQ(progress.counted, row.expected);
      }
    }
  }
}

// Only CR followed by LF is taken as a pair. In "A\n\rB" the LF ends A and the CR ends an empty
// line, which separates the two in the blank-line layout. In the constant layout the same pair
// uses up two lines, so "A\n\rB\n\rC\n\r" is 6 lines and gives 3 addresses of 2.
TEST_F(TextSourceTest, LfCrMakesTwoLineEnds) {
  const CountCase cases[] = {
      {"each LF CR ends a line and a blank one", SizeStatusType::ST_DYNA, 0, "A\n\rB\n\rC", 3},
      {"CR LF is one line end", SizeStatusType::ST_DYNA, 0, "A\r\nB\r\n\r\nC", 2},
      {"LF CR in lines of 2", SizeStatusType::ST_CONST, 2, "A\n\rB\n\rC\n\r", 3},
      {"CR LF in lines of 2", SizeStatusType::ST_CONST, 2, "A\r\nB\r\nC\r\nD\r\n", 2},
  };
  int fileNumber = 0;
  for (const CountCase& row : cases) {
    SCOPED_TRACE(row.what);
    auto source =
        SourceOf(Write("lfcr" + std::to_string(fileNumber++), row.text), row.layout, row.lines);
    source->Count(nullptr);
    EXPECT_EQ(source->AddressCount(), row.expected);
  }
}

// The \x01 stands behind the last line end, so it is counted only if the pass reads on to the end
// of the file. That also shows that Ctrl-Z does not stop the pass: its row expects 2, the Ctrl-Z
// and the \x01 behind it.
TEST_F(TextSourceTest, CountsTheNonTextBytesAfreshAndLeavesTheFileAtItsStart) {
  struct Case {
    std::string extra;
    int garbage;
  } cases[] = {
      {"", 0},
      {"\x80\x81\x82\x83\x84", 5},
      {"\t\t\t\t\t\t\t", 7},  // tabs are non-text bytes too
      {"\x1a", 1},            // Ctrl-Z
      {"\r\n", 0},            // line ends are not
  };
  // Written once only to learn the path; the loop below rewrites the same file for each row and
  // layout.
  const std::string path = Write("garbage.txt", "");
  for (const Case& row : cases) {
    SCOPED_TRACE(::testing::PrintToString(row.extra));
    for (SizeStatusType layout : {SizeStatusType::ST_DYNA, SizeStatusType::ST_CONST}) {
      Write("garbage.txt", "Ann" + row.extra + "\n\nBob\n\x01");  // and one more at the end
      std::unique_ptr<TextReader> reader = TextReader::Open(path);
      // The reference is taken before the move. Moving the unique_ptr hands over the pointer and
      // leaves the reader where it is, so the test can still ask for the position while the source
      // owns it.
      TextReader& file = *reader;
      TextAddressSource source(std::move(reader));
      source.SetLayout(layout, 2);
      // Moves the reader off the start, so that the count must go back there itself to see the
      // whole file.
      file.NextChar();
      source.Count(nullptr);
      source.Count(nullptr);  // counted afresh, not added up
      EXPECT_EQ(source.GarbageCount(), row.garbage + 1);
      EXPECT_EQ(file.Tell(), 0);
    }
  }
}

// Each "A\n\n" is three bytes and, with 2 lines per address, one address in either layout, so both
// passes reach the counts 200 and 400 after the same number of reads and the same expected numbers
// hold for both.
TEST_F(TextSourceTest, YieldsBeforeEveryReadWhileTheCountStandsAtAMultipleOf200) {
  std::string text;
  for (int i = 0; i < 400; ++i) text += "A\n\n";
  const std::string path = Write("long.txt", text);
  for (SizeStatusType layout : {SizeStatusType::ST_DYNA, SizeStatusType::ST_CONST}) {
    SCOPED_TRACE(NumberOf(layout));
    auto source = SourceOf(path, layout, 2);
    CountingProgress progress;
    source->Count(&progress);
    EXPECT_EQ(source->AddressCount(), 400);
    EXPECT_EQ(progress.counted, 400);
    // Three reads at count 0, three at count 200 and the read that finds the end at 400.
    EXPECT_EQ(progress.yields, 7);
  }
}

// --- Fetching one address from where the file stands ---

TEST_F(TextSourceTest, FetchesTheSameTextsWithEveryKindOfLineEnd) {
  // The five words of the first address are Mr, O, Brien, 12 and B. Its text stops after the blank
  // line that ends it; the lines of spaces and tabs that follow are skipped and appear in neither
  // text. The result is 1 while another address follows and 0 for the last.
  const std::string text = "Mr. O'Brien, 12-B\n\n  \n\t\nJohn Smith\n";
  for (const std::string& lineEnd : kLineEnds) {
    SCOPED_TRACE(lineEnd.size());
    const std::string path = Write("texts.txt", WithLineEnds(text, lineEnd));
    // The last argument chooses the line ends of the text given back: 0 writes CR LF, 1 writes a
    // bare LF. Neither depends on the line ends in the file, so the same expectation serves all
    // three kinds.
    EXPECT_EQ(FetchAll(path, SizeStatusType::ST_DYNA, 0), (std::vector<Fetched>{
                                                              {"Mr. O'Brien, 12-B\r\n\r\n", 5, 1},
                                                              {"John Smith\r\n", 2, 0},
                                                          }));
    EXPECT_EQ(FetchAll(path, SizeStatusType::ST_DYNA, 1), (std::vector<Fetched>{
                                                              {"Mr. O'Brien, 12-B\n\n", 5, 1},
                                                              {"John Smith\n", 2, 0},
                                                          }));
  }
}

// The skip behind an address takes spaces, tabs, line ends, vertical tabs and form feeds. The next
// fetch starts where the file stands, so a skip that stopped early would put white space at the
// front of the next text.
TEST_F(TextSourceTest, FetchLeavesTheFileAtTheNextAddressBehindTheWhiteSpace) {
  std::unique_ptr<TextReader> reader =
      TextReader::Open(Write("gap.txt", "A B\n\n \t\r\n\x0b\x0c  C\n"));
  TextReader& file = *reader;
  TextAddressSource source(std::move(reader));
  std::string text;
  int words = 0;
  EXPECT_EQ(source.FetchAddr(nullptr, 0, &words, &text, 1), 1);
  EXPECT_EQ(text, "A B\n\n");
  EXPECT_EQ(file.PeekRawByte(), 'C');
}

// Here the line count alone ends an address, so the blank third line stays in the first text and
// no separator is looked for. The last address has one line instead of three and no line end; its
// G is in the text but is not counted as a word, because nothing ends it.
TEST_F(TextSourceTest, FetchesConstantLayoutAddressesLineByLine) {
  const std::string path = Write("const.txt", "A B\nC\n\nD\nE\nF\nG");
  EXPECT_EQ(FetchAll(path, SizeStatusType::ST_CONST, 0, 3), (std::vector<Fetched>{
                                                                {"A B\r\nC\r\n\r\n", 3, 1},
                                                                {"D\r\nE\r\nF\r\n", 3, 1},
                                                                {"G", 0, 0},
                                                            }));
}

// A word is counted when the separator behind it is read, so the C of "B C" at the end of the file
// is in the text but not in the count. Non-text bytes such as Ctrl-Z, tab and those above 126 act
// as separators and come out as spaces: "B C\x1a" gives "B C " and 2 words.
TEST_F(TextSourceTest, FetchCountsOnlyWordsThatASeparatorEnds) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<Fetched> expected;
  };
  const Case cases[] = {
      {"last word without a line end", "A\n\nB C", {{"A\r\n\r\n", 1, 1}, {"B C", 1, 0}}},
      {"Ctrl-Z ends the last word", "A\n\nB C\x1a", {{"A\r\n\r\n", 1, 1}, {"B C ", 2, 0}}},
      {"bytes above 126 split words",
       "M\xfcller\t12\n\nX\n",
       {{"M ller 12\r\n\r\n", 3, 1}, {"X\r\n", 1, 0}}},
      {"punctuation splits words", "P.O.Box 17\n", {{"P.O.Box 17\r\n", 4, 0}}},
  };
  int fileNumber = 0;
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    const std::string path = Write("words" + std::to_string(fileNumber++), row.bytes);
    EXPECT_EQ(FetchAll(path, SizeStatusType::ST_DYNA, 0), row.expected);
    // No address in these rows repeats a word and this index has no exclusion list, so counting
    // distinct words must give the same numbers as counting every word.
    BlockWordIndex index(nullptr);
    EXPECT_EQ(FetchAll(path, SizeStatusType::ST_DYNA, 0, 0, &index), row.expected)
        << "through an index";
  }
}

// Through an index: each distinct word that is not excluded, entered under the address. Without
// one: every word, as the text holds them.
TEST_F(TextSourceTest, TheIndexCountsEachDistinctWordThatIsNotExcluded) {
  // The index gets this list by pointer; declared first, it outlives the indexes built in the
  // loop.
  ExclusionList excluded;
  excluded.Add("JONES");
  excluded.Add("BRIEN");
  struct Case {
    const char* what;
    std::string bytes;
    bool indexed;
    int expected;
    IndexContents index;
  };
  // Words are upper-cased before they are compared with each other and with the list, so "12b 12B"
  // is one word and "jones" is excluded. "mr o'brien" splits into MR, O and BRIEN; BRIEN drops out
  // and 2 remain. The 3 in the lists is the address number passed to the fetch below, not a
  // position in the file.
  const Case cases[] = {
      {"repeated word, indexed",
       "Smith smith SMITH Ann\n",
       true,
       2,
       {{"ANN", {3}}, {"SMITH", {3}}}},
      {"repeated word, not indexed", "Smith smith SMITH Ann\n", false, 4, {}},
      {"excluded word, indexed", "Smith Jones\n", true, 1, {{"SMITH", {3}}}},
      {"excluded word, not indexed", "Smith Jones\n", false, 2, {}},
      {"upper-cased before the exclusion test", "mr o'brien\n", true, 2, {{"MR", {3}}, {"O", {3}}}},
      {"only excluded words", "jones brien\n", true, 0, {}},
      {"digits are word characters", "12b 12B\n", true, 1, {{"12B", {3}}}},
  };
  int fileNumber = 0;
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    auto source =
        SourceOf(Write("index" + std::to_string(fileNumber++), row.bytes), SizeStatusType::ST_DYNA);
    BlockWordIndex index(&excluded);
    // Starts at -1 so that the row of excluded words only, which expects 0, shows that the fetch
    // really wrote its count.
    int words = -1;
    // A null text pointer is allowed: the address is read and its words are counted without the
    // text being given back.
    source->FetchAddr(row.indexed ? &index : nullptr, 3, &words, nullptr, 0);
    EXPECT_EQ(words, row.expected);
    EXPECT_EQ(ContentsOf(index), row.index);
  }
}

// A source that was closed and one built on a null reader must behave alike: calls with a result
// give 0 or false, and the text, word count and index passed in stay as the caller had them. The
// values "kept" and 77 are there to reveal a stray write.
TEST_F(TextSourceTest, WithoutAFileNothingIsReadOrTouched) {
  TextAddressSource closed(TextReader::Open(Write("list.txt", "A\n\nB\n")));
  closed.Close();
  TextAddressSource never(nullptr);
  for (TextAddressSource* source : {&closed, &never}) {
    SCOPED_TRACE(source == &never ? "never opened" : "closed");
    EXPECT_FALSE(source->IsOpen());
    EXPECT_EQ(source->CountAdrs(nullptr), 0);
    EXPECT_EQ(source->StaticCountAdrs(nullptr), 0);
    BlockWordIndex index(nullptr);
    std::string text = "kept";
    int words = 77;
    EXPECT_EQ(source->FetchAddr(&index, 0, &words, &text, 1), 0);
    EXPECT_EQ(source->StaticFetchAddr(&index, 0, &words, &text, 1), 0);
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(words, 77);
    EXPECT_EQ(index.Root(), nullptr);
    EXPECT_FALSE(source->StartRun());
    EXPECT_FALSE(source->BeginBlock(0, 2));
    EXPECT_FALSE(source->FetchWords(0, index, words));
    EXPECT_FALSE(source->FetchText(0, DbfFetchMode::DF_WHOLE_RECORD, text));
    EXPECT_FALSE(source->FetchResultText(0, text));
  }
}

// --- The source as the finder reads it ---

// Five addresses of one, two or three lines in both layouts: separated by blank lines, or
// padded with blank lines to three lines each.
struct LayoutCase {
  const char* what;
  SizeStatusType layout;
  int lines;
  std::string file;
  // FetchText gives LF line ends whatever the file holds. An address keeps the blank lines that
  // belong to it, so in both layouts the five texts joined together are the file as written here.
  std::vector<std::string> texts;  // as FetchText gives them
};

const LayoutCase kLayouts[] = {
    {"blank-line layout",
     SizeStatusType::ST_DYNA,
     0,
     "Ann Lee\n\nBob\nElm Rd\n\nCy Day\n\nDee\n\nEve Ash\nX\nY\n",
     {"Ann Lee\n\n", "Bob\nElm Rd\n\n", "Cy Day\n\n", "Dee\n\n", "Eve Ash\nX\nY\n"}},
    {"three lines each",
     SizeStatusType::ST_CONST,
     3,
     "Ann Lee\n\n\nBob\nElm Rd\n\nCy Day\n\n\nDee\n\n\nEve Ash\nX\nY\n",
     {"Ann Lee\n\n\n", "Bob\nElm Rd\n\n", "Cy Day\n\n\n", "Dee\n\n\n", "Eve Ash\nX\nY\n"}},
};

// The words of the five addresses, for example 3 for Bob, Elm and Rd. One table serves both
// layouts because they differ only in blank lines, which hold no words.
const int kWordCounts[] = {2, 3, 2, 1, 4};

// A pipe is used up by the count and cannot be rewound: the count says so rather than leaving
// an input that reads as empty. A file that changes after its count stops the next block.
TEST_F(TextSourceTest, AnInputThatCannotBeReadAgainOrChangedIsNotTakenAsCounted) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  ASSERT_EQ(write(ends[1], "A B\n\nC D\n", 10), 10);
  // The write end must be closed before the count: a pipe gives its reader no end of file while a
  // writer is still open, and the count would wait for more bytes.
  close(ends[1]);
  TextAddressSource piped(TextReader::Adopt(ends[0], "pipe"));
  EXPECT_EQ(piped.Count(nullptr), 0);

  const std::string path = Write("list.txt", "A B\n\nC D\n");
  TextAddressSource file(TextReader::Open(path));
  ASSERT_EQ(file.Count(nullptr), 1);
  // Up to here the run and the first block succeed on the unchanged file, so the refusals further
  // down can only come from the rewrite.
  ASSERT_TRUE(file.StartRun());
  EXPECT_TRUE(file.BeginBlock(0, 2));
  EXPECT_FALSE(file.InputChanged());
  // Replaces the contents under the same path while the source still has the file open and
  // counted. StillAsCounted notices this without a new block being started, and TextReaders
  // answers with an empty list.
  Write("list.txt", "A B\n");
  EXPECT_FALSE(file.StillAsCounted());
  EXPECT_TRUE(file.TextReaders(2).empty()) << "no reader reads a file other than the one counted";
  EXPECT_FALSE(file.BeginBlock(0, 2));
  EXPECT_TRUE(file.InputChanged());
}

// What a source's text readers read of its block, each on a thread of its own while the
// source itself reads on this one: the display and result texts and the record numbers.
std::vector<std::string> ReadThrough(AddressSource& source, std::int32_t count) {
  // Reads from last to first, against the order of the word fetches. A failed read is put into the
  // result as "unreadable" instead of being asserted here, so it shows up when the caller compares
  // the reader's list with the source's own.
  std::vector<std::string> read;
  for (std::int32_t i = count - 1; i >= 0; --i) {
    std::string shown, result;
    const bool readable = source.FetchText(i, DbfFetchMode::DF_WHOLE_RECORD, shown) &&
                          source.FetchResultText(i, result);
    read.push_back(readable ? shown + "|" + result + "|" + std::to_string(source.RecordNumber(i))
                            : "unreadable");
  }
  return read;
}

// Within a block the order is fixed: BeginBlock, then FetchWords for its addresses in turn, and
// only then the texts, which may be read in any order and repeatedly. StartRun brings the source
// back to address 0, so a second run needs no second count.
TEST_F(TextSourceTest, BlocksAreReadInOrderAndTheirAddressesReadAgainByIndex) {
  for (const LayoutCase& c : kLayouts) {
    for (const std::string& lineEnd : kLineEnds) {
      SCOPED_TRACE(std::string(c.what) + ", line end " + ::testing::PrintToString(lineEnd));
      auto text = SourceOf(Write("blocks.txt", WithLineEnds(c.file, lineEnd)), c.layout, c.lines);
      text->Count(nullptr);
      ASSERT_EQ(text->AddressCount(), 5);
      AddressSource& source = *text;
      // Two runs: the second starts from the top again.
      for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "first run" : "second run");
        ASSERT_TRUE(source.StartRun());
        for (std::int64_t first = 0; first < 5; first += 2) {
          SCOPED_TRACE(testing::Message() << "block from " << first);
          // The blocks start at 0, 2 and 4. For 4, 4 + 2 is beyond the five addresses, so the last
          // block holds 1.
          const std::int32_t inBlock = first + 2 <= 5 ? 2 : 1;
          // The last block is also asked for with size 2. It starts all the same, and the
          // shortfall shows only when the word fetch for the second address returns false.
          ASSERT_TRUE(source.BeginBlock(first, 2));
          BlockWordIndex index(nullptr);
          for (std::int32_t i = 0; i < inBlock; ++i) {
            int words = -1;
            ASSERT_TRUE(source.FetchWords(i, index, words));
            EXPECT_EQ(words, kWordCounts[first + i]);
          }
          if (inBlock < 2) {
            int words = -1;
            EXPECT_FALSE(source.FetchWords(inBlock, index, words)) << "the input has ended";
          }
          // Read again last to first, and the first twice.
          for (std::int32_t i : {inBlock - 1, 0, 0}) {
            std::string shown, result;
            ASSERT_TRUE(source.FetchText(i, DbfFetchMode::DF_WHOLE_RECORD, shown));
            EXPECT_EQ(shown, c.texts[first + i]);
            ASSERT_TRUE(source.FetchResultText(i, result));
            EXPECT_EQ(result, WithLineEnds(shown, lineEnd)) << "the bytes as they stand";
            // Record numbers start at 1 and run through the whole input: the first address of the
            // block from 2 is number 3.
            EXPECT_EQ(source.RecordNumber(i), first + i + 1);
          }
          std::vector<std::unique_ptr<AddressSource>> readers = source.TextReaders(2);
          ASSERT_EQ(readers.size(), 2u);
          std::vector<std::string> byReaders[2];
          std::vector<std::thread> threads;
          for (std::size_t k = 0; k < 2; ++k) {
            // k is captured by value because the loop changes it while the threads run. Each
            // thread uses its own reader and writes its own element of byReaders, so they share no
            // result.
            threads.emplace_back([&, k] { byReaders[k] = ReadThrough(*readers[k], inBlock); });
          }
          const std::vector<std::string> bySource = ReadThrough(source, inBlock);
          // The threads refer to readers and byReaders, so they are joined before the results are
          // compared and before either goes out of scope.
          for (std::thread& thread : threads) thread.join();
          for (const std::vector<std::string>& read : byReaders) EXPECT_EQ(read, bySource);
        }
      }
    }
  }
}

// Reads the block of `count` addresses that starts at the input's address `first` and gives
// its result texts one after the other; `words` gets each address's word count.
std::string ReadBlock(AddressSource& source, std::int64_t first, std::int32_t count,
                      std::vector<int>& words) {
  std::string texts;
  // A block that cannot be started or read gives an empty text, since texts are only added after
  // every word fetch has succeeded. The caller's comparison with the bytes of the file then fails.
  if (!source.BeginBlock(first, count)) return texts;
  BlockWordIndex index(nullptr);
  for (std::int32_t i = 0; i < count; ++i) {
    int wordCount = -1;
    if (!source.FetchWords(i, index, wordCount)) return texts;
    words.push_back(wordCount);
  }
  for (std::int32_t i = 0; i < count; ++i) {
    std::string text;
    EXPECT_TRUE(source.FetchResultText(i, text));
    texts += text;
  }
  return texts;
}

// Four lines each, the last address shorter. The count, the block starts that the parallel
// search reads blocks apart from, the fetches and the result texts agree: whichever way the
// file is split into blocks, every address is read with its words and the result texts
// together are the file byte for byte.
TEST_F(TextSourceTest, AShortLastAddressIsReadWhereverTheBlocksSplitTheFile) {
  struct Case {
    const char* what;
    std::string file;
    int count;
    int lastWords;  // LINE and the numbers that a separator ends
  } cases[] = {
      {"three lines with a final line end", Lines(15, true), 4, 4},
      {"three lines without a final line end", Lines(15, false), 4, 3},
      {"two lines and blank lines behind them", Lines(14, true) + "\n\n", 4, 3},
      {"only blank lines behind the last full address", Lines(12, true) + "\n \n", 3, 5},
  };
  for (const Case& c : cases) {
    for (const std::string& lineEnd : kLineEnds) {
      const std::string bytes = WithLineEnds(c.file, lineEnd);
      const std::string path = Write("short.txt", bytes);
      for (std::int32_t blockSize = 1; blockSize <= 4; ++blockSize) {
        SCOPED_TRACE(testing::Message()
                     << c.what << ", line end " << testing::PrintToString(lineEnd) << ", blocks of "
                     << blockSize);
        auto counted = SourceOf(path, SizeStatusType::ST_CONST, 4);
        // Has to be set before the count, which notes where each block of this size begins in the
        // file; BlockStarts gives these places afterwards.
        counted->SetCountedBlockSize(blockSize);
        counted->Count(nullptr);
        ASSERT_EQ(counted->AddressCount(), c.count);
        // Rounds up, so that a short last block is counted: 4 addresses in blocks of 3 make (4 +
        // 2) / 3 = 2 blocks.
        const std::int32_t blocks = (c.count + blockSize - 1) / blockSize;
        ASSERT_GE(counted->BlockStarts().size(), static_cast<std::size_t>(blocks));
        // One block after the other through the counted source, and each block through a
        // source of its own over its stretch of the file.
        std::string inTurn, apart;
        std::vector<int> wordsInTurn, wordsApart;
        ASSERT_TRUE(counted->StartRun());
        for (std::int32_t b = 0; b < blocks; ++b) {
          const std::int64_t first = static_cast<std::int64_t>(b) * blockSize;
          // The last block takes what is left: with 4 addresses in blocks of 3, the second starts
          // at address 3 and holds 1.
          const auto n =
              static_cast<std::int32_t>(std::min<std::int64_t>(blockSize, c.count - first));
          inTurn += ReadBlock(*counted, first, n, wordsInTurn);
          auto stretch = SourceOf(path, SizeStatusType::ST_CONST, 4);
          // The range gives the block's place in the file, the number of its first address, its
          // address count and whether it is the last. It stands in for a count, which this source
          // does not make. The result texts must add up to the whole file, so the last stretch
          // also has to carry the blank lines behind the last address.
          stretch->SetRange(
              {counted->BlockStarts()[static_cast<std::size_t>(b)], first, n, b + 1 == blocks});
          ASSERT_TRUE(stretch->StartRun());
          // Block positions count from the start of the stretch, hence 0, while record numbers
          // stay those of the whole input. With blocks of 3 the second stretch holds one address,
          // and its RecordNumber(0) is 3 + 1 = 4.
          apart += ReadBlock(*stretch, 0, n, wordsApart);
          EXPECT_EQ(stretch->RecordNumber(n - 1), first + n);
        }
        // Comparing bytes catches a line lost, doubled or converted at a block border, in
        // whichever way the file was split.
        EXPECT_EQ(inTurn, bytes);
        EXPECT_EQ(apart, bytes);
        ASSERT_EQ(wordsInTurn.size(), static_cast<std::size_t>(c.count));
        EXPECT_EQ(wordsInTurn.back(), c.lastWords);
        EXPECT_EQ(wordsApart, wordsInTurn);
      }
    }
  }
}

// The numbers start again at 0 in every block: Cy Day is the input's third address but stands
// under 0 in the second index. Every block therefore gets an index of its own; in a shared one,
// the first addresses of two blocks could not be told apart.
TEST_F(TextSourceTest, TheWordsOfABlockGoIntoTheIndexUnderTheirIndexInTheBlock) {
  ExclusionList excluded;
  excluded.Add("RD");
  auto text = SourceOf(Write("index.txt", kLayouts[0].file), SizeStatusType::ST_DYNA);
  text->Count(nullptr);
  AddressSource& source = *text;
  ASSERT_TRUE(source.StartRun());
  ASSERT_TRUE(source.BeginBlock(0, 2));
  BlockWordIndex first(&excluded);
  int words = -1;
  ASSERT_TRUE(source.FetchWords(0, first, words));
  ASSERT_TRUE(source.FetchWords(1, first, words));
  // The fetch overwrites the count instead of adding to it: these are BOB and ELM of the second
  // address, with RD excluded.
  EXPECT_EQ(words, 2);
  EXPECT_EQ(ContentsOf(first),
            (IndexContents{{"ANN", {0}}, {"BOB", {1}}, {"ELM", {1}}, {"LEE", {0}}}));
  ASSERT_TRUE(source.BeginBlock(2, 2));
  BlockWordIndex second(&excluded);
  ASSERT_TRUE(source.FetchWords(0, second, words));
  ASSERT_TRUE(source.FetchWords(1, second, words));
  EXPECT_EQ(ContentsOf(second), (IndexContents{{"CY", {0}}, {"DAY", {0}}, {"DEE", {1}}}));
}

// A refused call must leave the source as it was. After the early fetch of address 1 is turned
// down, address 0 can still be fetched, and the failed text reads, including the one at index -1,
// leave the caller's string alone.
TEST_F(TextSourceTest, AddressesAreReadInOrderAndOnlyThoseReadCanBeReadAgain) {
  auto text = SourceOf(Write("order.txt", kLayouts[0].file), SizeStatusType::ST_DYNA);
  text->Count(nullptr);
  AddressSource& source = *text;
  ASSERT_TRUE(source.StartRun());
  ASSERT_TRUE(source.BeginBlock(0, 3));
  BlockWordIndex index(nullptr);
  int words = -1;
  std::string shown = "untouched";
  EXPECT_FALSE(source.FetchWords(1, index, words)) << "address 0 comes first";
  EXPECT_FALSE(source.FetchText(0, DbfFetchMode::DF_WHOLE_RECORD, shown)) << "not read yet";
  ASSERT_TRUE(source.FetchWords(0, index, words));
  EXPECT_FALSE(source.FetchWords(0, index, words)) << "read already";
  EXPECT_FALSE(source.FetchText(1, DbfFetchMode::DF_WHOLE_RECORD, shown));
  EXPECT_FALSE(source.FetchText(-1, DbfFetchMode::DF_WHOLE_RECORD, shown));
  EXPECT_EQ(shown, "untouched");
  ASSERT_TRUE(source.FetchText(0, DbfFetchMode::DF_SELECTED_FIELDS, shown));
  EXPECT_EQ(shown, "Ann Lee\n\n") << "a text address has no fields: the whole of it";
}

// --- The main dialog counting what it opened ---

TEST_F(TextInputTest, TheTotalCounterShowsTheCountOfEitherLayout) {
  const CountCase cases[] = {
      {"blank-line layout", SizeStatusType::ST_DYNA, 0, "A\n\nB\n\nC\n", 3},
      {"four lines each", SizeStatusType::ST_CONST, 4, Lines(14, false), 4},
  };
  int fileNumber = 0;
  for (const CountCase& row : cases) {
    SCOPED_TRACE(row.what);
    // The same dialog opens one file after the other, so the second row also shows that a new
    // input replaces the count and the layout of the one before.
    Open(row.layout, row.lines, Write("count" + std::to_string(fileNumber++), row.text));
    EXPECT_EQ(dialog->AddressCount(), row.expected);
    EXPECT_EQ(dialog->TotalCounter().Count(), row.expected);
    EXPECT_TRUE(dialog->InputReady());
    EXPECT_TRUE(dialog->HasInputFile());
    EXPECT_EQ(dialog->FileTypeDialog().SizeStatus(), row.layout);
  }
  EXPECT_TRUE(platform.Messages().empty());
}

// Two addresses are the least that can be compared. The input is dropped, but AddressCount still
// gives the 1 that was counted, even for the empty file. In the constant row the blank line and
// the hyphen behind the three full lines make no second address.
TEST_F(TextInputTest, FewerThanTwoAddressesForgetTheInput) {
  const CountCase cases[] = {
      {"empty file", SizeStatusType::ST_DYNA, 0, "", 1},
      {"one address", SizeStatusType::ST_DYNA, 0, "A\nB\n\n\n", 1},
      {"one address of a constant layout and blank lines", SizeStatusType::ST_CONST, 3,
       "A\nB\nC\n\n-\n", 1},
  };
  int fileNumber = 0;
  for (const CountCase& row : cases) {
    SCOPED_TRACE(row.what);
    platform.ClearMessages();
    Open(row.layout, row.lines, Write("few" + std::to_string(fileNumber++), row.text));
    EXPECT_EQ(dialog->AddressCount(), row.expected);
    ASSERT_EQ(platform.Messages().size(), 1u);
    EXPECT_EQ(platform.Messages()[0].text, kTooFewAddresses);
    EXPECT_EQ(platform.Messages()[0].caption, "Kormidex:  Error");
    EXPECT_EQ(platform.Messages()[0].icon, kit::Icon::Exclamation);
    ExpectNoInput();
  }
}

// The limit lies between 5 and 6: five such bytes pass in silence, the sixth brings the warning.
// It is only a warning, so the input stays ready either way.
TEST_F(TextInputTest, WarnsOnceAboutMoreThanFiveNonTextBytes) {
  struct Case {
    std::string extra;
    int garbage;
    bool warned;
  };
  const Case cases[] = {
      {"\x80\x81\x82\x83\x84", 5, false},
      {"\x80\x81\x82\x83\x84\xff", 6, true},
      {"\t\t\t\t\t\t\t", 7, true},  // tabs are non-text bytes too
      {"\x1a", 1, false},           // Ctrl-Z
  };
  int fileNumber = 0;
  for (const Case& row : cases) {
    SCOPED_TRACE(row.garbage);
    platform.ClearMessages();
    OpenVariable(Write("bin" + std::to_string(fileNumber++), "Ann" + row.extra + "\n\nBob\n"));
    EXPECT_EQ(dialog->GarbageCount(), row.garbage);
    EXPECT_EQ(dialog->AddressCount(), 2);
    EXPECT_TRUE(dialog->InputReady());
    // Asserted, not merely expected, because the lines below index the first message.
    ASSERT_EQ(platform.Messages().size(), row.warned ? 1u : 0u);
    if (!row.warned) continue;
    EXPECT_EQ(platform.Messages()[0].text, kNonTextWarning);
    EXPECT_EQ(platform.Messages()[0].caption, "Kormidex:  Warning");
    EXPECT_EQ(platform.Messages()[0].buttons, kit::Buttons::Ok);
    EXPECT_EQ(platform.Messages()[0].icon, kit::Icon::Exclamation);
  }
}

TEST_F(TextInputTest, CountsWithTheWaitDialogAndCursorAndReleasesThemAfterwards) {
  OpenVariable(Write("list.txt", "A\n\nB\n\nC\n"));
  // Without a single yield the two counters below would stay at 0 and prove nothing.
  EXPECT_GT(platform.YieldCount(), 0);
  EXPECT_EQ(platform.yieldsWithoutWaitDialog, 0);
  EXPECT_EQ(platform.yieldsWithoutWaitCursor, 0);
  // The wait dialog is a child window of the main dialog while it counts, so a leftover one would
  // be found here.
  for (kit::Window* child : dialog->Children()) {
    EXPECT_EQ(dynamic_cast<WaitSortDlg*>(child), nullptr) << "the wait dialog outlived the count";
  }
  EXPECT_EQ(platform.CurrentCursor(), kit::Cursor::Arrow);
  EXPECT_TRUE(dialog->Get<kit::PushButton>(main_ids::kOpenButton).IsEnabled());
  EXPECT_FALSE(dialog->Get<kit::PushButton>(main_ids::kInterruptButton).IsEnabled());
}

// The same 7 yields as for the source on its own show that opening a file through the dialog adds
// none outside the counting pass. The platform's counter runs on over both openings, so only the
// difference is compared.
TEST_F(TextInputTest, YieldsBeforeEveryReadWhileTheCountStandsAtAMultipleOf200) {
  std::string text;
  for (int i = 0; i < 400; ++i) text += "A\n\n";
  const std::string path = Write("long.txt", text);
  for (SizeStatusType layout : {SizeStatusType::ST_DYNA, SizeStatusType::ST_CONST}) {
    SCOPED_TRACE(NumberOf(layout));
    const int before = platform.YieldCount();
    Open(layout, 2, path);
    EXPECT_EQ(dialog->AddressCount(), 400);
    // Three reads at count 0, three at count 200 and the read that finds the end at 400.
    EXPECT_EQ(platform.YieldCount() - before, 7);
  }
}

TEST_F(TextInputTest, AsksAgainForALineCountUntilOneIsGiven) {
  OpenVariable(Write("list.txt", "A\n\nB\n"));
  ASSERT_TRUE(dialog->InputReady());
  platform.ClearMessages();
  SizDlg& fileType = dialog->FileTypeDialog();
  // Puts the dialog into a state it must not accept, the constant layout with 0 lines, without
  // going through its buttons.
  fileType.SetSizeStatus(SizeStatusType::ST_CONST);
  fileType.SetAdrSize(0);
  std::vector<int> reopenSeen;
  // The queued answers are used in turn: the first closes the dialog with the line count still 0,
  // which brings the error message and a second showing; the second enters 1 and ends the asking.
  platform.QueueModal(file_type_ids::kTemplate, [&](kit::DialogFrame& shown) {
    reopenSeen.push_back(fileType.reopenOnClose);
    shown.Shutdown();  // closed without a line count
  });
  platform.QueueModal(file_type_ids::kTemplate, [&](kit::DialogFrame& shown) {
    reopenSeen.push_back(fileType.reopenOnClose);
    shown.Get<XrIntEdit>(file_type_ids::kLinesField).TextEditedByUser("1");
    shown.Click(file_type_ids::kCloseButton);
  });
  // OpenVariable has already run the file-type dialog once, so only the runs from here on are
  // counted.
  const std::size_t modalsBefore = platform.ModalRuns().size();
  dialog->ResetInFile();
  EXPECT_EQ(platform.ModalRuns().size() - modalsBefore, 2u);
  // Both answers find the flag at 0 while the dialog is shown; it is back at 1 once the reset has
  // finished.
  EXPECT_EQ(reopenSeen, (std::vector<int>{0, 0}));
  EXPECT_EQ(fileType.reopenOnClose, 1);
  EXPECT_FALSE(fileType.IsVisible());
  ASSERT_EQ(platform.Messages().size(), 1u);
  EXPECT_EQ(platform.Messages()[0].text, "Please enter an address length of 1 or more lines");
  EXPECT_EQ(platform.Messages()[0].caption, "Kormidex:  Error");
  EXPECT_EQ(dialog->AddressCount(), 3);  // A, the blank line, B: one line each
}

}  // namespace
