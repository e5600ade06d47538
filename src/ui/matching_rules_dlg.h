#pragma once

#include "kit/form_dialog.h"
#include "settings/matching_settings.h"

class XrIntEdit;

namespace kit {
class CheckBox;
}

// The Matching Rules dialog (template 260): edits the window's matching settings, the rules of
// the comparison and the whole list as one block, each choice a check box but the share of the
// addresses that makes a word common, a number field (0 to 100; more is taken as 100). Classic
// Rules sets every choice to the classic rules; Close (also Escape) keeps what it shows.
class MatchingRulesDlg : public kit::FormDialog {
 public:
  MatchingRulesDlg(kit::Window* parent, MatchingSettings& settings);

  int Command(int id) override;
  // Shows the settings as they are before the dialog is shown.
  void Show(bool show = true) override;

 private:
  void ShowSettings();
  void TakeChoices();

  MatchingSettings& settings;
  int commonWordsPercent = 0;  // the field's value
  kit::CheckBox* unicodeBox;
  kit::CheckBox* spellingSlipsBox;
  kit::CheckBox* numbersAgreeBox;
  kit::CheckBox* wholeListBox;
  XrIntEdit* commonWordsField;
};
