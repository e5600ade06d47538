// A dBase table in the window, through the script back end: opening it (refusals, the field and
// sort-order dialogs, the menus), a run with the review dialog over live and deleted records,
// undeleting on keep, result tables that the next run appends to, and an Interrupt at every
// drain of a run.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/rb_tree_node.h"
#include "kit/menu.h"
#include "kit/push_button.h"
#include "kit/static_text.h"
#include "resources/ids/field_dialog_ids.h"
#include "resources/ids/field_order_dialog_ids.h"
#include "resources/ids/main_dialog_ids.h"
#include "resources/ids/review_dialog_ids.h"
#include "resources/ids/wait_sort_dialog_ids.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "sources/db_file.h"
#include "sources/dbf_test_table.h"
#include "sources/lookup_index.h"
#include "support/run_fixture.h"
#include "ui/db_opt_dlg.h"
#include "ui/dup_pref_dlg.h"
#include "ui/field_dlg.h"
#include "ui/kormidex_dlg.h"
#include "ui/wait_sort_dlg.h"
#include "ui/xr_edit_box.h"
#include "ui/xr_prog_bar.h"

namespace {

const std::filesystem::path kFixtures =
    std::filesystem::path(KORMIDEX_TEST_DIR) / ".." / "sources" / "fixtures" / "dbf";

// Two fields; records 1 and 2 are the same person, record 2 marked deleted.
std::string PeopleTable() {
  return dbf_test::TableBytes({{"NAME", 20}, {"CITY", 20}}, {{false, {"JOHN SMITH", "BOSTON"}},
                                                             {true, {"JOHN SMITH", "BOSTON"}},
                                                             {false, {"MARY JONES", "DENVER"}},
                                                             {false, {"PETER BROWN", "AUSTIN"}}});
}

// Records 1 and 3 are the same person, none deleted.
std::string LiveTable() {
  return dbf_test::TableBytes({{"NAME", 20}, {"CITY", 20}}, {{false, {"JOHN SMITH", "BOSTON"}},
                                                             {false, {"MARY JONES", "DENVER"}},
                                                             {false, {"JOHN SMITH", "BOSTON"}}});
}

class TableWindowTest : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    // The field dialog comes back until a field is checked; the first one is.
    platform.OnModal(field_ids::kTemplate, [this](kit::DialogFrame& shown) {
      auto& fields = dynamic_cast<FieldDlg&>(shown);
      offeredFields = fields.FieldNames();
      if (fields.CheckedCount() == 0) shown.Click(field_ids::kFirstBox);
      checkedFields = fields.CheckedLabels();
      shown.Click(field_ids::kCloseButton);
    });
    platform.OnModal(field_order_ids::kTemplate,
                     [](kit::DialogFrame& shown) { shown.Click(field_order_ids::kCloseButton); });
  }

  void OpenTable(const std::string& path) {
    platform.QueueOpenFile(path);
    Dialog().Click(main_ids::kOpenButton);
  }

  void OpenWrittenTable(const std::string& bytes) {
    WriteFile("table.dbf", bytes);
    OpenTable(PathOf("table.dbf"));
    ASSERT_TRUE(Dialog().InputReady()) << MessageTexts();
  }

  void EnableResultTables() {
    if (!Dialog().OutputEnabled()) Dialog().MenuCommand(main_ids::kEnableOutput);
    if (!Dialog().DupEnabled()) Dialog().MenuCommand(main_ids::kEnableDup);
  }

  // Answers every review with `button`, keeping what the dialog showed.
  void ReviewWith(int button) {
    platform.OnModal(review_ids::kTemplate, [this, button](kit::DialogFrame& shown) {
      reviews.push_back({shown.Get<kit::StaticText>(review_ids::kFirstNumber).Text(),
                         shown.Get<kit::StaticText>(review_ids::kSecondNumber).Text(),
                         shown.Get<XrEditBox>(review_ids::kAddress1Field).Text(),
                         shown.Get<XrEditBox>(review_ids::kAddress2Field).Text()});
      shown.Click(button);
    });
  }

  // Picks the sort fields, in order, in the sort-order dialog the next time it is shown, the
  // earlier picks cleared.
  void SortBy(std::vector<int> boxes) {
    platform.QueueModal(field_order_ids::kTemplate, [boxes](kit::DialogFrame& shown) {
      shown.Click(field_order_ids::kClearSortButton);
      for (int box : boxes) shown.Click(field_order_ids::kFirstBox + box);
      shown.Click(field_order_ids::kCloseButton);
    });
  }

  // The wait dialog the main window shows, or null.
  WaitSortDlg* WaitDialog() {
    for (kit::Window* child : Dialog().Children()) {
      if (auto* wait = dynamic_cast<WaitSortDlg*>(child)) return wait;
    }
    return nullptr;
  }

  struct Review {
    std::string firstNumber, secondNumber, firstText, secondText;
  };
  std::vector<Review> reviews;
  std::vector<std::string> offeredFields;
  std::vector<std::string> checkedFields;  // as the field dialog was closed
};

