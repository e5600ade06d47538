/*
 * Paints a pane through a private widget: the border comes first, then the background, then the
 * pane's own drawing, clipped and shifted so that (0, 0) is the inner corner.
 */
#include "kit/qt/pane_peer.h"

#include <QPaintEvent>
#include <QPainter>

#include "kit/qt/qt_display.h"
#include "kit/qt/qt_text.h"

namespace kit::qt {
namespace {

class PaneWidget : public QWidget {
 public:
  PaneWidget(Pane& pane, QWidget* parent) : QWidget(parent), pane_(pane) {
    // Qt no longer erases before painting, so paintEvent must cover every pixel itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QRect area = rect();
    if (pane_.HasBorder()) {
      painter.setPen(Qt::black);
      // An outline covers one pixel more than its size: a 100 by 50 widget draws 99 by 49.
      painter.drawRect(area.adjusted(0, 0, -1, -1));
      area.adjust(1, 1, -1, -1);
    }
    painter.fillRect(area, ToQColor(pane_.Background()));
    painter.setClipRect(area);
    painter.translate(area.topLeft());
    // The pane's background is the kit's, not the theme's: text defaults to black on it.
    QtDisplay display(painter, area.size(), logicalDpiY());
    pane_.Draw(display);
  }

 private:
  Pane& pane_;
};

}  // namespace

PanePeer::PanePeer(Pane& pane, QWidget* parent) : WidgetPeer(pane) { Attach(new PaneWidget(pane, parent)); }

}  // namespace kit::qt
