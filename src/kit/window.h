#pragma once

// kit::Window is the state of one window or control: id, text, enabled, visible, focus and its
// rectangle in the parent's dialog units. A back end mirrors it through a Peer; the program's
// logic reads and writes only this object, so it runs the same with or without a screen.

#include <memory>
#include <string>
#include <vector>

#include "kit/event.h"
#include "kit/geometry.h"
#include "kit/peer.h"

namespace kit {

class Display;
class DialogFrame;

enum class WindowKind {
  Dialog,
  PushButton,
  CheckBox,
  RadioButton,
  GroupBox,
  Label,
  Frame,
  Edit,
  ComboBox,
  Pane,
  BarChart,
  TextPair,
  Slider,
};

class Window {
 public:
  // A window registers itself as a child of its parent; the parent does not own it.
  Window(Window* parent, WindowKind kind, int id, Rect rect);
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  int Id() const { return id_; }
  WindowKind Kind() const { return kind_; }
  Window* Parent() const { return parent_; }
  const std::vector<Window*>& Children() const { return children_; }
  // The dialog this window belongs to (itself for a dialog), or null.
  DialogFrame* OwningDialog();

  const std::string& Text() const { return text_; }
  void SetText(const std::string& text);

  bool IsEnabled() const { return enabled_; }
  void Enable(bool enable = true);
  void Disable() { Enable(false); }

  bool IsVisible() const { return visible_; }
  virtual void Show(bool show = true);
  void Hide() { Show(false); }

  // Dialog units, relative to the parent's client area.
  const Rect& Rectangle() const { return rect_; }
  void SetRectangle(const Rect& rect);

  void SetFocus();
  bool HasFocus();
  // Called by a back end when the user moved the keyboard focus here: the dialog records it
  // without echoing it to the peer.
  void FocusedByUser();

  // Asks for the window to be drawn again with its background erased.
  void Repaint();
  // Puts the window behind every other window (a child behind its siblings), without moving,
  // sizing or activating it.
  void SendToBack();

  virtual int Command(int id);
  virtual int Dispatch(Event& event);
  virtual void Draw(Display& display);
  // A key typed into the window; 1 when the window consumed it, 0 to let the kit handle it.
  virtual int Ch(const KeyEvent& key);

  Peer* GetPeer() const { return peer_.get(); }
  // Creates the back end's peer of this window and of its children, where there is none yet
  // and the parent already has one (or this is a top-level window).
  void EnsurePeer();
  void DropPeers();

  // Called by a back end when the user typed: changes the text without echoing it to the peer.
  void TextEditedByUser(const std::string& text);

 protected:
  void Notify(Change change);
  virtual void OnTextEdited() {}

 private:
  friend class DialogFrame;
  void AddChild(Window* child);
  void RemoveChild(Window* child);

  Window* parent_;
  WindowKind kind_;
  int id_;
  Rect rect_;
  std::string text_;
  bool enabled_ = true;
  bool visible_ = true;
  std::vector<Window*> children_;
  std::unique_ptr<Peer> peer_;
};

}  // namespace kit
