#include "kit/qt/qt_platform.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QProcess>
#include <QStringList>
#include <QWindow>

#include <thread>

#include "kit/dialog_frame.h"
#include "kit/qt/dialog_peer.h"
#include "kit/qt/dialog_units.h"
#include "kit/qt/file_forms.h"
#include "kit/qt/message_box.h"
#include "kit/qt/peer_factory.h"
#include "kit/qt/qt_text.h"

namespace kit::qt {
namespace {

Window& TopOf(Window& window) {
  Window* top = &window;
  while (top->Parent()) top = top->Parent();
  return *top;
}

}  // namespace

QtPlatform::QtPlatform() { QApplication::setFont(DialogFont()); }

QtPlatform::~QtPlatform() {
  help_.Close();
  if (cursor_ == Cursor::Wait) QGuiApplication::restoreOverrideCursor();
}

Answer QtPlatform::MessageBox(const std::string& text, const std::string& caption, Buttons buttons,
                              Icon icon) {
  return AskWithMessageBox(text, caption, buttons, icon);
}

// A long run drains after every address, tens of thousands of times a second, and asking the
// system for events costs more than most addresses. Events are therefore taken at most once per
// kDrainIntervalMs: nothing waits longer than that, far below what a user can notice.
void QtPlatform::DrainMessages() {
  if (sinceDrain_.isValid() && sinceDrain_.elapsed() < kDrainIntervalMs) return;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  sinceDrain_.start();
}

void QtPlatform::Yield() { std::this_thread::yield(); }

// A window just shown is drawn only once the window system has put it on the screen (it says so
// with an expose event), and the windows under one just hidden only when their paint events are
// handled: both wait here, at most kPaintWaitMs, as no drain may come for a while after.
void QtPlatform::PaintNow(const Window& window) {
  QWidget* widget = WidgetOf(window);
  if (!widget) return;
  QElapsedTimer waited;
  waited.start();
  while (widget->isVisible() && widget->windowHandle() && !widget->windowHandle()->isExposed() &&
         waited.elapsed() < kPaintWaitMs) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
  }
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  if (QWidget* owner = widget->parentWidget()) owner->window()->repaint();
  widget->repaint();
  sinceDrain_.start();
}

void QtPlatform::RunModal(DialogFrame& dialog) {
  // Peers are made from the top down; a dialog whose owner was never shown gets its peer too.
  TopOf(dialog).EnsurePeer();
  if (auto* peer = dynamic_cast<DialogPeer*>(dialog.GetPeer())) peer->ShowModal();
  // Shut down while it was being shown: there is no loop to run.
  if (!dialog.InModalLoop()) return;
  modalLoops_.Run(dialog);
}

void QtPlatform::EndModal(DialogFrame& dialog) { modalLoops_.End(dialog); }

void QtPlatform::Help(const std::string& file, HelpCommand command) {
  if (command == HelpCommand::Quit) {
    help_.Close();
    return;
  }
  help_.Open(file);
}

Cursor QtPlatform::SetCursor(Cursor cursor) {
  const Cursor previous = cursor_;
  if (cursor == previous) return previous;
  if (cursor == Cursor::Wait) {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  } else {
    QGuiApplication::restoreOverrideCursor();
  }
  cursor_ = cursor;
  return previous;
}

std::unique_ptr<Peer> QtPlatform::MakePeer(Window& window) { return MakeQtPeer(window); }

std::optional<std::string> QtPlatform::AskOpenFileName(const OpenFileRequest& request) {
  return AskOpenFileWithDialog(request);
}

std::optional<std::string> QtPlatform::AskSaveFileName(const SaveFileRequest& request) {
  return AskSaveFileWithDialog(request);
}

bool QtPlatform::StartDetached(const std::string& program, const std::vector<std::string>& args) {
  QStringList arguments;
  for (const std::string& arg : args) arguments << PathToQt(arg);
  return QProcess::startDetached(PathToQt(program), arguments);
}

}  // namespace kit::qt
