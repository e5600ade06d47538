#pragma once

// A dialog built from a numbered template: one child control per template entry, a caption,
// an optional menu bar and accelerators. RunModal returns when Shutdown is called; Click is
// what a user's click does, and both back ends route clicks through it.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/control.h"
#include "kit/menu.h"
#include "kit/resource_types.h"
#include "kit/window.h"

namespace kit {

class DialogFrame : public Window {
 public:
  // The dialog starts hidden; Show or RunModal puts it on the screen.
  DialogFrame(Window* parent, const DialogTemplate& source);
  ~DialogFrame() override;

  int TemplateId() const { return source_.id; }
  const DialogTemplate& Template() const { return source_; }
  unsigned Style() const { return source_.style; }
  const std::string& Caption() const { return Text(); }
  void SetCaption(const std::string& caption) { SetText(caption); }

  // The control made for template id `id` (the first one, where two share an id).
  Control* FindControl(int id);
  // As FindControl, as the given type; a missing id or another type is a program fault that
  // ends the program with a message naming the template and the id.
  template <class T>
  T& Get(int id) {
    auto* control = dynamic_cast<T*>(FindControl(id));
    if (!control) MissingControl(id);
    return *control;
  }
  // Replaces the control of template id `id` by one of the program's own classes, constructed
  // from (this, template entry, args...), at the same place in the tab order.
  template <class T, class... Args>
  T& Attach(int id, Args&&... args) {
    const ControlTemplate& entry = TemplateEntry(id);
    auto control = std::make_unique<T>(this, entry, std::forward<Args>(args)...);
    T& result = *control;
    Adopt(std::move(control));
    return result;
  }

  // A user's click on control `id`: an automatic check box or radio button changes its state
  // first, then the dialog's Command runs. Disabled or hidden controls ignore clicks.
  int Click(int id);
  // A menu command or accelerator: reaches Command when the menu item can be chosen.
  int MenuCommand(int id);

  // Enter and Escape pressed in the dialog where no control took them. Enter presses the push
  // button that has the focus, else the default button; Escape gives the cancel command. 1 when
  // the key chose a command (even one the dialog then ignores), 0 when it had none.
  int KeyPressed(Key key);
  // The push button Enter presses while no other push button has the focus: the template's
  // button marked kDefaultButton, or kNoId for none.
  virtual int DefaultButtonId();
  // The command Escape gives: the push button captioned Cancel or Close (mnemonics aside), or
  // kNoId, so that Escape leaves a dialog without either alone.
  virtual int CancelId();

  // Shows the dialog and runs its modal loop. The focus starts where the program put it since
  // the last run, else on the default button.
  void RunModal();
  bool InModalLoop() const { return modalDepth_ > 0; }
  // Hides the dialog and ends its modal loop, if it runs one.
  virtual void Shutdown();
  // Ends the modal loop, if the dialog runs one, and leaves the dialog on the screen as it is,
  // so that a window shown again at once is never taken off the screen in between.
  void EndModalLoop();
  // The user asked to close the window through its frame. The dialogs of this program have no
  // system menu; by default the request is ignored.
  virtual void CloseRequested() {}

  Window* FocusedWindow() const { return focus_; }

  // The dialog opens beside its owner (kit/placement.h), not over it, the first time it is shown;
  // after that it stays where it was, or where the user moved it.
  void OpenBesideOwner() { besideOwner_ = true; }
  bool OpensBesideOwner() const { return besideOwner_; }

  Menu* GetMenu() const { return menu_.get(); }
  void SetMenu(std::unique_ptr<Menu> menu);
  void MenuDrawn();

  const std::vector<Accelerator>& Accelerators() const { return accelerators_; }
  void SetAccelerators(std::vector<Accelerator> accelerators) {
    accelerators_ = std::move(accelerators);
  }

  const Image* Icon() const { return icon_; }
  void SetIcon(const Image* icon);

 private:
  friend class Window;
  // `byProgram`: the program chose the window (SetFocus), not the user's Tab or click.
  void FocusOn(Window* window, bool byProgram) {
    focus_ = window;
    if (byProgram) focusChosen_ = true;
  }
  void ForgetFocus(Window* window) {
    if (focus_ == window) focus_ = nullptr;
  }
  // The control with the focus, when it is a visible, enabled control of this dialog.
  Control* UsableFocus();
  void FocusForRun();
  const ControlTemplate& TemplateEntry(int id) const;
  void Adopt(std::unique_ptr<Control> control);
  [[noreturn]] void MissingControl(int id) const;
  void BuildControls();

  DialogTemplate source_;
  std::vector<std::unique_ptr<Control>> controls_;
  std::unique_ptr<Menu> menu_;
  std::vector<Accelerator> accelerators_;
  const Image* icon_ = nullptr;
  Window* focus_ = nullptr;
  bool focusChosen_ = false;
  bool besideOwner_ = false;
  int modalDepth_ = 0;
};

}  // namespace kit
