// The exclusion words dialog: the list it is given and shows, its commands (Add, Delete, Undo,
// Save and Close), and loading KORMIDEX.EXW when it is made and saving it, with what the user is
// told about a file that fails. How the file is read and written is settings/exclusion_file.h's
// (tests/settings).

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "exclusion_test_support.h"
#include "resources/ids/exclusion_dialog_ids.h"
#include "support/varied_lines.h"

namespace exclusion_test {
namespace {

using ExcludeDlgTest = ExclusionTest;

TEST_F(ExcludeDlgTest, ShowsAndEditsTheListItIsGiven) {
  PutFile("THE\r\n");
  // The dialog works on this very list, not on a copy, so each edit is checked twice: in the list
  // and in what the dialog shows.
  ExclusionList words;
  words.Add("AND");
  ExcludeDlg dialog(nullptr, words);
  // AND was in the list before the dialog was made. Loading adds the file's words to it and keeps
  // what is there.
  EXPECT_EQ(words.Entries(), (Entries{"AND", "THE"})) << "the file is loaded into it";
  EXPECT_EQ(EntriesOf(dialog), words.Entries());
  TypeAndAdd(dialog, "zip");
  EXPECT_EQ(words.Entries(), (Entries{"AND", "THE", "ZIP"}));
  EXPECT_EQ(EntriesOf(dialog), words.Entries());
  // Index 0 is AND, the first in sorted order.
  dialog.List().SelectedByUser(0);
  dialog.Click(exclusion_ids::kDelete);
  EXPECT_EQ(words.Entries(), (Entries{"THE", "ZIP"}));
  EXPECT_EQ(EntriesOf(dialog), words.Entries());
  dialog.Click(exclusion_ids::kUndo);
  EXPECT_EQ(words.Entries(), (Entries{"AND", "THE", "ZIP"}));
  EXPECT_EQ(EntriesOf(dialog), words.Entries());
  // Covers words present, absent and in the other case. The dialog must agree with the list on
  // each, whatever the list's rule is.
  for (const char* word : {"AND", "THE", "ZIP", "BOX", "the"}) {
    EXPECT_EQ(dialog.InExList(word), words.Contains(word) ? 1 : 0) << word;
  }
}

TEST_F(ExcludeDlgTest, AskingChangesNeitherTheListNorTheChangedMark) {
  PutFile("AND\r\nTHE\r\n");
  auto dialog = OpenDialog();
  TypeAndAdd(*dialog, "ST");
  // Adding ST set the changed mark; saving clears it, so a mark found at the end could only come
  // from asking.
  dialog->ExcSave();
  Entries before = EntriesOf(*dialog);
  for (const char* word : {"ST", "THE", "XYZ", ""}) dialog->InExList(word);
  EXPECT_EQ(EntriesOf(*dialog), before);
  EXPECT_FALSE(dialog->ListChanged());
}

TEST_F(ExcludeDlgTest, AddStoresTheFieldUpperCasedWithoutPunctuationAsOneEntry) {
  struct Case {
    const char* typed;
    Entries entries;  // the list afterwards, starting from AND
    // False where nothing is left after trimming or where the entry is already in the list.
    bool changed;
  };
  // Punctuation becomes a blank, then the ends are trimmed: "p.o." turns into "P O " and is stored
  // as "P O", while "..." leaves nothing to add. "A B" comes before AND because a blank sorts
  // before letters.
  const Case cases[] = {
      {"st.", {"AND", "ST"}, true},
      {"St", {"AND", "ST"}, true},
      {"O'NEIL", {"AND", "O NEIL"}, true},
      {"p.o.", {"AND", "P O"}, true},
      {" the ", {"AND", "THE"}, true},  // the blanks around it are trimmed
      {"po box", {"AND", "PO BOX"}, true},
      {"...", {"AND"}, false},
      {"-.-.-", {"AND"}, false},
      {"   ", {"AND"}, false},
      {"a.b", {"A B", "AND"}, true},
      {"-", {"AND"}, false},
      {"", {"AND"}, false},
      {"and", {"AND"}, false},
      {"'and'", {"AND"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
    PutFile("AND\r\n");
    auto dialog = OpenDialog();
    // Selects an entry first, so the -1 below shows that Add drops the selection and not that
    // there was none.
    dialog->List().SelectedByUser(0);
    dialog->List().TextEditedByUser(c.typed);
    EXPECT_EQ(dialog->Click(exclusion_ids::kAdd), 0);
    EXPECT_EQ(EntriesOf(*dialog), c.entries);
    EXPECT_EQ(dialog->ListChanged(), c.changed);
    EXPECT_EQ(dialog->List().Text(), "");
    EXPECT_EQ(dialog->List().Selection(), -1);
    // Adding works in memory only; the file keeps its old bytes, CR LF included, until a save.
    EXPECT_EQ(FileBytes(), "AND\r\n");
  }
}

TEST_F(ExcludeDlgTest, AnEntryWithInnerPunctuationExcludesNoWordWhileATrimmedOneDoes) {
  auto dialog = OpenDialog();
  TypeAndAdd(*dialog, " the ");
  TypeAndAdd(*dialog, "O'NEIL");
  ASSERT_EQ(EntriesOf(*dialog), (Entries{"O NEIL", "THE"}));
  EXPECT_EQ(dialog->InExList("THE"), 1);
  // The entry is compared as a whole, blank included, so neither of its parts nor the joined form
  // matches it.
  for (const char* word : {"O", "NEIL", "ONEIL"}) EXPECT_EQ(dialog->InExList(word), 0) << word;
}

TEST_F(ExcludeDlgTest, AddingAWordAgainAddsNothingAndLeavesTheChangedMark) {
  auto dialog = OpenDialog();
  TypeAndAdd(*dialog, "st.");
  EXPECT_EQ(dialog->InExList("ST"), 1);
  // Clears the mark left by the first add, so that the second one can be seen to leave it clear.
  dialog->ExcSave();
  ASSERT_FALSE(dialog->ListChanged());
  TypeAndAdd(*dialog, "st.");
  EXPECT_EQ(EntriesOf(*dialog), Entries{"ST"});
  EXPECT_FALSE(dialog->ListChanged());
  // The field is emptied even when the word was already there.
  EXPECT_EQ(dialog->List().Text(), "");
}

TEST_F(ExcludeDlgTest, DeleteWithNothingSelectedDoesNothing) {
  PutFile("AND\r\nTHE\r\n");
  auto dialog = OpenDialog();
  // THE is in the list, but typing it is no selection, and Delete goes by the selection.
  dialog->List().TextEditedByUser("THE");
  EXPECT_EQ(dialog->Click(exclusion_ids::kDelete), 0);
  EXPECT_EQ(EntriesOf(*dialog), (Entries{"AND", "THE"}));
  EXPECT_FALSE(dialog->ListChanged());
}

TEST_F(ExcludeDlgTest, UndoPutsADeletedEntryBackAndASecondUndoRemovesItAgain) {
  PutFile("AND\r\nTHE\r\nZIP\r\n");
  auto dialog = OpenDialog();
  dialog->List().SelectedByUser(IndexOf(*dialog, "THE"));
  dialog->Click(exclusion_ids::kDelete);
  EXPECT_EQ(EntriesOf(*dialog), (Entries{"AND", "ZIP"}));
  EXPECT_EQ(dialog->InExList("THE"), 0);
  EXPECT_TRUE(dialog->ListChanged());

  // Saving clears the changed mark, so the check after the undo concerns the undo alone. It keeps
  // the record of the last edit: THE still comes back.
  dialog->ExcSave();
  EXPECT_EQ(dialog->Click(exclusion_ids::kUndo), 0);
  EXPECT_EQ(EntriesOf(*dialog), (Entries{"AND", "THE", "ZIP"}));
  EXPECT_EQ(dialog->InExList("THE"), 1);
  EXPECT_TRUE(dialog->ListChanged());

  // The second undo reverses the first. It counts as a change of its own, so the mark is set once
  // more.
  dialog->ExcSave();
  dialog->Click(exclusion_ids::kUndo);
  EXPECT_EQ(EntriesOf(*dialog), (Entries{"AND", "ZIP"}));
  EXPECT_TRUE(dialog->ListChanged());
}

TEST_F(ExcludeDlgTest, UndoRemovesTheFirstEntryThatBeginsWithTheAddedWord) {
  struct Case {
    const char* name;
    std::string file;
    const char* typed;
    Entries afterAdd;
    Entries afterUndo;
    Entries afterSecondUndo;
  };
  // Undoing an addition looks for the first entry that begins with the typed word, whatever its
  // case. THE sorts before THEATRE, so it is met first and the longer word stays. The second undo
  // puts the typed word back in.
  const Case cases[] = {
      {"plain addition",
       "AND\r\nZIP\r\n",
       "the",
       {"AND", "THE", "ZIP"},
       {"AND", "ZIP"},
       {"AND", "THE", "ZIP"}},
      {"a longer entry after it stays",
       "THEATRE\r\n",
       "the",
       {"THE", "THEATRE"},
       {"THEATRE"},
       {"THE", "THEATRE"}},
      // The lower-case entry stands before the added one and is what the search meets first.
      {"a case variant before is the one removed",
       "the\r\n",
       "THE",
       {"the", "THE"},
       {"THE"},
       {"THE", "THE"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PutFile(c.file);
    auto dialog = OpenDialog();
    TypeAndAdd(*dialog, c.typed);
    EXPECT_EQ(EntriesOf(*dialog), c.afterAdd);
    dialog->Click(exclusion_ids::kUndo);
    EXPECT_EQ(EntriesOf(*dialog), c.afterUndo);
    dialog->Click(exclusion_ids::kUndo);
    EXPECT_EQ(EntriesOf(*dialog), c.afterSecondUndo);
  }
}

TEST_F(ExcludeDlgTest, UndoWithNothingToUndoChangesNoEntryButMakesCloseAsk) {
  PutFile("THE\r\n");
  auto dialog = OpenDialog();
  // The question comes up while RunModal is running, so its answer has to be queued beforehand.
  platform.QueueAnswer(kit::Answer::No);
  platform.OnModal(exclusion_ids::kTemplate, [](kit::DialogFrame& shown) {
    shown.Click(exclusion_ids::kUndo);
    shown.Click(exclusion_ids::kClose);
  });
  dialog->RunModal();
  EXPECT_EQ(EntriesOf(*dialog), Entries{"THE"});
  // Undo sets the changed mark even with nothing to take back, and that alone makes Close ask.
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{kSaveQuestionText});
  EXPECT_FALSE(dialog->ListChanged());
  EXPECT_EQ(FileBytes(), "THE\r\n");
}

TEST_F(ExcludeDlgTest, CloseAfterOnlySaveAsksNothing) {
  PutFile("THE\r\n");
  auto dialog = OpenDialog();
  platform.OnModal(exclusion_ids::kTemplate, [&](kit::DialogFrame& shown) {
    TypeAndAdd(*dialog, "and");
    shown.Click(exclusion_ids::kSave);
    // The save just before it cleared the mark, so Close has nothing to ask.
    EXPECT_EQ(shown.Click(exclusion_ids::kClose), 0);
  });
  dialog->RunModal();
  EXPECT_TRUE(platform.Messages().empty());
  EXPECT_FALSE(dialog->IsVisible());
  EXPECT_FALSE(dialog->InModalLoop());
  // A save rewrites the whole file: the line that ended in CR LF now ends in LF.
  EXPECT_EQ(FileBytes(), "AND\nTHE\n");
}

TEST_F(ExcludeDlgTest, CloseAfterAnAddAsksAndNoKeepsTheWordWithoutWritingTheFile) {
  PutFile("THE\r\n");
  auto dialog = OpenDialog();
  platform.QueueAnswer(kit::Answer::No);
  platform.OnModal(exclusion_ids::kTemplate, [&](kit::DialogFrame& shown) {
    TypeAndAdd(*dialog, "and");
    shown.Click(exclusion_ids::kClose);
  });
  dialog->RunModal();
  // Stops the test here if there is no message, because the next line takes the first one.
  ASSERT_EQ(platform.Messages().size(), 1u);
  const auto& question = platform.Messages()[0];
  EXPECT_EQ(question.text, kSaveQuestionText);
  EXPECT_EQ(question.caption, kSaveQuestionCaption);
  EXPECT_EQ(question.buttons, kit::Buttons::YesNo);
  EXPECT_EQ(question.icon, kit::Icon::Question);
  EXPECT_FALSE(dialog->InModalLoop());
  EXPECT_FALSE(dialog->IsVisible());
  // No gives up the question, not the word: the mark is cleared while AND stays in the list. This
  // is why the second run below closes without asking.
  EXPECT_FALSE(dialog->ListChanged());
  EXPECT_EQ(dialog->InExList("AND"), 1);
  EXPECT_EQ(FileBytes(), "THE\r\n");

  // Shown again, the edit is still there and nothing more is asked.
  platform.OnModal(exclusion_ids::kTemplate,
                   [](kit::DialogFrame& shown) { shown.Click(exclusion_ids::kClose); });
  // No answer is queued for this run, as none should be needed.
  dialog->RunModal();
  EXPECT_EQ(platform.Messages().size(), 1u);
  EXPECT_EQ(EntriesOf(*dialog), (Entries{"AND", "THE"}));
}

TEST_F(ExcludeDlgTest, CloseAfterAnAddWithYesWritesTheFile) {
  PutFile("THE\r\n");
  auto dialog = OpenDialog();
  platform.QueueAnswer(kit::Answer::Yes);
  platform.OnModal(exclusion_ids::kTemplate, [&](kit::DialogFrame& shown) {
    TypeAndAdd(*dialog, "zip");
    shown.Click(exclusion_ids::kClose);
  });
  dialog->RunModal();
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{kSaveQuestionText});
  EXPECT_EQ(FileBytes(), "THE\nZIP\n");
  EXPECT_FALSE(dialog->ListChanged());
}

TEST_F(ExcludeDlgTest, AFailedSaveAtCloseStillClosesAndKeepsTheEdits) {
  auto dialog = OpenDialog();  // no file yet: the open error of loading
  // A directory in the file's place cannot be opened for writing, which makes the save fail.
  std::filesystem::create_directory(kFileName);
  platform.QueueAnswer(kit::Answer::Yes);
  platform.OnModal(exclusion_ids::kTemplate, [&](kit::DialogFrame& shown) {
    TypeAndAdd(*dialog, "the");
    shown.Click(exclusion_ids::kClose);
  });
  dialog->RunModal();
  // In order: the missing file at loading, the question at Close, then the failed save after Yes.
  EXPECT_EQ(MessageTexts(),
            (std::vector<std::string>{kOpenErrorText, kSaveQuestionText, kOpenErrorText}));
  EXPECT_FALSE(dialog->InModalLoop());
  // Close clears the mark although nothing was written. ExcSave called on its own keeps it when
  // the file cannot be opened.
  EXPECT_FALSE(dialog->ListChanged());
  EXPECT_EQ(dialog->InExList("THE"), 1);
}

TEST_F(ExcludeDlgTest, EscapeOrTheFrameCloseActsAsClose) {
  PutFile("THE\r\n");
  auto dialog = OpenDialog();
  platform.QueueAnswer(kit::Answer::Yes);
  platform.OnModal(exclusion_ids::kTemplate, [&](kit::DialogFrame& shown) {
    TypeAndAdd(*dialog, "and");
    // Asks the frame to close without pressing any button; the question and the save must come
    // just as after a click on Close.
    shown.CloseRequested();
  });
  dialog->RunModal();
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{kSaveQuestionText});
  EXPECT_FALSE(dialog->InModalLoop());
  EXPECT_EQ(FileBytes(), "AND\nTHE\n");
}

TEST_F(ExcludeDlgTest, CommandsThatAreNotButtonsOfTheDialogDoNothing) {
  PutFile("THE\r\n");
  auto dialog = OpenDialog();
  // With an entry selected, an id wrongly taken for Delete would remove THE and be noticed.
  dialog->List().SelectedByUser(0);
  // Includes the kit's own OK command and the id of the word list, neither of which is a button
  // here.
  for (int id : {kit::FormDialog::kOk, 2, exclusion_ids::kWordList, 0}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(dialog->Command(id), 0);
  }
  EXPECT_EQ(EntriesOf(*dialog), Entries{"THE"});
  EXPECT_FALSE(dialog->ListChanged());
  EXPECT_TRUE(platform.Messages().empty());
}

// --- Loading and saving the word file ---

struct LoadCase {
  const char* name;
  std::optional<std::string> file;  // nullopt: there is no file
  Entries entries;
  // The boxes expected while loading, in order; empty where the file loads without complaint.
  std::vector<std::string> messages;
};

using LoadTest = ExclusionTest;

TEST_F(LoadTest, FilesLoadAsTheirEntriesInCaseInsensitiveOrder) {
  // A piece holds at most 77 characters, so 100 give 77 and 23, and 154 give 77 twice. A line of
  // exactly 77 must not leave an empty piece when its line end follows. The second piece starts
  // with Z, since 77 % 26 is 25, and so sorts after the first, which starts with A. Entries that
  // differ only in case keep the order in which they came.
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
      {"100 characters make two pieces",
       kLine100 + "\r\n",
       {kLine100.substr(0, 77), kLine100.substr(77)},
       {}},
      {"77 characters then CR LF", kLine77 + "\r\n", {kLine77}, {}},
      {"77 characters then LF", kLine77 + "\nX\n", {kLine77, "X"}, {}},
      {"CR LF right after 76 characters", kLine76 + "\r\n", {kLine76}, {}},
      {"154 characters make two full pieces",
       kLine154 + "\r\n",
       {kLine154.substr(0, 77), kLine154.substr(77)},
       {}},
      {"a lone CR ends a line", "A\rB\r\n", {"A", "B"}, {}},
      {"blank lines only", "\r\n\n\r\n", {}, {}},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The file of the previous row would otherwise be loaded in a row that wants none.
    std::filesystem::remove(kFileName);
    if (c.file) PutFile(*c.file);
    platform.ClearMessages();
    auto dialog = OpenDialog();
    EXPECT_EQ(EntriesOf(*dialog), c.entries);
    EXPECT_EQ(MessageTexts(), c.messages);
    ExpectOnlyErrorBoxes();
    // Entries that come from the file are not edits, so a dialog just opened would close without
    // asking.
    EXPECT_FALSE(dialog->ListChanged());
    EXPECT_FALSE(dialog->IsVisible());
  }
}

TEST_F(LoadTest, AMissingFileLeavesAnEmptyListThatExcludesNothing) {
  auto dialog = OpenDialog();
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{kOpenErrorText});
  for (const char* word : {"THE", "ST", "", "A"}) EXPECT_EQ(dialog->InExList(word), 0) << word;
  // Loading must not create the file it failed to find.
  EXPECT_FALSE(FileExists());
}

TEST_F(LoadTest, AFileThatCannotBeReadIsReportedAndLeavesAUsableList) {
  // A directory of that name opens for reading on this system, but every read of it fails.
  std::filesystem::create_directory(kFileName);
  auto dialog = OpenDialog();
  // Only the read error is told: the opening itself succeeded, unlike with a missing file.
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{kReadErrorText});
  ExpectOnlyErrorBoxes();
  EXPECT_TRUE(EntriesOf(*dialog).empty());
  EXPECT_FALSE(dialog->ListChanged());
}

