/*
 * Shows help pages in a single window that is built on demand and destroyed when it closes. Open
 * turns a file name into a help: address, the browser asks HelpPage for its content, and HelpPage
 * asks the viewer's source. Clicked links come back to FollowLink, which stays in the browser for
 * help: addresses and hands others to the desktop. The QPointers become null with the window, and
 * that is how Open knows that it has to build a new one.
 */
#include "kit/qt/help_viewer.h"

#include <QApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

#include "kit/qt/qt_text.h"

namespace kit::qt {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// The pages of the source are addressed as help:FILE, so that a link to FILE or to #PLACE
// resolves against the page shown and the browser keeps its history.
const QString kPageScheme = QStringLiteral("help");

// The file name is escaped because it goes into HTML.
QString MissingPage(const std::string& file) {
  return QStringLiteral(
             "<p>The help page %1 is not there.</p>"
             "<p>The help pages come with the program; installing it again brings them back.</p>")
      .arg(ToQt(file).toHtmlEscaped());
}

// The whole name becomes the path, so a '#' in it is part of the file name and not a place on the
// page.
QUrl PageUrl(const std::string& file) {
  QUrl url;
  url.setScheme(kPageScheme);
  url.setPath(ToQt(file));
  return url;
}

// A browser whose help: pages come from the viewer's source.
class HelpPage : public QTextBrowser {
 public:
  HelpPage(const HelpViewer::PageSource& source, QWidget* parent)
      : QTextBrowser(parent), source_(source) {}

  QVariant loadResource(int type, const QUrl& name) override {
    // Images and style sheets go to the base class even under the help: scheme; the source
    // supplies HTML pages alone.
    if (type != QTextDocument::HtmlResource || name.scheme() != kPageScheme) {
      return QTextBrowser::loadResource(type, name);
    }
    // path() leaves out the fragment, so help:A.HLP#x asks the source for "A.HLP". An unset source
    // and an unknown page both end in the MissingPage text.
    const std::string file = FromQt(name.path());
    std::optional<std::string> page = source_ ? source_(file) : std::nullopt;
    return page ? ToQt(*page) : MissingPage(file);
  }

 private:
  // The viewer's, which outlives its window.
  const HelpViewer::PageSource& source_;
};

}  // namespace

HelpViewer::HelpViewer() = default;
// The window may belong to another widget and would outlive the viewer, while its handlers hold
// this and its page refers to source_.
HelpViewer::~HelpViewer() { Close(); }

void HelpViewer::MakeWindow() {
  QWidget* owner = QApplication::activeModalWidget();
  if (!owner) owner = QApplication::activeWindow();
  window_ = new QWidget(owner, Qt::Window);
  // Closing deletes the window and its children, which clears the QPointers.
  window_->setAttribute(Qt::WA_DeleteOnClose);
  page_ = new HelpPage(source_, window_);
  // The browser reports a clicked link through anchorClicked instead of opening it, so FollowLink
  // decides.
  page_->setOpenLinks(false);
  back_ = new QPushButton(QStringLiteral("&Back"), window_);
  back_->setEnabled(false);
  close_ = new QPushButton(QStringLiteral("&Close"), window_);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(back_);
  buttons->addStretch();
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(window_);
  layout->addWidget(page_);
  layout->addLayout(buttons);

  QTextBrowser* page = page_;
  QWidget* window = window_;
  QObject::connect(page, &QTextBrowser::anchorClicked, page,
                   [this](const QUrl& link) { FollowLink(link); });
  QObject::connect(page, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
  // Going back changes the source as well, so the title follows there too.
  QObject::connect(page, &QTextBrowser::sourceChanged, page, [this] { ShowTitle(); });
  QObject::connect(back_, &QPushButton::clicked, page, &QTextBrowser::backward);
  QObject::connect(close_, &QPushButton::clicked, window, &QWidget::close);
  // Window-wide, so that they work wherever the focus is in the viewer.
  auto* back = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), window);
  QObject::connect(back, &QShortcut::activated, page, &QTextBrowser::backward);
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
  QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);

  // The size has to be set first, since CentreOn places the window by it.
  window_->resize(kWidth, kHeight);
  CentreOn(owner);
}

// Centred on the owner's window (or the screen without one), kept on the screen.
void HelpViewer::CentreOn(const QWidget* owner) {
  const QWidget* around = owner ? owner->window() : nullptr;
  QScreen* screen =
      around && around->screen() ? around->screen() : QGuiApplication::primaryScreen();
  QRect place(QPoint(0, 0), window_->size());
  const QRect room = screen ? screen->availableGeometry() : QRect();
  place.moveCenter(around ? around->frameGeometry().center() : room.center());
  if (room.isValid()) {
    // right() is the last pixel inside, hence the + 1: on a screen from 0 to 1919 a window 640
    // wide starts at 1280 at most. The outer max wins when the window is wider than the screen, so
    // its left edge stays visible.
    place.moveLeft(std::max(room.left(), std::min(place.left(), room.right() + 1 - place.width())));
    place.moveTop(std::max(room.top(), std::min(place.top(), room.bottom() + 1 - place.height())));
  }
  window_->move(place.topLeft());
}

void HelpViewer::Open(const std::string& file) {
  // An open window is used again, so Back can return to the page shown before.
  if (!window_) MakeWindow();
  page_->setSource(PageUrl(file), QTextDocument::HtmlResource);
  page_->verticalScrollBar()->setValue(0);
  ShowTitle();
  window_->show();
  window_->raise();
  window_->activateWindow();
  // The keys that scroll and follow links are the page's.
  page_->setFocus();
}

void HelpViewer::ShowTitle() {
  const QString title = page_->documentTitle();
  // A page without a title shows its file name.
  window_->setWindowTitle(title.isEmpty() ? page_->source().path() : title);
}

void HelpViewer::FollowLink(const QUrl& link) {
  if (link.scheme() == kPageScheme) {
    page_->setSource(link, QTextDocument::HtmlResource);
    return;
  }
  QDesktopServices::openUrl(link);
}

// Does nothing when no window is open. Otherwise the window is deleted at once, together with its
// page and buttons.
void HelpViewer::Close() { delete window_.data(); }

}  // namespace kit::qt
