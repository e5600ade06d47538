// The main dialog's matching rules: the rules file beside the options file, read and written
// with it, the Matching Rules dialog, the "Search Whole List" item, and the fall-back to
// blocks for a whole list whose search would not fit in the free memory.

#include <string>
#include <vector>

#include "kit/menu.h"
#include "kit/platform.h"
#include "resources/ids/main_dialog_ids.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "run/whole_list_memory.h"
#include "settings/rules_file.h"
#include "ui/kormidex_dlg.h"
#include "ui/matching_rules_dlg.h"

void KormidexDlg::ReadRules(const std::string& optionsPath) {
  const std::string path = RulesFileBeside(optionsPath);
  MatchingSettings read = DefaultMatchingSettings();
  std::vector<std::string> problems;
  if (ReadRulesFile(path, read, &problems)) matching = read;
  ShowWholeListItem();
  if (problems.empty()) return;
  kit::ThePlatform().MessageBox(RulesFileWarning(path, problems),
                                res::String(res::kStrCaptionWarning), kit::Buttons::Ok,
                                kit::Icon::Exclamation);
}

bool KormidexDlg::WriteRules(const std::string& optionsPath) {
  return WriteRulesFile(RulesFileBeside(optionsPath), matching);
}

void KormidexDlg::EditMatchingRules() {
  RunOptionDialog(*matchingRulesDialog);
  ShowWholeListItem();
}

void KormidexDlg::ToggleWholeList() {
  matching.wholeList = !matching.wholeList;
  ShowWholeListItem();
}

void KormidexDlg::ShowWholeListItem() {
  GetMenu()->Check(main_ids::kWholeList, matching.wholeList);
  GetMenu()->Draw();
}

RunOptions KormidexDlg::RunOptionsForTheList() {
  RunOptions options = CurrentRunOptions();
  if (!options.wholeList) return options;
  const std::int64_t bytes = ListBytesOf(inputFileName);
  const std::uint64_t available = kit::ThePlatform().FreeMemoryBytes();
  if (WholeListFits(addressCount, bytes, available)) return options;
  kit::ThePlatform().MessageBox(
      WholeListFallbackNotice(addressCount, bytes, available, options.blockSize),
      res::String(res::kStrCaptionWarning), kit::Buttons::Ok, kit::Icon::Information);
  options.wholeList = false;
  return options;
}
