#pragma once

// The Qt back end with the program's questions other than the review answered at once, for
// tests that run the real main window: the list for the open-file form, the blank-line layout
// in the file-type dialog (clicked from inside its modal loop), Yes to Interrupt, No to
// viewing the log. Every message box is recorded.

#include <QTimer>

#include <optional>
#include <string>
#include <vector>

#include "kit/dialog_frame.h"
#include "kit/qt/qt_platform.h"
#include "resources/ids/file_type_dialog_ids.h"
#include "resources/resources.h"
#include "resources/string_ids.h"

namespace kit_qt_test {

class AnsweringPlatform : public kit::qt::QtPlatform {
 public:
  kit::Answer MessageBox(const std::string& text, const std::string& caption, kit::Buttons,
                         kit::Icon) override {
    captions.push_back(caption);
    texts.push_back(text);
    return caption == res::String(res::kStrCaptionInterrupt) ? kit::Answer::Yes : kit::Answer::No;
  }
  void RunModal(kit::DialogFrame& dialog) override {
    if (dialog.TemplateId() == file_type_ids::kTemplate) {
      QTimer::singleShot(0, [&dialog] {
        dialog.Click(file_type_ids::kVariableButton);
        dialog.Click(file_type_ids::kCloseButton);
      });
    }
    QtPlatform::RunModal(dialog);
  }

  std::string list;
  std::vector<std::string> captions, texts;

 protected:
  std::optional<std::string> AskOpenFileName(const kit::OpenFileRequest&) override { return list; }
};

}  // namespace kit_qt_test
