/*
 * Builds a dialog's controls from its template, sends user input to Command and runs the modal
 * loop. Clicks and keys meet in Click, which checks the control before calling Command; menu
 * choices are checked against the menu instead. Two lists hold the controls: controls_ owns them,
 * while children_ gives the order that searches follow, so a replacement has to update both.
 * modalDepth_ ties RunModal, EndModalLoop and the destructor together: the platform is told to end
 * a loop only while one is counted.
 */
#include "kit/dialog_frame.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "kit/combo_box.h"
#include "kit/edit_box.h"
#include "kit/platform.h"
#include "kit/push_button.h"
#include "kit/static_text.h"
#include "kit/toggle_button.h"

namespace kit {
namespace {

std::unique_ptr<Control> MakeControl(Window* parent, const ControlTemplate& entry) {
  switch (entry.kind) {
    case ControlKind::PushButton: return std::make_unique<PushButton>(parent, entry);
    case ControlKind::CheckBox: return std::make_unique<CheckBox>(parent, entry);
    case ControlKind::RadioButton: return std::make_unique<RadioButton>(parent, entry);
    case ControlKind::Edit: return std::make_unique<EditBox>(parent, entry);
    case ControlKind::ComboBox: return std::make_unique<ComboBox>(parent, entry);
    case ControlKind::GroupBox:
    case ControlKind::Label:
    case ControlKind::Frame: return std::make_unique<StaticText>(parent, entry);
  }
  // A kind outside the enum gives null, which BuildControls skips.
  return nullptr;
}

Rect ClientRect(const DialogTemplate& source) {
  return Rect{0, 0, source.size.width, source.size.height};
}

// An ampersand is dropped and the character after it kept: "&Cancel" gives "Cancel" and "A && B"
// gives "A & B". One at the very end stays.
std::string WithoutMnemonic(const std::string& caption) {
  std::string shown;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    shown += caption[i];
  }
  return shown;
}

bool Usable(const Window& window) { return window.IsVisible() && window.IsEnabled(); }

}  // namespace

DialogFrame::DialogFrame(Window* parent, const DialogTemplate& source)
    : Window(parent, WindowKind::Dialog, source.id, ClientRect(source)), source_(source) {
  SetText(source.caption);
  Show(false);
  BuildControls();
}

DialogFrame::~DialogFrame() {
  if (InModalLoop() && HasPlatform()) ThePlatform().EndModal(*this);
  DropPeers();
  // The controls go while the dialog's later members, such as focus_, still exist; left to the
  // language, those would be destroyed first.
  controls_.clear();
}

void DialogFrame::BuildControls() {
  for (const ControlTemplate& entry : source_.controls) {
    if (auto control = MakeControl(this, entry)) controls_.push_back(std::move(control));
  }
}

// Returns the first child with this id that is a Control; other windows sharing the id are passed
// over.
Control* DialogFrame::FindControl(int id) {
  for (Window* child : Children()) {
    if (child->Id() == id) {
      if (auto* control = dynamic_cast<Control*>(child)) return control;
    }
  }
  return nullptr;
}

const ControlTemplate& DialogFrame::TemplateEntry(int id) const {
  for (const ControlTemplate& entry : source_.controls) {
    if (entry.id == id) return entry;
  }
  MissingControl(id);
}

void DialogFrame::MissingControl(int id) const {
  std::fprintf(stderr, "kormidex: dialog template %d has no control %d of the kind asked for\n",
               source_.id, id);
  std::abort();
}