TEST_F(TableWindowTest, OpeningATableOffersItsFieldsAndSetsTheMenus) {
  OpenTable((kFixtures / "08_shapelib_mexico_cities.dbf").string());
  ASSERT_TRUE(Dialog().InputReady()) << MessageTexts();
  EXPECT_TRUE(platform.Messages().empty()) << MessageTexts();
  EXPECT_EQ(Dialog().AddressCount(), 36);
  EXPECT_TRUE(Dialog().HasInputFile());
  EXPECT_EQ(offeredFields,
            (std::vector<std::string>{"NAME", "CAPITAL", "STATE_NAME", "POPULATION"}));
  const std::vector<int>& modals = platform.ModalRuns();
  EXPECT_EQ(std::vector<int>(modals.end() - 2, modals.end()),
            (std::vector<int>{field_ids::kTemplate, field_order_ids::kTemplate}));
  kit::Menu& menu = *Dialog().GetMenu();
  for (int item : {main_ids::kDbfDeletion, main_ids::kDbfFields, main_ids::kSortOrder}) {
    EXPECT_TRUE(menu.IsEnabled(item)) << item;
  }
  EXPECT_FALSE(menu.IsEnabled(main_ids::kFileType));
  EXPECT_EQ(Dialog().OutputMode(), FileMode::FM_DBF);
}

TEST_F(TableWindowTest, TablesThatCannotBeUsedAreToldAbout) {
  struct Case {
    const char* fixture;
    std::string message;  // a part of the one message shown
    bool ready;
  };
  const Case cases[] = {
      {"17_infused_8b_count_15_but_10_records.dbf", res::String(res::kStrSaveAsDbase3), false},
      {"21_mbshp_no_fields_zero_records.dbf", res::String(res::kStrNoFieldsInTable), false},
      {"03_dbasers_kunden_customers_zero_records.dbf", res::String(res::kStrTooFewAddresses),
       false},
      {"short.dbf", "says 5 records but holds 3", true},
  };
  // A table whose header promises two records more than it holds.
  std::string shortTable = LiveTable();
  shortTable[4] = 5;
  WriteFile("short.dbf", shortTable);
  for (const Case& row : cases) {
    SCOPED_TRACE(row.fixture);
    platform.ClearMessages();
    const std::filesystem::path fixture = kFixtures / row.fixture;
    OpenTable(std::filesystem::exists(fixture) ? fixture.string() : PathOf(row.fixture));
    ASSERT_EQ(platform.Messages().size(), 1u) << MessageTexts();
    EXPECT_NE(platform.Messages()[0].text.find(row.message), std::string::npos)
        << platform.Messages()[0].text;
    EXPECT_EQ(Dialog().InputReady(), row.ready);
    if (!row.ready) {
      EXPECT_EQ(Dialog().InputFileName(), "");
    }
  }
}

TEST_F(TableWindowTest, TheReviewShowsRecordNumbersAndTheDeletedMarker) {
  Dialog().DbOptionsDialog().SetAllowDel(1);
  OpenWrittenTable(PeopleTable());
  ReviewWith(review_ids::kKeepBoth);
  Run();
  ASSERT_EQ(reviews.size(), 1u) << MessageTexts();
  EXPECT_EQ(reviews[0].firstNumber, "(#1)");
  EXPECT_EQ(reviews[0].secondNumber, "(#2)");
  EXPECT_EQ(reviews[0].firstText.find("** DELETED **"), std::string::npos);
  EXPECT_NE(reviews[0].secondText.find("** DELETED **"), std::string::npos);
  EXPECT_NE(reviews[0].secondText.find("JOHN SMITH"), std::string::npos);
}

