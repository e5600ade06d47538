#include "kit/window.h"

#include <algorithm>

#include "kit/dialog_frame.h"
#include "kit/platform.h"

namespace kit {

Window::Window(Window* parent, WindowKind kind, int id, Rect rect)
    : parent_(parent), kind_(kind), id_(id), rect_(rect) {
  if (parent_) parent_->AddChild(this);
}

Window::~Window() {
  peer_.reset();
  // Orphans the remaining children, so that their own destructors do not reach back into this
  // window.
  for (Window* child : children_) child->parent_ = nullptr;
  // Looked up from the parent, because when this is itself a dialog its DialogFrame part is
  // already destroyed here.
  if (DialogFrame* dialog = parent_ ? parent_->OwningDialog() : nullptr) dialog->ForgetFocus(this);
  if (parent_) parent_->RemoveChild(this);
}

DialogFrame* Window::OwningDialog() {
  for (Window* w = this; w; w = w->parent_) {
    if (w->kind_ == WindowKind::Dialog) return static_cast<DialogFrame*>(w);
  }
  return nullptr;
}

void Window::SetText(const std::string& text) {
  if (text_ == text) return;
  text_ = text;
  Notify(Change::Text);
}

void Window::TextEditedByUser(const std::string& text) {
  text_ = text;
  OnTextEdited();
}

void Window::Enable(bool enable) {
  if (enabled_ == enable) return;
  enabled_ = enable;
  Notify(Change::Enabled);
}

void Window::Show(bool show) {
  // Comes before the early return because visible_ starts true: the first Show() of a new window
  // changes no state but must still create the peer.
  if (show) EnsurePeer();
  if (visible_ == show) return;
  visible_ = show;
  Notify(Change::Visible);
}

void Window::SetRectangle(const Rect& rect) {
  rect_ = rect;
  Notify(Change::Geometry);
}

void Window::SetFocus() {
  if (DialogFrame* dialog = OwningDialog()) dialog->FocusOn(this, true);
  Notify(Change::Focus);
}

void Window::FocusedByUser() {
  if (DialogFrame* dialog = OwningDialog()) dialog->FocusOn(this, false);
}

bool Window::HasFocus() {
  DialogFrame* dialog = OwningDialog();
  return dialog && dialog->FocusedWindow() == this;
}

void Window::Repaint() { Notify(Change::Repaint); }

void Window::SendToBack() {
  // Siblings get their peers in the order of the children, so the order is kept for peers that
  // are made later as well.
  if (parent_) {
    std::vector<Window*>& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    siblings.insert(siblings.begin(), this);
  }
  Notify(Change::Stacking);
}

int Window::Command(int) { return 0; }
int Window::Dispatch(Event&) { return 0; }
void Window::Draw(Display&) {}
int Window::Ch(const KeyEvent&) { return 0; }

void Window::EnsurePeer() {
  // A dialog is asked for even under an owner without one: a back end that needs the owner's
  // gives none, and one that needs none (the script's) may still record the dialog's controls.
  const bool ownerReady = !parent_ || parent_->peer_ || kind_ == WindowKind::Dialog;
  if (!peer_ && ownerReady && HasPlatform()) peer_ = ThePlatform().MakePeer(*this);
  if (!peer_) return;
  for (Window* child : children_) child->EnsurePeer();
}

void Window::DropPeers() {
  for (Window* child : children_) child->DropPeers();
  peer_.reset();
}

void Window::Notify(Change change) {
  if (peer_) peer_->Update(change);
}

void Window::AddChild(Window* child) { children_.push_back(child); }

void Window::RemoveChild(Window* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

}  // namespace kit
