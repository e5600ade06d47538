/*
 * Lists windows that outlived a test, works out the pixels a rectangle should cover, and sends
 * typed keys. All of it acts on the running QApplication, so one must exist before any call.
 */
#include "qt_test_support.h"

#include <QDialog>
#include <QKeyEvent>

namespace kit_qt_test {

std::string WindowsLeft() {
  // Widgets handed to deleteLater go only when this event is delivered; otherwise they would be
  // listed as left.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  std::string left;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    left += std::string(window->metaObject()->className()) + " \"" +
            window->windowTitle().toStdString() + "\"; ";
  }
  return left;
}

QRect ExpectedPixels(const kit::Rect& rect) {
  const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  const double averageWidth = QFontMetricsF(QApplication::font()).horizontalAdvance(letters) /
                              static_cast<double>(letters.size());
  const double height = QFontMetrics(QApplication::font()).height();
  auto x = [&](int units) { return static_cast<int>(std::lround(units * averageWidth / 4)); };
  auto y = [&](int units) { return static_cast<int>(std::lround(units * height / 8)); };
  // With an average width of 7.5, units 5 to 75 round to 9 and 141, so pixels 9 to 140: QRect's
  // second corner is inside it.
  return QRect(QPoint(x(rect.left), y(rect.top)), QPoint(x(rect.right) - 1, y(rect.bottom) - 1));
}

void TypeInto(QWidget& widget, const QString& text) {
  for (QChar c : text) {
    // The key code is the capital's and the text keeps the case: a is sent as Key_A with the text
    // a.
    const int key = c == u'\n' ? int(Qt::Key_Return) : int(c.toUpper().unicode());
    const QString typed = c == u'\n' ? QStringLiteral("\r") : QString(c);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, typed);
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, typed);
    QApplication::sendEvent(&widget, &release);
  }
}

}  // namespace kit_qt_test