TEST_F(TableWindowTest, DeletedRecordsTakeNoPartUnlessAllowed) {
  OpenWrittenTable(PeopleTable());
  ReviewWith(review_ids::kKeepBoth);
  Run();
  EXPECT_TRUE(reviews.empty());
  ASSERT_NE(Summary(), nullptr);
  EXPECT_EQ(Summary()->text, res::String(res::kStrNoDuplicatesFound));
}

TEST_F(TableWindowTest, KeepingADeletedRecordUndeletesItWhenAsked) {
  struct Case {
    int keep;
    bool undelete;
    bool markedAfter;
  };
  const Case cases[] = {{review_ids::kKeepSecond, true, false},
                        {review_ids::kKeepSecond, false, true},
                        {review_ids::kKeepBoth, true, false}};
  for (const Case& row : cases) {
    SCOPED_TRACE(row.keep);
    SCOPED_TRACE(row.undelete);
    Dialog().DbOptionsDialog().SetAllowDel(1);
    Dialog().DbOptionsDialog().SetAllowUndel(row.undelete ? 1 : 0);
    Dialog().DbOptionsDialog().SetWantsDel(0);
    OpenWrittenTable(PeopleTable());
    ReviewWith(row.keep);
    Run();
    ASSERT_FALSE(reviews.empty()) << MessageTexts();
    // The mark is written at once, so another reader sees it while the window holds the table.
    DbFile table(PathOf("table.dbf"));
    ASSERT_TRUE(table.IsOpen());
    ASSERT_TRUE(table.SetCurRec(2));
    EXPECT_EQ(table.IsDeleted(), row.markedAfter);
    // The summary says so when the mark was cleared, and says nothing of marks otherwise.
    ASSERT_NE(Summary(), nullptr) << MessageTexts();
    const std::string changed = "The input table " + PathOf("table.dbf") +
                                " was changed (deletion marks set: 0, cleared: 1).";
    EXPECT_EQ(Summary()->text.find(changed) != std::string::npos, !row.markedAfter)
        << Summary()->text;
    EXPECT_EQ(Summary()->text.find("was changed") != std::string::npos, !row.markedAfter);
    reviews.clear();
  }
}

TEST_F(TableWindowTest, RemovedRecordsAreMarkedDeletedWhenAsked) {
  Dialog().DbOptionsDialog().SetWantsDel(1);
  OpenWrittenTable(LiveTable());
  ReviewWith(review_ids::kKeepFirst);
  Run();
  ASSERT_EQ(reviews.size(), 1u) << MessageTexts();
  DbFile table(PathOf("table.dbf"));
  ASSERT_TRUE(table.SetCurRec(3));
  EXPECT_TRUE(table.IsDeleted());
  ASSERT_TRUE(table.SetCurRec(1));
  EXPECT_FALSE(table.IsDeleted());
  ASSERT_NE(Summary(), nullptr) << MessageTexts();
  EXPECT_NE(Summary()->text.find("\nThe input table " + PathOf("table.dbf") +
                                 " was changed (deletion marks set: 1, cleared: 0).\n"),
            std::string::npos)
      << Summary()->text;
}

// The automatic names of the output and dup files end in .DBF while they are result tables,
// so that other programs open them; in the text form, for a text list and for the log they
// stay as they were, and a name the user chose is never changed.
TEST_F(TableWindowTest, ResultTablesAreNamedDbfWhileTheyAreTables) {
  const auto expectNames = [this](const char* output, const char* dups) {
    EXPECT_EQ(Dialog().OutputFileName(), PathOf(output));
    EXPECT_EQ(Dialog().DupFileName(), PathOf(dups));
    EXPECT_EQ(Dialog().LogFileName(), PathOf("KORMIDEX.LOG"));
    EXPECT_EQ(Dialog().Get<kit::EditBox>(main_ids::kDupName).Text(), PathOf(dups));
  };
  OpenWrittenTable(LiveTable());
  expectNames("KORMIDEX.OUT.DBF", "KORMIDEX.DUP.DBF");
  Dialog().MenuCommand(main_ids::kAsciiOutput);
  expectNames("KORMIDEX.OUT", "KORMIDEX.DUP");
  Dialog().MenuCommand(main_ids::kDbfOutput);
  expectNames("KORMIDEX.OUT.DBF", "KORMIDEX.DUP.DBF");
  ReviewWith(review_ids::kKeepFirst);
  Run();
  EXPECT_TRUE(std::filesystem::exists(PathOf("KORMIDEX.DUP.DBF"))) << MessageTexts();
  EXPECT_FALSE(std::filesystem::exists(PathOf("KORMIDEX.DUP")));

  platform.QueueSaveFile(PathOf("mine.dbf"));
  Dialog().Click(main_ids::kDupChange);
  Dialog().MenuCommand(main_ids::kAsciiOutput);
  EXPECT_EQ(Dialog().DupFileName(), PathOf("mine.dbf"));
  EXPECT_EQ(Dialog().OutputFileName(), PathOf("KORMIDEX.OUT"));

  WriteFile("list.txt", "ANN SMITH\n\nBOB JONES\n");
  Dialog().MenuCommand(main_ids::kDbfOutput);
  OpenText("list.txt");
  EXPECT_EQ(Dialog().OutputFileName(), PathOf("KORMIDEX.OUT"));
}

