// Every dialog template on the Qt back end, at the dialog font and at 125 % of it: each static
// text, button label, check box and radio button text, group box title and caption fits its
// control, and a one-line label that grows to fit its text stays inside the dialog and off the
// controls beside it.

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/dialog_frame.h"
#include "kit/qt/dialog_units.h"
#include "kit/qt/qt_text.h"
#include "qt_test_support.h"
#include "resources/resources.h"

namespace kit_qt_test {
namespace {

// What a window manager's title bar takes beside the caption: an icon, up to four buttons and
// the space between them, each about as wide as a line of text is high.
constexpr int kTitleBarLines = 6;

std::string Shown(const QString& text) { return text.toStdString(); }

// A dashed separator line is meant to run past its label's width and be cut.
bool IsDashes(const std::string& text) {
  return !text.empty() && text.find_first_not_of('-') == std::string::npos;
}

bool Overlap(const QRect& a, const QRect& b) { return a.intersects(b); }

class TextsFitTest : public QtFixture {
 protected:
  void TearDown() override {
    QApplication::setFont(kit::qt::DialogFont());
    QtFixture::TearDown();
  }

  // Every clipped text of every template, one line each.
  std::vector<std::string> ClippedTexts() {
    std::vector<std::string> clipped;
    for (int id : res::DialogIds()) {
      kit::DialogFrame dialog(nullptr, res::Dialog(id));
      dialog.EnsurePeer();
      const std::string where = "dialog " + std::to_string(id) + ": ";
      CheckCaption(dialog, where, clipped);
      for (kit::Window* child : dialog.Children()) {
        if (std::string fault = Clipping(dialog, *child); !fault.empty()) {
          clipped.push_back(where + fault);
        }
      }
      dialog.DropPeers();
    }
    return clipped;
  }

  static void CheckCaption(kit::DialogFrame& dialog, const std::string& where,
                           std::vector<std::string>& clipped) {
    QWidget* window = kit::qt::WidgetOf(dialog);
    QFont title = window->font();
    title.setBold(true);
    const QFontMetrics metrics(title);
    const int need =
        metrics.horizontalAdvance(window->windowTitle()) + kTitleBarLines * metrics.height();
    if (need > window->width()) {
      clipped.push_back(where + "caption \"" + dialog.Caption() + "\" needs " +
                        std::to_string(need) + " of " + std::to_string(window->width()));
    }
  }

  // Why the text of `control` does not show whole; empty when it does.
  static std::string Clipping(kit::DialogFrame& dialog, kit::Window& control) {
    QWidget* widget = kit::qt::WidgetOf(control);
    if (!widget || control.Text().empty() || IsDashes(control.Text())) return {};
    const QFontMetrics metrics(widget->font());
    const QString text = kit::qt::WithoutMnemonics(kit::qt::ToQt(control.Text()));
    const int width = widget->width();
    int need = 0;
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      if (label->wordWrap()) {
        const int height = label->heightForWidth(width);
        if (height <= widget->height()) return {};
        return "\"" + Shown(text) + "\" needs " + std::to_string(height) + " pixels down of " +
               std::to_string(widget->height());
      }
      need = metrics.horizontalAdvance(text);
      if (std::string fault = Crowding(dialog, control, *widget); !fault.empty()) return fault;
    } else if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget)) {
      need = widget->sizeHint().width();
    } else if (qobject_cast<QPushButton*>(widget)) {
      const int frame = widget->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
      need = metrics.horizontalAdvance(text) + 2 * (frame + 2);
    } else if (qobject_cast<QGroupBox*>(widget)) {
      need = metrics.horizontalAdvance(text) + 2 * metrics.averageCharWidth();
    } else {
      return {};
    }
    if (need <= width) return {};
    return "\"" + Shown(text) + "\" needs " + std::to_string(need) + " pixels of " +
           std::to_string(width);
  }

  // A label grown to fit its text must stay inside the dialog and off every control it was not
  // on at its template size (a group box around it aside).
  static std::string Crowding(kit::DialogFrame& dialog, kit::Window& label, QWidget& widget) {
    const QRect place = widget.geometry();
    if (!widget.parentWidget()->rect().contains(place)) {
      return "\"" + label.Text() + "\" runs out of the dialog: " + std::to_string(place.right()) +
             " of " + std::to_string(widget.parentWidget()->width());
    }
    const QRect first = ExpectedPixels(label.Rectangle());
    for (kit::Window* other : dialog.Children()) {
      QWidget* otherWidget = kit::qt::WidgetOf(*other);
      if (other == &label || !otherWidget || other->Kind() == kit::WindowKind::GroupBox ||
          other->Kind() == kit::WindowKind::Frame || !other->IsVisible()) {
        continue;
      }
      const QRect otherPlace = otherWidget->geometry();
      if (Overlap(place, otherPlace) && !Overlap(first, otherPlace)) {
        return "\"" + label.Text() + "\" grows over \"" + other->Text() + "\" (" +
               std::to_string(other->Id()) + ")";
      }
    }
    return {};
  }
};

TEST_F(TextsFitTest, AtTheDialogFont) { EXPECT_EQ(ClippedTexts(), std::vector<std::string>{}); }

TEST_F(TextsFitTest, AtOneAndAQuarterTimesTheDialogFont) {
  QFont larger = kit::qt::DialogFont();
  larger.setPointSizeF(larger.pointSizeF() * 1.25);
  QApplication::setFont(larger);
  EXPECT_EQ(ClippedTexts(), std::vector<std::string>{});
}

}  // namespace
}  // namespace kit_qt_test
