#include "kit/qt/dialog_peer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QIcon>
#include <QKeyEvent>
#include <QPixmap>
#include <QResizeEvent>
#include <QScreen>

#include <algorithm>
#include <functional>
#include <optional>

#include "kit/placement.h"
#include "kit/qt/qt_text.h"

namespace kit::qt {
namespace {

Qt::WindowFlags FlagsFor(unsigned style) {
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
  if (style & kCaption) flags |= Qt::WindowTitleHint;
  if (style & kSystemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (style & kMinimizeBox) flags |= Qt::WindowMinimizeButtonHint;
  if (style & kSizingBorder) flags |= Qt::WindowMaximizeButtonHint;
  return flags;
}

// Return and Enter (the keypad's too) and Escape, without other modifiers; nullopt for any
// other key.
std::optional<Key> DialogKeyOf(const QKeyEvent& event) {
  if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return std::nullopt;
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return Key::Enter;
    case Qt::Key_Escape: return Key::Escape;
    default: return std::nullopt;
  }
}

class DialogWidget : public QDialog {
 public:
  DialogWidget(DialogFrame& dialog, QWidget* owner)
      : QDialog(owner, FlagsFor(dialog.Style())), dialog_(dialog) {}

  // Qt's own idea of cancelling is the kit's Escape.
  void reject() override { dialog_.KeyPressed(Key::Escape); }

  std::function<void()> resized;

 protected:
  // Enter and Escape that no control took are the kit dialog's to turn into a command; Qt's
  // own default-button and reject handling never sees them.
  void keyPressEvent(QKeyEvent* event) override {
    const std::optional<Key> key = DialogKeyOf(*event);
    if (!key) {
      QDialog::keyPressEvent(event);
      return;
    }
    event->accept();
    dialog_.KeyPressed(*key);  // may destroy this widget
  }

  void resizeEvent(QResizeEvent* event) override {
    QDialog::resizeEvent(event);
    if (resized) resized();
  }

  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    dialog_.CloseRequested();
  }

 private:
  DialogFrame& dialog_;
};

}  // namespace

DialogPeer::DialogPeer(DialogFrame& dialog, QWidget* owner) : WidgetPeer(dialog), dialog_(dialog) {
  auto* window = new DialogWidget(dialog, owner);
  window->resized = [this] { LayOut(); };
  client_ = new QWidget(window);
  shortcuts_ = std::make_unique<AcceleratorShortcuts>(*window);
  focusWatch_ = QObject::connect(qApp, &QApplication::focusChanged, window,
                                 [this](QWidget*, QWidget* now) { FocusMoved(now); });
  Attach(window);
}

// The widgets go after this peer (in ~WidgetPeer), and their going moves the focus.
DialogPeer::~DialogPeer() { QObject::disconnect(focusWatch_); }

void DialogPeer::ShowText() { Widget()->setWindowTitle(ToQt(dialog_.Caption())); }

// A resizable dialog takes its first size once (the user's size stays from one show to the
// next) and never less; any other dialog keeps exactly the template's size.
void DialogPeer::ShowGeometry() {
  const QSize client = FirstClientSize();
  const QSize frame(client.width(), client.height() + MenuBarHeight(client.width()));
  if (dialog_.Style() & kSizingBorder) {
    Widget()->setMinimumSize(frame);
    if (!sized_) Widget()->resize(frame);
    sized_ = true;
  } else {
    Widget()->setFixedSize(frame);
  }
  LayOut();
}

QSize DialogPeer::FirstClientSize() const {
  const Rect& rect = dialog_.Rectangle();
  return Units().ToPixels(Size{rect.Width(), rect.Height()});
}

int DialogPeer::MenuBarHeight(int width) const {
  if (!menuBar_) return 0;
  const int height = menuBar_->heightForWidth(width);
  return height > 0 ? height : menuBar_->sizeHint().height();
}

