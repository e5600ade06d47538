// Counting and fetching the addresses of text files through the main dialog, in both layouts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/combo_box.h"
#include "kit/platform.h"
#include "kit/push_button.h"
#include "ui/exclude_dlg.h"
#include "engine/block_word_index.h"
#include "engine/exclusion_list.h"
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

const char* const kTooFewAddresses = "Not Enough Addresses To Perform a Duplication Check.";
const char* const kNonTextWarning =
    "The input file appears to be a non-text file.  If it is in a word processor format, you "
    "need to convert it to a Text-Only ASCII file.\n\nYou may still attempt to process the "
    "file, but you may get unexpected results.";


// --- Counting ---

struct CountCase {
  const char* what;
  SizeStatusType layout;
  int lines;
  std::string text;  // '\n' stands for each of CR LF, LF and CR
  int expected;
};

TEST_F(TextInputTest, CountsTheSameAddressesWithEveryKindOfLineEnd) {
  const CountCase cases[] = {
      {"no final line end", ST_DYNA, 0, "A\n\nB\n\nC", 3},
      {"final line end", ST_DYNA, 0, "A\n\nB\n\nC\n", 3},
      {"blank line after the last", ST_DYNA, 0, "A\n\nB\n\nC\n\n", 3},
      {"blank lines at the start and doubled", ST_DYNA, 0, "\n\nA B\n\n\n\nC\nD\n\n\nE", 3},
      {"lines of spaces and tabs are blank", ST_DYNA, 0, "A\n  \t \nB\n\t\nC\n", 3},
      {"a lone hyphen does not separate", ST_DYNA, 0, "A\n-\nB\n\nC\n", 2},
      {"punctuation after the last blank line", ST_DYNA, 0, "A\n\nB\n\n-\n", 2},
      {"spaces after the last blank line", ST_DYNA, 0, "A\n\nB\n\n   ", 2},
      {"several lines each", ST_DYNA, 0, "Mr. O'Brien\n12-B Main St.\n\nJ. Smith\nElm Rd\n", 2},
      {"12 lines of 4 with a final line end", ST_CONST, 4, Lines(12, true), 3},
      {"14 lines of 4 with a final line end", ST_CONST, 4, Lines(14, true), 3},
      {"14 lines of 4 without a final line end", ST_CONST, 4, Lines(14, false), 4},
      {"blank lines are lines", ST_CONST, 4, "A\n\n\n\nB\n\n\n\n", 2},
  };
  int fileNumber = 0;
  for (const CountCase& row : cases) {
    for (const std::string& lineEnd : kLineEnds) {
      SCOPED_TRACE(std::string(row.what) + ", line end " + ::testing::PrintToString(lineEnd));
      const std::string path =
          Write("count" + std::to_string(fileNumber++) + ".txt", WithLineEnds(row.text, lineEnd));
      Open(row.layout, row.lines, path);
      EXPECT_EQ(dialog->AddressCount(), row.expected);
      EXPECT_EQ(dialog->TotalCounter().Count(), row.expected);
      EXPECT_TRUE(dialog->InputReady());
      EXPECT_EQ(dialog->FileTypeDialog().SizeStatus(), row.layout);
    }
  }
  EXPECT_TRUE(platform.Messages().empty());
}

TEST_F(TextInputTest, LfCrMakesTwoLineEnds) {
  const CountCase cases[] = {
      {"each LF CR ends a line and a blank one", ST_DYNA, 0, "A\n\rB\n\rC", 3},
      {"CR LF is one line end", ST_DYNA, 0, "A\r\nB\r\n\r\nC", 2},
      {"LF CR in lines of 2", ST_CONST, 2, "A\n\rB\n\rC\n\r", 3},
      {"CR LF in lines of 2", ST_CONST, 2, "A\r\nB\r\nC\r\nD\r\n", 2},
  };
  int fileNumber = 0;
  for (const CountCase& row : cases) {
    SCOPED_TRACE(row.what);
    Open(row.layout, row.lines, Write("lfcr" + std::to_string(fileNumber++), row.text));
    EXPECT_EQ(dialog->AddressCount(), row.expected);
  }
}

