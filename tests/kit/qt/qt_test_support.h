#pragma once

// What the Qt back end's tests share: a fixture that makes a QtPlatform current and checks that
// no window outlives its test, the widget of a kit window, pixel places computed from the
// dialog font, acting on the next modal window, and typing as a user's.

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "kit/geometry.h"
#include "kit/platform.h"
#include "kit/qt/qt_platform.h"
#include "kit/qt/widget_peer.h"
#include "kit/window.h"

namespace kit_qt_test {

// Every window still there at the end of a test, by class and title; empty when none is.
std::string WindowsLeft();

class QtFixture : public ::testing::Test {
 protected:
  void SetUp() override { kit::SetPlatform(&platform); }
  void TearDown() override {
    kit::SetPlatform(nullptr);
    EXPECT_EQ(WindowsLeft(), "") << "a peer outlived its kit window";
  }
  kit::qt::QtPlatform platform;
};

template <class W>
W* WidgetAs(const kit::Window& window) {
  return qobject_cast<W*>(kit::qt::WidgetOf(window));
}

// Where a rectangle in dialog units lands, computed here from the application font:
// x · (mean advance of A..Z a..z, with its fraction) / 4, y · (line height) / 8, each corner
// rounded.
QRect ExpectedPixels(const kit::Rect& rect);

// Runs `act` on the modal window of type W once the modal loop about to start is running.
// Another window, or none, fails the test; a dialog found is then rejected so nothing hangs.
template <class W>
void WhenModal(std::function<void(W&)> act) {
  QTimer::singleShot(0, [act] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* window = qobject_cast<W*>(modal)) {
      act(*window);
      return;
    }
    ADD_FAILURE() << "no modal window of the expected class; found "
                  << (modal ? modal->metaObject()->className() : "none");
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->done(QDialog::Rejected);
  });
}

// Key presses and releases as the user types `text` into the widget.
void TypeInto(QWidget& widget, const QString& text);

}  // namespace kit_qt_test
