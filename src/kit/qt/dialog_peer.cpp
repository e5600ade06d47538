#include "kit/qt/dialog_peer.h"

#include <QCloseEvent>
#include <QDialog>
#include <QIcon>
#include <QPixmap>

#include "kit/qt/qt_text.h"

namespace kit::qt {
namespace {

Qt::WindowFlags FlagsFor(unsigned style) {
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
  if (style & kCaption) flags |= Qt::WindowTitleHint;
  if (style & kSystemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (style & kMinimizeBox) flags |= Qt::WindowMinimizeButtonHint;
  return flags;
}

class DialogWidget : public QDialog {
 public:
  DialogWidget(DialogFrame& dialog, QWidget* owner)
      : QDialog(owner, FlagsFor(dialog.Style())), dialog_(dialog) {}

  // Escape.
  void reject() override { dialog_.CloseRequested(); }

 protected:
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
  client_ = new QWidget(window);
  shortcuts_ = std::make_unique<AcceleratorShortcuts>(*window);
  Attach(window);
}

DialogPeer::~DialogPeer() = default;

void DialogPeer::ShowText() { Widget()->setWindowTitle(ToQt(dialog_.Caption())); }

void DialogPeer::ShowGeometry() {
  const Rect& rect = dialog_.Rectangle();
  const QSize client = Units().ToPixels(Size{rect.Width(), rect.Height()});
  int barHeight = 0;
  if (menuBar_) {
    barHeight = menuBar_->heightForWidth(client.width());
    if (barHeight <= 0) barHeight = menuBar_->sizeHint().height();
    menuBar_->setGeometry(0, 0, client.width(), barHeight);
  }
  client_->setGeometry(0, barHeight, client.width(), client.height());
  Widget()->setFixedSize(client.width(), client.height() + barHeight);
}

void DialogPeer::ShowVisible() {
  if (!dialog_.IsVisible()) {
    Widget()->hide();
    return;
  }
  ShowOnScreen(dialog_.InModalLoop() ? Qt::ApplicationModal : Qt::NonModal);
}

void DialogPeer::ShowModal() { ShowOnScreen(Qt::ApplicationModal); }

void DialogPeer::ShowOnScreen(Qt::WindowModality modality) {
  QWidget* window = Widget();
  shortcuts_->Show(dialog_);
  if (window->isVisible() && window->windowModality() == modality) return;
  // Qt takes a new modality only while the window is hidden.
  window->hide();
  window->setWindowModality(modality);
  window->show();
  window->activateWindow();
}

void DialogPeer::ShowFocus() {
  Widget()->raise();
  Widget()->activateWindow();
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
    menuMirror_ = std::make_unique<MenuBarMirror>(
        *menuBar_, [dialog = &dialog_](int id) { dialog->MenuCommand(id); });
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
