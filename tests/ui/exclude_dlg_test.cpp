// The commands of the exclusion words dialog: Add, Delete, Undo, Save and Close.

#include <string>
#include <vector>

#include "exclusion_test_support.h"

namespace exclusion_test {
namespace {

using ExcludeDlgTest = ExclusionTest;

TEST_F(ExcludeDlgTest, AddStoresTheFieldUpperCasedWithoutPunctuationAsOneEntry) {
  struct Case {
    const char* typed;
    Entries entries;  // the list afterwards, starting from AND
    bool changed;
  };
  const Case cases[] = {
      {"st.", {"AND", "ST"}, true},
      {"St", {"AND", "ST"}, true},
      {"O'NEIL", {"AND", "O NEIL"}, true},
      {"p.o.", {"AND", "P O"}, true},
      {" the ", {" THE ", "AND"}, true},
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
    dialog->List().SelectedByUser(0);
    dialog->List().TextEditedByUser(c.typed);
    EXPECT_EQ(dialog->Click(ExcludeDlg::kAdd), 0);
    EXPECT_EQ(EntriesOf(*dialog), c.entries);
    EXPECT_EQ(dialog->ListChanged(), c.changed);
    EXPECT_EQ(dialog->List().Text(), "");
    EXPECT_EQ(dialog->List().Selection(), -1);
    EXPECT_EQ(FileBytes(), "AND\r\n");
  }
}

TEST_F(ExcludeDlgTest, AnEntryWithBlanksOrInnerPunctuationExcludesNoWord) {
  auto dialog = OpenDialog();
  TypeAndAdd(*dialog, " the ");
  TypeAndAdd(*dialog, "O'NEIL");
  ASSERT_EQ(EntriesOf(*dialog), (Entries{" THE ", "O NEIL"}));
  for (const char* word : {"THE", "O", "NEIL", "ONEIL"}) EXPECT_EQ(dialog->InExList(word), 0) << word;
}

TEST_F(ExcludeDlgTest, AddingAWordAgainAddsNothingAndLeavesTheChangedMark) {
  auto dialog = OpenDialog();
  TypeAndAdd(*dialog, "st.");
  EXPECT_EQ(dialog->InExList("ST"), 1);
  dialog->ExcSave();
  ASSERT_FALSE(dialog->ListChanged());
  TypeAndAdd(*dialog, "st.");
  EXPECT_EQ(EntriesOf(*dialog), Entries{"ST"});
  EXPECT_FALSE(dialog->ListChanged());
  EXPECT_EQ(dialog->List().Text(), "");
}

TEST_F(ExcludeDlgTest, DeleteWithNothingSelectedDoesNothing) {
  PutFile("AND\r\nTHE\r\n");
  auto dialog = OpenDialog();
  dialog->List().TextEditedByUser("THE");
  EXPECT_EQ(dialog->Click(ExcludeDlg::kDelete), 0);
  EXPECT_EQ(EntriesOf(*dialog), (Entries{"AND", "THE"}));
  EXPECT_FALSE(dialog->ListChanged());
}

TEST_F(ExcludeDlgTest, UndoPutsADeletedEntryBackAndASecondUndoRemovesItAgain) {
  PutFile("AND\r\nTHE\r\nZIP\r\n");
  auto dialog = OpenDialog();
  dialog->List().SelectedByUser(IndexOf(*dialog, "THE"));
  dialog->Click(ExcludeDlg::kDelete);
  EXPECT_EQ(EntriesOf(*dialog), (Entries{"AND", "ZIP"}));
  EXPECT_EQ(dialog->InExList("THE"), 0);
  EXPECT_TRUE(dialog->ListChanged());

  dialog->ExcSave();
  EXPECT_EQ(dialog->Click(ExcludeDlg::kUndo), 0);
  EXPECT_EQ(EntriesOf(*dialog), (Entries{"AND", "THE", "ZIP"}));
  EXPECT_EQ(dialog->InExList("THE"), 1);
  EXPECT_TRUE(dialog->ListChanged());

  dialog->ExcSave();
  dialog->Click(ExcludeDlg::kUndo);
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
  const Case cases[] = {
      {"plain addition", "AND\r\nZIP\r\n", "the", {"AND", "THE", "ZIP"}, {"AND", "ZIP"},
       {"AND", "THE", "ZIP"}},
      {"a longer entry after it stays", "THEATRE\r\n", "the", {"THE", "THEATRE"}, {"THEATRE"},
       {"THE", "THEATRE"}},
      // The lower-case entry stands before the added one and is what the search meets first.
      {"a case variant before is the one removed", "the\r\n", "THE", {"the", "THE"}, {"THE"},
       {"THE", "THE"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PutFile(c.file);
    auto dialog = OpenDialog();
    TypeAndAdd(*dialog, c.typed);
    EXPECT_EQ(EntriesOf(*dialog), c.afterAdd);
    dialog->Click(ExcludeDlg::kUndo);
    EXPECT_EQ(EntriesOf(*dialog), c.afterUndo);
    dialog->Click(ExcludeDlg::kUndo);
    EXPECT_EQ(EntriesOf(*dialog), c.afterSecondUndo);
  }
}

TEST_F(ExcludeDlgTest, UndoWithNothingToUndoChangesNoEntryButMakesCloseAsk) {
  PutFile("THE\r\n");
  auto dialog = OpenDialog();
  platform.QueueAnswer(kit::Answer::No);
  platform.OnModal(ExcludeDlg::kTemplateId, [](kit::DialogFrame& shown) {
    shown.Click(ExcludeDlg::kUndo);
    shown.Click(ExcludeDlg::kClose);
  });
  dialog->RunModal();
  EXPECT_EQ(EntriesOf(*dialog), Entries{"THE"});
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{kSaveQuestionText});
  EXPECT_FALSE(dialog->ListChanged());
  EXPECT_EQ(FileBytes(), "THE\r\n");
}

TEST_F(ExcludeDlgTest, CloseAfterOnlySaveAsksNothing) {
  PutFile("THE\r\n");
  auto dialog = OpenDialog();
  platform.OnModal(ExcludeDlg::kTemplateId, [&](kit::DialogFrame& shown) {
    TypeAndAdd(*dialog, "and");
    shown.Click(ExcludeDlg::kSave);
    EXPECT_EQ(shown.Click(ExcludeDlg::kClose), 0);
  });
  dialog->RunModal();
  EXPECT_TRUE(platform.Messages().empty());
  EXPECT_FALSE(dialog->IsVisible());
  EXPECT_FALSE(dialog->InModalLoop());
  EXPECT_EQ(FileBytes(), "AND\r\nTHE\r\n");
}

TEST_F(ExcludeDlgTest, CloseAfterAnAddAsksAndNoKeepsTheWordWithoutWritingTheFile) {
  PutFile("THE\r\n");
  auto dialog = OpenDialog();
  platform.QueueAnswer(kit::Answer::No);
  platform.OnModal(ExcludeDlg::kTemplateId, [&](kit::DialogFrame& shown) {
    TypeAndAdd(*dialog, "and");
    shown.Click(ExcludeDlg::kClose);
  });
  dialog->RunModal();
  ASSERT_EQ(platform.Messages().size(), 1u);
  const auto& question = platform.Messages()[0];
  EXPECT_EQ(question.text, kSaveQuestionText);
  EXPECT_EQ(question.caption, kSaveQuestionCaption);
  EXPECT_EQ(question.buttons, kit::Buttons::YesNo);
  EXPECT_EQ(question.icon, kit::Icon::Question);
  EXPECT_FALSE(dialog->InModalLoop());
  EXPECT_FALSE(dialog->IsVisible());
  EXPECT_FALSE(dialog->ListChanged());
  EXPECT_EQ(dialog->InExList("AND"), 1);
  EXPECT_EQ(FileBytes(), "THE\r\n");

  // Shown again, the edit is still there and nothing more is asked.
  platform.OnModal(ExcludeDlg::kTemplateId, [](kit::DialogFrame& shown) { shown.Click(ExcludeDlg::kClose); });
  dialog->RunModal();
  EXPECT_EQ(platform.Messages().size(), 1u);
  EXPECT_EQ(EntriesOf(*dialog), (Entries{"AND", "THE"}));
}

TEST_F(ExcludeDlgTest, CloseAfterAnAddWithYesWritesTheFile) {
  PutFile("THE\r\n");
  auto dialog = OpenDialog();
  platform.QueueAnswer(kit::Answer::Yes);
  platform.OnModal(ExcludeDlg::kTemplateId, [&](kit::DialogFrame& shown) {
    TypeAndAdd(*dialog, "zip");
    shown.Click(ExcludeDlg::kClose);
  });
  dialog->RunModal();
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{kSaveQuestionText});
  EXPECT_EQ(FileBytes(), "THE\r\nZIP\r\n");
  EXPECT_FALSE(dialog->ListChanged());
}

TEST_F(ExcludeDlgTest, AFailedSaveAtCloseStillClosesAndKeepsTheEdits) {
  auto dialog = OpenDialog();  // no file yet: the open error of loading
  std::filesystem::create_directory(kFileName);
  platform.QueueAnswer(kit::Answer::Yes);
  platform.OnModal(ExcludeDlg::kTemplateId, [&](kit::DialogFrame& shown) {
    TypeAndAdd(*dialog, "the");
    shown.Click(ExcludeDlg::kClose);
  });
  dialog->RunModal();
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{kOpenErrorText, kSaveQuestionText, kOpenErrorText}));
  EXPECT_FALSE(dialog->InModalLoop());
  EXPECT_FALSE(dialog->ListChanged());
  EXPECT_EQ(dialog->InExList("THE"), 1);
}

TEST_F(ExcludeDlgTest, EscapeOrTheFrameCloseActsAsClose) {
  PutFile("THE\r\n");
  auto dialog = OpenDialog();
  platform.QueueAnswer(kit::Answer::Yes);
  platform.OnModal(ExcludeDlg::kTemplateId, [&](kit::DialogFrame& shown) {
    TypeAndAdd(*dialog, "and");
    shown.CloseRequested();
  });
  dialog->RunModal();
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{kSaveQuestionText});
  EXPECT_FALSE(dialog->InModalLoop());
  EXPECT_EQ(FileBytes(), "AND\r\nTHE\r\n");
}

TEST_F(ExcludeDlgTest, CommandsThatAreNotButtonsOfTheDialogDoNothing) {
  PutFile("THE\r\n");
  auto dialog = OpenDialog();
  dialog->List().SelectedByUser(0);
  for (int id : {kit::FormDialog::kOk, 2, ExcludeDlg::kWordList, 0}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(dialog->Command(id), 0);
  }
  EXPECT_EQ(EntriesOf(*dialog), Entries{"THE"});
  EXPECT_FALSE(dialog->ListChanged());
  EXPECT_TRUE(platform.Messages().empty());
}

}  // namespace
}  // namespace exclusion_test