struct SaveCase {
  const char* name;
  // nullopt starts without a file, which differs from an empty file in that loading reports an
  // error.
  std::optional<std::string> loaded;
  std::string saved;
};

using SaveTest = ExclusionTest;

TEST_F(SaveTest, EveryEntryIsWrittenInListOrderWithLf) {
  // The input mixes CR LF, CR and LF, but the output has one LF after each entry, the last
  // included. A long line is not joined again: its two pieces are saved as two lines.
  const SaveCase cases[] = {
      {"empty list from no file", std::nullopt, ""},
      {"empty file", "", ""},
      {"reordered", "ZIP\r\napt\r\nBOX\r\n", "apt\nBOX\nZIP\n"},
      {"last line gets its line end", "ST\r\nLAST", "LAST\nST\n"},
      {"CR LF and CR become LF", "STREET\r\nST\rRD\n", "RD\nST\nSTREET\n"},
      {"lower case stays", "the\r\n", "the\n"},
      {"repeats and blank lines gone", "THE\r\n\r\nTHE\r\n", "THE\n"},
      {"long line saved as its pieces", kLine100 + "\n",
       kLine100.substr(0, 77) + "\n" + kLine100.substr(77) + "\n"},
  };
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(kFileName);
    if (c.loaded) PutFile(*c.loaded);
    auto dialog = OpenDialog();
    // Cleared after loading, because the row without a file has already been told about it; what
    // remains must come from the save.
    platform.ClearMessages();
    dialog->ExcSave();
    EXPECT_TRUE(MessageTexts().empty());
    EXPECT_EQ(FileBytes(), c.saved);
    Entries savedEntries = EntriesOf(*dialog);
    // A second dialog reads the file just written and must show the same list, so saved pieces are
    // neither cut again nor merged.
    EXPECT_EQ(EntriesOf(*OpenDialog()), savedEntries);
  }
}

