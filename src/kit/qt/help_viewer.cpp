#include "kit/qt/help_viewer.h"

#include <QApplication>
#include <QDesktopServices>

#include "kit/qt/qt_text.h"

namespace kit::qt {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

QString MissingPage(const std::string& file) {
  return QStringLiteral("<p>The help page %1 is not there.</p>"
                        "<p>The help pages come with the program; installing it again brings them back.</p>")
      .arg(ToQt(file).toHtmlEscaped());
}

}  // namespace

HelpViewer::HelpViewer() = default;
HelpViewer::~HelpViewer() { Close(); }

QString HelpViewer::PageFor(const std::string& file) const {
  std::optional<std::string> page = source_ ? source_(file) : std::nullopt;
  return page ? ToQt(*page) : MissingPage(file);
}

void HelpViewer::MakeWindow() {
  window_ = new QTextBrowser(QApplication::activeModalWidget());
  window_->setWindowFlag(Qt::Window);
  window_->setOpenLinks(false);
  window_->resize(kWidth, kHeight);
  QObject::connect(window_, &QTextBrowser::anchorClicked, window_,
                   [this](const QUrl& link) { FollowLink(link); });
}

void HelpViewer::Open(const std::string& file) {
  if (!window_) MakeWindow();
  window_->setHtml(PageFor(file));
  const QString title = window_->documentTitle();
  window_->setWindowTitle(title.isEmpty() ? ToQt(file) : title);
  window_->show();
  window_->raise();
  window_->activateWindow();
}

void HelpViewer::FollowLink(const QUrl& link) {
  if (link.isRelative() && !link.path().isEmpty()) {
    Open(FromQt(link.path()));
    return;
  }
  if (link.isRelative()) {
    window_->scrollToAnchor(link.fragment());
    return;
  }
  QDesktopServices::openUrl(link);
}

void HelpViewer::Close() { delete window_.data(); }

}  // namespace kit::qt