TEST_F(TableWindowTest, TheFieldListGoesThroughTheOptionsFile) {
  const std::string table = (kFixtures / "08_shapelib_mexico_cities.dbf").string();
  platform.QueueModal(field_ids::kTemplate, [](kit::DialogFrame& shown) {
    shown.Click(field_ids::kFirstBox + 1);
    shown.Click(field_ids::kFirstBox + 2);
    shown.Click(field_ids::kCloseButton);
  });
  OpenTable(table);
  ASSERT_TRUE(Dialog().InputReady()) << MessageTexts();
  Dialog().WriteOpts(PathOf("FIELDS.CFG").c_str());
  Dialog().ReadOpts(PathOf("FIELDS.CFG").c_str());
  // The list read waits for the next table, whose field dialog opens with it checked.
  OpenTable(table);
  EXPECT_EQ(checkedFields, (std::vector<std::string>{"CAPITAL", "STATE_NAME"}));
}

TEST_F(TableWindowTest, AnInterruptedRunKeepsTheTableReady) {
  OpenWrittenTable(LiveTable());
  platform.QueueAnswer(kit::Answer::Yes);  // the interrupt question
  ReviewWith(review_ids::kInterruptSearch);
  Run();
  ASSERT_EQ(reviews.size(), 1u) << MessageTexts();
  EXPECT_EQ(Summary(), nullptr);
  EXPECT_TRUE(Dialog().InputReady());
  EXPECT_TRUE(Dialog().HasInputFile());
}