// The menu bar and the client area fill the window; the controls go where their anchors take
// them for the growth beyond the first size.
void DialogPeer::LayOut() {
  const int width = Widget()->width();
  const int barHeight = MenuBarHeight(width);
  if (menuBar_) menuBar_->setGeometry(0, 0, width, barHeight);
  client_->setGeometry(0, barHeight, width, Widget()->height() - barHeight);
  const QSize first = FirstClientSize();
  const QSize growth(std::max(0, client_->width() - first.width()),
                     std::max(0, client_->height() - first.height()));
  if (growth == growth_) return;
  growth_ = growth;
  for (Window* child : dialog_.Children()) {
    if (Peer* peer = child->GetPeer()) peer->Update(Change::Geometry);
  }
}

void DialogPeer::ShowVisible() {
  if (!dialog_.IsVisible()) {
    Widget()->hide();
    return;
  }
  ShowOnScreen(dialog_.InModalLoop() ? Qt::ApplicationModal : Qt::NonModal);
}

void DialogPeer::ShowModal() { ShowOnScreen(Qt::ApplicationModal); }

// Qt takes a new modality only while the window is hidden, but a window on the screen is never
// hidden to change it: a hide followed at once by a show can reach the window manager in an
// order that leaves the window unmapped while Qt holds it visible. A dialog already shown when
// its modal loop starts therefore keeps the modality it was shown with, and ModalLoops keeps the
// input from the windows outside the loop.
void DialogPeer::ShowOnScreen(Qt::WindowModality modality) {
  QWidget* window = Widget();
  shortcuts_->Show(dialog_);
  if (window->isVisible()) return;
  PlaceBesideOwner();
  window->setWindowModality(modality);
  window->show();
  window->activateWindow();
}

// Placed once: a window moved by the program keeps its place from one show to the next, and Qt
// keeps the place the user moved it to.
void DialogPeer::PlaceBesideOwner() {
  QWidget* owner = Widget()->parentWidget();
  if (placed_ || !dialog_.OpensBesideOwner() || !owner) return;
  placed_ = true;
  const QWidget* ownerWindow = owner->window();
  const QRect frame = ownerWindow->frameGeometry();
  const QRect screen = ownerWindow->screen()->availableGeometry();
  const Rect place =
      PlaceBeside(Rect{frame.left(), frame.top(), frame.right() + 1, frame.bottom() + 1},
                  Size{Widget()->width(), Widget()->height()},
                  Rect{screen.left(), screen.top(), screen.right() + 1, screen.bottom() + 1});
  Widget()->move(place.left, place.top);
}

void DialogPeer::ShowFocus() {
  Widget()->raise();
  Widget()->activateWindow();
}

// The kit learns where the user put the focus, so that Enter presses the push button that has
// it. The control whose widget holds the focused widget is the one (a combo box's field is
// inside its widget).
void DialogPeer::FocusMoved(QWidget* now) {
  if (!now || now->window() != Widget()) return;
  for (Window* child : dialog_.Children()) {
    QWidget* shown = WidgetOf(*child);
    if (shown && (shown == now || shown->isAncestorOf(now))) {
      child->FocusedByUser();
      return;
    }
  }
}

void DialogPeer::ShowKindState(Change change) {
  if (change == Change::Menu) ShowMenu();
  if (change == Change::Icon) ShowIcon();
}

void DialogPeer::ShowMenu() {
  shortcuts_->Show(dialog_);
  const Menu* menu = dialog_.GetMenu();
  if (!menu) {
    menuMirror_.reset();
    delete menuBar_.data();
    ShowGeometry();
    return;
  }
  if (!menuBar_) {
    menuBar_ = new QMenuBar(Widget());
    menuBar_->setNativeMenuBar(false);
    menuMirror_ = std::make_unique<MenuBarMirror>(*menuBar_, [dialog = &dialog_](int id) {
      dialog->MenuCommand(id);
    });
    menuBar_->show();
  }
  menuMirror_->Show(*menu);
  ShowGeometry();
}

void DialogPeer::ShowIcon() {
  const Image* icon = dialog_.Icon();
  const QImage image = icon ? ImageView(*icon) : QImage();
  Widget()->setWindowIcon(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
}

}  // namespace kit::qt
