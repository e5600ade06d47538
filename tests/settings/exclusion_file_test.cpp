// Loading the exclusion word list from KORMIDEX.EXW when the dialog is made, and saving it.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "exclusion_test_support.h"

namespace exclusion_test {
namespace {

// A line of `length` bytes that differ from their neighbours, so that a piece cut at the
// wrong place shows.
std::string VariedLine(size_t length) {
  std::string line;
  for (size_t i = 0; i < length; ++i) line += static_cast<char>('A' + i % 26);
  return line;
}

const std::string kLine100 = VariedLine(100);
const std::string kLine77 = VariedLine(77);
const std::string kLine76 = VariedLine(76);
const std::string kLine154 = VariedLine(154);

struct LoadCase {
  const char* name;
  std::optional<std::string> file;  // nullopt: there is no file
  Entries entries;
  std::vector<std::string> messages;
};

using LoadTest = ExclusionTest;

TEST_F(LoadTest, FilesLoadAsTheirEntriesInCaseInsensitiveOrder) {
  const LoadCase cases[] = {
      {"no file", std::nullopt, {}, {kOpenErrorText}},
      {"empty file", "", {}, {}},
      {"blank line and a repeat", "THE\r\n\r\nTHE\r\n", {"THE"}, {}},
      {"lower case kept", "the\r\n", {"the"}, {}},
      {"inner blank", "PO BOX\r\n", {"PO BOX"}, {}},
      {"no line end at the end", "ST\r\nLAST", {"LAST", "ST"}, {}},
      {"line feeds alone", "STREET\nST\n", {"ST", "STREET"}, {}},
      {"mixed line ends", "B\r\nA\nC\r\n", {"A", "B", "C"}, {}},
      {"sorted whatever the file order", "ZIP\r\napt\r\nBOX\r\n", {"apt", "BOX", "ZIP"}, {}},
      {"case variants are different entries", "THE\r\nthe\r\nTHE\r\n", {"THE", "the"}, {}},
      {"100 characters make two pieces", kLine100 + "\r\n", {kLine100.substr(0, 77), kLine100.substr(77)}, {}},
      {"77 characters then CR LF", kLine77 + "\r\n", {kLine77}, {}},
      {"77 characters then LF", kLine77 + "\nX\n", {kLine77, "X"}, {}},
      {"CR LF right after 76 characters", kLine76 + "\r\n", {kLine76}, {}},
      {"154 characters make two full pieces", kLine154 + "\r\n",
       {kLine154.substr(0, 77), kLine154.substr(77)}, {}},
      {"a lone CR is part of the entry", "A\rB\r\n", {"A\rB"}, {}},
      {"blank lines only", "\r\n\n\r\n", {}, {}},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(kFileName);
    if (c.file) PutFile(*c.file);
    platform.ClearMessages();
    auto dialog = OpenDialog();
    EXPECT_EQ(EntriesOf(*dialog), c.entries);
    EXPECT_EQ(MessageTexts(), c.messages);
    ExpectOnlyErrorBoxes();
    EXPECT_FALSE(dialog->ListChanged());
    EXPECT_FALSE(dialog->IsVisible());
  }
}

TEST_F(LoadTest, AMissingFileLeavesAnEmptyListThatExcludesNothing) {
  auto dialog = OpenDialog();
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{kOpenErrorText});
  for (const char* word : {"THE", "ST", "", "A"}) EXPECT_EQ(dialog->InExList(word), 0) << word;
  EXPECT_FALSE(FileExists());
}

TEST_F(LoadTest, AFileThatCannotBeReadIsReportedAndLeavesAUsableList) {
  // A directory of that name opens for reading on this system, but every read of it fails.
  std::filesystem::create_directory(kFileName);
  auto dialog = OpenDialog();
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{kReadErrorText});
  ExpectOnlyErrorBoxes();
  EXPECT_TRUE(EntriesOf(*dialog).empty());
  EXPECT_FALSE(dialog->ListChanged());
}

struct SaveCase {
  const char* name;
  std::optional<std::string> loaded;
  std::string saved;
};

using SaveTest = ExclusionTest;

