// Enter and Escape in every dialog of the program: the button Enter presses where no other push
// button has the focus, and what Escape gives (a Cancel or Close button, also where the Close
// button is the dialog's OK, nothing where there is neither).

#include <gtest/gtest.h>

#include <map>

#include "kit/form_dialog.h"
#include "resources/ids/db_options_dialog_ids.h"
#include "resources/ids/exclusion_dialog_ids.h"
#include "resources/ids/file_type_dialog_ids.h"
#include "resources/ids/matching_rules_dialog_ids.h"
#include "resources/ids/preview_dialog_ids.h"
#include "resources/ids/review_dialog_ids.h"
#include "resources/ids/view_log_dialog_ids.h"
#include "resources/resources.h"
#include "widget_test_platform.h"

namespace {

using DialogKeysTest = ui_test::WidgetTest;

TEST_F(DialogKeysTest, EveryDialogHasItsEnterAndEscape) {
  constexpr int kNone = kit::kNoId;
  constexpr int kOk = kit::FormDialog::kOk;
  struct Keys {
    int enter;
    int escape;
  };
  const std::map<int, Keys> expected = {
      {100, {kNone, kNone}},  // the main window: Exit is no Close
      {review_ids::kTemplate, {review_ids::kKeepFirst, kNone}},
      {403, {kOk, kOk}},  // threshold
      {file_type_ids::kTemplate, {file_type_ids::kCloseButton, file_type_ids::kCloseButton}},
      {db_options_ids::kTemplate, {db_options_ids::kCloseButton, db_options_ids::kCloseButton}},
      {244, {kOk, kOk}},  // removal preferences
      {matching_rules_ids::kTemplate,
       {matching_rules_ids::kCloseButton, matching_rules_ids::kCloseButton}},
      {preview_ids::kTemplate, {preview_ids::kCloseButton, preview_ids::kCloseButton}},
      {17000, {kOk, kOk}},  // fields
      {17070, {kOk, kOk}},  // sort order
      {exclusion_ids::kTemplate, {exclusion_ids::kAdd, exclusion_ids::kClose}},
      {8200, {kNone, kNone}},  // please wait: Interrupt is no Cancel
      {8201, {kNone, kNone}},
      {8600, {kNone, kNone}},
      {view_log_ids::kTemplate, {view_log_ids::kAccept, view_log_ids::kCancel}},
  };
  for (int id : res::DialogIds()) {
    SCOPED_TRACE(id);
    auto keys = expected.find(id);
    ASSERT_NE(keys, expected.end()) << "a dialog without its keys in this table";
    // Every dialog of the program is a form dialog but the main one and the wait notices, which
    // have no OK button, so that the form dialog's rules give the same answers.
    kit::FormDialog dialog(nullptr, res::Dialog(id));
    EXPECT_EQ(dialog.DefaultButtonId(), keys->second.enter);
    EXPECT_EQ(dialog.CancelId(), keys->second.escape);
  }
}

}  // namespace
