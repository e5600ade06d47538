#pragma once

// The help viewer: one window that shows the program's help pages as HTML, with Back and Close
// buttons below the page. The pages come from a source the program sets (a file name such as
// "KORMIDEX.HLP" in, the page's HTML out); a link to another page of the source or to a place
// on the page goes there and can be gone back from (Back, Alt+Left), a link elsewhere goes to
// the desktop. Escape closes the window as Close does.
// The window belongs to the modal dialog that was running when it opened, so that this dialog's
// modality does not block it, opens centred on that dialog's window, and closes with it at the
// latest.

#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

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

  // The viewer's window, its page and its buttons while it is open, else null.
  QWidget* Window() const { return window_; }
  QTextBrowser* Page() const { return page_; }
  QPushButton* BackButton() const { return back_; }
  QPushButton* CloseButton() const { return close_; }

 private:
  void MakeWindow();
  void FollowLink(const QUrl& link);
  void ShowTitle();
  void CentreOn(const QWidget* owner);

  PageSource source_;
  QPointer<QWidget> window_;
  QPointer<QTextBrowser> page_;
  QPointer<QPushButton> back_;
  QPointer<QPushButton> close_;
};

}  // namespace kit::qt