// A table changed between its opening and Begin, or while its last block is searched, is told
// as changed, as the batch tells it: its last record cut off, the same records saved anew, or a
// record rewritten in place. No record is marked deleted, and no summary is shown.
TEST_F(TableWindowTest, ATableChangedBeforeBeginOrDuringItsLastBlockIsToldAsChanged) {
  const std::string table = LiveTable();
  std::size_t lastRecord = 0;
  {
    WriteFile("layout.dbf", table);
    const DbFile layout(PathOf("layout.dbf"));
    lastRecord = static_cast<std::size_t>(layout.RecordBase()) + 2 * layout.RecordLength();
  }
  std::string renamed = table;
  renamed.replace(renamed.find("MARY JONES"), 10, "MARY JONAS");
  const struct {
    const char* change;
    std::string bytes;
    bool duringTheRun;
  } cases[] = {
      {"cut short", table.substr(0, lastRecord), false},
      {"saved anew", table, false},
      {"rewritten in place while searched", renamed, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    OpenWrittenTable(table);
    Dialog().DbOptionsDialog().SetWantsDel(1);
    ReviewWith(review_ids::kKeepFirst);
    platform.ClearMessages();
    if (c.duringTheRun) {
      platform.SetDrainHook([&](int) {
        if (Dialog().PhaseText1().Text() == "Finding") WriteFile("table.dbf", c.bytes);
      });
    } else {
      std::filesystem::remove(PathOf("table.dbf"));
      WriteFile("table.dbf", c.bytes);
    }
    Dialog().Click(main_ids::kBeginButton);
    platform.SetDrainHook(nullptr);
    EXPECT_EQ(reviews.size(), c.duringTheRun ? 1u : 0u);
    reviews.clear();
    EXPECT_NE(MessageTexts().find(res::String(res::kStrInputChanged)), std::string::npos)
        << MessageTexts();
    EXPECT_EQ(Summary(), nullptr);
    EXPECT_EQ(ReadFile("table.dbf"), c.bytes) << "no record is marked";
  }
}

// A table's run needs the result tables it is to write: one that cannot be opened when the run
// starts stops it before its first block (a text list's would go on without it).
TEST_F(TableWindowTest, AResultTableThatCannotBeOpenedStopsTheRunBeforeItStarts) {
  OpenWrittenTable(LiveTable());
  EnableResultTables();
  ReviewWith(review_ids::kKeepFirst);
  std::filesystem::create_directory(PathOf("gone"));
  platform.QueueSaveFile(PathOf("gone/kept.dbf"));
  Dialog().Click(main_ids::kOutputChange);
  ASSERT_TRUE(Dialog().HasOutputFile()) << MessageTexts();
  Dialog().SetOutputMode(FileMode::FM_DBF);  // closes the tables
  std::filesystem::remove_all(PathOf("gone"));
  Run();
  EXPECT_EQ(Summary(), nullptr) << MessageTexts();
  ASSERT_EQ(platform.Messages().size(), 1u) << MessageTexts();
  EXPECT_EQ(platform.Messages()[0].text, "Cannot create " + PathOf("gone/kept.dbf") +
                                             ": no such file or directory in " + PathOf("gone") +
                                             "." + res::String(res::kStrRunNotStarted));
  EXPECT_FALSE(std::filesystem::exists(PathOf("KORMIDEX.DUP.DBF")));
}

TEST_F(TableWindowTest, TwoRunsAppendToTheSameResultTables) {
  OpenWrittenTable(LiveTable());
  EnableResultTables();
  ReviewWith(review_ids::kKeepFirst);
  struct Expected {
    std::int64_t kept, removed;
  };
  const Expected afterRun[] = {{2, 1}, {4, 2}};
  for (const Expected& expected : afterRun) {
    Run();
    ASSERT_NE(Summary(), nullptr) << MessageTexts();
    // The tables stay open between runs, their counts written after every block.
    EXPECT_TRUE(Dialog().HasOutputFile());
    EXPECT_TRUE(Dialog().HasDupFile());
    for (const auto& [name, records] : {std::pair{Dialog().OutputFileName(), expected.kept},
                                        std::pair{Dialog().DupFileName(), expected.removed}}) {
      DbFile result(name);
      ASSERT_TRUE(result.IsOpen()) << name;
      EXPECT_EQ(result.HeaderRecordCount(), records) << name;
      EXPECT_EQ(result.GetNumRecs(), records) << name;
    }
  }
  std::string removed;
  DbFile dups(Dialog().DupFileName());
  ASSERT_TRUE(dups.GetFieldAt(1, 0, removed));
  EXPECT_EQ(removed.substr(0, 10), "JOHN SMITH");
  // Another output format closes them.
  Dialog().SetOutputMode(FileMode::FM_ASCII);
  EXPECT_FALSE(Dialog().HasOutputFile());
}

// Sorted by NAME, the two ends of the table meet in block 0: the review, the log and the
// deletion name them by their record numbers, and the output table holds the kept records in
// sort order.
TEST_F(TableWindowTest, ASortedTableIsSearchedInSortOrderUnderItsRecordNumbers) {
  struct Seen {
    bool waitShown, interruptShown, beginLocked, waitCursor;
    kit::Rect bar;
    float fraction;
  };
  std::vector<Seen> seen;
  platform.SetDrainHook([&](int) {
    WaitSortDlg* wait = WaitDialog();
    if (!wait) return;
    XrProgBar* bar = nullptr;
    for (kit::Window* child : wait->Children()) {
      if (auto* found = dynamic_cast<XrProgBar*>(child)) bar = found;
    }
    ASSERT_NE(bar, nullptr);
    seen.push_back({wait->IsVisible(), wait->InterruptButton().IsVisible(),
                    !Dialog().Get<kit::PushButton>(main_ids::kBeginButton).IsEnabled(),
                    platform.CurrentCursor() == kit::Cursor::Wait, bar->Rectangle(),
                    bar->Fraction()});
  });
  Dialog().DbOptionsDialog().SetWantsDel(1);
  SortBy({0});
  OpenWrittenTable(dbf_test::FarApartTable());
  ASSERT_FALSE(seen.empty());
  for (const Seen& step : seen) {
    EXPECT_TRUE(step.waitShown && step.interruptShown && step.beginLocked && step.waitCursor);
    EXPECT_EQ(step.bar, (kit::Rect{63, 24, 116, 33}));
  }
  EXPECT_FLOAT_EQ(seen[0].fraction, 100.0f / 300);
  EXPECT_FLOAT_EQ(seen[1].fraction, 200.0f / 300);
  EXPECT_EQ(WaitDialog(), nullptr);
  EXPECT_EQ(platform.CurrentCursor(), kit::Cursor::Arrow);
  ASSERT_NE(Dialog().SortIndex(), nullptr);
  EXPECT_TRUE(Dialog().SortIndex()->IsSorted());

  EnableResultTables();
  ReviewWith(review_ids::kKeepFirst);
  Run();
  ASSERT_EQ(reviews.size(), 1u) << MessageTexts();
  EXPECT_EQ(reviews[0].firstNumber, "(#1)");
  EXPECT_EQ(reviews[0].secondNumber, "(#300)");
  EXPECT_NE(ReadFile("KORMIDEX.LOG").find("Removed (#300)"), std::string::npos);
  DbFile input(PathOf("table.dbf"));
  ASSERT_TRUE(input.SetCurRec(300));
  EXPECT_TRUE(input.IsDeleted());
  ASSERT_TRUE(input.SetCurRec(1));
  EXPECT_FALSE(input.IsDeleted());

  dbf_test::ExpectKeptInNameOrder(Dialog().OutputFileName());
  // The index goes with the table.
  const std::string folder = Dialog().SortIndex()->Folder();
  ASSERT_TRUE(std::filesystem::exists(folder));
  OpenTable((kFixtures / "08_shapelib_mexico_cities.dbf").string());
  EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST_F(TableWindowTest, InterruptingTheSortAsksAndYesLeavesTheTableInFileOrder) {
  struct Case {
    kit::Answer answer;
    bool sorted;
    bool byCloseBox;  // the main window's close box is the wait dialog's Interrupt
  };
  const Case cases[] = {{kit::Answer::No, true, false},
                        {kit::Answer::Yes, false, false},
                        {kit::Answer::Yes, false, true}};
  for (const Case& row : cases) {
    SCOPED_TRACE(row.sorted);
    SCOPED_TRACE(row.byCloseBox);
    platform.ClearMessages();
    int drains = 0;
    platform.SetDrainHook([&](int) {
      if (++drains != 1 || !WaitDialog()) return;
      platform.QueueAnswer(row.answer);
      if (row.byCloseBox) {
        Dialog().CloseRequested();
      } else {
        WaitDialog()->Click(wait_sort_ids::kInterruptButton);
      }
    });
    SortBy({0});
    OpenWrittenTable(dbf_test::FarApartTable());
    ASSERT_EQ(platform.Messages().size(), 1u);
    EXPECT_EQ(platform.Messages()[0].caption, "Kormidex:  Interrupt?");
    EXPECT_EQ(Dialog().SortIndex()->IsSorted(), row.sorted);
    EXPECT_EQ(Dialog().SortIndex()->Files().size(), row.sorted ? 1u : 0u);
    EXPECT_TRUE(Dialog().Get<kit::PushButton>(main_ids::kBeginButton).IsEnabled());
    reviews.clear();
    ReviewWith(review_ids::kKeepBoth);
    Run();
    // In file order the two ends of the table never meet.
    EXPECT_EQ(reviews.size(), row.sorted ? 1u : 0u) << MessageTexts();
  }
}

TEST_F(TableWindowTest, ChoosingTheSortOrderAgainSortsAgain) {
  OpenWrittenTable(dbf_test::FarApartTable());
  EXPECT_FALSE(Dialog().SortIndex()->IsSorted());  // no sort field picked
  SortBy({1, 0});
  Dialog().MenuCommand(main_ids::kSortOrder);
  EXPECT_TRUE(Dialog().SortIndex()->IsSorted());
  // With no field picked the table keeps the order it had.
  SortBy({});
  Dialog().MenuCommand(main_ids::kSortOrder);
  EXPECT_TRUE(Dialog().SortIndex()->IsSorted());
}

TEST_F(TableWindowTest, ATableOf100000RecordsIsNotSortedAndTheUserIsTold) {
  std::vector<dbf_test::Record> records(100000);
  for (int r = 0; r < 100000; ++r) records[r].values = {std::to_string(r)};
  SortBy({0});
  OpenWrittenTable(dbf_test::TableBytes({{"NUM", 6}}, records));
  ASSERT_EQ(platform.Messages().size(), 1u);
  EXPECT_EQ(platform.Messages()[0].caption, "Kormidex");
  EXPECT_EQ(platform.Messages()[0].text,
            "Kormidex 2.0 can only sort files with fewer than 100,000 records.  You may still "
            "process the file without sorting.");
  EXPECT_EQ(platform.Messages()[0].icon, kit::Icon::Information);
  EXPECT_FALSE(Dialog().SortIndex()->IsSorted());
  EXPECT_EQ(Dialog().SortIndex()->Folder(), "");
  EXPECT_EQ(Dialog().AddressCount(), 100000);
}

// --- Interrupt at every drain ---

// Twelve records in blocks of four, each block holding three people, one of them twice. Every
// person has enough words of their own that the filling of a block's matrix drains as well.
std::string RepeatsTable() {
  const char* const people[] = {"JOHN SMITH", "MARY JONES", "JOHN SMITH", "PETER BROWN",
                                "ANN LEE",    "TOM KING",   "TOM KING",   "SUE HILL",
                                "BOB HART",   "EVE MOSS",   "JIM POND",   "BOB HART"};
  std::vector<dbf_test::Record> records;
  for (const char* person : people) {
    std::string name = person;
    for (int k = 1; k <= 12; ++k)
      name += " " + name.substr(0, 2) + name.substr(5, 2) + std::to_string(k);
    records.push_back({false, {name, "SOMEWHERE"}});
  }
  return dbf_test::TableBytes({{"NAME", 100}, {"CITY", 20}}, records);
}

// The records of a result table as stored; its header must count exactly those.
std::vector<std::string> ResultRecords(const std::string& path) {
  DbFile table(path);
  EXPECT_TRUE(table.IsOpen()) << path;
  EXPECT_EQ(table.HeaderRecordCount(), table.GetNumRecs()) << path;
  std::vector<std::string> records;
  for (std::int64_t rec = 1; rec <= table.GetNumRecs(); ++rec) {
    std::string bytes;
    EXPECT_TRUE(table.GetRawRec(rec, bytes));
    records.push_back(bytes);
  }
  return records;
}

// How many records of a table's bytes carry the deletion mark.
long MarkedRecords(const std::string& table) {
  const auto at = [&table](std::size_t i) { return static_cast<unsigned char>(table[i]); };
  const std::size_t start = at(8) | at(9) << 8;
  const std::size_t length = at(10) | at(11) << 8;
  long marked = 0;
  for (std::size_t flag = start; flag < table.size(); flag += length) marked += table[flag] == '*';
  return marked;
}

// Sorted by NAME the repeats still fall one into each block, and the checks below do not
// depend on the order of the records.
struct InterruptCase {
  const char* what;
  bool deletions;
  bool sorted;
};

class TableInterruptTest : public TableWindowTest {
 protected:
  void Prepare(const InterruptCase& c) {
    Dialog().DbOptionsDialog().SetWantsDel(c.deletions ? 1 : 0);
    if (c.sorted) SortBy({0});
    OpenWrittenTable(RepeatsTable());
    ASSERT_EQ(Dialog().SortIndex()->IsSorted(), c.sorted);
    EnableResultTables();
    Dialog().DupPrefDialog().SetMode(DupPrefMode::DP_KEEP_LOWEST);
  }
  // The one message after the stop: how many of the 12 records the result tables and the log
  // hold, where they are, and the deletion marks set in the input by then.
  void ExpectStoppedMessage(std::size_t written, long marked) {
    const auto stopped = std::find_if(platform.Messages().begin(), platform.Messages().end(),
                                      [](const auto& message) {
                                        return message.caption == "Kormidex:  Search Stopped";
                                      });
    ASSERT_NE(stopped, platform.Messages().end()) << MessageTexts();
    std::string expected = "The search stopped before its end: the results of " +
                           std::to_string(written) + " of the 12 addresses were written," +
                           "\n  the kept addresses to " + PathOf("KORMIDEX.OUT.DBF") +
                           "\n  the removed addresses to " + PathOf("KORMIDEX.DUP.DBF") +
                           "\n  the log to " + PathOf("KORMIDEX.LOG") +
                           "\n\nThese files are incomplete.  Run the search again for complete "
                           "results.";
    if (marked > 0) {
      expected += "\n\nThe input table " + PathOf("table.dbf") +
                  " was changed (deletion marks set: " + std::to_string(marked) + ", cleared: 0).";
    }
    EXPECT_EQ(stopped->text, expected);
  }
  std::vector<std::string> Kept() { return ResultRecords(PathOf("KORMIDEX.OUT.DBF")); }
  std::vector<std::string> Removed() { return ResultRecords(PathOf("KORMIDEX.DUP.DBF")); }
};

// Interrupt, answered Yes, at each drain of a run in turn: the run ends there with every
// structure freed and every result file closed, the result tables hold whole records and as
// far as the run went, the table holds exactly the deletion marks the run had made by then
// (those of the blocks it finished, when deletions are wanted), and the next run on the same
// table gives the result of a run never interrupted.
TEST_F(TableInterruptTest, AnInterruptAtAnyDrainLeavesASoundStateAndTheNextRunCompletes) {
  const InterruptCase cases[] = {{"no deletions", false, false},
                                 {"deletions", true, false},
                                 {"sorted, no deletions", false, true},
                                 {"sorted, deletions", true, true}};
  for (const InterruptCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A run to the end, with the table as it stood at each of its drains.
    Prepare(c);
    std::vector<std::string> tableAtDrain;
    std::set<std::string> phases;
    platform.SetDrainHook([&](int) {
      tableAtDrain.push_back(ReadFile("table.dbf"));
      phases.insert(Dialog().PhaseText1().Text());
    });
    Dialog().Click(main_ids::kBeginButton);
    ASSERT_NE(Summary(), nullptr) << MessageTexts();
    ASSERT_EQ(Dialog().DupCounter().Count(), 3);
    ASSERT_EQ(phases, (std::set<std::string>{"Building", "Filling", "Finding", "Writing"}));
    Dialog().SetOutputMode(FileMode::FM_DBF);  // closes the result tables
    const std::vector<std::string> kept = Kept(), removed = Removed();
    const std::string tableAfter = ReadFile("table.dbf");
    ASSERT_EQ(tableAfter != RepeatsTable(), c.deletions);
    platform.SetDrainHook(nullptr);  // the sort of the next opening drains too

    for (std::size_t stopAt = 1; stopAt <= tableAtDrain.size(); ++stopAt) {
      SCOPED_TRACE(testing::Message() << "interrupted at drain " << stopAt);
      Prepare(c);
      platform.ClearMessages();
      std::size_t drains = 0;
      platform.SetDrainHook([&](int) {
        if (++drains != stopAt) return;
        platform.QueueAnswer(kit::Answer::Yes);
        Dialog().Click(main_ids::kInterruptButton);
      });
      Dialog().Click(main_ids::kBeginButton);
      platform.SetDrainHook(nullptr);
      EXPECT_EQ(Summary(), nullptr) << MessageTexts();
      EXPECT_EQ(RbTreeNode::LiveCount(), 0);
      EXPECT_FALSE(Dialog().HasHitMatrix());
      EXPECT_FALSE(Dialog().HasOutputFile() || Dialog().HasDupFile() || Dialog().HasLogFile());
      EXPECT_TRUE(Dialog().InputReady());
      EXPECT_EQ(ReadFile("table.dbf"), tableAtDrain[stopAt - 1]);
      const std::vector<std::string> keptSoFar = Kept(), removedSoFar = Removed();
      ASSERT_LE(keptSoFar.size(), kept.size());
      ASSERT_LE(removedSoFar.size(), removed.size());
      EXPECT_TRUE(std::equal(keptSoFar.begin(), keptSoFar.end(), kept.begin()));
      EXPECT_TRUE(std::equal(removedSoFar.begin(), removedSoFar.end(), removed.begin()));
      ExpectStoppedMessage(keptSoFar.size() + removedSoFar.size(),
                           MarkedRecords(tableAtDrain[stopAt - 1]));

      // Records marked deleted by now take no part in the next run; it finds the others.
      const long markedAlready = MarkedRecords(tableAtDrain[stopAt - 1]);
      Dialog().DupPrefDialog().SetMode(DupPrefMode::DP_KEEP_LOWEST);
      Dialog().Click(main_ids::kBeginButton);
      ASSERT_NE(Summary(), nullptr) << MessageTexts();
      EXPECT_EQ(Dialog().DupCounter().Count(), 3 - markedAlready);
      Dialog().SetOutputMode(FileMode::FM_DBF);
      EXPECT_EQ(ReadFile("table.dbf"), tableAfter);
      EXPECT_EQ(Kept(), kept);
      const std::vector<std::string> removedLater = Removed();
      EXPECT_EQ(static_cast<long>(removedLater.size()),
                static_cast<long>(removed.size()) - markedAlready);
      for (const std::string& record : removedLater) {
        EXPECT_NE(std::find(removed.begin(), removed.end(), record), removed.end());
      }
    }
  }
}

}  // namespace
