/*
 * Drives the wait dialog on the scripted platform: pressing its button puts up a yes/no question,
 * and a Yes raises the integer that Interrupted() points to. Replies are queued before the press
 * that consumes them, and the questions asked are read back from the platform's message log.
 * Neither reply closes the dialog.
 */
#include "ui/wait_sort_dlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/ids/wait_sort_dialog_ids.h"
#include "widget_test_platform.h"

namespace {

class WaitSortDlgTest : public ui_test::WidgetTest {};

TEST_F(WaitSortDlgTest, StartsHiddenWithTheFlagDown) {
  WaitSortDlg dialog(nullptr);
  EXPECT_EQ(dialog.TemplateId(), wait_sort_ids::kTemplate);
  EXPECT_EQ(dialog.Caption(), "Please Wait");
  EXPECT_FALSE(dialog.IsVisible());
  EXPECT_EQ(dialog.InterruptButton().Id(), wait_sort_ids::kInterruptButton);
  EXPECT_EQ(dialog.InterruptButton().Text(), "Interrupt");
  // This has to be fatal, because the next line dereferences the pointer.
  ASSERT_NE(dialog.Interrupted(), nullptr);
  EXPECT_EQ(*dialog.Interrupted(), 0);
}

TEST_F(WaitSortDlgTest, InterruptAsksAndOnlyYesRaisesTheFlag) {
  using kit::Answer;
  struct Case {
    const char* label;
    std::vector<Answer> answers;
    int flag;
  } cases[] = {
      {"no", {Answer::No}, 0},
      {"yes", {Answer::Yes}, 1},
      {"yes then no", {Answer::Yes, Answer::No}, 1},
      {"no then yes", {Answer::No, Answer::Yes}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The platform outlives the loop's dialogs, so its log is emptied here; otherwise the count of
    // messages would include those of earlier cases.
    platform.ClearMessages();
    // A raised flag stays up, as "yes then no" shows by ending at 1, so each case needs a fresh
    // dialog.
    WaitSortDlg dialog(nullptr);
    dialog.Show();
    for (Answer answer : c.answers) {
      platform.QueueAnswer(answer);
      // The click counts as handled (1) even when the reply is No.
      EXPECT_EQ(dialog.Click(wait_sort_ids::kInterruptButton), 1);
    }
    EXPECT_EQ(*dialog.Interrupted(), c.flag);
    EXPECT_TRUE(dialog.IsVisible()) << "the dialog stays until the work ends";
    ASSERT_EQ(platform.Messages().size(), c.answers.size());
    for (const auto& message : platform.Messages()) {
      EXPECT_EQ(message.text,
                "Processing interrupted.  If you choose to interrupt, you may still search for "
                "duplicates in the unsorted file.\n\n  Are you sure you want to interrupt?");
      EXPECT_EQ(message.caption, "Kormidex:  Interrupt?");
      EXPECT_EQ(message.icon, kit::Icon::Stop);
      EXPECT_EQ(message.buttons, kit::Buttons::YesNo);
    }
  }
}

TEST_F(WaitSortDlgTest, OtherCommandsAreNotHandledAndAskNothing) {
  WaitSortDlg dialog(nullptr);
  EXPECT_EQ(dialog.Command(1), 0);
  EXPECT_EQ(dialog.Command(1611), 0);
  EXPECT_TRUE(platform.Messages().empty());
  EXPECT_EQ(*dialog.Interrupted(), 0);
}

}  // namespace
