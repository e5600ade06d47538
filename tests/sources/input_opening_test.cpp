// Opening an input file through the main dialog: the open-file form, the first-byte rule, the
// menus, the automatic result names, cancelling, failures and re-opening.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "kit/edit_box.h"
#include "kit/menu.h"
#include "kit/platform.h"
#include "resources/ids/matching_rules_dialog_ids.h"
#include "resources/ids/wait_sort_dialog_ids.h"
#include "resources/resources.h"
#include "resources/string_ids.h"
#include "text_input_fixture.h"
#include "ui/kormidex_dlg.h"
#include "ui/siz_dlg.h"
#include "ui/xr_int_edit.h"

namespace {

using namespace text_input_test;

class InputOpeningTest : public TextInputTest {};

TEST_F(InputOpeningTest, TheOpenFormAsksForAnInputFile) {
  OpenVariable(Write("list.txt", "A\n\nB\n"));
  // The scripted platform records the request, so the form can be examined after the opening is
  // over. The size is asserted first because the next line indexes the list.
  ASSERT_EQ(platform.OpenRequests().size(), 1u);
  const kit::OpenFileRequest& request = platform.OpenRequests()[0];
  EXPECT_EQ(request.title, "Kormidex: Select Input File");
  EXPECT_EQ(request.initialName, "*.txt;*.csv;*.tsv;*.dbf");
  EXPECT_EQ(request.filters,
            (std::vector<kit::FileFilter>{{"Address lists", "*.txt;*.csv;*.tsv;*.dbf"},
                                          {"dBase (*.dbf)", "*.dbf"},
                                          {"CSV (*.csv;*.tsv)", "*.csv;*.tsv"},
                                          {"Text", "*.txt;*.asc"},
                                          {"All (*.*)", "*.*"}}));
}

// The names run against the contents: files ending in .asc and .txt are taken as tables for their
// first byte, 0x03 or 0x83, while files ending in .dbf with another first byte are read as text
// lists.
TEST_F(InputOpeningTest, TheFirstByteAloneMakesAFileATable) {
  struct Case {
    const char* name;
    char firstByte;
    bool table;
  };
  const Case cases[] = {
      {"table.asc", '\x03', true}, {"memo.txt", '\x83', true},   {"text.dbf", 'A', false},
      {"high.dbf", '\x8b', false}, {"other.dbf", '\xf5', false},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    platform.ClearMessages();
    // Modal runs pile up over the rows, so only their growth is compared; the messages are cleared
    // for each row instead.
    const std::size_t modalsBefore = platform.ModalRuns().size();
    // Read as text, these nine bytes are three one-line addresses with blank lines between them,
    // the first byte being part of the first address. Read as a table, they fall far short of the
    // 32 bytes with which a dBase header begins.
    const std::string path = Write(row.name, std::string(1, row.firstByte) + "A\n\nB\n\nC\n");
    platform.QueueOpenFile(path);
    // Only a text list brings up the file-type dialog, since its layout has to be chosen. For a
    // table nothing is queued, and the count of modal runs below must not grow.
    if (!row.table) {
      platform.QueueModal(file_type_ids::kTemplate, [](kit::DialogFrame& shown) {
        shown.Click(file_type_ids::kVariableButton);
        shown.Click(file_type_ids::kCloseButton);
      });
    }
    dialog->DoInFile(NamePrompt::kAskForName);
    EXPECT_EQ(platform.ModalRuns().size() - modalsBefore, row.table ? 0u : 1u);
    if (row.table) {
      // Too short for a header, the table is refused as damaged and leaves no input.
      ASSERT_EQ(platform.Messages().size(), 1u);
      EXPECT_EQ(platform.Messages()[0].text, path + res::String(res::kStrDamagedTableHeader));
      EXPECT_EQ(platform.Messages()[0].caption, "Kormidex:  Error");
      ExpectNoInput();
      EXPECT_EQ(InputField(), "");
      EXPECT_FALSE(Menu().IsEnabled(main_ids::kFileType));
      // This item follows the kind of file that was picked, not the success of the opening: it is
      // enabled although the table was refused and no input is left.
      EXPECT_TRUE(Menu().IsEnabled(main_ids::kDbfOutput));
    } else {
      // One byte such as 0x8b or 0xf5 in front of the text brings up no message.
      EXPECT_TRUE(platform.Messages().empty());
      EXPECT_TRUE(dialog->InputReady());
      EXPECT_EQ(dialog->AddressCount(), 3);
      EXPECT_EQ(InputField(), path);
      EXPECT_TRUE(Menu().IsEnabled(main_ids::kFileType));
      EXPECT_FALSE(Menu().IsEnabled(main_ids::kDbfOutput));
    }
    for (int item : kDbaseItems) EXPECT_FALSE(Menu().IsEnabled(item)) << item;
    // Automatic removal is offered for a text list too; without an input there is none.
    EXPECT_EQ(Menu().IsEnabled(main_ids::kRemovalPreferences), !row.table);
  }
}

TEST_F(InputOpeningTest, ATextFileEnablesTheOutputThatATableLeftDisabled) {
  OpenVariable(Write("first.txt", "A\n\nB\n"));
  ASSERT_TRUE(dialog->OutputEnabled());
  // Sixteen bytes starting with 0x03 are taken as a table and are too short to be one. Even this
  // failed opening turns the output off, so the next text list has to turn it on again, together
  // with the check mark in the menu.
  platform.QueueOpenFile(Write("table.dbf", "\x03rest of a table"));
  dialog->DoInFile(NamePrompt::kAskForName);
  EXPECT_FALSE(dialog->OutputEnabled());
  OpenVariable(Write("list.txt", "A\n\nB\n"));
  EXPECT_TRUE(dialog->OutputEnabled());
  EXPECT_TRUE(Menu().IsChecked(main_ids::kEnableOutput));
}

TEST_F(InputOpeningTest, AutomaticResultNamesFollowTheChosenFilesFolder) {
  const std::string path = Write("lists/mail.txt", "A\n\nB\n");
  OpenVariable(path);
  // The three names are made of the input's folder and fixed file names; the input's own name,
  // mail.txt, has no part in them.
  const std::string lists = (folder / "lists").string();
  EXPECT_EQ(dialog->OutputFileName(), lists + "/KORMIDEX.OUT");
  EXPECT_EQ(dialog->LogFileName(), lists + "/KORMIDEX.LOG");
  EXPECT_EQ(dialog->DupFileName(), lists + "/KORMIDEX.DUP");
  EXPECT_EQ(dialog->InputFileName(), path);
}

TEST_F(InputOpeningTest, AFileInTheRootGivesNamesWithOneSeparator) {
  // Nothing can be written to the root: a name there that cannot be opened still moves the
  // automatic names before the opening fails.
  platform.QueueOpenFile("/kormidex-no-such-input-" + std::to_string(::getpid()));
  dialog->DoInFile(NamePrompt::kAskForName);
  // The folder is "/" itself, so adding a separator as for other folders would give
  // "//KORMIDEX.OUT".
  EXPECT_EQ(dialog->OutputFileName(), "/KORMIDEX.OUT");
  EXPECT_EQ(dialog->LogFileName(), "/KORMIDEX.LOG");
  EXPECT_EQ(dialog->DupFileName(), "/KORMIDEX.DUP");
}

TEST_F(InputOpeningTest, AnOutputNameTheUserChoseSurvivesAnotherOpening) {
  OpenVariable(Write("a/first.txt", "A\n\nB\n"));
  const std::string chosen = (folder / "mine.out").string();
  platform.QueueSaveFile(chosen);
  // Any question raised while the name is being changed is answered with Yes. The answerer and the
  // queued name must be in place before the click, which runs the whole change.
  platform.SetAnswerer(
      [](const kit::ScriptedPlatform::MessageRecord&) { return kit::Answer::Yes; });
  dialog->Click(main_ids::kOutputChange);  // the output's Change button
  ASSERT_EQ(dialog->OutputFileName(), chosen);
  OpenVariable(Write("b/second.txt", "A\n\nB\n"));
  EXPECT_EQ(dialog->OutputFileName(), chosen);
  // The user's choice protects the output name alone: the log and duplicate names still move from
  // folder a to folder b.
  EXPECT_EQ(dialog->LogFileName(), (folder / "b" / "KORMIDEX.LOG").string());
  EXPECT_EQ(dialog->DupFileName(), (folder / "b" / "KORMIDEX.DUP").string());
}

TEST_F(InputOpeningTest, CancellingTheFormForgetsThePreviousInput) {
  OpenVariable(Write("list.txt", "A\n\nB\n"));
  ASSERT_TRUE(dialog->InputReady());
  // An empty optional stands for a cancelled form. The earlier list is not kept as a fallback:
  // name, count and menu items go back to the state without an input, and no message is shown.
  platform.QueueOpenFile(std::nullopt);
  dialog->DoInFile(NamePrompt::kAskForName);
  ExpectNoInput();
  EXPECT_EQ(InputField(), "");
  EXPECT_EQ(dialog->AddressCount(), 0);
  EXPECT_FALSE(Menu().IsEnabled(main_ids::kFileType));
  for (int item : kDbaseItems) EXPECT_FALSE(Menu().IsEnabled(item)) << item;
  EXPECT_FALSE(Menu().IsEnabled(main_ids::kRemovalPreferences));
  EXPECT_TRUE(platform.Messages().empty());
}

// The message gives the system's reason after the file's name.
TEST_F(InputOpeningTest, AFileThatCannotBeOpenedIsReportedWithTheSystemsReason) {
  const struct {
    std::string path;
    const char* reason;
  } cases[] = {
      {(folder / "missing.txt").string(), "No such file or directory"},
      {folder.string(), "Is a directory"},
  };
  // The two reasons are the C library's texts for ENOENT and EISDIR. A directory is no regular
  // file either, yet it is reported with the system's reason and not with the message that the
  // pipe in the next test gets.
  for (const auto& [path, reason] : cases) {
    SCOPED_TRACE(path);
    platform.ClearMessages();
    platform.QueueOpenFile(path);
    dialog->DoInFile(NamePrompt::kAskForName);
    ASSERT_EQ(platform.Messages().size(), 1u);
    EXPECT_EQ(platform.Messages()[0].text,
              "Cannot Open File for Input\n\n" + path + ": " + reason + ".");
    EXPECT_EQ(platform.Messages()[0].caption, "Kormidex:  Error");
    EXPECT_EQ(platform.Messages()[0].icon, kit::Icon::Exclamation);
    ExpectNoInput();
    EXPECT_EQ(InputField(), "");
  }
}

// A pipe is refused before it is opened: opening one that has no writer would wait for ever,
// and a count would use it up.
TEST_F(InputOpeningTest, SomethingOtherThanARegularFileIsRefusedBeforeItIsOpened) {
  const std::string path = (folder / "pipe").string();
  // Mode 0600 lets the owner read and write, so permissions are not what gets the pipe refused. If
  // the dialog did open it for reading, this test would hang rather than fail, as nothing writes
  // to it.
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  platform.QueueOpenFile(path);
  dialog->DoInFile(NamePrompt::kAskForName);
  ASSERT_EQ(platform.Messages().size(), 1u);
  EXPECT_EQ(platform.Messages()[0].text,
            path + " is not a regular file; only a regular file can be opened as input.");
  EXPECT_EQ(platform.Messages()[0].caption, "Kormidex:  Error");
  ExpectNoInput();
  EXPECT_EQ(InputField(), "");
}

TEST_F(InputOpeningTest, OpeningStartsTheNonTextCountAfresh) {
  // The seven control bytes 0x01 to 0x07 count one each. If the total were carried over, the
  // second list would show 7 instead of 0. The messages are cleared in between so that the last
  // check concerns the second opening alone.
  OpenVariable(Write("bin.txt", "A\x01\x02\x03\x04\x05\x06\x07\n\nB\n"));
  EXPECT_EQ(dialog->GarbageCount(), 7);
  platform.ClearMessages();
  OpenVariable(Write("clean.txt", "A\n\nB\n"));
  EXPECT_EQ(dialog->GarbageCount(), 0);
  EXPECT_TRUE(platform.Messages().empty());
}

// A list of valid UTF-8 is counted under the window's alphabet: read as UTF-8 under the
// Unicode words, its letters beyond ASCII are no non-text bytes; under ASCII words they are.
TEST_F(InputOpeningTest, AUtf8ListIsNonTextOnlyUnderAsciiWords) {
  const std::string list = "J\xc3\xbcrgen M\xc3\xbcller\nS\xc3\xa3o Paulo\n\n"
                           "Ren\xc3\xa9\nK\xc3\xb6ln\n";
  for (const bool unicode : {false, true}) {
    SCOPED_TRACE(unicode ? "unicode" : "ascii");
    // Each pass clicks Classic before it touches the Unicode box, so the result does not depend on
    // what the previous pass left. The steps are queued first because EditMatchingRules shows the
    // dialog and runs them.
    platform.QueueModal(matching_rules_ids::kTemplate, [unicode](kit::DialogFrame& shown) {
      shown.Click(matching_rules_ids::kClassicButton);
      if (unicode) shown.Click(matching_rules_ids::kUnicodeBox);
      shown.Click(matching_rules_ids::kCloseButton);
    });
    dialog->EditMatchingRules();
    // The alphabet has to be in force before the list is opened, because the opening itself does
    // the counting.
    ASSERT_EQ(dialog->Matching().rules.alphabet,
              unicode ? WordAlphabet::kUnicode : WordAlphabet::kAscii);
    platform.ClearMessages();
    OpenVariable(Write("utf8.txt", list));
    EXPECT_EQ(dialog->AddressCount(), 2);
    // The list has five letters beyond ASCII, in Jürgen, Müller, São, René and Köln. Each takes
    // two bytes in UTF-8, and under ASCII words each byte counts: 5 * 2 = 10.
    EXPECT_EQ(dialog->GarbageCount(), unicode ? 0 : 10);
    EXPECT_EQ(CountOfMessage(res::String(res::kStrNonTextInput) +
                             res::String(res::kStrNonTextMayContinue)),
              unicode ? 0 : 1);
  }
}

TEST_F(InputOpeningTest, ReopeningThroughResetInFileShowsNoFormAndKeepsTheNames) {
  // Eight lines, two of them blank. Split at blank lines they give three addresses; with a fixed
  // two lines to an address the blank ones count as lines too, so 8 / 2 = 4.
  const std::string path = Write("lists/list.txt", "A\nB\n\nC\nD\n\nE\nF\n");
  OpenVariable(path);
  ASSERT_EQ(dialog->AddressCount(), 3);
  platform.ClearMessages();
  const std::string output = dialog->OutputFileName();
  const std::size_t formsBefore = platform.OpenRequests().size();
  const std::size_t modalsBefore = platform.ModalRuns().size();
  // Closing the file-type dialog after its menu command re-opens the input with the new layout.
  SizDlg& fileType = dialog->FileTypeDialog();
  // Set before the Close click below, which is the step that re-opens the input.
  fileType.reopenOnClose = 1;
  fileType.Show();
  fileType.Click(file_type_ids::kConstantButton);
  fileType.Get<XrIntEdit>(file_type_ids::kLinesField).TextEditedByUser("2");
  fileType.Click(file_type_ids::kCloseButton);
  EXPECT_EQ(platform.OpenRequests().size(), formsBefore);
  // The file-type dialog was opened with Show and is no modal run, so growth here would mean that
  // the re-opening had asked for the file type again.
  EXPECT_EQ(platform.ModalRuns().size(), modalsBefore);
  EXPECT_EQ(dialog->AddressCount(), 4);  // eight lines, two to an address
  EXPECT_TRUE(dialog->InputReady());
  EXPECT_EQ(dialog->InputFileName(), path);
  EXPECT_EQ(dialog->OutputFileName(), output);
  EXPECT_TRUE(platform.Messages().empty());
}

TEST_F(InputOpeningTest, ResetInFileWithoutAReadyInputDoesNothing) {
  // Nothing has been opened yet, so there is no name to re-open. The call must not fall back on
  // asking for one.
  dialog->ResetInFile();
  EXPECT_TRUE(platform.OpenRequests().empty());
  EXPECT_TRUE(platform.ModalRuns().empty());
  ExpectNoInput();
}

}  // namespace

namespace {

// The count handles no events: the wait notice is drawn at once before it, for either layout.
TEST_F(InputOpeningTest, TheWaitNoticeIsDrawnBeforeTheCount) {
  for (SizeStatusType layout : {SizeStatusType::ST_DYNA, SizeStatusType::ST_CONST}) {
    SCOPED_TRACE(NumberOf(layout));
    // The list of paints goes on over both layouts, so the starting size is taken anew in each
    // pass. An opening adds exactly one immediate paint, and the size is asserted before back()
    // reads the last entry.
    const size_t before = platform.PaintsNow().size();
    Open(layout, 2, Write("list.txt", "A\nB\n\nC\nD\n"));
    ASSERT_EQ(platform.PaintsNow().size(), before + 1);
    EXPECT_EQ(platform.PaintsNow().back(), wait_sort_ids::kTemplate);
  }
}

}  // namespace