TEST_F(SaveTest, ASaveClearsTheChangedMarkAndTheSaveButtonKeepsTheDialogOpen) {
  PutFile("THE\r\n");
  auto dialog = OpenDialog();
  platform.OnModal(exclusion_ids::kTemplate, [&](kit::DialogFrame& shown) {
    TypeAndAdd(*dialog, "and");
    ASSERT_TRUE(dialog->ListChanged());
    EXPECT_EQ(shown.Click(exclusion_ids::kSave), 0);
    EXPECT_FALSE(dialog->ListChanged());
    // Checked from inside the script, while the loop still runs; Save writes and stays, and only
    // Close ends it.
    EXPECT_TRUE(shown.InModalLoop());
    EXPECT_TRUE(shown.IsVisible());
    shown.Click(exclusion_ids::kClose);
  });
  dialog->RunModal();
  EXPECT_EQ(FileBytes(), "AND\nTHE\n");
  EXPECT_TRUE(platform.Messages().empty());
}

TEST_F(SaveTest, AFileThatCannotBeOpenedIsReportedAndTheListStaysChanged) {
  PutFile("THE\r\n");
  auto dialog = OpenDialog();
  TypeAndAdd(*dialog, "AND");
  // The file has to go first, since a directory cannot be created under a name in use.
  std::filesystem::remove(kFileName);
  std::filesystem::create_directory(kFileName);
  dialog->ExcSave();
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{kOpenErrorText});
  ExpectOnlyErrorBoxes();
  // Nothing was written, so the mark stays and a later Close would still ask.
  EXPECT_TRUE(dialog->ListChanged());
  EXPECT_EQ(EntriesOf(*dialog), (Entries{"AND", "THE"}));
}

