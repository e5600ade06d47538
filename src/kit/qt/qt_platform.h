#pragma once

// QtPlatform gives the program real windows: every kit window gets a Qt peer widget, modal
// dialogs run nested QEventLoops, message boxes and file forms are Qt's, programs start
// detached, help pages show in a viewer window. It needs a QApplication that outlives it, and
// it makes the dialog font the application's font, so that dialog units and widgets agree.
// What the help pages say is the program's: it hands the viewer a page source.

#include <QElapsedTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kit/platform.h"
#include "kit/qt/help_viewer.h"
#include "kit/qt/modal_loops.h"
#include "kit/qt/repaint_pacer.h"

namespace kit::qt {

class QtPlatform : public Platform {
 public:
  QtPlatform();
  ~QtPlatform() override;

  Answer MessageBox(const std::string& text, const std::string& caption, Buttons buttons,
                    Icon icon) override;
  void DrainMessages() override;
  void Yield() override;
  void PaintNow(const Window& window) override;
  void RunModal(DialogFrame& dialog) override;
  void EndModal(DialogFrame& dialog) override;
  void Help(const std::string& file, HelpCommand command) override;
  Cursor SetCursor(Cursor cursor) override;
  std::unique_ptr<Peer> MakePeer(Window& window) override;

  void SetHelpSource(HelpViewer::PageSource source) { help_.SetSource(std::move(source)); }
  const HelpViewer& Viewer() const { return help_; }
  int ModalDepth() const { return modalLoops_.Depth(); }

 protected:
  std::optional<std::string> AskOpenFileName(const OpenFileRequest& request) override;
  std::optional<std::string> AskSaveFileName(const SaveFileRequest& request) override;
  bool StartDetached(const std::string& program, const std::vector<std::string>& args) override;

 private:
  static constexpr int kDrainIntervalMs = 2;
  static constexpr int kPaintWaitMs = 500;

  ModalLoops modalLoops_;
  QElapsedTimer sinceDrain_;
  HelpViewer help_;
  RepaintPacer repaints_;
  Cursor cursor_ = Cursor::Arrow;
};

}  // namespace kit::qt
