// A dialog that opens beside its owner on the Qt back end: it first appears clear of the owner,
// and later shows keep the place it was at, the one the user moved it to included.

#include <QPoint>
#include <QWidget>

#include <gtest/gtest.h>

#include "kit/dialog_frame.h"
#include "qt_test_support.h"

namespace kit_qt_test {
namespace {

kit::DialogTemplate SmallTemplate(int id) {
  kit::DialogTemplate t;
  t.id = id;
  t.caption = "Placed";
  t.size = {100, 60};
  return t;
}

using DialogPlacementTest = QtFixture;

TEST_F(DialogPlacementTest, OpensClearOfItsOwnerAndKeepsThePlaceItWasMovedTo) {
  kit::DialogFrame owner(nullptr, SmallTemplate(970));
  kit::DialogFrame beside(&owner, SmallTemplate(971));
  beside.OpenBesideOwner();
  owner.Show();
  kit::qt::WidgetOf(owner)->move(20, 30);
  beside.Show();
  QWidget* window = kit::qt::WidgetOf(beside);
  const QRect ownerFrame = kit::qt::WidgetOf(owner)->frameGeometry();
  EXPECT_FALSE(window->frameGeometry().intersects(ownerFrame));
  EXPECT_GE(window->x(), ownerFrame.right());
  EXPECT_EQ(window->y(), ownerFrame.top());

  const QPoint moved(window->x() + 40, window->y() + 50);
  window->move(moved);  // as the user's drag leaves it
  for (int round = 0; round < 2; ++round) {
    beside.Hide();
    beside.Show();
    EXPECT_EQ(window->pos(), moved);
  }
}

}  // namespace
}  // namespace kit_qt_test