void DialogFrame::Adopt(std::unique_ptr<Control> control) {
  // The new control registered itself at the end of the children; it takes the place of the
  // template's control of the same id in both lists.
  Control* old = FindControl(control->Id());
  auto owned = std::find_if(controls_.begin(), controls_.end(),
                            [old](const std::unique_ptr<Control>& c) { return c.get() == old; });
  std::vector<Window*>& kids = children_;
  // Takes the new control out again, leaving the old order to measure. With children A, B, C and a
  // new B, index becomes 1; destroying the old B leaves A, C, and inserting at 1 gives A, B, C
  // again.
  kids.pop_back();
  auto place = std::find(kids.begin(), kids.end(), old);
  size_t index = static_cast<size_t>(place - kids.begin());
  Control* fresh = control.get();
  if (owned != controls_.end()) {
    *owned = std::move(control);  // destroys the old control, which leaves the children
  } else {
    controls_.push_back(std::move(control));
  }
  index = std::min(index, kids.size());
  kids.insert(kids.begin() + static_cast<std::ptrdiff_t>(index), fresh);
  if (GetPeer()) fresh->EnsurePeer();
}

int DialogFrame::Click(int id) {
  Control* control = FindControl(id);
  // An id without a control still reaches Command, so a command needs no button of its own.
  if (control && (!control->IsEnabled() || !control->IsVisible())) return 0;
  if (auto* toggle = dynamic_cast<ToggleButton*>(control); toggle && toggle->IsAutomatic()) {
    toggle->AutomaticClick();
  }
  return Command(id);
}

int DialogFrame::MenuCommand(int id) {
  if (!menu_ || !menu_->CanChoose(id)) return 0;
  return Command(id);
}

int DialogFrame::KeyPressed(Key key) {
  int id = kNoId;
  if (key == Key::Enter) {
    Control* focused = UsableFocus();
    id = dynamic_cast<PushButton*>(focused) ? focused->Id() : DefaultButtonId();
  } else if (key == Key::Escape) {
    id = CancelId();
  }
  if (id == kNoId) return 0;
  Click(id);  // may destroy the dialog
  return 1;
}

int DialogFrame::DefaultButtonId() {
  for (Window* child : Children()) {
    auto* button = dynamic_cast<PushButton*>(child);
    if (button && button->IsDefault()) return button->Id();
  }
  return kNoId;
}

int DialogFrame::CancelId() {
  // Cancel before Close, should a dialog have both.
  for (const char* caption : {"Cancel", "Close"}) {
    for (Window* child : Children()) {
      auto* button = dynamic_cast<PushButton*>(child);
      // A button without an id is skipped, since KeyPressed takes kNoId for no command.
      if (button && button->Id() != kNoId && WithoutMnemonic(button->Text()) == caption) {
        return button->Id();
      }
    }
  }
  return kNoId;
}

Control* DialogFrame::UsableFocus() {
  auto* control = dynamic_cast<Control*>(focus_);
  if (!control || control->OwningDialog() != this || !Usable(*control)) return nullptr;
  return control;
}

// A focus the program chose before this run stays; otherwise the run starts on the default
// button, so that Enter confirms rather than presses whatever comes first in the tab order.
void DialogFrame::FocusForRun() {
  if (!focusChosen_ || !UsableFocus()) {
    Control* button = FindControl(DefaultButtonId());
    if (button && Usable(*button)) button->SetFocus();
  }
  // Cleared last, as the SetFocus above marks a choice too; the next run needs a new one to skip
  // the default button.
  focusChosen_ = false;
}

void DialogFrame::RunModal() {
  // Counted before the loop starts, so that a Shutdown from inside it finds a loop to end.
  ++modalDepth_;
  Show(true);
  FocusForRun();
  ThePlatform().RunModal(*this);
}

void DialogFrame::Shutdown() {
  Hide();
  EndModalLoop();
}

void DialogFrame::EndModalLoop() {
  if (!InModalLoop()) return;
  // Lowered before the platform is told; at a depth of 1, a repeated call then returns at the test
  // above.
  --modalDepth_;
  ThePlatform().EndModal(*this);
}

void DialogFrame::SetMenu(std::unique_ptr<Menu> menu) {
  menu_ = std::move(menu);
  if (menu_) menu_->SetOwner(this);
  Notify(Change::Menu);
}

void DialogFrame::MenuDrawn() { Notify(Change::Menu); }

void DialogFrame::SetIcon(const Image* icon) {
  // Only the pointer is kept, so the image has to outlive its use here.
  icon_ = icon;
  Notify(Change::Icon);
}

}  // namespace kit
