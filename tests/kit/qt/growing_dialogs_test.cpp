// The main window and the review dialog on the screen: at their first size every control is
// where the template puts it; made larger (or maximised) the name fields and the address boxes
// grow and the rest follows its edge. A path that does not fit keeps its file name in sight.

#include <QCoreApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kit/dialog_frame.h"
#include "kit/edit_box.h"
#include "qt_test_support.h"
#include "resources/ids/main_dialog_ids.h"
#include "resources/ids/review_dialog_ids.h"
#include "resources/resources.h"

namespace kit_qt_test {
namespace {

// Puts dialogs built from the program's own templates on the screen, resizes them and compares
// where the widgets stand with where the template rectangles put them. A layout test takes the
// starting rectangles from FirstPlace, changes the window size and expects PlaceOf to differ by
// the growth, written as QRect::adjusted when a control stretches and as translated when it moves
// whole. The last two tests set long texts and look at what the QLineEdit shows and has as its
// tooltip.
class GrowingDialogsTest : public QtFixture {
 protected:
  // The dialog of template `id`, on the screen.
  std::unique_ptr<kit::DialogFrame> Shown(int id) {
    auto dialog = std::make_unique<kit::DialogFrame>(nullptr, res::Dialog(id));
    dialog->EnsurePeer();
    dialog->Show();
    return dialog;
  }
  static QWidget& Window(kit::DialogFrame& dialog) { return *kit::qt::WidgetOf(dialog); }
  static QRect PlaceOf(kit::DialogFrame& dialog, int id) {
    return kit::qt::WidgetOf(*dialog.FindControl(id))->geometry();
  }
  // Worked out from the kit's control rather than its widget. The maximise check calls this after
  // the window has grown, so Rectangle() has to keep the template's units and not follow the
  // widget.
  static QRect FirstPlace(kit::DialogFrame& dialog, int id) {
    return ExpectedPixels(dialog.FindControl(id)->Rectangle());
  }
};

TEST_F(GrowingDialogsTest, TheFirstSizeIsTheTemplatesAndNeitherCanBeMadeSmaller) {
  for (int id : {main_ids::kTemplate, review_ids::kTemplate}) {
    SCOPED_TRACE(id);
    auto dialog = Shown(id);
    QWidget& window = Window(*dialog);
    EXPECT_EQ(window.minimumSize(), window.size());
    EXPECT_GT(window.maximumWidth(), window.width());
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    for (const kit::ControlTemplate& control : res::Dialog(id).controls) {
      if (control.id == kit::kNoId || control.kind == kit::ControlKind::Label) continue;
      EXPECT_EQ(PlaceOf(*dialog, control.id), ExpectedPixels(control.rect)) << control.id;
    }
    // Qt holds resize() to the minimum size, so asking for 50 pixels less each way leaves the
    // window as it was.
    window.resize(window.width() - 50, window.height() - 50);
    EXPECT_EQ(window.size(), window.minimumSize());
  }
}

TEST_F(GrowingDialogsTest, TheMainWindowWidensItsNameFieldsAndKeepsTheirButtonsAtTheRight) {
  using namespace main_ids;
  auto main = Shown(kTemplate);
  const QRect field = FirstPlace(*main, kOutputName), button = FirstPlace(*main, kOutputChange),
              begin = FirstPlace(*main, kBeginButton);
  const int firstWidth = Window(*main).width();
  Window(*main).resize(firstWidth + 300, Window(*main).height() + 120);
  // The window is 300 pixels wider and 120 taller, but the field only moves its right edge; its
  // height stays.
  EXPECT_EQ(PlaceOf(*main, kOutputName), field.adjusted(0, 0, 300, 0));
  EXPECT_EQ(PlaceOf(*main, kOutputChange), button.translated(300, 0));
  EXPECT_EQ(PlaceOf(*main, kBeginButton), begin);

  Window(*main).showMaximized();
  QCoreApplication::processEvents();
  // Counted from the first width, not from the 300 already added, because FirstPlace is the base
  // for the checks below.
  const int growth = Window(*main).width() - firstWidth;
  EXPECT_GT(growth, 300);
  EXPECT_EQ(PlaceOf(*main, kInputName), FirstPlace(*main, kInputName).adjusted(0, 0, growth, 0));
  EXPECT_EQ(PlaceOf(*main, kOpenButton), FirstPlace(*main, kOpenButton).translated(growth, 0));
}

TEST_F(GrowingDialogsTest, TheReviewSplitsTheGrowthBetweenItsAddressBoxes) {
  using namespace review_ids;
  auto review = Shown(kTemplate);
  const QRect first = FirstPlace(*review, kAddress1Field),
              second = FirstPlace(*review, kAddress2Field),
              words = FirstPlace(*review, kWordsField), keepFirst = FirstPlace(*review, kKeepFirst),
              interrupt = FirstPlace(*review, kInterruptSearch),
              view = FirstPlace(*review, kFullRecords);
  Window(*review).resize(Window(*review).width() + 200, Window(*review).height() + 90);
  // Of the 200 pixels each box gets 100: the first moves its right edge by 100, the second its
  // left edge by 100 and its right by 200, so the gap between them stays. Both take the full 90 in
  // height.
  EXPECT_EQ(PlaceOf(*review, kAddress1Field), first.adjusted(0, 0, 100, 90));
  EXPECT_EQ(PlaceOf(*review, kAddress2Field), second.adjusted(100, 0, 200, 90));
  EXPECT_EQ(PlaceOf(*review, kWordsField), words.adjusted(0, 90, 200, 90));
  // kKeepFirst follows the middle of the window (100), kInterruptSearch the right edge (200) and
  // kFullRecords the left edge (0).
  EXPECT_EQ(PlaceOf(*review, kKeepFirst), keepFirst.translated(100, 90));
  EXPECT_EQ(PlaceOf(*review, kInterruptSearch), interrupt.translated(200, 90));
  EXPECT_EQ(PlaceOf(*review, kFullRecords), view.translated(0, 90));
}

TEST_F(GrowingDialogsTest, APathThatDoesNotFitKeepsItsFileNameWithTheWholePathAsTooltip) {
  auto main = Shown(main_ids::kTemplate);
  auto& name = main->Get<kit::EditBox>(main_ids::kOutputName);
  auto* field = WidgetAs<QLineEdit>(name);
  const std::string folder = "/home/someone/documents/mailing lists/2026/the autumn campaign";
  const std::string path = folder + "/KORMIDEX.OUT";

  name.SetText("/tmp/KORMIDEX.OUT");
  EXPECT_EQ(field->text(), "/tmp/KORMIDEX.OUT");
  EXPECT_EQ(field->toolTip(), "");

  name.SetText(path);
  EXPECT_NE(field->text(), QString::fromStdString(path));
  EXPECT_TRUE(field->text().startsWith("/home/")) << field->text().toStdString();
  EXPECT_TRUE(field->text().endsWith("/KORMIDEX.OUT")) << field->text().toStdString();
  // U+2026 is the ellipsis character that stands for the part left out; the digits 2026 in the
  // folder name would not satisfy this.
  EXPECT_TRUE(field->text().contains(QChar(0x2026)));
  EXPECT_EQ(field->toolTip(), QString::fromStdString(path));
  EXPECT_EQ(name.Text(), path) << "the kit keeps the whole path";

  // No SetText comes between, so the resize itself has to work out the shown text and the tooltip
  // again.
  Window(*main).resize(Window(*main).width() + 600, Window(*main).height());
  EXPECT_EQ(field->text(), QString::fromStdString(path)) << "the wider field shows it all";
  EXPECT_EQ(field->toolTip(), "");
}

// The words field scrolls rather than wraps; all the words are in its tooltip when they do not
// fit, and none is left out of the field itself.
TEST_F(GrowingDialogsTest, TheMatchingWordsAreAllThereWhenTheyDoNotFit) {
  auto review = Shown(review_ids::kTemplate);
  auto& words = review->Get<kit::EditBox>(review_ids::kWordsField);
  const std::string all = "JOHNSTON 1400 NORTH HIGHLAND AVENUE APARTMENT 12B PITTSBURGH PA 15206";
  words.SetText(all);
  auto* field = WidgetAs<QLineEdit>(words);
  EXPECT_EQ(field->text(), QString::fromStdString(all));
  // The filled tooltip tells that the words were too wide, though the field's own text is whole.
  EXPECT_EQ(field->toolTip(), QString::fromStdString(all));
}

}  // namespace
}  // namespace kit_qt_test
