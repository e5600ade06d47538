#pragma once

// The help viewer: one window that shows the program's help pages as HTML. The pages come from
// a source the program sets (a file name such as "KORMIDEX.HLP" in, the page's HTML out); a
// link to another page of the source opens that page, a link elsewhere goes to the desktop.
// The window belongs to the modal dialog that was running when it opened, so that this dialog's
// modality does not block it; it closes with that dialog at the latest.

#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

#include <functional>
#include <optional>
#include <string>

namespace kit::qt {

class HelpViewer {
 public:
  using PageSource = std::function<std::optional<std::string>(const std::string& file)>;

  HelpViewer();
  ~HelpViewer();

  void SetSource(PageSource source) { source_ = std::move(source); }
  // Shows the page for `file` at its beginning, in front.
  void Open(const std::string& file);
  void Close();

  // The viewer's window while it is open, else null.
  QTextBrowser* Window() const { return window_; }

 private:
  void MakeWindow();
  void FollowLink(const QUrl& link);
  QString PageFor(const std::string& file) const;

  PageSource source_;
  QPointer<QTextBrowser> window_;
};

}  // namespace kit::qt
