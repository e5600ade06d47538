/*
 * Edits a block of matching settings held by reference, so changes land directly in the caller's
 * object. ShowSettings copies the settings into the controls and TakeChoices copies them back, so
 * a new setting has to be added to both. Ticking a box changes nothing in the settings until
 * Close, whereas the classic rules replace them at once.
 */
#include "ui/matching_rules_dlg.h"

#include <algorithm>

#include "kit/toggle_button.h"
#include "resources/ids/matching_rules_dialog_ids.h"
#include "resources/resources.h"
#include "ui/xr_int_edit.h"

using namespace matching_rules_ids;

MatchingRulesDlg::MatchingRulesDlg(kit::Window* parent, MatchingSettings& settings)
    : kit::FormDialog(parent, res::Dialog(kTemplate)),
      settings(settings),
      unicodeBox(&Get<kit::CheckBox>(kUnicodeBox)),
      spellingSlipsBox(&Get<kit::CheckBox>(kSpellingSlipsBox)),
      numbersAgreeBox(&Get<kit::CheckBox>(kNumbersAgreeBox)),
      wholeListBox(&Get<kit::CheckBox>(kWholeListBox)),
      commonWordsField(&Attach<XrIntEdit>(kCommonWordsField, &commonWordsPercent, "###")) {
  ShowSettings();
}

// The boxes are automatic: a click has already toggled the box when its command arrives, and
// the choices are taken when the dialog closes.
int MatchingRulesDlg::Command(int id) {
  switch (id) {
    case kClassicButton:
      // The settings are overwritten here, before Close, so unsaved ticks are lost.
      settings = ClassicMatchingSettings();
      ShowSettings();
      return 1;
    case kCloseButton:
      TakeChoices();
      Shutdown();
      return 1;
  }
  return kit::FormDialog::Command(id);
}

void MatchingRulesDlg::Show(bool show) {
  if (show) ShowSettings();
  kit::FormDialog::Show(show);
}

void MatchingRulesDlg::ShowSettings() {
  unicodeBox->Check(settings.rules.alphabet == WordAlphabet::kUnicode);
  spellingSlipsBox->Check(settings.rules.spellingSlips);
  numbersAgreeBox->Check(settings.rules.numbersAgree);
  wholeListBox->Check(settings.wholeList);
  // The field is attached to this integer, so it must be set before LoadData.
  commonWordsPercent = settings.rules.commonWordsPercent;
  commonWordsField->LoadData();
}

void MatchingRulesDlg::TakeChoices() {
  // StoreData brings the typed number into commonWordsPercent, which is read below.
  commonWordsField->StoreData();
  settings.rules.alphabet = unicodeBox->IsChecked() ? WordAlphabet::kUnicode : WordAlphabet::kAscii;
  settings.rules.spellingSlips = spellingSlipsBox->IsChecked();
  settings.rules.numbersAgree = numbersAgreeBox->IsChecked();
  // A typed 250 becomes kMostCommonWordsPercent, and the ShowSettings below displays the lowered
  // number.
  settings.rules.commonWordsPercent = std::min(commonWordsPercent, kMostCommonWordsPercent);
  settings.wholeList = wholeListBox->IsChecked();
  ShowSettings();
}