TEST_F(TextInputTest, FewerThanTwoAddressesForgetTheInput) {
  const CountCase cases[] = {
      {"empty file", ST_DYNA, 0, "", 1},
      {"one address", ST_DYNA, 0, "A\nB\n\n\n", 1},
      {"one address of a constant layout", ST_CONST, 3, "A\nB\nC\nD\n", 1},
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

TEST_F(TextInputTest, WarnsOnceAboutMoreThanFiveNonTextBytes) {
  struct Case {
    std::string extra;
    int garbage;
    bool warned;
  };
  const Case cases[] = {
      {"\x80\x81\x82\x83\x84", 5, false},
      {"\x80\x81\x82\x83\x84\xff", 6, true},
      {"\t\t\t\t\t\t\t", 7, true},   // tabs are non-text bytes too
      {"\x1a", 1, false},            // Ctrl-Z
  };
  int fileNumber = 0;
  for (const Case& row : cases) {
    SCOPED_TRACE(row.garbage);
    platform.ClearMessages();
    OpenVariable(Write("bin" + std::to_string(fileNumber++), "Ann" + row.extra + "\n\nBob\n"));
    EXPECT_EQ(dialog->GarbageCount(), row.garbage);
    EXPECT_EQ(dialog->AddressCount(), 2);
    EXPECT_TRUE(dialog->InputReady());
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
  EXPECT_GT(platform.YieldCount(), 0);
  EXPECT_EQ(platform.yieldsWithoutWaitDialog, 0);
  EXPECT_EQ(platform.yieldsWithoutWaitCursor, 0);
  for (kit::Window* child : dialog->Children()) {
    EXPECT_EQ(dynamic_cast<WaitSortDlg*>(child), nullptr) << "the wait dialog outlived the count";
  }
  EXPECT_EQ(platform.CurrentCursor(), kit::Cursor::Arrow);
  EXPECT_TRUE(dialog->Get<kit::PushButton>(kOpenButton).IsEnabled());
  EXPECT_FALSE(dialog->Get<kit::PushButton>(111).IsEnabled());
}

TEST_F(TextInputTest, YieldsBeforeEveryReadWhileTheCountStandsAtAMultipleOf200) {
  std::string text;
  for (int i = 0; i < 400; ++i) text += "A\n\n";
  const std::string path = Write("long.txt", text);
  for (SizeStatusType layout : {ST_DYNA, ST_CONST}) {
    SCOPED_TRACE(layout);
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
  fileType.SetSizeStatus(ST_CONST);
  fileType.SetAdrSize(0);
  std::vector<int> reopenSeen;
  platform.QueueModal(kFileTypeTemplate, [&](kit::DialogFrame& shown) {
    reopenSeen.push_back(fileType.reopenOnClose);
    shown.Shutdown();  // closed without a line count
  });
  platform.QueueModal(kFileTypeTemplate, [&](kit::DialogFrame& shown) {
    reopenSeen.push_back(fileType.reopenOnClose);
    shown.Get<XrIntEdit>(kLinesField).TextEditedByUser("1");
    shown.Click(kFileTypeClose);
  });
  const std::size_t modalsBefore = platform.ModalRuns().size();
  dialog->ResetInFile();
  EXPECT_EQ(platform.ModalRuns().size() - modalsBefore, 2u);
  EXPECT_EQ(reopenSeen, (std::vector<int>{0, 0}));
  EXPECT_EQ(fileType.reopenOnClose, 1);
  EXPECT_FALSE(fileType.IsVisible());
  ASSERT_EQ(platform.Messages().size(), 1u);
  EXPECT_EQ(platform.Messages()[0].text, "Please enter an address length of 1 or more lines");
  EXPECT_EQ(platform.Messages()[0].caption, "Kormidex:  Error");
  EXPECT_EQ(dialog->AddressCount(), 3);  // A, the blank line, B: one line each
}

// --- Fetching ---

TEST_F(TextInputTest, FetchesTheSameTextsWithEveryKindOfLineEnd) {
  const std::string text = "Mr. O'Brien, 12-B\n\n  \n\t\nJohn Smith\n";
  for (const std::string& lineEnd : kLineEnds) {
    SCOPED_TRACE(lineEnd.size());
    const std::string path = Write("texts.txt", WithLineEnds(text, lineEnd));
    EXPECT_EQ(FetchAll(path, ST_DYNA, 0), (std::vector<Fetched>{
                                              {"Mr. O'Brien, 12-B\r\n\r\n", 5, 1},
                                              {"John Smith\r\n", 2, 0},
                                          }));
    EXPECT_EQ(FetchAll(path, ST_DYNA, 1), (std::vector<Fetched>{
                                              {"Mr. O'Brien, 12-B\n\n", 5, 1},
                                              {"John Smith\n", 2, 0},
                                          }));
  }
}

TEST_F(TextInputTest, FetchesConstantLayoutAddressesLineByLine) {
  dialog->FileTypeDialog().SetSizeStatus(ST_CONST);
  dialog->FileTypeDialog().SetAdrSize(3);
  const std::string path = Write("const.txt", "A B\nC\n\nD\nE\nF\nG");
  EXPECT_EQ(FetchAll(path, ST_CONST, 0), (std::vector<Fetched>{
                                             {"A B\r\nC\r\n\r\n", 3, 1},
                                             {"D\r\nE\r\nF\r\n", 3, 1},
                                             {"G", 0, 0},
                                         }));
}

TEST_F(TextInputTest, FetchCountsOnlyWordsThatASeparatorEnds) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<Fetched> expected;
  };
  const Case cases[] = {
      {"last word without a line end", "A\n\nB C", {{"A\r\n\r\n", 1, 1}, {"B C", 1, 0}}},
      {"Ctrl-Z ends the last word", "A\n\nB C\x1a", {{"A\r\n\r\n", 1, 1}, {"B C ", 2, 0}}},
      {"bytes above 126 split words", "M\xfcller\t12\n\nX\n",
       {{"M ller 12\r\n\r\n", 3, 1}, {"X\r\n", 1, 0}}},
      {"punctuation splits words", "P.O.Box 17\n", {{"P.O.Box 17\r\n", 4, 0}}},
  };
  int fileNumber = 0;
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(FetchAll(Write("words" + std::to_string(fileNumber++), row.bytes), ST_DYNA, 0),
              row.expected);
  }
}

TEST_F(TextInputTest, IndexingCountsEachDistinctWordThatIsNotExcluded) {
  ExclusionList excluded;
  excluded.Add("JONES");
  excluded.Add("BRIEN");
  struct Case {
    const char* what;
    std::string bytes;
    int expected;
  };
  const Case cases[] = {
      {"repeated word", "Smith smith SMITH Ann\n", 2},
      {"excluded word", "Smith Jones\n", 1},
      {"upper-cased before the exclusion test", "mr o'brien\n", 2},
      {"only excluded words", "jones brien\n", 0},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    TextAddressSource source(TextReader::Open(Write("index.txt", row.bytes)));
    BlockWordIndex index(&excluded);
    int words = -1;
    source.FetchAddr(&index, 0, &words, nullptr, 0);
    EXPECT_EQ(words, row.expected);
    EXPECT_EQ(index.Root() != nullptr, row.expected > 0);
  }
}

}  // namespace