TEST_F(SaveTest, AFailedWriteIsReportedAndStillClearsTheChangedMark) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
  PutFile("THE\r\n");
  auto dialog = OpenDialog();
  TypeAndAdd(*dialog, "AND");
  std::filesystem::remove(kFileName);
  // The Linux device /dev/full can be opened but fails writes as if the disk were full. The link
  // puts it under the word file's name, so the save gets past opening and fails at writing.
  std::filesystem::create_symlink("/dev/full", kFileName);
  dialog->ExcSave();
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{kWriteErrorText});
  ExpectOnlyErrorBoxes();
  // Here the mark is cleared despite the error, unlike when the file cannot be opened; the words
  // themselves stay in the list.
  EXPECT_FALSE(dialog->ListChanged());
  EXPECT_EQ(dialog->InExList("AND"), 1);
}

// Opening an input in another folder makes that folder current; the list still goes back to
// the file it came from, and the other folder's file of that name is never touched.
TEST_F(SaveTest, TheListIsSavedToTheFileItWasLoadedFromWhateverFolderIsCurrent) {
  PutFile("THE\r\n");
  // Worked out before the folder changes, because an absolute path is built from the current one.
  const std::string loadedFrom = std::filesystem::absolute(kFileName).string();
  auto dialog = OpenDialog();
  EXPECT_EQ(dialog->FilePath(), loadedFrom);
  EXPECT_NE(dialog->Caption().find(loadedFrom), std::string::npos) << dialog->Caption();
  TypeAndAdd(*dialog, "AND");
  std::filesystem::create_directory("elsewhere");
  std::filesystem::current_path("elsewhere");
  // The temporary stream closes at the end of this statement, so the other file is complete before
  // the save.
  std::ofstream(kFileName, std::ios::binary) << "OTHER\n";
  dialog->ExcSave();
  // The plain name now means the file in the new folder, which must still hold its own text.
  EXPECT_EQ(FileBytes(), "OTHER\n");
  // Back in the first folder, the same name means the file the list was loaded from, and this is
  // the one that changed.
  std::filesystem::current_path("..");
  EXPECT_EQ(FileBytes(), "AND\nTHE\n");
  EXPECT_TRUE(platform.Messages().empty());
}

}  // namespace
}  // namespace exclusion_test
