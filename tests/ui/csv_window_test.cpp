// A CSV list in the window, through the script back end: opened by its name or as the file-type
// dialog's third kind, its columns offered in the field dialog with the identifier column left
// unchecked, a column unchecked by the user, a pair reviewed, and result files that are CSV
// lists of the same header holding the rows exactly as they stand.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/static_text.h"
#include "kit/toggle_button.h"
#include "resources/ids/field_dialog_ids.h"
#include "resources/ids/file_type_dialog_ids.h"
#include "resources/ids/main_dialog_ids.h"
#include "resources/ids/review_dialog_ids.h"
#include "support/run_fixture.h"
#include "ui/field_dlg.h"
#include "ui/kormidex_dlg.h"
#include "ui/xr_edit_box.h"

namespace {

const std::string kHeader = "id;Name;Street;City\r\n";
const std::string kJohn = "1;John Smith;1 Main St;Springfield\r\n";
const std::string kJohnAgain = "2;\"Smith; John\";\"Flat 2\r\n1 Main Street\";Springfield\r\n";
const std::string kMary = "3;Mary Jones;9 Elm Rd;Denver\r\n";

class CsvWindowTest : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    // The Street box is unchecked: the streets are spelled differently.
    platform.OnModal(field_ids::kTemplate, [this](kit::DialogFrame& shown) {
      auto& fields = dynamic_cast<FieldDlg&>(shown);
      offered = fields.FieldNames();
      checkedAtFirst = fields.CheckedLabels();
      if (fields.FieldBox(3).IsChecked()) shown.Click(field_ids::kFirstBox + 2);
      shown.Click(field_ids::kCloseButton);
    });
    platform.OnModal(review_ids::kTemplate, [this](kit::DialogFrame& shown) {
      reviewed.push_back(shown.Get<kit::StaticText>(review_ids::kFirstNumber).Text() + " " +
                         shown.Get<XrEditBox>(review_ids::kAddress1Field).Text());
      reviewed.push_back(shown.Get<kit::StaticText>(review_ids::kSecondNumber).Text() + " " +
                         shown.Get<XrEditBox>(review_ids::kAddress2Field).Text());
      shown.Click(review_ids::kKeepFirst);
    });
    WriteFile("people.csv", kHeader + kJohn + kJohnAgain + kMary);
  }

  void CheckResults(const std::string& extension) {
    EXPECT_EQ(ReadFile("KORMIDEX.OUT" + extension), kHeader + kJohn + kMary);
    EXPECT_EQ(ReadFile("KORMIDEX.DUP" + extension), kHeader + kJohnAgain);
    const std::string log = ReadFile("KORMIDEX.LOG");
    EXPECT_NE(log.find("Removed (#2)"), std::string::npos) << log;
    EXPECT_NE(log.find("Smith; John\nSpringfield\n"), std::string::npos) << log;
  }

  std::vector<std::string> offered, checkedAtFirst, reviewed;
};

TEST_F(CsvWindowTest, ACsvListByItsNameOffersItsColumnsAndWritesCsvResults) {
  platform.QueueOpenFile(PathOf("people.csv"));
  Dialog().Click(main_ids::kOpenButton);
  ASSERT_TRUE(Dialog().InputReady()) << MessageTexts();
  EXPECT_EQ(offered, (std::vector<std::string>{"id", "Name", "Street", "City"}));
  EXPECT_EQ(checkedAtFirst, (std::vector<std::string>{"Name", "Street", "City"}));
  EXPECT_EQ(Dialog().TotalCounter().Count(), 3);
  EXPECT_TRUE(Dialog().OutputEnabled());
  if (!Dialog().DupEnabled()) Dialog().MenuCommand(main_ids::kEnableDup);
  Run();
  // The fields compared, one a line; the record numbers count the data rows.
  EXPECT_EQ(reviewed, (std::vector<std::string>{"(#1) John Smith\r\nSpringfield\r\n",
                                                "(#2) Smith; John\r\nSpringfield\r\n"}))
      << MessageTexts();
  CheckResults(".csv");
}

TEST_F(CsvWindowTest, TheFileTypeDialogsThirdKindReadsAListOfAnotherName) {
  WriteFile("people.txt", ReadFile("people.csv"));
  platform.QueueOpenFile(PathOf("people.txt"));
  platform.QueueModal(file_type_ids::kTemplate, [](kit::DialogFrame& fileType) {
    fileType.Click(file_type_ids::kCsvButton);
    fileType.Click(file_type_ids::kCloseButton);
  });
  Dialog().Click(main_ids::kOpenButton);
  ASSERT_TRUE(Dialog().InputReady()) << MessageTexts();
  EXPECT_EQ(offered, (std::vector<std::string>{"id", "Name", "Street", "City"}));
  if (!Dialog().DupEnabled()) Dialog().MenuCommand(main_ids::kEnableDup);
  Run();
  EXPECT_EQ(reviewed.size(), 2u) << MessageTexts();
  CheckResults(".csv");
}

TEST_F(CsvWindowTest, AQuoteNeverClosedIsToldAndTheListForgotten) {
  WriteFile("broken.CSV", kHeader + kJohn + "2;\"Smith\r\n" + kMary);
  platform.QueueOpenFile(PathOf("broken.CSV"));
  Dialog().Click(main_ids::kOpenButton);
  EXPECT_FALSE(Dialog().InputReady());
  EXPECT_NE(MessageTexts().find("starts on line 3"), std::string::npos) << MessageTexts();
}

}  // namespace
