// The main window's menu "MENU_1" and accelerator table 8300. The initial states are those the
// window starts with: no input file yet (so the text-file and dBase items are grayed), the
// output file disabled, the log and dup files enabled, dBase output, options saved on exit.

#include <utility>
#include <vector>

#include "resources/resources.h"

namespace res {
namespace {

using Item = kit::MenuItemTemplate;

constexpr int kHelpCommand = 133;
constexpr int kMainAcceleratorTable = 8300;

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

Item FileMenu() {
  return Popup("&File", {
      Command(120, "&Open File for Input..."),
      Command(121, "&Specify Output File..."),
      Command(122, "Specify &Log File..."),
      Command(173, "Specify &Dup File..."),
      Command(126, "&Begin Processing"),
      Command(1619, "&View Log File..."),
      Command(123, "E&xit"),
  });
}

Item OptionsMenu() {
  return Popup("&Options", {
      Command(125, "&Search Exclusion Words..."),
      Command(402, "&Modify Threshold..."),
      Command(1126, "Specify ASCII File &Type...", State::Grayed),
      Popup("&DBF Options", {
          Command(1127, "&DBF Deletion Options...", State::Grayed),
          Command(1128, "Select DBF &Fields...", State::Grayed),
          Command(247, "Select DBF &Sort Order...", State::Grayed),
          Command(1129, "Duplicate &Removal Preferences...", State::Grayed),
      }),
      Popup("&File Output Options", {
          Command(224, "Enable &Output File", State::Unchecked),
          Command(225, "Enable &Log File", State::Checked),
          Command(174, "Enable &Dup File", State::Checked),
          Popup("Output &Format", {
              Command(2700, "&ASCII Output", State::Unchecked),
              Command(2701, "&DBF Output", State::CheckedGrayed),
          }),
      }),
      Popup("&Options Load/Save", {
          Command(1614, "&Save Options to Startup File"),
          Command(1900, "Save Options to &Named File..."),
          Command(1901, "&Load Options from Named File..."),
          Command(1615, "&Reset Options to Defaults"),
          Command(1621, "Save Options on E&xit", State::Checked),
      }),
  });
}

Item HelpMenu() {
  return Popup("&Help", {
      Command(132, "&About"),
      Command(kHelpCommand, "&Help\tF1"),
  });
}

}  // namespace

const kit::MenuTemplate& MainMenu() {
  static const kit::MenuTemplate menu{"MENU_1", {FileMenu(), OptionsMenu(), HelpMenu()}};
  return menu;
}

std::vector<kit::Accelerator> Accelerators(int id) {
  if (id != kMainAcceleratorTable) return {};
  return {{kit::Key::F1, kHelpCommand}};
}

}  // namespace res