TEST_F(SaveTest, EveryEntryIsWrittenInListOrderWithCrLf) {
  const SaveCase cases[] = {
      {"empty list from no file", std::nullopt, ""},
      {"empty file", "", ""},
      {"reordered", "ZIP\r\napt\r\nBOX\r\n", "apt\r\nBOX\r\nZIP\r\n"},
      {"last line gets its line end", "ST\r\nLAST", "LAST\r\nST\r\n"},
      {"line feeds become CR LF", "STREET\nST\n", "ST\r\nSTREET\r\n"},
      {"lower case stays", "the\r\n", "the\r\n"},
      {"repeats and blank lines gone", "THE\r\n\r\nTHE\r\n", "THE\r\n"},
      {"long line saved as its pieces", kLine100 + "\n",
       kLine100.substr(0, 77) + "\r\n" + kLine100.substr(77) + "\r\n"},
  };
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(kFileName);
    if (c.loaded) PutFile(*c.loaded);
    auto dialog = OpenDialog();
    platform.ClearMessages();
    dialog->ExcSave();
    EXPECT_TRUE(MessageTexts().empty());
    EXPECT_EQ(FileBytes(), c.saved);
    Entries savedEntries = EntriesOf(*dialog);
    EXPECT_EQ(EntriesOf(*OpenDialog()), savedEntries);
  }
}

TEST_F(SaveTest, ASaveClearsTheChangedMarkAndTheSaveButtonKeepsTheDialogOpen) {
  PutFile("THE\r\n");
  auto dialog = OpenDialog();
  platform.OnModal(ExcludeDlg::kTemplateId, [&](kit::DialogFrame& shown) {
    TypeAndAdd(*dialog, "and");
    ASSERT_TRUE(dialog->ListChanged());
    EXPECT_EQ(shown.Click(ExcludeDlg::kSave), 0);
    EXPECT_FALSE(dialog->ListChanged());
    EXPECT_TRUE(shown.InModalLoop());
    EXPECT_TRUE(shown.IsVisible());
    shown.Click(ExcludeDlg::kClose);
  });
  dialog->RunModal();
  EXPECT_EQ(FileBytes(), "AND\r\nTHE\r\n");
  EXPECT_TRUE(platform.Messages().empty());
}

TEST_F(SaveTest, AFileThatCannotBeOpenedIsReportedAndTheListStaysChanged) {
  PutFile("THE\r\n");
  auto dialog = OpenDialog();
  TypeAndAdd(*dialog, "AND");
  std::filesystem::remove(kFileName);
  std::filesystem::create_directory(kFileName);
  dialog->ExcSave();
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{kOpenErrorText});
  ExpectOnlyErrorBoxes();
  EXPECT_TRUE(dialog->ListChanged());
  EXPECT_EQ(EntriesOf(*dialog), (Entries{"AND", "THE"}));
}

TEST_F(SaveTest, AFailedWriteIsReportedAndStillClearsTheChangedMark) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
  PutFile("THE\r\n");
  auto dialog = OpenDialog();
  TypeAndAdd(*dialog, "AND");
  std::filesystem::remove(kFileName);
  std::filesystem::create_symlink("/dev/full", kFileName);
  dialog->ExcSave();
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{kWriteErrorText});
  ExpectOnlyErrorBoxes();
  EXPECT_FALSE(dialog->ListChanged());
  EXPECT_EQ(dialog->InExList("AND"), 1);
}

TEST_F(SaveTest, TheFileIsFoundInTheCurrentDirectoryOfTheMoment) {
  PutFile("THE\r\n");
  auto dialog = OpenDialog();
  TypeAndAdd(*dialog, "AND");
  std::filesystem::create_directory("elsewhere");
  std::filesystem::current_path("elsewhere");
  dialog->ExcSave();
  EXPECT_EQ(FileBytes(), "AND\r\nTHE\r\n");
  std::filesystem::current_path("..");
  EXPECT_EQ(FileBytes(), "THE\r\n");
  EXPECT_TRUE(platform.Messages().empty());
}

}  // namespace
}  // namespace exclusion_test
