// The main window's menu "MENU_1" and accelerator table 8300. The initial states are those the
// window starts with: no input file yet (so the text-file and dBase items are grayed), the
// output file disabled, the log and dup files enabled, dBase output, options saved on exit.

#include <utility>
#include <vector>

#include "resources/ids/main_dialog_ids.h"
#include "resources/resources.h"

namespace res {
namespace {

using namespace main_ids;
using Item = kit::MenuItemTemplate;

enum class State { Enabled, Grayed, Checked, CheckedGrayed, Unchecked = Enabled };

Item Command(int id, const char* text, State state = State::Enabled) {
  Item item;
  item.id = id;
  item.text = text;
  item.grayed = state == State::Grayed || state == State::CheckedGrayed;
  item.checked = state == State::Checked || state == State::CheckedGrayed;
  return item;
}

Item Popup(const char* text, std::vector<Item> items) {
  Item popup;
  popup.id = kit::kNoId;
  popup.text = text;
  popup.items = std::move(items);
  return popup;
}

// Kept one item a line, each pop-up indented under its parent, as the menu shows.
// clang-format off

Item FileMenu() {
  return Popup("&File", {
      Command(kOpenMenu, "&Open File for Input..."),
      Command(kOutputMenu, "&Specify Output File..."),
      Command(kLogMenu, "Specify &Log File..."),
      Command(kDupMenu, "Specify &Dup File..."),
      Command(kBeginMenu, "&Begin Processing"),
      Command(kViewLog, "&View Log File..."),
      Command(kExitMenu, "E&xit"),
  });
}

Item OptionsMenu() {
  return Popup("&Options", {
      Command(kExclusionWords, "&Search Exclusion Words..."),
      Command(kThreshold, "&Modify Threshold..."),
      Command(kWholeList, "Search &Whole List", State::Checked),
      Command(kMatchingRules, "Matching &Rules..."),
      Command(kPreviewMatches, "&Preview Matches...", State::Grayed),
      Command(kFileType, "Specify ASCII File &Type...", State::Grayed),
      Popup("&DBF Options", {
          Command(kDbfDeletion, "&DBF Deletion Options...", State::Grayed),
          Command(kDbfFields, "Select DBF &Fields...", State::Grayed),
          Command(kSortOrder, "Select DBF &Sort Order...", State::Grayed),
          Command(kRemovalPreferences, "Duplicate &Removal Preferences...", State::Grayed),
      }),
      Popup("&File Output Options", {
          Command(kEnableOutput, "Enable &Output File", State::Unchecked),
          Command(kEnableLog, "Enable &Log File", State::Checked),
          Command(kEnableDup, "Enable &Dup File", State::Checked),
          Popup("Output &Format", {
              Command(kAsciiOutput, "&ASCII Output", State::Unchecked),
              Command(kDbfOutput, "&DBF Output", State::CheckedGrayed),
          }),
      }),
      Popup("&Options Load/Save", {
          Command(kSaveStartupOptions, "&Save Options to Startup File"),
          Command(kSaveNamedOptions, "Save Options to &Named File..."),
          Command(kLoadNamedOptions, "&Load Options from Named File..."),
          Command(kResetOptions, "&Reset Options to Defaults"),
          Command(kSaveOnExit, "Save Options on E&xit", State::Checked),
      }),
  });
}

Item HelpMenu() {
  return Popup("&Help", {
      Command(kAbout, "&About"),
      Command(kHelp, "&Help\tF1"),
  });
}

// clang-format on

}  // namespace

const kit::MenuTemplate& MainMenu() {
  static const kit::MenuTemplate menu{"MENU_1", {FileMenu(), OptionsMenu(), HelpMenu()}};
  return menu;
}

std::vector<kit::Accelerator> Accelerators(int id) {
  if (id != kAccelerators) return {};
  return {{kit::Key::F1, kHelp}};
}

}  // namespace res
